/* password_dialogs.cpp -- the templates of the password dialogs: the wake-up
   prompt (2001), its incorrect-password notice (110) and the change-password
   dialog (2000). What the dialogs do is the password folder's. */
#include "resources/ids.h"
#include "resources/resources.h"

using namespace win16;

/* The prompt and the notice stay hidden until their procedures have placed
   them and put the caption in; the placeholder captions never show. */
#define PASSWORD_DIALOG_STYLE (DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU)
#define PASSWORD_FIELD_STYLE (ES_PASSWORD | WS_BORDER | WS_TABSTOP | WS_VISIBLE)
#define LABEL_STYLE (SS_LEFT | WS_VISIBLE)

static const DialogItem getPasswordItems[] = {
    {"STATIC",
     "The screen saver you are using is password protected.  You must type in the screen saver password to turn off "
     "the screen saver.",
     -1, 31, 3, 140, 40, LABEL_STYLE},
    {"STATIC", "Password:", IDC_PASSWORD_LABEL, 31, 45, 40, 14, LABEL_STYLE},
    {"EDIT", "", IDC_PASSWORD, 71, 45, 80, 14, PASSWORD_FIELD_STYLE},
    {"BUTTON", "OK", IDOK, 31, 66, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"BUTTON", "Cancel", IDCANCEL, 111, 66, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"STATIC", "", IDC_PASSWORD_ICON, 3, 3, 32, 32, SS_ICON | WS_VISIBLE},
};

const DialogTemplate getPasswordTemplate = {
    PASSWORD_DIALOG_STYLE, 250, 175, 170, 96, "<name of screensaver>", 8, "MS Sans Serif", getPasswordItems,
};

/* The icon's place alone is given: the static takes the icon's own size. */
static const DialogItem invalidPasswordItems[] = {
    {"STATIC", "", IDC_PASSWORD_ICON, 3, 3, 0, 0, SS_ICON | WS_VISIBLE},
    {"STATIC", "Incorrect password;\n\nCheck your screen saver password and try again.", -1, 40, 3, 130, 40,
     LABEL_STYLE},
    {"BUTTON", "OK", IDOK, 70, 50, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};

const DialogTemplate invalidPasswordTemplate = {
    PASSWORD_DIALOG_STYLE, 8, 16, 174, 79, "<name of screen saver>", 8, "MS Sans Serif", invalidPasswordItems,
};

static const DialogItem changePasswordItems[] = {
    {"STATIC", "&Old Password:", IDC_OLD_PASSWORD_LABEL, 4, 3, 80, 14, LABEL_STYLE},
    {"EDIT", "", IDC_OLD_PASSWORD, 84, 3, 80, 14, PASSWORD_FIELD_STYLE},
    {"STATIC", "&New Password:", IDC_NEW_PASSWORD_LABEL, 4, 21, 80, 14, LABEL_STYLE},
    {"EDIT", "", IDC_NEW_PASSWORD, 84, 21, 80, 14, PASSWORD_FIELD_STYLE},
    {"STATIC", "&Retype New Password:", IDC_RETYPE_PASSWORD_LABEL, 4, 39, 80, 14, LABEL_STYLE},
    {"EDIT", "", IDC_RETYPE_PASSWORD, 84, 39, 80, 14, PASSWORD_FIELD_STYLE},
    {"BUTTON", "OK", IDOK, 4, 59, 40, 14, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"BUTTON", "&Help", IDC_PASSWORD_HELP, 64, 59, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
    {"BUTTON", "Cancel", IDCANCEL, 124, 59, 40, 14, BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE},
};

const DialogTemplate changePasswordTemplate = {
    PASSWORD_DIALOG_STYLE, 8, 16, 174, 79, "Change Password", 8, "MS Sans Serif", changePasswordItems,
};
