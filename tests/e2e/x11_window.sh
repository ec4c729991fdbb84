#!/usr/bin/env bash
# gyrelles --window: the saver in an ordinary window that the pointer may
# cross, that follows its size, that ends with exit code 0 on the window
# manager's close button or on a key, and by the signal on SIGTERM or SIGINT.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
start_xvfb 1024x768
settings "Gyrelles=99" "PenWidth=100"
xdotool mousemove 1000 700

start viewer "$gyrelles" --window
window=$(xdotool search --sync --onlyvisible --name '^Gyrelles$' | head -n 1)
drawn "$work/window.png" "$window" || fail "gyrelles --window drew nothing"
[ "$(identify -format '%w %h' "$work/window.png")" = "800 600" ] || fail "the window is not 800 x 600"
xdotool mousemove 100 100 sleep 0.5 mousemove 400 300 sleep 0.5 mousemove 1000 700
sleep 2
running "$viewer" || fail "the pointer crossing the window ended the saver"

xdotool windowsize "$window" 300 700
# The curves keep to a square about the middle of the screen, so the middle
# of the lower half of the taller window is soon drawn over.
drawn "$work/lower.png" "$window" 300x100+0+450 || fail "after a resize nothing was drawn in the window's lower half"
shot "$work/resized.png" "$window"
[ "$(identify -format '%w %h' "$work/resized.png")" = "300 700" ] || fail "the window did not take its new size"
"$window_tool" close "$window"
ended "$viewer" 5 || fail "the close button did not end gyrelles --window"
[ "${status:-1}" = 0 ] || fail "gyrelles --window ended with exit code ${status:-none} on close"

start viewer "$gyrelles" --window
window=$(xdotool search --sync --onlyvisible --name '^Gyrelles$' | head -n 1)
drawn "$work/again.png" "$window" || fail "the second gyrelles --window drew nothing"
xdotool mousemove --window "$window" 50 50 key space
ended "$viewer" 5 || fail "a key in the window did not end gyrelles --window"
[ "${status:-1}" = 0 ] || fail "gyrelles --window ended with exit code ${status:-none} on a key"

for signal in TERM:143 INT:130; do
    start viewer "$gyrelles" --window
    window=$(xdotool search --sync --onlyvisible --name '^Gyrelles$' | head -n 1)
    drawn "$work/signal.png" "$window" || fail "gyrelles --window drew nothing before SIG${signal%:*}"
    kill "-${signal%:*}" "$viewer"
    ended "$viewer" 3 || fail "gyrelles --window did not end on SIG${signal%:*}"
    [ "${status:-0}" = "${signal#*:}" ] ||
        fail "gyrelles --window ended with ${status:-none} on SIG${signal%:*}, not by the signal"
done

finish
