/* changepassword.cpp -- the procedure of the change-password dialog, dialog
   2000. For now it handles nothing: the dialog's template is not yet among
   the resources, so DialogBox cannot create it. */
#include "shell/module.h"

using namespace win16;

BOOL DLGCHANGEPASSWORD(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}
