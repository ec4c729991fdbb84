// The test dialog that the test windows open with the D key or --dialog: one
// of every control the dialogs use (a field, a password field, a scroll bar
// with its read-only number, group box, radio buttons, check boxes, texts, an
// icon and push buttons, one of which opens a message box), so that the dialog
// manager, the controls and the hosts can be tried together by hand, in the
// headless tests and in tests/e2e. It says what happens to it, one line each.
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "test_windows/test_windows.h"

namespace testwindows {
namespace {

using namespace win16;

constexpr std::int16_t nameField = 101;
constexpr std::int16_t passwordField = 102;
constexpr std::int16_t countBar = 103;
constexpr std::int16_t countField = 104;
// The radio buttons need consecutive numbers, 110 to 112, because they are checked and read as a
// range from firstEffect to lastEffect.
constexpr std::int16_t firstEffect = 110;
constexpr std::int16_t lastEffect = 112;
constexpr std::int16_t shiftedBox = 120;
constexpr std::int16_t protectedBox = 121;
constexpr std::int16_t icon = 130;
constexpr std::int16_t messageButton = 141;

// The order matters. Tab moves through the items as listed, and a label's mnemonic leads to the
// control after it, so each label stands just before its field. WS_GROUP on "Effects" and then on
// "Shifted" encloses the three radio buttons, so that checking one clears the others. Items
// numbered -1 are never looked up.
constexpr DialogItem items[] = {
    {"STATIC", "&Name:", -1, 6, 8, 40, 10, WS_VISIBLE | SS_RIGHT},
    {"EDIT", "Gyrelle", nameField, 50, 6, 90, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
    {"STATIC", "&Password:", -1, 6, 24, 40, 10, WS_VISIBLE | SS_RIGHT},
    {"EDIT", "", passwordField, 50, 22, 90, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_PASSWORD},
    {"STATIC", "&Count:", -1, 6, 40, 40, 10, WS_VISIBLE | SS_RIGHT},
    {"SCROLLBAR", "", countBar, 50, 39, 60, 11, WS_VISIBLE | WS_TABSTOP | SBS_HORZ},
    {"EDIT", "", countField, 114, 38, 26, 12, WS_VISIBLE | WS_BORDER | WS_DISABLED},
    {"BUTTON", "&Effects", -1, 6, 56, 70, 52, WS_VISIBLE | BS_GROUPBOX | WS_GROUP},
    {"BUTTON", "&Bugify", firstEffect, 12, 68, 60, 12, WS_VISIBLE | BS_AUTORADIOBUTTON | WS_TABSTOP},
    {"BUTTON", "S&triped", 111, 12, 80, 60, 12, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {"BUTTON", "&Random", lastEffect, 12, 92, 60, 12, WS_VISIBLE | BS_AUTORADIOBUTTON},
    {"BUTTON", "&Shifted", shiftedBox, 84, 62, 70, 12, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Pr&otected", protectedBox, 84, 76, 70, 12, WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP},
    {"STATIC", "", icon, 84, 90, 20, 20, WS_VISIBLE | SS_ICON},
    {"STATIC", "Every control of a dialog.", -1, 110, 92, 44, 18, WS_VISIBLE | SS_LEFT},
    {"BUTTON", "OK", IDOK, 160, 6, 46, 14, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 160, 24, 46, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
    {"BUTTON", "&Help", 140, 160, 42, 46, 14, WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON},
    {"BUTTON", "&Message", messageButton, 160, 60, 46, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};

// Positions and sizes are in dialog units, which scale with the font named here, so they differ
// from the pixels that sayPlace prints.
constexpr DialogTemplate testDialog = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 40, 20, 212, 114, "Test dialog", 8, "Helv", items,
};

// Shared by everything that reports. While it is null, say prints nothing.
std::FILE* output = nullptr;

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments against the format.
void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...)
{
    if (output == nullptr) return;
    va_list arguments;
    va_start(arguments, format);
    std::vfprintf(output, format, arguments);
    va_end(arguments);
    // Flushed after each line so that a program reading through a pipe sees it while the dialog is
    // still open.
    std::fflush(output);
}

// The scroll bar's position is the count itself; the number field only displays it and is never
// read back.
std::int16_t countOf(HWND dialog) { return GetScrollPos(GetDlgItem(dialog, countBar), SB_CTL); }

void showCount(HWND dialog) { SetDlgItemInt(dialog, countField, static_cast<UINT>(countOf(dialog)), FALSE); }

// The scroll codes move the position as the setup dialog moves its own.
void scrolled(HWND dialog, WPARAM code, LPARAM lParam)
{
    // For a scroll bar control the high word of lParam holds the bar's handle and the low word the
    // thumb position.
    const HWND bar = static_cast<HWND>(HIWORD(static_cast<DWORD>(lParam)));
    std::int16_t minimum = 0;
    std::int16_t maximum = 0;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    const std::int16_t before = GetScrollPos(bar, SB_CTL);
    std::int16_t position = before;
    // A page moves by one, just like a line. Codes not listed here, such as those sent while the
    // thumb is dragged, leave the position as it was.
    if (code == SB_LINEUP || code == SB_PAGEUP) --position;
    if (code == SB_LINEDOWN || code == SB_PAGEDOWN) ++position;
    if (code == SB_THUMBPOSITION) position = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
    if (code == SB_TOP) position = minimum;
    if (code == SB_BOTTOM) position = maximum;
    SetScrollPos(bar, SB_CTL, position, TRUE);
    showCount(dialog);
    // The count is read back from the bar, so what is reported is what the bar really holds. From
    // 4, SB_LINEDOWN gives "count 5"; a code that changes nothing prints no line.
    if (countOf(dialog) != before) say("count %d\n", countOf(dialog));
}

// What the dialog holds when it ends, whichever way it ends; the password
// only by its length.
void sayValues(HWND dialog)
{
    char name[64];
    GetDlgItemText(dialog, nameField, name, sizeof name);
    char password[64];
    GetDlgItemText(dialog, passwordField, password, sizeof password);
    // Counts from 1, with 0 for no button checked: button 112 gives 112 - 110 + 1 = 3.
    int effect = 0;
    for (std::int16_t id = firstEffect; id <= lastEffect; ++id) {
        if (IsDlgButtonChecked(dialog, id)) effect = id - firstEffect + 1;
    }
    say("values name=%s password=%zu count=%d effect=%d shifted=%d protected=%d\n", name, std::strlen(password),
        countOf(dialog), effect, IsDlgButtonChecked(dialog, shiftedBox), IsDlgButtonChecked(dialog, protectedBox));
}

// Prints left, top, width and height in screen pixels; the last two are computed, as the rectangle
// holds edges.
void sayPlace(const char* what, HWND dialog)
{
    RECT rect;
    GetWindowRect(dialog, &rect);
    say("dialog %s %d %d %d %d\n", what, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Returning TRUE tells the dialog manager that the message was handled; FALSE leaves it to the
// default handling.
BOOL testDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // The range is set before the position so that 4 falls inside it, and the number is shown
        // once both are in place.
        SetScrollRange(GetDlgItem(dialog, countBar), SB_CTL, 1, 99, FALSE);
        SetScrollPos(GetDlgItem(dialog, countBar), SB_CTL, 4, TRUE);
        showCount(dialog);
        SendDlgItemMessage(dialog, passwordField, EM_LIMITTEXT, 20, 0);
        SendDlgItemMessage(dialog, icon, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
        // The last button starts checked, so an untouched dialog reports effect=3.
        CheckRadioButton(dialog, firstEffect, lastEffect, lastEffect);
        CheckDlgButton(dialog, shiftedBox, BST_CHECKED);
        sayPlace("open", dialog);
        // TRUE lets the dialog manager place the focus itself, on the first control that can take
        // it.
        return TRUE;
    case WM_MOVE: sayPlace("moved", dialog); return TRUE;
    case WM_HSCROLL: scrolled(dialog, wParam, lParam); return TRUE;
    case WM_COMMAND:
        // Escape and closing through the system menu also arrive as IDCANCEL, so every way out
        // passes here.
        if (wParam == IDOK || wParam == IDCANCEL) {
            // The values are read before EndDialog, while the controls still exist, so their line
            // comes before the final "dialog" line.
            sayValues(dialog);
            EndDialog(dialog, static_cast<std::int16_t>(wParam));
            return TRUE;
        }
        if (wParam == messageButton) {
            // The message box is modal, so the line is printed only after it has closed, with the
            // button that ended it.
            say("message %d\n", MessageBox(dialog, "A message box over the test dialog.\n\nIt says which button ended it.",
                                           "Test dialog", MB_OKCANCEL | MB_ICONASTERISK));
            return TRUE;
        }
        // The radio buttons and check boxes send commands too, but their automatic styles change
        // their state without help from here.
        return FALSE;
    default: return FALSE;
    }
}

}  // namespace

// Returns only when the dialog has ended, with the number of the button that ended it: 1 for OK, 2
// for Cancel.
std::int16_t showTestDialog(HWND owner, std::FILE* out)
{
    // Set before the dialog opens, because WM_INITDIALOG already prints a line. The pointer is
    // kept after the return, and the next call replaces it.
    output = out;
    const std::int16_t answer = DialogBoxIndirect(0, &testDialog, owner, testDialogProcedure);
    say("dialog %d\n", answer);
    return answer;
}

}  // namespace testwindows
