/* setupdialog.cpp -- the procedure of the setup dialog, dialog 2003. It
   shows the stored settings when it opens, follows the scroll bars and the
   protection box while it runs, opens the change-password dialog, and writes
   all eight settings on OK and nothing on Cancel. Reading and writing the
   profile is settings.cpp's; the template is among the resources. */
#include <cstddef>

#include "resources/ids.h"
#include "settings/settings.h"
#include "shell/module.h"

using namespace win16;

/* A numeric setting: its scroll bar with the bar's range, and the read-only
   field that shows the number, in the order in which the dialog sets them up
   and shows them. */
struct NumericSetting {
    std::int16_t bar;
    std::int16_t minimum;
    std::int16_t maximum;
    std::int16_t field;
    std::int16_t* value;
};

static const NumericSetting numericSettings[] = {
    {IDC_COUNT_BAR, 1, 99, IDC_COUNT_FIELD, &saverSettings.count},
    {IDC_SPASTICITY_BAR, 1, 50, IDC_SPASTICITY_FIELD, &saverSettings.spasticity},
    {IDC_TAIL_LENGTH_BAR, 1, 100, IDC_TAIL_LENGTH_FIELD, &saverSettings.tailLength},
    {IDC_PEN_WIDTH_BAR, 0, 200, IDC_PEN_WIDTH_FIELD, &saverSettings.penWidth},
    {IDC_TWEAK_BAR, 1, 1000, IDC_TWEAK_FIELD, &saverSettings.tweak},
};

#define NUMERIC_SETTING_COUNT (sizeof numericSettings / sizeof numericSettings[0])

/* The effect buttons in the order in which they are set and read, each with
   the effect code it stands for. */
struct EffectButton {
    std::int16_t id;
    std::int16_t effect;
};

static const EffectButton effectButtons[] = {
    {IDC_BUGIFY, 0}, {IDC_STRIPED, 1}, {IDC_SMOOTH, 2}, {IDC_COURSE, 3}, {IDC_RANDOM, 4},
};

#define EFFECT_BUTTON_COUNT (sizeof effectButtons / sizeof effectButtons[0])

/* The keys that OK writes, in the order it writes them. */
struct StoredSetting {
    const char* key;
    std::int16_t* value;
};

static const StoredSetting storedSettings[] = {
    {"Gyrelles", &saverSettings.count},
    {"Spasticity", &saverSettings.spasticity},
    {"TailLength", &saverSettings.tailLength},
    {"PenWidth", &saverSettings.penWidth},
    {"Effect", &saverSettings.effect},
    {"Tweak", &saverSettings.tweak},
    {protectedKeyName, &saverSettings.passwordProtected},
    {"Shifted", &saverSettings.shifted},
};

#define STORED_SETTING_COUNT (sizeof storedSettings / sizeof storedSettings[0])

#define PATH_SIZE 260
#define MESSAGE_SIZE 600
#define CAPTION_SIZE 40

/* Taken when the dialog opens, kept while it runs. */
static HWND setPasswordButton;
static HWND okButton;

static void showNumbers(HWND dialog)
{
    std::size_t i;
    HWND bar;

    for (i = 0; i < NUMERIC_SETTING_COUNT; i++) {
        bar = GetDlgItem(dialog, numericSettings[i].bar);
        SetDlgItemInt(dialog, numericSettings[i].field, static_cast<UINT>(GetScrollPos(bar, SB_CTL)), FALSE);
    }
}

/* The fields show the values as read, even one outside its bar's range,
   until the first scroll message shows the bars' positions. */
static void initSetupDialog(HWND dialog)
{
    std::size_t i;
    HWND bar;
    std::int16_t value;

    loadSettingStrings();
    readSettings();

    for (i = 0; i < NUMERIC_SETTING_COUNT; i++) {
        bar = GetDlgItem(dialog, numericSettings[i].bar);
        value = *numericSettings[i].value;
        SetScrollRange(bar, SB_CTL, numericSettings[i].minimum, numericSettings[i].maximum, FALSE);
        SetScrollPos(bar, SB_CTL, value, TRUE);
        SetDlgItemInt(dialog, numericSettings[i].field, static_cast<UINT>(value), FALSE);
    }
    for (i = 0; i < EFFECT_BUTTON_COUNT; i++)
        SendDlgItemMessage(dialog, effectButtons[i].id, BM_SETCHECK, saverSettings.effect == effectButtons[i].effect,
                           0);
    SendDlgItemMessage(dialog, IDC_SHIFTED, BM_SETCHECK, static_cast<WPARAM>(saverSettings.shifted), 0);
    SendDlgItemMessage(dialog, IDC_PASSWORD_PROTECTED, BM_SETCHECK,
                       static_cast<WPARAM>(saverSettings.passwordProtected), 0);

    setPasswordButton = GetDlgItem(dialog, IDC_SET_PASSWORD);
    EnableWindow(setPasswordButton, saverSettings.passwordProtected);
    okButton = GetDlgItem(dialog, IDOK);
}

/* The profile's full name, for the user: the Windows directory and the file
   name, or the file name alone when the directory is unknown or too long. */
