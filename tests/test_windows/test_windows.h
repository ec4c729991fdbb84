// A small win16 program for trying the hosts by eye and in tests/e2e: three
// plain top-level windows of a class of its own, one owned by another, one
// that moves itself on the arrow keys, any of them activated by a click, and
// a test dialog opened over the active window. It is no part of the product.
#pragma once

#include <cstdio>

#include "win16/windows.h"

namespace testwindows {

enum class DialogAtStart { No, Yes };

// Creates the windows and runs the message loop until they are closed (Escape,
// or the host's Close). Says what happens on out, one line each: "active NAME",
// "moved NAME X Y", and what the test dialog says. Returns the exit code.
int runTestWindows(DialogAtStart dialog, std::FILE* out);

// Opens the test dialog owned by the window, modally, and returns DialogBox's
// answer. Says on out, one line each: "dialog open X Y WIDTH HEIGHT" (its
// window rectangle), "dialog moved X Y WIDTH HEIGHT", "count N" when the scroll
// bar moves, "message ID" when its message box ends, "values name=... password=
// LENGTH count=N effect=1..3 shifted=0|1 protected=0|1" when it ends, then
// "dialog RESULT". The system's icons must be registered for its icon to show.
std::int16_t showTestDialog(win16::HWND owner, std::FILE* out);

}  // namespace testwindows
