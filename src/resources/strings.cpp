/* strings.cpp -- the program's string table: the profile names and the
   messages of the password and setup dialogs. Dialog templates and icons
   live in their own files. */
#include "resources/ids.h"
#include "resources/resources.h"

const win16::StringResource programStrings[] = {
    {IDS_PROTECTED_KEY_NAME, "PWProtected"},
    {IDS_PROFILE_FILE_NAME, "control.ini"},
    {IDS_PASSWORD_SECTION_NAME, "ScreenSaver"},
    {IDS_PASSWORD_KEY_NAME, "Password"},
    {IDS_MISMATCH_TEXT, "The values for New Password and Retype New Password do not match.\n\nTry again."},
    {IDS_CHANGE_PASSWORD_CAPTION, "Change Password"},
    {IDS_WRONG_OLD_PASSWORD_TEXT,
     "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again."},
    {IDS_SETTINGS_SECTION_NAME, "Screen Saver.Gyrelle"},
    {IDS_NO_HELP_MEMORY_TEXT,
     "Not enough memory to start Help.\n\nQuit one or more applications to increase available memory, and then try again."},
    {IDS_HELP_FILE_NAME, "control.hlp"},
    {IDS_SETTINGS_NOT_SAVED,
     "The settings could not be saved, because %s cannot be written.\n\nMake sure that you may write to this file and "
     "to its folder, and then set up the screen saver again."},
    /* A change of password whose write failed says so instead of closing
       as if the password had been changed. */
    {IDS_PASSWORD_NOT_SAVED,
     "The new password could not be saved in control.ini, so the password has not been changed.\n\nMake sure that "
     "the disk is not full and that the file can be written, and then try again."},
};

const std::size_t programStringCount = sizeof programStrings / sizeof programStrings[0];
