/* askpassword.cpp -- the wake-up check: whether input may end the saver, at
   once when protection is off, else after the password prompt accepted the
   password; and the protection and password that the saver keeps from its
   start to its end. The prompt's own procedure lives in its own file. */
#include <cstddef>

#include "password/password.h"
#include "resources/ids.h"
#include "settings/settings.h"
#include "shell/module.h"

using namespace win16;

char keptPassword[PASSWORD_BUFFER_SIZE];
static std::int16_t protectionLoaded;
static std::int16_t saverProtected;

/* Read once, at the start, where the display also decides whether to hold
   the input: a profile that is moved, emptied, damaged or rewritten while
   the saver runs must neither switch the protection off nor change the
   password that ends it. The start comes before the scene's first start has
   loaded the profile's names; read with empty names, protection would look
   switched off. */
std::int16_t loadProtection()
{
    if (protectionLoaded)
        return saverProtected;
    if (profileFileName[0] == '\0' || protectedKeyName[0] == '\0' || settingsSectionName[0] == '\0' ||
        passwordSectionName[0] == '\0' || passwordKeyName[0] == '\0')
        loadSettingStrings();
    saverProtected = GetPrivateProfileInt(settingsSectionName, protectedKeyName, 0, profileFileName) != 0;
    GetPrivateProfileString(passwordSectionName, passwordKeyName, "", keptPassword, sizeof keptPassword,
                            profileFileName);
    protectionLoaded = 1;
    return saverProtected;
}

void endProtection()
{
    clearPassword(keptPassword);
    saverProtected = 0;
    protectionLoaded = 0;
}

std::int16_t askPassword(HWND saverWindow)
{
    HINSTANCE instance = static_cast<HINSTANCE>(GetWindowWord(saverWindow, GWW_HINSTANCE));
    DLGPROC procedure;
    std::int16_t result;

    if (!loadProtection())
        return 1;

    procedure = MakeProcInstance(exportedDialogProc(ORD_DLGGETPASSWORD), instance);
    if (procedure == NULL)
        return 0;
    result = DialogBox(instance, MAKEINTRESOURCE(IDD_GET_PASSWORD), saverWindow, procedure);
    FreeProcInstance(procedure);
    return result == 1 ? 1 : 0;
}
