/* invalidpassword.cpp -- the procedure of the incorrect-password notice,
   dialog 110, which the prompt shows over itself after a wrong password. It
   opens where its template places it and ends on any command. */
#include <cstddef>

#include "password/password.h"
#include "resources/ids.h"
#include "shell/module.h"

using namespace win16;

std::int16_t noticeDismissed;

BOOL DLGINVALIDPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_NCACTIVATE:
        if (wParam == 0 && noticeDismissed == 0)
            return TRUE;
        return FALSE;

    case WM_INITDIALOG:
        noticeDismissed = 0;
        SendDlgItemMessage(dialog, IDC_PASSWORD_ICON, STM_SETICON, LoadIcon(0, IDI_HAND), 0);
        ShowWindow(dialog, SW_SHOWNORMAL);
        SetWindowText(dialog, promptTitle);
        return TRUE;

    case WM_COMMAND:
        noticeDismissed = 1;
        EndDialog(dialog, 1);
        return TRUE;

    case WM_SYSCOMMAND:
        /* Close is left to the default handling, which ends the notice as
           its OK button does. */
        switch (wParam) {
        case SC_NEXTWINDOW:
        case SC_PREVWINDOW:
        case SC_TASKLIST:
        case SC_HOTKEY:
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
