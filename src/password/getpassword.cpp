/* getpassword.cpp -- the procedure of the wake-up password prompt, dialog
   2001: it centres itself, holds on to the activation, drops the commands
   that would close it or switch away, and checks the typed password against
   the stored one. The incorrect-password notice has a file of its own. */
#include <cstddef>

#include "password/password.h"
#include "resources/ids.h"
#include "settings/settings.h"
#include "shell/module.h"

using namespace win16;

const char promptTitle[40] = "Generate Gyrelles";
std::int16_t noticeShowing;

/* Centred on the screen whatever place the template gives, each half
   truncated toward zero as the 16-bit division did. */
static void centrePrompt(HWND dialog)
{
    RECT rect;
    std::int16_t x, y;

    GetWindowRect(dialog, &rect);
    x = static_cast<std::int16_t>(GetSystemMetrics(SM_CXSCREEN) / 2 + (rect.left - rect.right) / 2);
    y = static_cast<std::int16_t>(GetSystemMetrics(SM_CYSCREEN) / 2 + (rect.top - rect.bottom) / 2);
    MoveWindow(dialog, x, y, static_cast<std::int16_t>(rect.right - rect.left),
               static_cast<std::int16_t>(rect.bottom - rect.top), FALSE);
}

static void initPrompt(HWND dialog)
{
    SendDlgItemMessage(dialog, IDC_PASSWORD_ICON, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
    SetWindowText(dialog, promptTitle);
    centrePrompt(dialog);
    PostMessage(GetDlgItem(dialog, IDC_PASSWORD), EM_LIMITTEXT, PASSWORD_LENGTH, 0);
    ShowWindow(dialog, SW_SHOWNORMAL);
    EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED);
}

static void endPrompt(HWND dialog, std::int16_t result)
{
    GetSystemMenu(dialog, TRUE);
    EndDialog(dialog, result);
}

/* The notice is for information only: whether or not it could be shown, a
   wrong password ends the prompt as Cancel does. */
static void showNotice(HWND dialog)
{
    HINSTANCE instance;
    DLGPROC procedure;

    noticeShowing = 1;
    instance = GetWindowWord(dialog, GWW_HINSTANCE);
    procedure = MakeProcInstance(exportedDialogProc(ORD_DLGINVALIDPASSWORD), instance);
    if (procedure != NULL) {
        DialogBox(instance, MAKEINTRESOURCE(IDD_INVALID_PASSWORD), dialog, procedure);
        FreeProcInstance(procedure);
    }
    noticeShowing = 0;
}

/* The typed text is compared with the password that the saver read when it
   started, not with what the profile holds now. The typed text and its
   encoded form are cleared as soon as they have been compared, and so is the
   field, so that the password lives no longer than the comparison, not even
   behind the notice. */
static void checkPassword(HWND dialog)
{
    char typed[PASSWORD_BUFFER_SIZE];
    std::int16_t right;

    GetDlgItemText(dialog, IDC_PASSWORD, typed, sizeof typed);
    loadProtection();
    encodePassword(typed);
    right = passwordMatches(typed, keptPassword);
    clearPassword(typed);
    SetDlgItemText(dialog, IDC_PASSWORD, "");

    if (right) {
        EndDialog(dialog, 1);
        return;
    }
    showNotice(dialog);
    endPrompt(dialog, 0);
}

BOOL DLGGETPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_NCACTIVATE:
        /* Answered, the deactivation's default handling does not run and the
           prompt stays active; only the notice may take the activation. */
        if (wParam == 0 && noticeShowing == 0)
            return TRUE;
        return FALSE;

    case WM_INITDIALOG:
        initPrompt(dialog);
        return TRUE;

    case WM_COMMAND:
        if (wParam == IDOK) {
            checkPassword(dialog);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            endPrompt(dialog, 0);
            return FALSE;
        }
        return FALSE;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
            return noticeShowing == 0;
        case SC_CLOSE:
        case SC_TASKLIST:
        case SC_HOTKEY:
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
