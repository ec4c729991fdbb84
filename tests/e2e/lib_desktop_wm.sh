# The setup dialog on a desktop, as a user meets it under the window manager
# in $wm (openbox, xfwm4, or none): the window manager lists it and knows what
# it is (its names, process, machine, icon, type, no decorations); Alt+F4 ends
# it as Cancel does, with exit code 1 and nothing written; dragging the caption
# moves it, and a click on a control lands on that control at its new place;
# Change Password is transient for it and modal, as is a message box over
# that; when each closes the focus is its owner's again and typed keys reach it; a click on another
# program's window brings that above the dialog; a smaller screen keeps the
# dialog whole and painted. Sourced by x11_wm_*.sh.
source "$(dirname "${BASH_SOURCE[0]}")/lib_x11.sh"
require xprop xrandr
[ "$wm" = none ] || require "$wm" wmctrl
start_xvfb 1024x768
tool="$window_tool"

# The window manager keeps its settings and caches in the run's folder.
mkdir -p "$work/xdg/config" "$work/xdg/cache" "$work/xdg/data"
export XDG_CONFIG_HOME="$work/xdg/config" XDG_CACHE_HOME="$work/xdg/cache" XDG_DATA_HOME="$work/xdg/data"
case "$wm" in
openbox) start manager openbox --sm-disable --config-file /dev/null ;;
# xfwm4 keeps its settings with xfconfd, which D-Bus starts: a bus of the
# run's own, or one would be launched for the display that outlives the run.
xfwm4) start manager dbus-run-session -- xfwm4 --compositor=off --sm-client-disable ;;
none) ;;
esac
if [ "$wm" != none ]; then
    within 100 wmctrl -m >/dev/null 2>&1 || cannot_run "$wm did not start"
fi

# stop_manager: ends the window manager and whatever its bus started (xfconfd
# writes its settings as it goes), so nothing writes to the run's folder
# once it is removed.
stop_manager() {
    [ -n "${manager:-}" ] && running "$manager" || return 0
    local bus helpers=() pid
    bus=$(pgrep -P "$manager" -x dbus-daemon || true)
    [ -n "$bus" ] && mapfile -t helpers < <(pgrep -P "$bus" || true)
    if [ "$wm" = xfwm4 ]; then
        pkill -TERM -P "$manager" -x xfwm4 || true
    else
        kill -TERM "$manager"
    fi
    ended "$manager" 10 || fail "$wm did not end"
    for pid in "${helpers[@]}"; do
        gone() { ! running "$1"; }
        within 100 gone "$pid" || fail "the bus's $(cat "/proc/$pid/comm" 2>/dev/null) did not end"
    done
}
done_here() {
    stop_manager
    finish
}

# prop WINDOW NAME: the value of one property as xprop prints it.
prop() { xprop -id "$1" "$2" 2>/dev/null | sed 's/^[^=:]*[=:] *//'; }
geometry_of() { xdotool getwindowgeometry "$1" | sed -n 's/^ *Position: \([0-9]*,[0-9]*\).*/\1/p'; }
at_place() { [ "$(geometry_of "$1")" = "$2" ]; }
focused_is() { [ "$(focused_ours)" = "$1" ]; }
focused_besides() {
    local focus
    focus=$(focused_ours) && [ "$focus" != "$1" ]
}
# A point of the dialog given in dialog units (337/208 pixels across and 1.5
# down in bold Helv 8, rounded as MulDiv rounds), inside the frame of 4 pixels
# and under the caption's 19 rows.
at() { echo $((X + 4 + ($1 * 337 + 104) / 208)) $((Y + 23 + $2 * 3 / 2)); }

# Alt+F4 is the system menu's Close: Cancel, exit code 1, nothing written.
rm -f "$work/home/control.ini"
start setup "$gyrelles" --setup
dialog=$(focused_dialog) || { fail "gyrelles --setup showed no dialog"; done_here; }
if [ "$wm" != none ]; then
    wmctrl -l | grep -q " Gyrelle Setup\$" || fail "wmctrl -l does not list the setup dialog: $(wmctrl -l)"
    wmctrl -lp | grep " Gyrelle Setup\$" | awk '{print $3}' | grep -qxF "$setup" ||
        fail "wmctrl -lp gives the setup dialog no pid of $setup"
