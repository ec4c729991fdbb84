#!/usr/bin/env bash
# The saver's CPU use on a real X server: gyr /s on a private 1920 x 1080
# Xvfb with 99 gyrelles, a 200-pixel pen and the eraser on for thirty seconds,
# as a share of one core, and whether it kept its pace of one timer message
# per 55 ms. Whether a scene is mirrored is drawn at random; the stats line
# cannot tell, so run it more than once for the mirrored figure.
# Usage: bench/x11_cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=${1:?usage: x11_cpu.sh BUILD_DIR [SECONDS]}
seconds=${2:-30}
gyr="$build/gyr"
if ! command -v Xvfb >/dev/null || [ ! -x "$gyr" ]; then
    echo "x11 cpu: skipped, Xvfb or $gyr is missing"
    exit 0
fi

work=$(mktemp -d)
xvfb=
saver=
cleanup() {
    [ -n "$saver" ] && kill -KILL "$saver" 2>/dev/null || true
    [ -n "$xvfb" ] && kill -TERM "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "x11 cpu: skipped, Xvfb did not start"; exit 0; }
export DISPLAY=":$(head -n 1 "$work/display")"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export GYRELLES_HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" GYRELLES_X11_STATS=1
unset GYRELLES_TIMER_MS XSCREENSAVER_WINDOW
printf '[Screen Saver.Gyrelle]\nGyrelles=99\nPenWidth=200\nTailLength=10\n' >"$work/home/control.ini"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

"$gyr" /s 2>"$work/stats" &
saver=$!
sleep 1
start_saver=$(cpu_ticks "$saver")
start_server=$(cpu_ticks "$xvfb")
sleep "$seconds"
end_saver=$(cpu_ticks "$saver")
end_server=$(cpu_ticks "$xvfb")
kill -TERM "$saver"
wait "$saver" || true
saver=

# The stats line counts presents and the waits that ended at a timer's
# deadline over the whole run, the first second included.
stats=$(grep '^x11:' "$work/stats" || true)
waits=$(sed -n 's/.* \([0-9]*\) timer waits.*/\1/p' <<<"$stats")
awk -v saver=$((end_saver - start_saver)) -v server=$((end_server - start_server)) -v ticks="$ticks" \
    -v seconds="$seconds" -v waits="${waits:-0}" -v stats="$stats" 'BEGIN {
    printf "x11 cpu: gyr /s at 1920x1080, 99 gyrelles, pen 200, eraser on, %d s: saver %.1f%% of one core (bar 50%%), Xvfb %.1f%%\n",
        seconds, 100 * saver / ticks / seconds, 100 * server / ticks / seconds
    if (waits > 0) printf "x11 cpu: %d timer waits in %d s, one per %.1f ms (pace 55 ms); %s\n",
        waits, seconds + 1, 1000 * (seconds + 1) / waits, stats
}'
