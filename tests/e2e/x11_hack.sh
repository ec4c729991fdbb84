#!/usr/bin/env bash
# gyrelles as a screen locker's hack: it draws into a window someone else
# made (--window-id, XSCREENSAVER_WINDOW, the xsecurelock module, --root),
# follows its size, ignores all input, and ends within a second or two of
# SIGTERM or SIGINT, by that signal, leaving the root window as it found it.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
start_xvfb 1024x768
# A fast, wide pen reaches every part of a small window soon, even on a
# loaded machine where timer messages come late.
settings "Spasticity=50" "PenWidth=200" "TailLength=100"

# The locker's window comes from a helper that prints its id and keeps it
# until it is ended.
start locker "$window_tool" create 400x300 >"$work/window-id"
within 100 test -s "$work/window-id" || true
window=$(head -n 1 "$work/window-id")
[ -n "$window" ] || fail "the window tool made no window"

start hack "$gyrelles" --window-id "$window"
drawn "$work/window.png" "$window" || fail "gyrelles --window-id drew nothing into the window"
[ "$(identify -format '%w %h' "$work/window.png")" = "400 300" ] || fail "the window changed size"
xdotool mousemove 100 100 sleep 0.5 mousemove 300 250 key a click 1
sleep 2
running "$hack" || fail "input ended the hack"
xdotool windowsize "$window" 600 200
drawn "$work/strip.png" "$window" 200x200+400+0 || fail "after a resize the hack did not draw into the new part of the window"
kill -TERM "$hack"
ended "$hack" 2 || fail "gyrelles --window-id did not end within two seconds of SIGTERM"
# Ended by the signal, as the lockers expect of a hack that cleans up first.
[ "${status:-0}" = 143 ] || fail "gyrelles --window-id ended with exit code ${status:-none} on SIGTERM, not by it"

XSCREENSAVER_WINDOW="$window" start hack "$gyrelles"
drawn "$work/env.png" "$window" || fail "gyrelles with XSCREENSAVER_WINDOW drew nothing into the window"
kill -TERM "$hack"
ended "$hack" 2 || fail "gyrelles with XSCREENSAVER_WINDOW did not end on SIGTERM"
[ "${status:-0}" = 143 ] || fail "gyrelles with XSCREENSAVER_WINDOW ended with ${status:-none} on SIGTERM"

# xscreensaver and xsecurelock both start their saver with -root and name
# their own window in XSCREENSAVER_WINDOW, which wins over the root.
XSCREENSAVER_WINDOW="$window" start hack "$gyrelles" -root
drawn "$work/locker.png" "$window" || fail "gyrelles -root with XSCREENSAVER_WINDOW drew nothing into the window"
kill -TERM "$hack"
ended "$hack" 2 || fail "gyrelles -root with XSCREENSAVER_WINDOW did not end on SIGTERM"
shot "$work/root-after-locker.png" "" 100x100+900+600
black "$work/root-after-locker.png" || fail "gyrelles -root with XSCREENSAVER_WINDOW drew on the root window"

# xscreensaver's settings window previews a hack by adding --window-id to the
# configured command line: the named window wins over the root.
start hack "$gyrelles" --root --window-id "$window"
drawn "$work/preview.png" "$window" || fail "gyrelles --root --window-id drew nothing into the window"
kill -TERM "$hack"
ended "$hack" 2 || fail "gyrelles --root --window-id did not end on SIGTERM"
shot "$work/root-after-preview.png" "" 100x100+900+600
black "$work/root-after-preview.png" || fail "gyrelles --root --window-id drew on the root window"

# The xsecurelock module of the build tree, as xsecurelock runs it: with a
# PATH that holds no gyrelles, it runs the one beside it.
PATH=/nonexistent XSCREENSAVER_WINDOW="$window" start hack "$bin/saver_gyrelles"
drawn "$work/module.png" "$window" || fail "saver_gyrelles drew nothing into the window"
kill -TERM "$hack"
ended "$hack" 2 || fail "saver_gyrelles did not end within two seconds of SIGTERM"
[ "${status:-0}" = 143 ] || fail "saver_gyrelles ended with ${status:-none} on SIGTERM"

running "$locker" || fail "the locker's window went away while the hacks ran"
kill -TERM "$locker"
wait "$locker" 2>/dev/null || true
shot "$work/cleared.png"
start hack "$gyrelles" --root
drawn "$work/root.png" || fail "gyrelles --root drew nothing on the root window"
[ "$(identify -format '%w %h' "$work/root.png")" = "1024 768" ] || fail "the root screenshot is not of the screen"
kill -INT "$hack"
ended "$hack" 2 || fail "gyrelles --root did not end within two seconds of SIGINT"
[ "${status:-0}" = 130 ] || fail "gyrelles --root ended with ${status:-none} on SIGINT, not by it"
# The root window is everybody's: it shows its own background again.
shot "$work/root-after.png"
black "$work/root-after.png" || fail "gyrelles --root left its last frame on the root window"

finish
