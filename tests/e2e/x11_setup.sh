#!/usr/bin/env bash
# Setting the saver up on the desktop, as a user does: gyr /c shows the setup
# dialog as a window of its own; three clicks on an arrow, a dragged thumb and
# a click on the other arrow, then Tab, Space and an arrow key change four
# settings; Alt+P turns protection on and Alt+S sets a password in the Change
# Password dialog; Enter stores them. control.ini then holds exactly what was
# chosen, read back with awk rather than with our own code, and a following
# gyr /s draws with those settings: one gyrelle with a one-pixel pen leaves
# the screen nearly black, where the defaults would have covered much of it;
# a key asks for the password, which ends it.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
start_xvfb 1024x768
rm -f "$work/home/control.ini"

# focused_is WINDOW, focused_besides WINDOW: the window of ours that has the
# keyboard focus is that one, or another one.
focused_is() { [ "$(focused_ours)" = "$1" ]; }
focused_besides() {
    local focus
    focus=$(focused_ours) && [ "$focus" != "$1" ]
}

start setup "$gyr" /c
dialog=$(focused_dialog) || { fail "gyr /c showed no dialog"; finish; }
eval "$(xdotool getwindowgeometry --shell "$dialog")"
[ "$WIDTH x $HEIGHT" = "473 x 228" ] || fail "the setup dialog is $WIDTH x $HEIGHT, not 473 x 228"

# A point of the dialog given in dialog units (337 / 208 pixels across and
# 1.5 down in the bold Helv 8), inside the frame of 4 pixels and under the
# caption's 19 rows.
at() {
    echo $((X + 4 + ($1 * 337 + 104) / 208)) $((Y + 23 + $2 * 3 / 2))
}
press() {
    xdotool mousemove $(at "$1" "$2") click 1
    sleep 0.2
}

# The count's bar lies at (70, 16), 78 x 12: its left arrow three times, 4 to 1.
press 73 22
press 73 22
press 73 22
# The pen width's bar at (70, 64): its thumb (100 of 0 to 200, in the
# middle) dragged past the left end is 0, and the right arrow makes it 1.
xdotool mousemove $(at 109 70) mousedown 1
sleep 0.2
xdotool mousemove $(at 80 70)
sleep 0.2
xdotool mousemove $(at 60 70)
sleep 0.2
xdotool mouseup 1
sleep 0.2
press 145 70
# The keys: OK has the focus; Tab past Cancel and the protection box to
# "Shifted", Space clears it, Up moves on to "Course" and checks it, and
# Enter is OK.
xdotool key Tab Tab Tab space Up
sleep 0.2
# Alt+P checks "Password Protected" and enables "Set Password...", which
# Alt+S presses: the Change Password dialog takes the focus, with no
# password stored yet, its new field first; Enter there saves and gives the
# focus back to the setup dialog's OK.
xdotool key alt+p
sleep 0.2
xdotool key alt+s
within 100 focused_besides "$dialog" || fail "Set Password... opened no dialog of its own"
xdotool type --delay 40 gyrelles
xdotool key Tab
xdotool type --delay 40 gyrelles
xdotool key Return
within 100 focused_is "$dialog" || fail "the focus did not come back to the setup dialog"
shot "$work/chosen.png" "$dialog"
xdotool key Return
ended "$setup" 10 || fail "the setup dialog did not end on Enter"
[ "${status:-0}" = 1 ] || fail "gyr /c ended with exit code ${status:-none}, not 1"

stored=$(profile_section "Screen Saver.Gyrelle" | tr '\n' ' ')
expected="Gyrelles=1 Spasticity=25 TailLength=100 PenWidth=1 Effect=3 Tweak=15 PWProtected=1 Shifted=0 "
[ "$stored" = "$expected" ] || fail "control.ini holds '$stored', not '$expected'"
# "gyrelles" as it is stored: its encoding, which tests/password pins.
password=$(profile_section ScreenSaver)
[ "$password" = "Password=m{O('Hgv" ] || fail "control.ini holds the password as '$password'"

# The saver with those settings: after two seconds a one-pixel pen has drawn
# a thin trail, not a screen full of colour.
xdotool mousemove 500 400
start saver "$gyr" /s
drawn "$work/saver.png" || fail "gyr /s drew nothing"
sleep 2
shot "$work/saver.png"
coloured=$(convert "$work/saver.png" -fill white +opaque black -colorspace gray -format '%[fx:mean]' info:)
awk -v part="$coloured" 'BEGIN { exit !(part > 0 && part < 0.02) }' ||
    fail "the saver covered $coloured of the screen, not the thin trail of one gyrelle with a one-pixel pen"
# A key opens the prompt, centred, its caption active from (381, 303); the
# password chosen above ends the saver.
xdotool key a
shot_showing "$work/prompt.png" 410 306 000080 500 306 000080 600 310 000080 ||
    fail "a key opened no prompt over the protected gyr /s"
running "$saver" || fail "a key ended a protected gyr /s without asking"
xdotool type --delay 40 gyrelles
xdotool key Return
ended "$saver" 5 || fail "the password set in the setup dialog did not end gyr /s"
[ "${status:-1}" = 0 ] || fail "gyr /s ended with exit code ${status:-none}"

finish
