#!/usr/bin/env bash
# gyrelles' scene options on a display, in its own window and in a locker's
# window: they set the scene over control.ini, which they leave as it was.
# control.ini asks for one point with a one-pixel pen erased four steps
# behind, which can never light more than a sliver of a window; the options
# ask for many points, the widest pen and no erasing, which soon cover most
# of it.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
start_xvfb 1024x768
settings "Gyrelles=1" "PenWidth=1" "TailLength=1" "Spasticity=1"
cp "$work/home/control.ini" "$work/control.ini.before"
scene=(--gyrelles 20 --pen-width 200 --tail-length 100 --spasticity 50)

# covered FILE WINDOW: a screenshot of the window, left in FILE, with more than
# half of its pixels lit.
covered() {
    shot "$1" "$2" && [ "$(convert "$1" -fill white +opaque black -format '%[fx:mean > 0.5]' info:)" = 1 ]
}

start locker "$window_tool" create 400x300 >"$work/window-id"
within 100 test -s "$work/window-id" || true
window=$(head -n 1 "$work/window-id")
[ -n "$window" ] || fail "the window tool made no window"

start hack "$gyrelles" --window-id "$window" "${scene[@]}"
within 150 covered "$work/window-id.png" "$window" || fail "gyrelles --window-id ignored the scene options"
kill -TERM "$hack"
ended "$hack" 2 || fail "gyrelles --window-id with scene options did not end on SIGTERM"

# As xscreensaver runs a changed settings page: -root, the window in the
# environment, and the page's options.
XSCREENSAVER_WINDOW="$window" start hack "$gyrelles" --root "${scene[@]}"
within 150 covered "$work/locker.png" "$window" || fail "gyrelles --root in a locker's window ignored the scene options"
kill -TERM "$hack"
ended "$hack" 2 || fail "gyrelles --root with scene options did not end on SIGTERM"

start viewer "$gyrelles" --window "${scene[@]}"
own=$(xdotool search --sync --onlyvisible --name '^Gyrelles$' | head -n 1)
within 150 covered "$work/window.png" "$own" || fail "gyrelles --window ignored the scene options"
"$window_tool" close "$own"
ended "$viewer" 5 || fail "the close button did not end gyrelles --window with scene options"

cmp -s "$work/control.ini.before" "$work/home/control.ini" || fail "the scene options changed control.ini"
finish
