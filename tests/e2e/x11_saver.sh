#!/usr/bin/env bash
# gyr /s on a real X server: it covers the screen and draws, its colours keep
# moving while nothing is drawn over them, and a key or a button ends it with
# exit code 0.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
start_xvfb 1280x720
settings "TailLength=100"
xdotool mousemove 400 300

start saver "$gyr" /s
drawn "$work/first.png" || fail "gyr /s drew nothing in fifteen seconds"
moved_on() { shot "$work/second.png" && differ "$work/first.png" "$work/second.png"; }
within 100 moved_on || fail "the screen stayed as it was for ten seconds"
[ "$(identify -format '%w %h' "$work/second.png")" = "1280 720" ] || fail "the screenshot is not of the whole screen"
xdotool key a
ended "$saver" 5 || fail "a key press did not end gyr /s"
[ "${status:-1}" = 0 ] || fail "gyr /s ended with exit code ${status:-none} after a key press"

start saver "$gyr" /S
drawn "$work/third.png" || fail "gyr /S drew nothing"
xdotool click 1
ended "$saver" 5 || fail "a button press did not end gyr /S"
[ "${status:-1}" = 0 ] || fail "gyr /S ended with exit code ${status:-none} after a click"

finish
