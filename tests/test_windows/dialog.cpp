// The test dialog that the test windows open with the D key or --dialog. Until
// the dialog manager exists DialogBoxIndirect refuses every template and the
// answer is -1; the test dialog holding every control replaces this template.
#include "test_windows/test_windows.h"

namespace testwindows {
namespace {

using namespace win16;

constexpr DialogItem items[] = {
    {"STATIC", "A test dialog over the test windows.", -1, 8, 8, 160, 8, WS_VISIBLE | SS_LEFT},
    {"BUTTON", "OK", IDOK, 32, 28, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 96, 28, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};

constexpr DialogTemplate testDialog = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 40, 40, 176, 50, "Test dialog", 8, "Helv", items,
};

BOOL testDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG: return TRUE;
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