static void profilePathText(LPSTR path)
{
    UINT length;

    length = GetWindowsDirectory(path, PATH_SIZE);
    if (length == 0 || length + 1 + lstrlen(profileFileName) >= PATH_SIZE) {
        lstrcpy(path, profileFileName);
        return;
    }
    path[length] = '/';
    lstrcpy(path + length + 1, profileFileName);
}

/* A write that failed would lose the user's choices without a word, so the
   user is told which file could not be written. */
static void tellSettingsNotSaved(HWND dialog)
{
    char path[PATH_SIZE];
    char format[256];
    char text[MESSAGE_SIZE];
    char caption[CAPTION_SIZE];

    profilePathText(path);
    LoadString(instanceHandle, IDS_SETTINGS_NOT_SAVED, format, sizeof format);
    wsprintf(text, format, static_cast<LPCSTR>(path));
    GetWindowText(dialog, caption, sizeof caption);
    MessageBox(dialog, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

/* OK: the record from the controls, then every key, whether or not the user
   changed anything. The profile cache holds the eight writes and its flush
   puts them into the file in one replacement of it, so that a full disk
   leaves all of the old settings, never a mixture, and the message says
   what happened. */
static void saveSettings(HWND dialog)
{
    std::size_t i;
    std::int16_t failures;
    BOOL flushed;

    for (i = 0; i < NUMERIC_SETTING_COUNT; i++)
        *numericSettings[i].value = GetScrollPos(GetDlgItem(dialog, numericSettings[i].bar), SB_CTL);
    saverSettings.passwordProtected = static_cast<std::int16_t>(IsDlgButtonChecked(dialog, IDC_PASSWORD_PROTECTED));
    saverSettings.shifted = static_cast<std::int16_t>(IsDlgButtonChecked(dialog, IDC_SHIFTED));
    /* With no effect button checked, as after a profile's unknown effect,
       the effect is "Random". */
    saverSettings.effect = 4;
    for (i = 0; i < EFFECT_BUTTON_COUNT; i++)
        if (IsDlgButtonChecked(dialog, effectButtons[i].id))
            saverSettings.effect = effectButtons[i].effect;

    failures = 0;
    HoldPrivateProfileWrites(profileFileName);
    for (i = 0; i < STORED_SETTING_COUNT; i++)
        if (!writeSetting(settingsSectionName, storedSettings[i].key, *storedSettings[i].value))
            failures++;
    flushed = WritePrivateProfileString(NULL, NULL, NULL, profileFileName);
    if (failures != 0 || !flushed)
        tellSettingsNotSaved(dialog);
}

/* The change-password dialog stores the password itself; the focus then
   goes back to OK. Without a procedure instance nothing happens. */
static void setPassword(HWND dialog)
{
    DLGPROC procedure;

    procedure = exportedDialogProc(ORD_DLGCHANGEPASSWORD);
    procedure = MakeProcInstance(procedure, instanceHandle);
    if (procedure == NULL)
        return;
    DialogBox(instanceHandle, MAKEINTRESOURCE(IDD_CHANGE_PASSWORD), dialog, procedure);
    FreeProcInstance(procedure);
    SendMessage(dialog, WM_NEXTDLGCTL, okButton, 1);
}

static BOOL setupCommand(HWND dialog, WPARAM id)
{
    switch (id) {
    case IDOK:
        saveSettings(dialog);
        EndDialog(dialog, 1);
        return 1;
    case IDCANCEL:
        EndDialog(dialog, 0);
        return 1;
    case IDC_PASSWORD_PROTECTED:
        /* The box and the record agree after every click, also for a
           hand-edited value other than 0 or 1, which shows as checked. */
        saverSettings.passwordProtected = saverSettings.passwordProtected ? 0 : 1;
        CheckDlgButton(dialog, IDC_PASSWORD_PROTECTED, static_cast<UINT>(saverSettings.passwordProtected));
        EnableWindow(setPasswordButton, saverSettings.passwordProtected);
        return 0;
    case IDC_SET_PASSWORD:
        setPassword(dialog);
        return 0;
    }
    return 0;
}

/* A page is one unit, like a line. While the thumb is dragged, the position
   and the numbers stay as they were until it is let go. */
static void setupScroll(HWND dialog, WPARAM code, LPARAM lParam)
{
    HWND bar;
    std::int16_t position;
    std::int16_t minimum;
    std::int16_t maximum;

    bar = static_cast<HWND>(HIWORD(static_cast<DWORD>(lParam)));
    position = GetScrollPos(bar, SB_CTL);
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
        position--;
        break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
        position++;
        break;
    case SB_THUMBPOSITION:
        position = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
        break;
    case SB_TOP:
        position = minimum;
        break;
    case SB_BOTTOM:
        position = maximum;
        break;
    }
    if (position < minimum)
        position = minimum;
    if (position > maximum)
        position = maximum;
    SetScrollPos(bar, SB_CTL, position, TRUE);
    showNumbers(dialog);
}

BOOL SCREENSAVERCONFIGUREDIALOG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        initSetupDialog(dialog);
        return 1;
    case WM_COMMAND:
        return setupCommand(dialog, wParam);
    case WM_HSCROLL:
        setupScroll(dialog, wParam, lParam);
        return 0;
    }
    return 0;
}
