// What the control classes offer the rest of our Windows layer: their
// registration at the start of a session, with the dialog class beside them,
// and a button's click as the dialog manager's keys make it.
#pragma once

#include "win16/windows.h"

namespace win16::controls {

// Registers BUTTON, STATIC and the dialog class for the running session.
void registerControlClasses();

// The name of the dialog class, whose window procedure is DefDlgProc.
inline constexpr const char* dialogClassName = "#32770";

LRESULT buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT staticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// What a completed click does to a button: an automatic check box toggles, an
// automatic radio button is checked and the others of its group unchecked,
// and the parent hears BN_CLICKED. Nothing for a group box or another class.
void clickButton(HWND button);

}  // namespace win16::controls
