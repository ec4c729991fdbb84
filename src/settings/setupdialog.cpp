/* setupdialog.cpp -- the procedure of the setup dialog. For now it handles
   nothing: the dialog's template is not yet among the resources, so setup mode
   runs without showing a dialog. */
#include "shell/module.h"

using namespace win16;

BOOL SCREENSAVERCONFIGUREDIALOG(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}
