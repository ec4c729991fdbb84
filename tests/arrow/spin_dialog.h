// A test dialog that uses the spin-arrow control the way a setup dialog would:
// a number in a read-only field, a cpArrow beside it that the dialog widens to
// an odd width when it opens, and stepSpinValue applied to every WM_VSCROLL.
// It is no part of the product: the headless tests and the program that
// shows it on an X display (tests/spin_dialog) share it.
#pragma once

#include <cstdint>
#include <functional>

#include "arrow/arrow.h"
#include "shell/module.h"
#include "win16/kernel/resources.h"
#include "win16/windows.h"

namespace spin_testing {

using namespace win16;

constexpr std::int16_t SPIN_ARROW_ID = 300;
constexpr std::int16_t SPIN_VALUE_FIELD = 301;

// The arrow is 11 x 20 dialog units: 18 x 30 pixels in Helv 8, which the
// dialog widens to 19.
inline constexpr DialogItem spinItems[] = {
    {"STATIC", "Count:", -1, 6, 10, 30, 10, WS_VISIBLE | SS_RIGHT},
    {"EDIT", "", SPIN_VALUE_FIELD, 40, 8, 26, 12, WS_VISIBLE | WS_BORDER | WS_DISABLED},
    {ARROW_CLASS_NAME, "", SPIN_ARROW_ID, 68, 4, 11, 20, WS_VISIBLE},
    {"BUTTON", "OK", IDOK, 92, 6, 40, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 92, 24, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};

inline constexpr DialogTemplate spinTemplate{
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 40, 30, 138, 44, "Spin arrow", 8,
    "Helv", spinItems};

// One report as the dialog handled it: the code and the value it made.
struct SpinReport {
    std::uint32_t tick;
    WPARAM code;
    std::int16_t value;
    bool operator==(const SpinReport&) const = default;
};

// Steps of 1 and 10 within 1..99, presets 50 and 10; the value starts at 20.
struct SpinDialog {
    SpinRange range{1, -1, 10, -10, 99, 1, 50, 10, 0};
    std::int16_t value = 20;
    // The arrow's width as padArrowWidth left it, and its answer.
    std::int16_t arrowWidth = 0;
    std::int16_t padAnswer = -1;
    std::function<void(HWND dialog)> onOpen;
    std::function<void(const SpinReport&)> onReport;
};

inline SpinDialog* currentSpinDialog = nullptr;

inline void showSpinValue(HWND dialog, const SpinDialog& spin)
{
    SetDlgItemInt(dialog, SPIN_VALUE_FIELD, static_cast<UINT>(spin.value), TRUE);
}

inline BOOL spinDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    SpinDialog* spin = currentSpinDialog;
    if (spin == nullptr) return FALSE;
    switch (message) {
    case WM_INITDIALOG: {
        const HWND arrow = GetDlgItem(dialog, SPIN_ARROW_ID);
        spin->padAnswer = padArrowWidth(arrow);
        RECT rect;
        GetWindowRect(arrow, &rect);
        spin->arrowWidth = static_cast<std::int16_t>(rect.right - rect.left);
        showSpinValue(dialog, *spin);
        if (spin->onOpen) spin->onOpen(dialog);
        return TRUE;
    }
    case WM_VSCROLL:
        spin->value = stepSpinValue(static_cast<std::int16_t>(wParam), spin->value, &spin->range);
        showSpinValue(dialog, *spin);
        if (spin->onReport) spin->onReport(SpinReport{GetTickCount(), wParam, spin->value});
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, static_cast<std::int16_t>(wParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

// Registers the control's class, as a dialog that uses it must once, and runs
// the dialog modally; DialogBox's answer.
inline std::int16_t runSpinDialog(SpinDialog& spin, HWND owner = 0)
{
    instanceHandle = programInstance();
    registerSpinArrow(instanceHandle);
    currentSpinDialog = &spin;
    const std::int16_t answer = DialogBoxIndirect(instanceHandle, &spinTemplate, owner, spinDialogProcedure);
    currentSpinDialog = nullptr;
    return answer;
}

}  // namespace spin_testing
