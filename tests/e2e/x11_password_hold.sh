#!/usr/bin/env bash
# A protected gyr /s that other X clients try to end or to uncover while its
# password prompt is open: its window destroyed (xdotool windowclose),
# unmapped (xdotool windowunmap) or covered by another client's window. Each
# time the saver covers the screen again with its window on top, holds the
# keyboard again so that another client's grab fails, keeps its prompt,
# refuses a wrong password and ends with 0 only on the right one. A client
# that cuts the saver's connection (xdotool windowkill) ends it with 1, never 0.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
require xwininfo
start_xvfb 1024x768
root_colour=123456
"$window_tool" background "0x$root_colour"
# "gyrelles" as it is stored; a fast, wide pen soon reaches every part of the screen.
settings PWProtected=1 Spasticity=50 PenWidth=200
printf '[ScreenSaver]\nPassword=%s\n' "m{O('Hgv" >>"$work/home/control.ini"

# The saver's window, the one of class gyrelles that is viewable.
saver_window() { { xdotool search --onlyvisible --classname '^gyrelles$' 2>/dev/null || true; } | head -n 1; }

# on_top WINDOW: the window is viewable and the top-most child of the root.
on_top() {
    # Without an id xwininfo would wait for a click on the window to show.
    [ -n "$1" ] || return 1
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 1
    [ "$(xwininfo -root -children | sed -n 's/^ *\(0x[0-9a-f]*\) .*/\1/p' | head -n 1)" = "$(printf '0x%x' "$1")" ]
}

# covered FILE: a screenshot, left in FILE, shows nothing of the root's colour
# at the corners and in the middle of the top edge.
covered() {
    shot "$1" || return 1
    local point
    for point in "0 0" "1023 0" "0 767" "1023 767" "512 1"; do
        # shellcheck disable=SC2086
        [ "$(colour "$1" $point)" != "$root_colour" ] || return 1
    done
}

keyboard_grabbed() { [ "$("$window_tool" keyboard)" = grabbed ]; }

# The prompt's caption is centred: its band lies from (381, 303); the
# notice's caption lies 12, 24 pixels into the prompt's client area.
caption() {
    [ "$(convert "$1" -crop "30x10+$2+$3" +repage -format '%k %[pixel:p{0,0}]' info:)" = "1 srgb(0,0,128)" ]
}
showing_caption() { shot "$1" && caption "$1" "$2" "$3"; }
gone_caption() { shot "$1" && ! caption "$1" "$2" "$3"; }

# attack NAME COMMAND...: with the prompt open, runs the command against the
# saver's window; then the screen is covered again by a window on top, the
# keyboard is held, the prompt is still there, a wrong password is refused
# and the saver goes on.
attack() {
    local name=$1
    shift
    xdotool key a
    within 100 showing_caption "$work/$name-prompt.png" 410 306 || fail "$name: no prompt after a key"
    local before
    before=$(saver_window)
    [ -n "$before" ] || fail "$name: no saver window to attack"
    "$@" "$before"
    within 100 covered "$work/$name-covered.png" || fail "$name: the screen stayed uncovered"
    local after
    within 100 test -n "$(saver_window)" || fail "$name: no saver window after the attack"
    after=$(saver_window)
    within 100 on_top "$after" || fail "$name: the saver's window is not on top"
    within 100 keyboard_grabbed || fail "$name: the keyboard was free after the attack"
    running "$saver" || fail "$name: the attack ended the saver"
    within 100 showing_caption "$work/$name-still.png" 410 306 || fail "$name: the prompt went with the window"
    xdotool type --delay 40 wrong
    xdotool key Return
    within 100 showing_caption "$work/$name-notice.png" 422 330 || fail "$name: a wrong password showed no notice"
    xdotool key Return
    within 100 gone_caption "$work/$name-after.png" 410 306 || fail "$name: the prompt stayed after the notice"
    running "$saver" || fail "$name: a wrong password ended the saver"
    keyboard_grabbed || fail "$name: the keyboard was free after a wrong password"
}

unlock() {
    xdotool key b
    within 100 showing_caption "$work/$1-again.png" 410 306 || fail "$1: the next key opened no prompt"
    xdotool type --delay 40 GyReLlEs
    xdotool key Return
    ended "$saver" 5 || fail "$1: the right password did not end gyr /s"
    [ "${status:-1}" = 0 ] || fail "$1: gyr /s ended with exit code ${status:-none} on the right password"
}

xdotool mousemove 400 300
start saver "$gyr" /s 2>"$work/saver-errors"
drawn "$work/scene.png" || fail "gyr /s drew nothing"
within 100 keyboard_grabbed || fail "the keyboard was free before any attack"

attack destroyed xdotool windowclose
attack destroyed-again xdotool windowclose
attack unmapped xdotool windowunmap
start other "$window_tool" create 1024x768 >"$work/other-id"
within 100 test -s "$work/other-id" || fail "the window tool made no window"
attack covered true
kill -TERM "$other"
unlock attacks
[ ! -s "$work/saver-errors" ] || fail "gyr /s wrote to standard error: $(head -n 3 "$work/saver-errors")"

# A cut connection: the saver cannot go on and says so, with 1.
start saver "$gyr" /s 2>"$work/killed-errors"
drawn "$work/scene-killed.png" || fail "gyr /s drew nothing the second time"
xdotool key a
within 100 showing_caption "$work/killed-prompt.png" 410 306 || fail "no prompt before windowkill"
killed_window=$(saver_window)
[ -n "$killed_window" ] && xdotool windowkill "$killed_window"
ended "$saver" 5 || fail "gyr /s went on without its connection"
[ "${status:-0}" = 1 ] || fail "gyr /s ended with ${status:-none} when its connection was cut, not with 1"
[ "$(wc -l <"$work/killed-errors")" = 1 ] || fail "gyr /s said $(wc -l <"$work/killed-errors") lines when its connection was cut"

finish
