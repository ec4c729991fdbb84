// What the control classes offer the rest of our Windows layer: their
// registration at the start of a session, with the dialog class beside them.
// Everything else reaches a control by the messages it answers.
#pragma once

#include "win16/windows.h"

namespace win16::controls {

// Registers the system's own classes (BUTTON, EDIT, STATIC, SCROLLBAR and the
// dialog class) for the running session, from the table in classes.cpp.
void registerControlClasses();

LRESULT buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT staticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT scrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace win16::controls
