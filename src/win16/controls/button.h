// The BUTTON class's record of each button and its painting, which the
// class's procedure (button.cpp) and its looks (button_paint.cpp) share.
#pragma once

#include "win16/user/user.h"
#include "win16/windows.h"

namespace win16::controls {

// How a press that has not been released yet began.
enum class Press { None, Mouse, Space };

struct ButtonRecord : detail::WindowExtension {
    UINT check = BST_UNCHECKED;
    bool pushed = false;  // shown pressed: held by the mouse inside it, or by Space
    bool focused = false;
    Press press = Press::None;
    HFONT font = 0;  // 0 for the System font
};

// The button's record, looked up afresh. A message the button sends may run
// its parent's code, which may destroy the button; so a function that sends
// takes the window alone and looks the record up again after each send.
inline ButtonRecord* buttonRecord(HWND button) { return detail::windowExtension<ButtonRecord>(button); }

inline DWORD buttonKind(HWND button) { return static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)) & BS_TYPEMASK; }

// What a completed click does to a button: an automatic check box toggles, an
// automatic radio button is checked and the others of its group unchecked,
// and the parent hears BN_CLICKED. Nothing for a group box or another class.
// The rest of win16 asks for it with BM_CLICK.
void clickButton(HWND button);

// Paints the whole button in its state into the DC, in the colours the parent
// gives with WM_CTLCOLOR; nothing when the parent destroyed the button there.
void paintButton(HWND button, HDC dc);

}  // namespace win16::controls
