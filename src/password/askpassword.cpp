/* askpassword.cpp -- the wake-up check: whether input may end the saver, at
   once when protection is off, else after the password prompt accepted the
   password. The prompt's own procedure lives in its own file. */
#include <cstddef>

#include "password/password.h"
#include "settings/settings.h"

using namespace win16;

#define PASSWORD_PROMPT 2001

std::int16_t askPassword(HWND saverWindow)
{
    HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(saverWindow, GWW_HINSTANCE));
    DLGPROC procedure;
    std::int16_t result;

    /* Input may come before the scene's first start has loaded the profile's
       names; read with empty names, protection would look switched off. */
    if (profileFileName[0] == '\0' || protectedKeyName[0] == '\0' || settingsSectionName[0] == '\0')
        loadSettingStrings();

    if (GetPrivateProfileInt(settingsSectionName, protectedKeyName, 0, profileFileName) == 0)
        return 1;

    procedure = MakeProcInstance(&DLGGETPASSWORD, instance);
    if (procedure == NULL)
        return 0;
    result = DialogBox(instance, MAKEINTRESOURCE(PASSWORD_PROMPT), saverWindow, procedure);
    FreeProcInstance(procedure);
    return result == 1 ? 1 : 0;
}
