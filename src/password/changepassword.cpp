/* changepassword.cpp -- the procedure of the change-password dialog, dialog
   2000, which sets, changes or removes the stored password. It opens in one
   of two states, by whether a password is stored, and keeps the fields and
   buttons enabled by the rules of that state; it offers help. */
#include <cstddef>

#include "password/password.h"
#include "resources/ids.h"
#include "settings/settings.h"
#include "shell/module.h"

using namespace win16;

char storedPassword[PASSWORD_BUFFER_SIZE];
std::int16_t helpStarted;

static HWND oldPasswordField;
static HWND newPasswordField;
static HWND retypeField;
static HWND okButton;
static HWND oldPasswordLabel;
static HWND newPasswordLabel;
static HWND retypeLabel;

static void initChangePassword(HWND dialog)
{
    oldPasswordField = GetDlgItem(dialog, IDC_OLD_PASSWORD);
    newPasswordField = GetDlgItem(dialog, IDC_NEW_PASSWORD);
    retypeField = GetDlgItem(dialog, IDC_RETYPE_PASSWORD);
    okButton = GetDlgItem(dialog, IDOK);
    oldPasswordLabel = GetDlgItem(dialog, IDC_OLD_PASSWORD_LABEL);
    newPasswordLabel = GetDlgItem(dialog, IDC_NEW_PASSWORD_LABEL);
    retypeLabel = GetDlgItem(dialog, IDC_RETYPE_PASSWORD_LABEL);

    PostMessage(oldPasswordField, EM_LIMITTEXT, PASSWORD_LENGTH, 0);
    PostMessage(newPasswordField, EM_LIMITTEXT, PASSWORD_LENGTH, 0);
    PostMessage(retypeField, EM_LIMITTEXT, PASSWORD_LENGTH, 0);

    GetPrivateProfileString(passwordSectionName, passwordKeyName, "", storedPassword, sizeof storedPassword,
                            profileFileName);

    if (storedPassword[0] != '\0') {
        EnableWindow(newPasswordField, FALSE);
        EnableWindow(newPasswordLabel, FALSE);
        EnableWindow(retypeField, FALSE);
        EnableWindow(retypeLabel, FALSE);
        SetFocus(oldPasswordField);
    } else {
        EnableWindow(oldPasswordField, FALSE);
        EnableWindow(oldPasswordLabel, FALSE);
        SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0);
        EnableWindow(okButton, FALSE);
        SetFocus(newPasswordField);
    }
}

/* Only whether the field holds text counts; the text itself is cleared at
   once. */
static std::int16_t fieldHoldsText(HWND field)
{
    char text[PASSWORD_BUFFER_SIZE];
    std::int16_t holdsText;

    GetWindowText(field, text, sizeof text);
    holdsText = text[0] != '\0';
    clearPassword(text);
    return holdsText;
}

static void oldPasswordChanged()
{
    BOOL enable;

    enable = fieldHoldsText(oldPasswordField) ? TRUE : FALSE;
    EnableWindow(newPasswordField, enable);
    EnableWindow(retypeField, enable);
    EnableWindow(newPasswordLabel, enable);
    EnableWindow(retypeLabel, enable);
}

static void newPasswordChanged(HWND dialog)
{
    std::int16_t holdsText;

    holdsText = fieldHoldsText(newPasswordField);
    if (storedPassword[0] != '\0') {
        EnableWindow(okButton, TRUE);
        return;
    }
    SendMessage(dialog, DM_SETDEFID, holdsText ? IDOK : IDCANCEL, 0);
    EnableWindow(okButton, holdsText ? TRUE : FALSE);
}

/* Help started once is ended at every later close of the dialog, in this
   opening or a later one, until a help request fails. */
static void endChangePassword(HWND dialog, std::int16_t result)
{
    EndDialog(dialog, result);
    if (helpStarted != 0)
        WinHelp(dialog, helpFileName, HELP_QUIT, 0);
    clearPassword(storedPassword);
}

static void showHelp(HWND dialog)
{
    helpStarted = WinHelp(dialog, helpFileName, HELP_CONTEXT, PASSWORD_HELP_CONTEXT);
    if (helpStarted == 0)
        MessageBox(dialog, noHelpMemoryText, promptTitle, MB_OK);
}

/* Emptying a field notifies the dialog like any change of its text, so the
   enabling rules apply again at once. */
static void retryNewPassword(HWND dialog, LPCSTR text)
{
    MessageBox(dialog, text, changePasswordCaption, MB_ICONHAND | MB_OK);
    SetWindowText(newPasswordField, "");
    SetWindowText(retypeField, "");
    SetFocus(newPasswordField);
}

/* A password that could not be written has not been changed, and the user is
   told so instead of seeing the dialog close as if it had: the dialog stays
   open with the new entries emptied, as after a mismatch, so the user can
   try again once the file can be written, or cancel. */
static void passwordNotSaved(HWND dialog)
{
    char text[255];

    LoadString(instanceHandle, IDS_PASSWORD_NOT_SAVED, text, sizeof text);
    retryNewPassword(dialog, text);
}

/* Every buffer that held a typed password, plain or encoded, is cleared
   before a message box waits for the user and before the dialog ends. */
static void changePassword(HWND dialog)
{
    char oldPassword[PASSWORD_BUFFER_SIZE];
    char newPassword[PASSWORD_BUFFER_SIZE];
    char retypedPassword[PASSWORD_BUFFER_SIZE];
    std::int16_t oldRight, newAgreed;
    BOOL written;

    GetWindowText(oldPasswordField, oldPassword, sizeof oldPassword);
    encodePassword(oldPassword);
    GetWindowText(newPasswordField, newPassword, sizeof newPassword);
    GetWindowText(retypeField, retypedPassword, sizeof retypedPassword);
    oldRight = storedPassword[0] == '\0' || passwordMatches(oldPassword, storedPassword);
    newAgreed = lstrcmpi(newPassword, retypedPassword) == 0;
    clearPassword(oldPassword);
    clearPassword(retypedPassword);

    if (!oldRight) {
        clearPassword(newPassword);
        MessageBox(dialog, wrongOldPasswordText, changePasswordCaption, MB_ICONHAND | MB_OK);
        SetWindowText(newPasswordField, "");
        SetWindowText(retypeField, "");
        SetWindowText(oldPasswordField, "");
        SetFocus(oldPasswordField);
        return;
    }
    if (!newAgreed) {
        clearPassword(newPassword);
        retryNewPassword(dialog, mismatchText);
        return;
    }

    encodePassword(newPassword);
    written = WritePrivateProfileString(passwordSectionName, passwordKeyName, newPassword, profileFileName);
    clearPassword(newPassword);
    if (!written) {
        passwordNotSaved(dialog);
        return;
    }
    endChangePassword(dialog, 1);
}

BOOL DLGCHANGEPASSWORD(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    /* The F1 hook posts the help message to the dialog, which takes it as a
       press of its Help button; with no message registered there is none. */
    if (helpMessage != 0 && message == helpMessage) {
        showHelp(dialog);
        return TRUE;
    }

    switch (message) {
    case WM_INITDIALOG:
        initChangePassword(dialog);
        return FALSE;

    case WM_COMMAND:
        switch (wParam) {
        case IDC_OLD_PASSWORD:
            oldPasswordChanged();
            return TRUE;
        case IDC_NEW_PASSWORD:
            newPasswordChanged(dialog);
            return TRUE;
        case IDOK:
            changePassword(dialog);
            return TRUE;
        case IDCANCEL:
            endChangePassword(dialog, 0);
            return TRUE;
        case IDC_PASSWORD_HELP:
            showHelp(dialog);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}
