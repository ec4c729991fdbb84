#!/usr/bin/env bash
# Starting gyr and gyrelles on a display: a second gyr /s while one runs ends
# at once with 0, setup mode shows its dialog and ends with 1 on OK and on
# Cancel, password protection makes the saver hold the keyboard, SIGTERM and
# SIGINT end the saver by that signal, an unreadable control.ini is said once,
# without a display both programs say so in one line and end with 1, and so
# they do when the display goes away.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
start_xvfb 800x600
settings
xdotool mousemove 100 100

start first "$gyr" /s
drawn "$work/first.png" || fail "the first gyr /s drew nothing"
[ "$("$window_tool" keyboard)" = free ] || fail "gyr /s holds the keyboard without password protection"
start second "$gyr" -s
ended "$second" 5 || fail "a second gyr -s did not end at once"
[ "${status:-1}" = 0 ] || fail "a second gyr -s ended with exit code ${status:-none}"
running "$first" || fail "the first saver ended when the second started"
kill -TERM "$first"
ended "$first" 3 || fail "gyr /s did not end on SIGTERM"
# A program that handles SIGTERM ends by it once it has cleaned up, so that
# xscreensaver does not log a normal stop as an abnormal exit.
[ "${status:-0}" = 143 ] || fail "gyr /s ended with exit code ${status:-none} on SIGTERM, not by the signal"

start first "$gyr" /s
drawn "$work/again.png" || fail "gyr /s drew nothing the second time"
kill -INT "$first"
ended "$first" 3 || fail "gyr /s did not end on SIGINT"
[ "${status:-0}" = 130 ] || fail "gyr /s ended with exit code ${status:-none} on SIGINT, not by the signal"

# setup_ends KEY PROGRAM ARGUMENT...: setup mode shows its dialog on the
# desktop, and the key (Escape for Cancel, Return for OK) ends it with 1.
setup_ends() {
    local key=$1
    shift
    start setup "$@"
    focused_dialog >/dev/null || { fail "'$*' showed no dialog"; return; }
    xdotool key "$key"
    ended "$setup" 5 || { fail "'$*' did not end on $key"; return; }
    [ "${status:-0}" = 1 ] || fail "'$*' ended with exit code ${status:-none} on $key, not setup mode's 1"
}
setup_ends Escape "$gyr" /c
setup_ends Escape "$gyr"
setup_ends Return "$gyr" /p
setup_ends Escape "$gyr" /s 1
setup_ends Return "$gyrelles" --setup

settings "PWProtected=1"
start locked "$gyr" /s
drawn "$work/locked.png" || fail "gyr /s with password protection drew nothing"
[ "$("$window_tool" keyboard)" = grabbed ] || fail "gyr /s with password protection leaves the keyboard free"
kill -TERM "$locked"
ended "$locked" 3 || fail "gyr /s with password protection did not end on SIGTERM"
[ "${status:-0}" = 143 ] || fail "gyr /s with password protection ended with ${status:-none} on SIGTERM"
[ "$("$window_tool" keyboard)" = free ] || fail "the keyboard stayed grabbed after the saver ended"

# A control.ini that cannot be read: the defaults, and one line that says so.
rm "$work/home/control.ini"
mkdir "$work/home/control.ini"
start unreadable "$gyr" /s 2>"$work/unreadable.txt"
drawn "$work/unreadable.png" || fail "gyr /s with an unreadable control.ini drew nothing"
kill -TERM "$unreadable"
ended "$unreadable" 3 || fail "gyr /s with an unreadable control.ini did not end on SIGTERM"
expected="gyr: cannot read $work/home/control.ini: Is a directory; using the default settings"
[ "$(cat "$work/unreadable.txt")" = "$expected" ] ||
    fail "gyr /s said '$(cat "$work/unreadable.txt")' of an unreadable control.ini, not '$expected' once"
rmdir "$work/home/control.ini"
settings

for run in "gyr /s" "gyrelles --window"; do
    name=${run%% *}
    message=$(DISPLAY=:4091 "$bin/$name" ${run#* } 2>&1 >/dev/null) && code=0 || code=$?
    [ "$code" = 1 ] || fail "$run without a display ended with $code"
    [ "$message" = "$name: cannot open display :4091" ] || fail "$run without a display said '$message'"
done

# A window id in the environment is read as strictly with -root as without.
for run in "" "-root"; do
    # On a fault it would run (and draw on the root window) until stopped.
    message=$(XSCREENSAVER_WINDOW=garbage timeout 10 "$gyrelles" $run 2>&1 >/dev/null) && code=0 || code=$?
    [ "$code" = 2 ] || fail "XSCREENSAVER_WINDOW=garbage gyrelles $run ended with $code, not 2"
    [ "$message" = "gyrelles: XSCREENSAVER_WINDOW needs a window id (decimal, or hexadecimal after 0x), not 'garbage'" ] ||
        fail "XSCREENSAVER_WINDOW=garbage gyrelles $run said '$message'"
done

# The X server going away ends every program at once with exit status 1 and
# a line of its own; this comes last, since the server is gone after it.
# The window first: gyr's full-screen window bears the same name.
start viewer "$gyrelles" --window 2>"$work/lost-gyrelles.txt"
xdotool search --sync --onlyvisible --name '^Gyrelles$' >/dev/null
start lost "$gyr" /s 2>"$work/lost-gyr.txt"
# The viewer draws too, so gyr's own window is waited for before the picture.
both_shown() { [ "$(xdotool search --onlyvisible --name '^Gyrelles$' | wc -l)" -ge 2 ]; }
within 100 both_shown || fail "gyr /s showed no window before the server went away"
drawn "$work/lost.png" || fail "gyr /s drew nothing before the server went away"
kill -KILL "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=
for run in "$lost gyr" "$viewer gyrelles"; do
    pid=${run%% *}
    name=${run#* }
    ended "$pid" 2 || fail "$name did not end within two seconds of the server going away"
    [ "${status:-0}" = 1 ] || fail "$name ended with ${status:-none} when the server went away, not 1"
    said=$(cat "$work/lost-$name.txt")
    [ "$said" = "$name: lost the connection to the display $DISPLAY" ] ||
        fail "$name said '$said' when the server went away"
done

finish
