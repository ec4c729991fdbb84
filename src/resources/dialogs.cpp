/* dialogs.cpp -- the program's dialog templates by number, as DialogBox
   finds them. Each template lives in a file of its own. */
#include "resources/ids.h"
#include "resources/resources.h"

const win16::DialogResource programDialogs[] = {
    {IDD_INVALID_PASSWORD, &invalidPasswordTemplate},
    {IDD_CHANGE_PASSWORD, &changePasswordTemplate},
    {IDD_GET_PASSWORD, &getPasswordTemplate},
    {IDD_SETUP, &setupDialogTemplate},
};

const std::size_t programDialogCount = sizeof programDialogs / sizeof programDialogs[0];