fi
[ "$(prop "$dialog" _NET_WM_NAME)" = '"Gyrelle Setup"' ] || fail "_NET_WM_NAME is $(prop "$dialog" _NET_WM_NAME)"
[ "$(prop "$dialog" WM_ICON_NAME)" = '"Gyrelle Setup"' ] || fail "WM_ICON_NAME is $(prop "$dialog" WM_ICON_NAME)"
[ "$(prop "$dialog" _NET_WM_ICON_NAME)" = '"Gyrelle Setup"' ] || fail "no _NET_WM_ICON_NAME"
[ "$(prop "$dialog" _NET_WM_PID)" = "$setup" ] || fail "_NET_WM_PID is $(prop "$dialog" _NET_WM_PID), not $setup"
[ "$(prop "$dialog" WM_CLIENT_MACHINE)" = "\"$(uname -n)\"" ] || fail "WM_CLIENT_MACHINE is $(prop "$dialog" WM_CLIENT_MACHINE)"
xprop -id "$dialog" WM_HINTS | grep -q "accepts input or input focus: True" || fail "WM_HINTS takes no input"
xprop -id "$dialog" WM_HINTS | grep -q "bitmap id # to use for icon" || fail "WM_HINTS has no icon"
xprop -id "$dialog" _NET_WM_ICON | grep -q "Icon (32 x 32)" || fail "no 32 x 32 _NET_WM_ICON"
[ "$(prop "$dialog" _NET_WM_WINDOW_TYPE)" = _NET_WM_WINDOW_TYPE_DIALOG ] || fail "the setup dialog is no dialog type"
[ "$(prop "$dialog" _MOTIF_WM_HINTS)" = "0x2, 0x0, 0x0, 0x0, 0x0" ] || fail "decorations not refused"
prop "$dialog" WM_PROTOCOLS | grep -q "WM_DELETE_WINDOW, WM_TAKE_FOCUS" || fail "WM_PROTOCOLS is $(prop "$dialog" WM_PROTOCOLS)"
xdotool key alt+F4
ended "$setup" 10 || fail "Alt+F4 did not end the setup dialog under $wm"
[ "${status:-0}" = 1 ] || fail "after Alt+F4 gyrelles --setup ended with ${status:-none}, not 1"
[ ! -e "$work/home/control.ini" ] || fail "Alt+F4 wrote control.ini: $(cat "$work/home/control.ini")"

# Another program's window, under the dialog's place.
start other "$tool" create 400x300
within 100 xdotool search --name '^x11_window_tool$' >/dev/null || fail "the other window did not come"
other_window=$(xdotool search --name '^x11_window_tool$' | head -n 1)

start setup "$gyrelles" --setup
dialog=$(focused_dialog) || { fail "gyrelles --setup showed no dialog the second time"; done_here; }
eval "$(xdotool getwindowgeometry --shell "$dialog")"

# The caption dragged 120 right and 90 down: the dialog follows the pointer
# (the first steps, until it moves, only start the drag).
xdotool mousemove $((X + 150)) $((Y + 10)) mousedown 1
start_place="$X,$Y"
steps=0
while at_place "$dialog" "$start_place" && [ "$steps" -lt 50 ]; do
    xdotool mousemove_relative 2 1
    steps=$((steps + 1))
    sleep 0.1
done
xdotool mousemove $((X + 270)) $((Y + 100)) mouseup 1
within 100 at_place "$dialog" "$((X + 120)),$((Y + 90))" ||
    fail "the caption dragged by 120, 90 from $start_place left the dialog at $(geometry_of "$dialog")"
eval "$(xdotool getwindowgeometry --shell "$dialog")"
# A click on "Password Protected" at its new place checks it, which enables
# "Set Password..."; a click there opens Change Password.
xdotool mousemove $(at 16 120) click 1
within 100 focused_is "$dialog" || fail "the dialog lost the focus after the drag"
xdotool mousemove $(at 137 119) click 1
within 100 focused_besides "$dialog" || fail "the clicks after the drag opened no Change Password dialog"
change=$(focused_ours)
[ "$(prop "$change" WM_TRANSIENT_FOR | sed 's/.*# //')" = "$(printf '0x%x' "$dialog")" ] ||
    fail "Change Password is transient for $(prop "$change" WM_TRANSIENT_FOR), not the setup dialog"
