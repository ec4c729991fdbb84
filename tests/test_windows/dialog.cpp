// The test dialog that the test windows open with the D key or --dialog: one
// of every control the dialogs use (a field, a password field, a scroll bar
// with its read-only number, group box, radio buttons, check boxes, texts, an
// icon and push buttons), so that the dialog manager, the controls and the
// hosts can be tried together by hand and in tests/e2e. Its answer is the
// button that ended it.
#include "test_windows/test_windows.h"

namespace testwindows {
namespace {

using namespace win16;

constexpr std::int16_t nameField = 101;
constexpr std::int16_t passwordField = 102;
constexpr std::int16_t countBar = 103;
constexpr std::int16_t countField = 104;
constexpr std::int16_t firstEffect = 110;
constexpr std::int16_t lastEffect = 112;
constexpr std::int16_t shiftedBox = 120;
constexpr std::int16_t protectedBox = 121;
constexpr std::int16_t icon = 130;

constexpr DialogItem items[] = {
    {"STATIC", "&Name:", -1, 6, 8, 40, 10, WS_VISIBLE | SS_RIGHT},
    {"EDIT", "Gyrelle", nameField, 50, 6, 90, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "&Password:", -1, 6, 24, 40, 10, WS_VISIBLE | SS_RIGHT},
    {"EDIT", "", passwordField, 50, 22, 90, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_PASSWORD},
    {"STATIC", "&Count:", -1, 6, 40, 40, 10, WS_VISIBLE | SS_RIGHT},
    {"SCROLLBAR", "", countBar, 50, 39, 60, 11, WS_VISIBLE | WS_TABSTOP | SBS_HORZ},
    {"EDIT", "", countField, 114, 38, 26, 12, WS_VISIBLE | WS_BORDER | WS_DISABLED},
    {"BUTTON", "&Effects", -1, 6, 56, 70, 52, WS_VISIBLE | BS_GROUPBOX | WS_GROUP},
    {"BUTTON", "&Bugify", firstEffect, 12, 68, 60, 12, WS_VISIBLE | BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "S&triped", 111, 12, 80, 60, 12, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {"BUTTON", "&Random", lastEffect, 12, 92, 60, 12, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {"BUTTON", "&Shifted", shiftedBox, 84, 62, 70, 12, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Pr&otected", protectedBox, 84, 76, 70, 12, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP},
    {"STATIC", "", icon, 84, 90, 20, 20, WS_VISIBLE | SS_ICON},
    {"STATIC", "Every control of a dialog.", -1, 110, 92, 44, 18, WS_VISIBLE | SS_LEFT},
    {"BUTTON", "OK", IDOK, 160, 6, 46, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 160, 24, 46, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {"BUTTON", "&Help", 140, 160, 42, 46, 14, WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON},
};

constexpr DialogTemplate testDialog = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 40, 20, 212, 114, "Test dialog", 8, "Helv", items,
};

void showCount(HWND dialog)
{
    SetDlgItemInt(dialog, countField, static_cast<UINT>(GetScrollPos(GetDlgItem(dialog, countBar), SB_CTL)), FALSE);
}

// The scroll codes move the position as the setup dialog moves its own.
void scrolled(HWND dialog, WPARAM code, LPARAM lParam)
{
    const HWND bar = static_cast<HWND>(HIWORD(static_cast<DWORD>(lParam)));
    std::int16_t minimum = 0;
    std::int16_t maximum = 0;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    std::int16_t position = GetScrollPos(bar, SB_CTL);
    if (code == SB_LINEUP || code == SB_PAGEUP) --position;
    if (code == SB_LINEDOWN || code == SB_PAGEDOWN) ++position;
    if (code == SB_THUMBPOSITION) position = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
    if (code == SB_TOP) position = minimum;
    if (code == SB_BOTTOM) position = maximum;
    SetScrollPos(bar, SB_CTL, position, TRUE);
    showCount(dialog);
}

BOOL testDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        SetScrollRange(GetDlgItem(dialog, countBar), SB_CTL, 1, 99, FALSE);
        SetScrollPos(GetDlgItem(dialog, countBar), SB_CTL, 4, TRUE);
        showCount(dialog);
        SendDlgItemMessage(dialog, passwordField, EM_LIMITTEXT, 20, 0);
        SendDlgItemMessage(dialog, icon, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
        CheckRadioButton(dialog, firstEffect, lastEffect, lastEffect);
        CheckDlgButton(dialog, shiftedBox, BST_CHECKED);
        return TRUE;
    case WM_HSCROLL: scrolled(dialog, wParam, lParam); return TRUE;
    case WM_COMMAND:
        if (wParam == IDOK || wParam == IDCANCEL) {
            EndDialog(dialog, static_cast<std::int16_t>(wParam));
            return TRUE;
        }
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

std::int16_t showTestDialog(HWND owner) { return DialogBoxIndirect(0, &testDialog, owner, testDialogProcedure); }

}  // namespace testwindows
