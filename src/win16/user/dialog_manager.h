// What the dialog manager offers the control classes: the order of a window's
// controls and its groups, and the default push button's look, which follows
// the focus among push buttons.
#pragma once

#include <vector>

#include "win16/windows.h"

namespace win16::detail {

// The controls of a window in dialog order: a dialog's in the order of its
// template, then any made since; another window's in the order they were made.
std::vector<HWND> dialogItems(HWND parent);

// The controls of the group that holds the control, in dialog order, enabled
// or not: from the nearest WS_GROUP control at or before it up to the next.
std::vector<HWND> dialogGroup(HWND parent, HWND control);

// After the focus moved to newFocus (0 for none) in a dialog: a push button
// with the focus looks like the default button, and when none has it the
// dialog's default button does. Nothing for a window that is no dialog.
void defaultLookFollowsFocus(HWND dialog, HWND newFocus);

}  // namespace win16::detail
