#!/usr/bin/env bash
# Starting gyr and gyrelles on a display: a second gyr /s while one runs ends
# at once with 0, setup mode shows its dialog and ends with 1 on OK and on
# Cancel, password protection makes the saver hold the keyboard, and without
# a display both programs say so in one line and end with 1.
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
[ "${status:-1}" = 0 ] || fail "gyr /s ended with exit code ${status:-none} on SIGTERM"

# dialog_shown: waits up to ten seconds for a window of ours on the desktop
# that has the keyboard focus.
dialog_shown() {
    local tries=0
    until xdotool search --onlyvisible --classname '^gyrelles$' 2>/dev/null | grep -qxF "$(xdotool getwindowfocus)"; do
        sleep 0.1
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || return 1
    done
}

# setup_ends KEY PROGRAM ARGUMENT...: setup mode shows its dialog on the
# desktop, and the key (Escape for Cancel, Return for OK) ends it with 1.
setup_ends() {
    local key=$1
    shift
    start setup "$@"
    dialog_shown || { fail "'$*' showed no dialog"; return; }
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
[ "$("$window_tool" keyboard)" = free ] || fail "the keyboard stayed grabbed after the saver ended"

for run in "gyr /s" "gyrelles --window"; do
    name=${run%% *}
    message=$(DISPLAY=:4091 "$bin/$name" ${run#* } 2>&1 >/dev/null) && code=0 || code=$?
    [ "$code" = 1 ] || fail "$run without a display ended with $code"
    [ "$message" = "$name: cannot open display :4091" ] || fail "$run without a display said '$message'"
done

finish
