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
// "moved NAME X Y", "dialog RESULT". Returns the exit code.
int runTestWindows(DialogAtStart dialog, std::FILE* out);

// Opens the test dialog owned by the window, modally; returns DialogBox's answer.
std::int16_t showTestDialog(win16::HWND owner);

}  // namespace testwindows