prop "$change" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "Change Password is not modal: $(prop "$change" _NET_WM_STATE)"
[ "$(prop "$change" _NET_WM_NAME)" = '"Change Password"' ] || fail "Change Password's _NET_WM_NAME is $(prop "$change" _NET_WM_NAME)"
# Two entries that differ: a message box over Change Password, modal to it;
# Enter closes it and the focus is Change Password's again.
xdotool type --delay 40 one
xdotool key Tab
xdotool type --delay 40 two
xdotool key Return
message_box() {
    local focus
    focus=$(focused_ours) && [ "$focus" != "$dialog" ] && [ "$focus" != "$change" ]
}
within 100 message_box || fail "different entries showed no message box"
box=$(focused_ours)
[ "$(prop "$box" WM_TRANSIENT_FOR | sed 's/.*# //')" = "$(printf '0x%x' "$change")" ] ||
    fail "the message box is transient for $(prop "$box" WM_TRANSIENT_FOR), not Change Password"
prop "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_MODAL || fail "the message box is not modal"
xdotool key Return
within 100 focused_is "$change" || fail "after the message box the focus is on $(xdotool getwindowfocus), not Change Password"
xdotool type --delay 40 gyrelles
xdotool key Tab
xdotool type --delay 40 gyrelles
xdotool key Return
within 100 focused_is "$dialog" || fail "after Change Password's OK the focus is on $(xdotool getwindowfocus), not the setup dialog"

if [ "$wm" != none ]; then
    # A click on the other window's corner that the dialog leaves free: it
    # comes above the dialog and has the focus.
    eval "$(xdotool getwindowgeometry --shell --prefix OTHER_ "$other_window")"
    spot=
    for corner in "5 5" "$((OTHER_WIDTH - 6)) 5" "5 $((OTHER_HEIGHT - 6))" "$((OTHER_WIDTH - 6)) $((OTHER_HEIGHT - 6))"; do
        read -r dx dy <<<"$corner"
        cx=$((OTHER_X + dx)) cy=$((OTHER_Y + dy))
        if [ "$cx" -lt "$X" ] || [ "$cx" -ge $((X + WIDTH)) ] || [ "$cy" -lt "$Y" ] || [ "$cy" -ge $((Y + HEIGHT)) ]; then
            spot="$cx $cy"
            break
        fi
    done
    [ -n "$spot" ] || fail "the dialog covers every corner of the other window"
    xdotool mousemove ${spot:-0 0} click 1
    on_top() { xprop -root _NET_CLIENT_LIST_STACKING | grep -q "$(printf '0x%x' "$other_window")\$"; }
    within 100 on_top || fail "the clicked window is not above the dialog: $(xprop -root _NET_CLIENT_LIST_STACKING)"
    not_ours() { ! focused_ours >/dev/null; }
    within 100 not_ours || fail "the clicked window did not take the focus from the dialog"
    # Back to the dialog by a click on its body.
    xdotool mousemove $(at 40 104) click 1
    within 100 focused_is "$dialog" || fail "a click on the dialog did not give it the focus back"
fi
# The screen shrinks under the dialog (xrandr --fb): the dialog moves inside
# it, and its caption and frame are painted again, not left black.
xdotool windowmove "$dialog" 500 450
within 100 at_place "$dialog" 500,450 || fail "the dialog did not move to 500, 450 but to $(geometry_of "$dialog")"
xrandr --fb 640x480 >/dev/null 2>&1 || true
# Its right and bottom edges come to lie on the new screen's.
size=$(xdotool getwindowgeometry "$dialog" | sed -n 's/^ *Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
left=$((640 - ${size% *})) top=$((480 - ${size#* }))
within 100 at_place "$dialog" "$left,$top" || fail "after the screen shrank to 640 x 480 the dialog is at $(geometry_of "$dialog"), not $left,$top"
navy=000080 white=FFFFFF grey=C0C0C0
shot_showing "$work/resized.png" $((left + 199)) $((top + 8)) $navy || fail "the caption is not painted after the resize"
expect "$work/resized.png" "after the resize" $((left + 199)) $((top + 8)) $navy $((left + 9)) $((top + 8)) $grey \
    $((left + 1)) $((top + 48)) $navy $((left + 59)) $((top + 48)) $white
# Enter reaches the dialog: OK, which has the focus since Change Password closed.
xdotool key Return
ended "$setup" 10 || fail "Enter after Change Password did not reach the setup dialog"
[ "${status:-0}" = 1 ] || fail "gyrelles --setup ended with ${status:-none}, not 1"
[ "$(profile_section "Screen Saver.Gyrelle" | grep PWProtected)" = PWProtected=1 ] ||
    fail "the click on Password Protected after the drag did not check it: $(cat "$work/home/control.ini")"
profile_section ScreenSaver | grep -q '^Password=.' || fail "no password was stored"
done_here
