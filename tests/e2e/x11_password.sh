#!/usr/bin/env bash
# Password protection on a real X server, as a user meets it: the password
# set in the setup dialog's Change Password dialog on the desktop; then a
# protected gyr /s asks on a key, with its prompt centred over the scene that
# goes on moving; it holds the keyboard all the while, ignores Alt+F4,
# Ctrl+Esc and Alt+Tab, shows the notice for a wrong password and goes on,
# and ends with exit code 0 on the right password typed in another letter
# case, or by SIGTERM with the prompt open. gyrelles --window asks the same
# way in its window; as a locker's hack it never asks.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
start_xvfb 1024x768
rm -f "$work/home/control.ini"

# caption FILE X Y: the 30 x 10 pixels at X, Y are all the active caption's
# navy, which the scene's colours never fill so evenly.
caption() {
    [ "$(convert "$1" -crop "30x10+$2+$3" +repage -format '%k %[pixel:p{0,0}]' info:)" = "1 srgb(0,0,128)" ]
}
# showing_caption FILE X Y [WINDOW]: a screenshot, left in FILE, shows it.
showing_caption() { shot "$1" "${4:-}" && caption "$1" "$2" "$3"; }
gone_caption() { shot "$1" "${4:-}" && ! caption "$1" "$2" "$3"; }

keyboard_held() {
    [ "$("$window_tool" keyboard)" = grabbed ] || fail "the keyboard was free $1"
}

# The setup dialog opens with OK focused, so plain letters are mnemonics:
# P checks "Password Protected", S opens the Change Password dialog, where
# no password is stored yet and the new field has the focus.
start setup "$gyr" /c
within 100 showing_caption "$work/setup.png" 80 32 || fail "gyr /c showed no setup dialog"
xdotool key p
sleep 0.3
xdotool key s
within 100 showing_caption "$work/change.png" 90 56 || fail "Set Password... opened no Change Password dialog"
xdotool type --delay 40 gyrelles
xdotool key Tab
xdotool type --delay 40 GYRELLES
xdotool key Return
within 100 gone_caption "$work/changed.png" 90 56 || fail "the Change Password dialog stayed after OK"
xdotool key Return
ended "$setup" 10 || fail "the setup dialog did not end on Enter"
# "gyrelles" as it is stored: its encoding, which tests/password pins.
stored=$(profile_section ScreenSaver)
[ "$stored" = "Password=m{O('Hgv" ] || fail "control.ini holds the password as '$stored'"
grep -qx "PWProtected=1" "$work/home/control.ini" || fail "the setup dialog did not store PWProtected=1"

# A fast, wide pen soon reaches every part of the screen.
sed -i -e 's/^Spasticity=.*/Spasticity=50/' -e 's/^PenWidth=.*/PenWidth=200/' "$work/home/control.ini"
xdotool mousemove 400 300
start saver "$gyr" /s
drawn "$work/scene.png" || fail "gyr /s drew nothing"
keyboard_held "before the prompt"

# The prompt, 262 x 170 pixels, is centred: its caption's band lies from
# (381, 303); the notice lies 12, 24 pixels into the prompt's client area.
xdotool key a
within 100 showing_caption "$work/prompt.png" 410 306 || fail "no prompt centred on the screen after a key"
keyboard_held "while the prompt was open"
# The screen above and below the prompt, where only the scene draws.
outside() {
    convert "$1" \( -clone 0 -crop 1024x295+0+0 \) \( -clone 0 -crop 1024x295+0+473 \) -delete 0 -append +repage "$2"
}
outside "$work/prompt.png" "$work/prompt-outside.png"
moved_behind() {
    shot "$work/later.png"
    outside "$work/later.png" "$work/later-outside.png"
    differ "$work/prompt-outside.png" "$work/later-outside.png"
}
within 100 moved_behind || fail "the scene stood still behind the prompt"

xdotool key alt+F4 ctrl+Escape alt+Tab
sleep 1
showing_caption "$work/held.png" 410 306 || fail "Alt+F4, Ctrl+Esc or Alt+Tab took the prompt away"
running "$saver" || fail "Alt+F4, Ctrl+Esc or Alt+Tab ended the saver"

