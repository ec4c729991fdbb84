#!/usr/bin/env bash
# The saver's CPU use on a real X server, in its worst case: gyr /s on a
# private Xvfb with 99 gyrelles, a 200-pixel pen and the eraser on, every scene
# mirrored (the hidden switch GYRELLES_TEST_MIRRORING=1 fixes what each scene
# would draw at random), as a share of one core, and whether it kept its pace.
# Three cases, each against its goal: 1920 x 1080 at the 55 ms pace, 1920 x
# 1080 with GYRELLES_TIMER_MS=10, and 3840 x 2160 at 55 ms. The saver runs
# pinned to one core and Xvfb to another (GYRELLES_BENCH_CPUS="saver server",
# by default the first two this shell may use); GYRELLES_BENCH_CASES picks
# some of the cases, by the names 1080, 1080-10ms and 2160.
# Usage: bench/x11_cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=${1:?usage: x11_cpu.sh BUILD_DIR [SECONDS]}
seconds=${2:-30}
gyr="$build/gyr"
if ! command -v Xvfb >/dev/null || [ ! -x "$gyr" ]; then
    echo "x11 cpu: skipped, Xvfb or $gyr is missing"
    exit 0
fi
read -r -a allowed <<<"$(taskset -cp $$ | sed 's/.*: //' | tr ',' '\n' |
    awk -F- '{ if (NF == 2) for (i = $1; i <= $2; i++) printf "%d ", i; else printf "%d ", $1 }')"
read -r saver_cpu server_cpu <<<"${GYRELLES_BENCH_CPUS:-${allowed[0]} ${allowed[1]:-${allowed[0]}}}"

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

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# run_case WIDTH HEIGHT TIMER_MS GOAL_PERCENT
run_case() {
    local width=$1 height=$2 timer=$3 goal=$4
    rm -f "$work/display"
    taskset -c "$server_cpu" Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp -noreset \
        3>"$work/display" 2>/dev/null &
    xvfb=$!
    for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
    if [ ! -s "$work/display" ]; then
        echo "x11 cpu: ${width}x${height}: skipped, Xvfb did not start"
        kill -TERM "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
        xvfb=
        return
    fi
    rm -rf "$work/home" "$work/runtime"
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    printf '[Screen Saver.Gyrelle]\nGyrelles=99\nPenWidth=200\nTailLength=10\n' >"$work/home/control.ini"

    DISPLAY=":$(head -n 1 "$work/display")" GYRELLES_HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        GYRELLES_X11_STATS=1 GYRELLES_TEST_MIRRORING=1 GYRELLES_TIMER_MS="$timer" \
        taskset -c "$saver_cpu" "$gyr" /s 2>"$work/stats" &
    saver=$!
    sleep 1
    local start_saver start_server end_saver end_server
    start_saver=$(cpu_ticks "$saver")
    start_server=$(cpu_ticks "$xvfb")
    sleep "$seconds"
    end_saver=$(cpu_ticks "$saver")
    end_server=$(cpu_ticks "$xvfb")
    kill -TERM "$saver"
    wait "$saver" || true
    saver=
    kill -TERM "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=

    # The stats line counts presents and the waits that ended at a timer's
    # deadline over the whole run, the first second included: one per timer
    # message while the saver keeps its pace.
    local stats waits
    stats=$(grep '^x11:' "$work/stats" || true)
    waits=$(sed -n 's/.* \([0-9]*\) timer waits.*/\1/p' <<<"$stats")
    awk -v saver=$((end_saver - start_saver)) -v server=$((end_server - start_server)) -v ticks="$ticks" \
        -v seconds="$seconds" -v waits="${waits:-0}" -v stats="$stats" -v size="${width}x${height}" \
        -v timer="$timer" -v goal="$goal" -v cpus="$saver_cpu/$server_cpu" 'BEGIN {
        pace = timer < 55 ? timer : 55
        share = 100 * saver / ticks / seconds
        rate = waits / (seconds + 1)
        printf "x11 cpu: gyr /s at %s, %d ms timer, mirrored (forced), 99 gyrelles, pen 200, eraser on, %d s on cpus %s:\n",
            size, timer, seconds, cpus
        printf "x11 cpu:   saver %.1f%% of one core (goal under %d%%: %s), Xvfb %.1f%%\n", share, goal,
            (share < goal ? "met" : "NOT MET"), 100 * server / ticks / seconds
        printf "x11 cpu:   %.1f timer messages a second (pace %.1f: %s); %s\n", rate, 1000 / pace,
            (rate >= 0.97 * 1000 / pace ? "kept" : "NOT KEPT"), stats
    }'
}

cases=" ${GYRELLES_BENCH_CASES:-1080 1080-10ms 2160} "
[[ $cases == *" 1080 "* ]] && run_case 1920 1080 55 8
[[ $cases == *" 1080-10ms "* ]] && run_case 1920 1080 10 40
[[ $cases == *" 2160 "* ]] && run_case 3840 2160 55 12
exit 0
