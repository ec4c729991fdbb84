/* askpassword.cpp -- the wake-up check: whether input may end the saver, at
   once when protection is off, else after the password prompt accepted the
   password. The prompt's own procedure lives in its own file. */
#include <cstddef>

#include "password/password.h"
#include "resources/ids.h"
#include "settings/settings.h"
#include "shell/module.h"

using namespace win16;

/* Input may come before the scene's first start has loaded the profile's
   names, and a display asks before the start-up; read with empty names,
   protection would look switched off. */
std::int16_t passwordProtected()
{
    if (profileFileName[0] == '\0' || protectedKeyName[0] == '\0' || settingsSectionName[0] == '\0')
        loadSettingStrings();
    return GetPrivateProfileInt(settingsSectionName, protectedKeyName, 0, profileFileName) != 0;
}

std::int16_t askPassword(HWND saverWindow)
{
    HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(saverWindow, GWW_HINSTANCE));
    DLGPROC procedure;
    std::int16_t result;

    if (!passwordProtected())
        return 1;

    procedure = MakeProcInstance(exportedDialogProc(ORD_DLGGETPASSWORD), instance);
    if (procedure == NULL)
        return 0;
    result = DialogBox(instance, MAKEINTRESOURCE(IDD_GET_PASSWORD), saverWindow, procedure);
    FreeProcInstance(procedure);
    return result == 1 ? 1 : 0;
}
