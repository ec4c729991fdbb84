#!/usr/bin/env bash
# Desktop mode with the test windows: every top-level win16 window is an X
# window of its own at its place, in win16's stacking order, and nothing else
# is drawn over the root window; a click activates a window and gives it the
# keyboard, the arrow keys move the one that moves, and the screenshots show
# each window's pixels where win16 has put it. The same windows run headless.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
test_windows="$bin/tests/test_windows"
[ -x "$test_windows" ] || cannot_run "$test_windows is not built"
start_xvfb 640x480
root_colour=204060
"$window_tool" background "0x$root_colour"

teal=008080 olive=808000 purple=800080 navy=000080 white=FFFFFF

main_rect="40,40 319,239" owned_rect="200,160 399,299" mover_rect="380,60 579,179"

start program "$test_windows" --desktop >"$work/said"
said "active Mover" || fail "the test windows did not start"
# The last window shown is active and on top; the owned window lies above its owner.
start_points=(100 100 $teal 300 250 $olive 450 120 $purple 250 200 $olive 390 177 $purple 450 65 $navy
    100 45 $white 300 165 $white)
shot_showing "$work/start.png" "${start_points[@]}" || fail "the three windows were not drawn, the Mover active"
expect "$work/start.png" "at the start" "${start_points[@]}"
only_windows "$work/start.png" "at the start" "$main_rect" "$owned_rect" "$mover_rect"
[ "$(xdotool search --onlyvisible --classname '^gyrelles$' | wc -l)" = 3 ] || fail "not three X windows for three win16 windows"

# A click on Main activates it: Main and the window it owns come to the top.
xdotool mousemove 80 120 click 1
said "active Main" || fail "a click on Main did not activate it"
shot_showing "$work/main.png" 100 45 $navy 450 65 $white 390 177 $olive || fail "Main was not drawn active on top"
expect "$work/main.png" "after the click on Main" 100 45 $navy 450 65 $white 390 177 $olive
only_windows "$work/main.png" "after the click on Main" "$main_rect" "$owned_rect" "$mover_rect"
[ "$(xdotool getwindowfocus getwindowgeometry | sed -n 's/^ *Position: \([0-9,]*\).*/\1/p')" = "40,40" ] ||
    fail "the keyboard focus is not on Main's window after the click"

# Keys go to the active window: the Mover moves 16 pixels per Right.
xdotool mousemove 450 150 click 1
said "active Mover" || fail "a click on the Mover did not activate it"
xdotool key Right key Right
said "moved Mover 412 60" || fail "two Right keys did not move the Mover to 412, 60"
shot_showing "$work/moved.png" 600 120 $purple 420 65 $navy 385 100 $root_colour 390 177 $olive ||
    fail "the moved Mover was not drawn at its new place, or what it uncovered not redrawn"
expect "$work/moved.png" "after the move" 600 120 $purple 420 65 $navy 385 100 $root_colour 390 177 $olive
only_windows "$work/moved.png" "after the move" "$main_rect" "$owned_rect" "412,60 611,179"
[ "$(xdotool getwindowfocus getwindowgeometry | sed -n 's/^ *Position: \([0-9,]*\).*/\1/p')" = "412,60" ] ||
    fail "the Mover's X window did not move with it, or has not the focus"

kill -TERM "$program"
ended "$program" 5 || fail "the test windows did not end on SIGTERM"
[ "${status:-1}" = 0 ] || fail "the test windows ended with exit code ${status:-none}"
shot "$work/end.png"
only_windows "$work/end.png" "after the end"

# Headless, the same windows and the same click and keys, scripted.
"$test_windows" --headless "$work/headless.png" >"$work/headless.said" || fail "the headless run failed"
grep -qxF "moved Mover 412 60" "$work/headless.said" || fail "headless, the Mover did not move"
expect "$work/headless.png" "headless" 600 120 $purple 100 45 $navy 385 100 000000

finish
