#!/usr/bin/env bash
# Password protection on a real X server: a protected gyr /s asks on a key,
# with its prompt centred over the scene that goes on moving; it holds the
# keyboard all the while, ignores Alt+F4, Ctrl+Esc and Alt+Tab, shows the
# notice for a wrong password and goes on, and ends with exit code 0 on the
# right password typed in another letter case. gyrelles --window asks the
# same way in its window; as a locker's hack it never asks.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
start_xvfb 1024x768

# "gyrelles" as it is stored: its encoding, which tests/password pins. A
# fast, wide pen soon reaches every part of the screen.
protect() {
    settings "PWProtected=1" "TailLength=100" "PenWidth=200" "Spasticity=50"
    printf '\n[ScreenSaver]\nPassword=%s\n' "m{O('Hgv" >>"$work/home/control.ini"
}

# caption FILE X Y: the 30 x 10 pixels at X, Y are all the active caption's
# navy, which the scene's colours never fill so evenly.
caption() {
    [ "$(convert "$1" -crop "30x10+$2+$3" +repage -format '%k %[pixel:p{0,0}]' info:)" = "1 srgb(0,0,128)" ]
}

keyboard_held() {
    [ "$("$window_tool" keyboard)" = grabbed ] || fail "the keyboard was free $1"
}

protect
xdotool mousemove 400 300
start saver "$gyr" /s
drawn "$work/scene.png" || fail "gyr /s drew nothing"
keyboard_held "before the prompt"

# The prompt, 262 x 170 pixels, is centred: its caption's band lies from
# (381, 303); the notice lies 12, 24 pixels into the prompt's client area.
xdotool key a
sleep 1
shot "$work/prompt.png"
caption "$work/prompt.png" 410 306 || fail "no prompt centred on the screen after a key"
keyboard_held "while the prompt was open"
sleep 1
shot "$work/later.png"
# The screen above and below the prompt, where only the scene draws.
outside() {
    convert "$1" \( -clone 0 -crop 1024x295+0+0 \) \( -clone 0 -crop 1024x295+0+473 \) -delete 0 -append +repage "$2"
}
outside "$work/prompt.png" "$work/prompt-outside.png"
outside "$work/later.png" "$work/later-outside.png"
differ "$work/prompt-outside.png" "$work/later-outside.png" || fail "the scene stood still behind the prompt"

xdotool key alt+F4 ctrl+Escape alt+Tab
sleep 1
shot "$work/held.png"
caption "$work/held.png" 410 306 || fail "Alt+F4, Ctrl+Esc or Alt+Tab took the prompt away"
running "$saver" || fail "Alt+F4, Ctrl+Esc or Alt+Tab ended the saver"

xdotool type --delay 40 wrong
xdotool key Return
sleep 1
shot "$work/notice.png"
caption "$work/notice.png" 422 330 || fail "a wrong password showed no notice over the prompt"
keyboard_held "while the notice was open"
xdotool key Return
sleep 1
shot "$work/after.png"
caption "$work/after.png" 410 306 && fail "the prompt stayed after the notice"
running "$saver" || fail "a wrong password ended the saver"
keyboard_held "after a wrong password"

xdotool key b
sleep 1
shot "$work/again.png"
caption "$work/again.png" 410 306 || fail "the next key opened no prompt"
xdotool type --delay 40 GyReLlEs
keyboard_held "while the password was typed"
xdotool key Return
ended "$saver" 5 || fail "the right password in another letter case did not end gyr /s"
[ "${status:-1}" = 0 ] || fail "gyr /s ended with exit code ${status:-none} on the right password"
[ "$("$window_tool" keyboard)" = free ] || fail "the keyboard stayed held after the saver ended"

# gyrelles --window: the prompt is centred in its 800 x 600 window.
start viewer "$gyrelles" --window
window=$(xdotool search --sync --onlyvisible --name '^Gyrelles$' | head -n 1)
drawn "$work/window.png" "$window" || fail "gyrelles --window drew nothing"
xdotool mousemove --window "$window" 50 50 key a
sleep 1
shot "$work/window-prompt.png" "$window"
caption "$work/window-prompt.png" 298 222 || fail "no prompt centred in the window of gyrelles --window"
xdotool type --delay 40 nope
xdotool key Return
sleep 1
xdotool key Return
sleep 1
running "$viewer" || fail "a wrong password ended gyrelles --window"
xdotool key a
sleep 1
xdotool type --delay 40 GYRELLES
xdotool key Return
ended "$viewer" 5 || fail "the right password did not end gyrelles --window"
[ "${status:-1}" = 0 ] || fail "gyrelles --window ended with exit code ${status:-none} on the right password"

# As a hack the locker owns the input: keys and clicks go nowhere, nothing
# holds the keyboard, no prompt appears, and SIGTERM ends it.
start locker "$window_tool" create 400x300 >"$work/window-id"
for _ in $(seq 100); do [ -s "$work/window-id" ] && break; sleep 0.1; done
locker_window=$(head -n 1 "$work/window-id")
start hack "$gyrelles" --window-id "$locker_window"
drawn "$work/hack.png" "$locker_window" || fail "the hack drew nothing"
[ "$("$window_tool" keyboard)" = free ] || fail "the hack holds the keyboard"
xdotool mousemove 100 100 sleep 0.3 mousemove 300 250 key a click 1 key Return
sleep 1.5
shot "$work/hack-after.png" "$locker_window"
caption "$work/hack-after.png" 98 72 && fail "the hack showed a password prompt"
running "$hack" || fail "input ended the protected hack"
kill -TERM "$hack"
ended "$hack" 2 || fail "the protected hack did not end on SIGTERM"
[ "${status:-1}" = 0 ] || fail "the protected hack ended with exit code ${status:-none} on SIGTERM"

finish
