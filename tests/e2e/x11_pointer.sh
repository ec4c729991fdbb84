#!/usr/bin/env bash
# The pointer and gyr /s: the first movement only records where the pointer
# is, a drift of 2 pixels from there keeps the saver, one of 10 ends it with
# exit code 0; a pointer parked in the bottom-right corner keeps the saver
# from starting at all.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
start_xvfb 1280x720
settings

xdotool mousemove 500 400
start saver "$gyr" /s
drawn "$work/drawn.png" || fail "gyr /s drew nothing"
xdotool mousemove 501 400
sleep 1
xdotool mousemove 502 401
sleep 2
running "$saver" || fail "a pointer 2 pixels from where it was first seen ended the saver"
xdotool mousemove 511 400
ended "$saver" 5 || fail "a pointer 10 pixels away did not end the saver"
[ "${status:-1}" = 0 ] || fail "the saver ended with exit code ${status:-none} after the pointer moved"

# The corner: no window at all, exit code 0 at once.
xdotool mousemove 1279 719
start corner "$gyr" /s
ended "$corner" 5 || fail "gyr /s with the pointer in the corner did not end at once"
[ "${status:-1}" = 0 ] || fail "gyr /s in the corner ended with exit code ${status:-none}"
shot "$work/corner.png"
black "$work/corner.png" || fail "gyr /s drew on the screen with the pointer in the corner"
xdotool mousemove 1240 719
start near "$gyr" /s
drawn "$work/near.png" || fail "gyr /s with the pointer 40 pixels from the right edge did not start"
kill -TERM "$near"
ended "$near" 3 || fail "gyr /s did not end on SIGTERM"

finish
