/* getpassword.cpp -- the procedure of the wake-up password prompt, dialog
   2001. For now it handles nothing: the prompt's template is not yet among the
   resources, so DialogBox cannot create it and askPassword refuses. */
#include "shell/module.h"

using namespace win16;

BOOL DLGGETPASSWORD(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}
