#!/usr/bin/env bash
# The page of `make web` in headless chromium (browser_test.mjs), held against
# the native programs of this build: gyrelles --record writes the pictures the
# canvas must match, and gyr /c under Xvfb, driven by xdotool, writes the
# control.ini that the page's setup must leave in localStorage for the same
# clicks and keys.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib_x11.sh"
require node
chromium=${GYRELLES_CHROMIUM:-/usr/bin/chromium}
[ -x "$chromium" ] || cannot_run "chromium is not installed ($chromium)"
page=${GYRELLES_WEB_DIR:?}
[ -f "$page/gyrelles.wasm" ] && [ -f "$page/index.html" ] || cannot_run "the page is not built in $page (make web)"

# The pictures: name, start tick, size, virtual length, settings.
mkdir -p "$work/refs"
echo "<!DOCTYPE html><title>blank</title>" >"$work/refs/blank.html"
cases=()
record() {
    local name=$1 tick=$2 size=$3 duration=$4 home="$work/case-$1"
    shift 4
    mkdir -p "$home"
    local profile=null
    if [ $# -gt 0 ]; then
        printf '%s\n' "[Screen Saver.Gyrelle]" "$@" >"$home/control.ini"
        profile=$(node -e 'process.stdout.write(JSON.stringify(require("fs").readFileSync(process.argv[1], "latin1")))' \
            "$home/control.ini")
    fi
    GYRELLES_HOME="$home" "$gyrelles" --record "$work/refs/$name.png" --start-tick "$tick" --size "$size" \
        --duration-ms "$duration" --timer-ms 55 || fail "gyrelles --record failed for $name"
    cases+=("{\"name\":\"$name\",\"startTick\":$tick,\"size\":\"$size\",\"durationMs\":$duration,\"profile\":$profile}")
}
record defaults 1000 320x240 4000
record pulsing-erased 5000 400x300 6000 Gyrelles=3 PenWidth=0 TailLength=20 Spasticity=40 Effect=2 Shifted=0
record wide-99 77 480x320 3000 Gyrelles=99 PenWidth=150 TailLength=100 Effect=3
(IFS=,; echo "[${cases[*]}]") >"$work/cases.json"

# gyr /c: three clicks on the left arrow of the count's scroll bar, Alt+P and
# Enter, as browser_test.mjs does them in the page.
start_xvfb 1024x768
rm -f "$work/home/control.ini"
start setup "$gyr" /c
dialog=$(focused_dialog) || { fail "gyr /c showed no dialog"; finish; }
eval "$(xdotool getwindowgeometry --shell "$dialog")"
at() { echo $((X + 4 + $1 * 3 / 2)) $((Y + 23 + $2 * 3 / 2)); }
for _ in 1 2 3; do xdotool mousemove $(at 73 22) click 1; done
xdotool key alt+p Return
ended "$setup" 10 || fail "gyr /c did not end on Enter"
[ -f "$work/home/control.ini" ] || { fail "gyr /c wrote no control.ini"; finish; }
cp "$work/home/control.ini" "$work/setup-control.ini"

shots=${GYRELLES_WEB_SHOTS:-${GYRELLES_BUILD_DIR:-$work}/web-shots}
mkdir -p "$shots"
node "$here/browser_test.mjs" "$chromium" "$page" "$work" "$shots" || fail "the page in chromium"
finish
