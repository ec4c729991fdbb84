/* setup.cpp -- setup mode: runs the modal setup dialog, owned by the active
   window or by none. The dialog itself lives in the settings folder. */
#include <cstddef>

#include "resources/ids.h"
#include "settings/settings.h"
#include "shell/module.h"
#include "shell/saver.h"

using namespace win16;

/* Returns 1 whether or not the dialog could be shown and however it ended;
   0 only when its procedure instance cannot be made. */
std::int16_t runSetup(HINSTANCE instance, std::int16_t ownedByActive)
{
    DLGPROC procedure;
    HWND owner;

    procedure = exportedDialogProc(ORD_SCREENSAVERCONFIGUREDIALOG);
    procedure = MakeProcInstance(procedure, instance);
    if (procedure == NULL)
        return 0;
    owner = ownedByActive ? GetActiveWindow() : 0;
    if (registerSetupClasses(instance))
        DialogBox(instance, MAKEINTRESOURCE(IDD_SETUP), owner, procedure);
    FreeProcInstance(procedure);
    return 1;
}