xdotool type --delay 40 wrong
xdotool key Return
within 100 showing_caption "$work/notice.png" 422 330 || fail "a wrong password showed no notice over the prompt"
keyboard_held "while the notice was open"
xdotool key Return
within 100 gone_caption "$work/after.png" 410 306 || fail "the prompt stayed after the notice"
running "$saver" || fail "a wrong password ended the saver"
keyboard_held "after a wrong password"

xdotool key b
within 100 showing_caption "$work/again.png" 410 306 || fail "the next key opened no prompt"
xdotool type --delay 40 GyReLlEs
keyboard_held "while the password was typed"
xdotool key Return
ended "$saver" 5 || fail "the right password in another letter case did not end gyr /s"
[ "${status:-1}" = 0 ] || fail "gyr /s ended with exit code ${status:-none} on the right password"
[ "$("$window_tool" keyboard)" = free ] || fail "the keyboard stayed held after the saver ended"

# The system's request to end wins over an open prompt.
start saver "$gyr" /s
drawn "$work/scene-again.png" || fail "gyr /s drew nothing the second time"
xdotool key a
within 100 showing_caption "$work/prompt-again.png" 410 306 || fail "no prompt the second time"
kill -TERM "$saver"
ended "$saver" 2 || fail "gyr /s with its prompt open did not end within two seconds of SIGTERM"
[ "${status:-0}" = 143 ] || fail "gyr /s with its prompt open ended with ${status:-none} on SIGTERM, not by it"

# Nor does a saver that the pointer left while its prompt held the mouse
# ask again on its way out.
start saver "$gyr" /s
drawn "$work/scene-third.png" || fail "gyr /s drew nothing the third time"
xdotool key a
within 100 showing_caption "$work/prompt-third.png" 410 306 || fail "no prompt the third time"
xdotool mousemove 700 600
sleep 0.3
xdotool key Escape
within 100 gone_caption "$work/cancelled.png" 410 306 || fail "Escape did not close the prompt"
kill -TERM "$saver"
ended "$saver" 2 || fail "gyr /s did not end within two seconds of SIGTERM after a cancelled prompt"
[ "${status:-0}" = 143 ] || fail "gyr /s ended with ${status:-none} on SIGTERM after a cancelled prompt"

# gyrelles --window: the prompt is centred in its 800 x 600 window.
start viewer "$gyrelles" --window
window=$(xdotool search --sync --onlyvisible --name '^Gyrelles$' | head -n 1)
drawn "$work/window.png" "$window" || fail "gyrelles --window drew nothing"
xdotool mousemove --window "$window" 50 50 key a
within 100 showing_caption "$work/window-prompt.png" 298 222 "$window" ||
    fail "no prompt centred in the window of gyrelles --window"
xdotool type --delay 40 nope
xdotool key Return
within 100 gone_caption "$work/window-notice.png" 298 222 "$window" || fail "no notice in gyrelles --window"
xdotool key Return
sleep 0.5
running "$viewer" || fail "a wrong password ended gyrelles --window"
xdotool key a
within 100 showing_caption "$work/window-again.png" 298 222 "$window" || fail "no second prompt in gyrelles --window"
xdotool type --delay 40 GYRELLES
xdotool key Return
ended "$viewer" 5 || fail "the right password did not end gyrelles --window"
[ "${status:-1}" = 0 ] || fail "gyrelles --window ended with exit code ${status:-none} on the right password"

# As a hack the locker owns the input: keys and clicks go nowhere, nothing
# holds the keyboard, no prompt appears, and SIGTERM ends it.
start locker "$window_tool" create 400x300 >"$work/window-id"
within 100 test -s "$work/window-id" || fail "the window tool made no window"
locker_window=$(head -n 1 "$work/window-id")
start hack "$gyrelles" --window-id "$locker_window"
drawn "$work/hack.png" "$locker_window" || fail "the hack drew nothing"
[ "$("$window_tool" keyboard)" = free ] || fail "the hack holds the keyboard"
xdotool mousemove 100 100 sleep 0.3 mousemove 300 250 key a click 1 key Return
sleep 1.5
showing_caption "$work/hack-after.png" 98 72 "$locker_window" && fail "the hack showed a password prompt"
running "$hack" || fail "input ended the protected hack"
kill -TERM "$hack"
ended "$hack" 2 || fail "the protected hack did not end on SIGTERM"
[ "${status:-0}" = 143 ] || fail "the protected hack ended with exit code ${status:-none} on SIGTERM, not by it"

finish
