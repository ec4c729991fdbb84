#!/usr/bin/env bash
# The spin-arrow control in the test dialog on a real X server, with real
# pointer input from xdotool: a held left button reports at once and keeps
# repeating until the release, and then stops; Shift with the left button
# jumps to the minimum; the right button pages; dragging off the control
# pauses the reports and dragging back onto the other half resumes them for
# that half. The exact schedule on the virtual clock is the headless tests'.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
spin_dialog="$bin/tests/spin_dialog"
[ -x "$spin_dialog" ] || cannot_run "$spin_dialog is not built"
start_xvfb 640x480

# Each step looks only at what the program said since the step began.
mark=0
step() { mark=$(wc -l <"$work/said"); }
since() { tail -n +$((mark + 1)) "$work/said"; }
# said PATTERN: waits up to ten seconds for a line since the step's start
# matching the pattern.
said_since() { since | grep -qx "$1"; }
said() { within 100 said_since "$1"; }
# reports: the step's reports, one "CODE VALUE" a line.
reports() { since | sed -n 's/^report //p'; }
# reported CODE COUNT: the step has at least that many reports of the code.
reported() { [ "$(reports | grep -c "^$1 ")" -ge "$2" ]; }

start program "$spin_dialog" >"$work/said"
said "arrow [0-9]* [0-9]* [0-9]* [0-9]*" || { fail "the spin dialog did not open"; finish; }
read -r left top right bottom < <(sed -n 's/^arrow //p' "$work/said")
x=$(((left + right) / 2)) upper=$((top + 3)) lower=$((bottom - 3))
sleep 0.5
step

# Held on the upper half: 0 at the press, repeats after 200 ms and then
# every 50 ms, held until eight repeats came, 8 at the release, and nothing
# afterwards.
xdotool mousemove "$x" "$upper" mousedown 1
within 100 reported 0 9 || fail "a held press on the upper half did not repeat"
xdotool mouseup 1
said "report 8 [0-9]*" || fail "no end of the scroll after the release"
held=$(reports)
[ "$(head -n 1 <<<"$held")" = "0 21" ] || fail "the press on the upper half reported '$(head -n 1 <<<"$held")', not '0 21'"
repeats=$(grep -c '^0 ' <<<"$held")
[ "$repeats" -ge 8 ] || fail "a second's hold reported $repeats times, not the press and its repeats"
[ "$(tail -n 1 <<<"$held")" = "8 $((20 + repeats))" ] || fail "the hold ended with '$(tail -n 1 <<<"$held")'"
sleep 0.5
[ "$(reports)" = "$held" ] || fail "reports went on after the release"

# Shift and the left button on the lower half: the minimum at once, then 8.
step
xdotool mousemove "$x" "$lower" keydown shift click 1 keyup shift
said "report 8 1" || fail "Shift and a click on the lower half did not end its jump"
[ "$(reports)" = "$(printf '7 1\n8 1')" ] || fail "Shift and a click on the lower half reported '$(reports)'"

# The right button on the upper half pages up by 10.
step
xdotool mousemove "$x" "$upper" click 3
said "report 8 11" || fail "a right click on the upper half did not end its scroll at 11"
[ "$(head -n 1 < <(reports))" = "2 11" ] || fail "a right click on the upper half reported '$(reports)'"

# Pressed on the upper half, dragged off at once and held there, then back
# onto the lower half: the press's 0, nothing while off, then 1s, then 8.
step
xdotool mousemove "$x" "$upper" mousedown 1 mousemove $((right + 40)) "$upper"
sleep 0.6
off=$(reports)
xdotool mousemove "$x" "$lower"
within 100 reported 1 2 || fail "back on the lower half the held press did not repeat"
xdotool mouseup 1
said "report 8 [0-9]*" || fail "the drag did not end its scroll"
[ "$off" = "0 12" ] || fail "off the control the reports were '$off', not the press's '0 12' alone"
dragged=$(reports)
[ "$(grep -c '^1 ' <<<"$dragged")" -ge 2 ] || fail "back on the lower half the reports were '$dragged'"
[ "$(grep -c '^0 ' <<<"$dragged")" = 1 ] || fail "the upper half went on reporting after the drag: '$dragged'"

xdotool key Return
ended "$program" 5 || fail "the spin dialog did not end on Enter"
said "dialog 1" || fail "Enter did not end the dialog with OK"

finish
