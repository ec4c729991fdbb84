#!/usr/bin/env bash
# The test dialog in desktop mode, driven by xdotool as a user drives it:
# typing into its fields, Tab, Space on a check box, a click on a scroll-bar
# arrow, dragging it by its caption, its message box, and its system menu's
# Close. Checked by what the test program says and by screenshots at known
# points; just opened, the dialog's X window shows exactly the headless golden
# picture, but for the caret that blinks in its first field.
set -euo pipefail
source "$(dirname "$0")/lib_x11.sh"
test_windows="$bin/tests/test_windows"
[ -x "$test_windows" ] || cannot_run "$test_windows is not built"
golden="${GYRELLES_SOURCE_DIR:?}/tests/test_windows/golden"
start_xvfb 640x480
root_colour=204060
"$window_tool" background "0x$root_colour"

navy=000080 white=FFFFFF black=000000 teal=008080 grey=808080

start program "$test_windows" --desktop --dialog >"$work/said"
opened=$(said_starting "dialog open ") || fail "the test dialog did not open"
read -r _ _ x y width height <<<"${opened:-dialog open 0 0 0 0}"
[ "$width x $height" = "351 x 198" ] || fail "the dialog is $width x $height, not 351 x 198"

# at DX DY: the point of the dialog's window, as screen coordinates.
at() { echo "$((x + $1)) $((y + $2))"; }

# Just opened, the dialog is active: its caption navy, Shifted checked.
shot_showing "$work/opened.png" $(at 60 12) $navy || fail "the dialog was not drawn active"
shot "$work/dialog.png" "" "${width}x${height}+$x+$y"
# The name field, where the caret blinks, is left out of the comparison.
mask=(-fill "#$root_colour" -draw "rectangle 79,32 213,49")
convert "$work/dialog.png" "${mask[@]}" "$work/dialog.masked.png"
convert "$golden/dialog_opened.png" "${mask[@]}" "$work/golden.masked.png"
differing=$(compare -metric AE "$work/dialog.masked.png" "$work/golden.masked.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the dialog on X11 differs from its golden picture in $differing pixels"

# Typing replaces the selected name and fills the password field; Tab moves
# on, and the scroll bar's right arrow counts one up.
xdotool type --delay 20 Spiro
xdotool key Tab
xdotool type --delay 20 abc
xdotool key Tab
xdotool mousemove $(at 173 90) click 1
said "count 5" || fail "a click on the scroll bar's right arrow did not count up"
# Tab to the radio buttons, Tab to Shifted, and Space unchecks it.
xdotool key Tab Tab space
shot_showing "$work/unchecked.png" $(at 146 124) $white $(at 140 124) $black $(at 60 12) $navy ||
    fail "Space did not uncheck the focused check box"
expect "$work/unchecked.png" "after Space" $(at 140 124) $black $(at 60 12) $navy

# Dragged by its caption, the dialog and its X window move; the window
# behind it shows again where the dialog was.
xdotool mousemove $(at 150 12) mousedown 1 mousemove $(at 170 27) mousemove $(at 190 42) mouseup 1
said "dialog moved $((x + 40)) $((y + 30)) $width $height" || fail "dragging the caption did not move the dialog"
old_x=$x old_y=$y
x=$((x + 40)) y=$((y + 30))
shot_showing "$work/moved.png" $(at 60 12) $navy $((old_x + 10)) $((old_y + 10)) $teal $(at 146 124) $white ||
    fail "the moved dialog was not drawn at its new place, or the window behind it not where it was"
expect "$work/moved.png" "after the move" $((old_x + 10)) $((old_y + 10)) $teal $(at 146 124) $white

# The message box: active, the dialog inactive behind it, and in the middle
# of the screen, wherever the dialog is: its caption, the only navy on the
# screen now, is centred across it. Enter takes its default button, OK.
xdotool mousemove $(at 300 123) click 1
shot_showing "$work/message.png" $(at 60 10) $white || fail "the message box did not take the activation"
# The box's caption may be drawn a present after the dialog's went white, so
# the check looks again until it holds.
caption_centred() {
    shot "$work/message.png"
    caption=$(convert "$work/message.png" -fill black +opaque "#$navy" -fill white -opaque "#$navy" -format '%@' info:)
    local caption_width caption_left
    read -r caption_width caption_left <<<"$(echo "$caption" | sed -E 's/^([0-9]+)x[0-9]+\+([0-9]+)\+.*/\1 \2/')"
    local centre=$((${caption_left:-0} + ${caption_width:-0} / 2))
    [ "$centre" -ge 319 ] && [ "$centre" -le 321 ]
}
within 100 caption_centred || fail "the message box's caption ($caption) is not centred on the 640-pixel screen"
xdotool key Return
said "message 1" || fail "Enter did not end the message box with OK"
shot_showing "$work/back.png" $(at 60 12) $navy $(at 284 173) $white || fail "the dialog did not become active again"
expect "$work/back.png" "before the close" $(at 284 173) $white

# The system menu, opened by a click on its box (drawn inverted), closes the
# dialog with its Close.
xdotool mousemove $(at 12 12) click 1
shot_showing "$work/menu.png" $(at 6 6) $grey $(at 100 63) $black $(at 100 58) $white ||
    fail "a click on the system-menu box did not open the menu"
expect "$work/menu.png" "with the system menu open" $(at 100 63) $black $(at 100 58) $white
xdotool mousemove $(at 24 53) click 1
said "dialog 2" || fail "the system menu's Close did not cancel the dialog"
said "values name=Spiro password=3 count=5 effect=3 shifted=0 protected=0" ||
    fail "the dialog ended with other values: $(grep '^values' "$work/said" || true)"
said "active Main" || fail "the dialog's owner did not become active again"
shot_showing "$work/closed.png" $(at 284 173) $root_colour || fail "the dialog's X window stayed on the screen"
[ "$(xdotool search --onlyvisible --classname '^gyrelles$' | wc -l)" = 3 ] || fail "not three X windows after the dialog"

kill -TERM "$program"
ended "$program" 5 || fail "the test windows did not end on SIGTERM"
[ "${status:-1}" = 0 ] || fail "the test windows ended with exit code ${status:-none}"
finish
