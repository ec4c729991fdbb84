// IsDialogMessage: the dialog manager's keys. Tab and Shift+Tab through the
// tab stops, the arrow keys round a group, Enter for the default button,
// Escape for Cancel, and "&" mnemonics, each unless the control with the
// focus asks for the key itself (WM_GETDLGCODE). Every other message of the
// dialog is translated and dispatched here too. The command a button's click
// makes, which Enter, Escape and WM_CLOSE send, is here as well.
#include <cstring>

#include "win16/user/dialog.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

char upper(char letter)
{
    char text[2] = {letter, '\0'};
    AnsiUpper(text);
    return text[0];
}

}  // namespace

char mnemonicOf(const char* text)
{
    for (const char* at = std::strchr(text, '&'); at != nullptr && at[1] != '\0'; at = std::strchr(at + 2, '&')) {
        if (at[1] != '&') return upper(at[1]);
    }
    return 0;
}

namespace {

constexpr LRESULT wantsEveryKey = DLGC_WANTALLKEYS | DLGC_WANTMESSAGE;

bool isClass(HWND control, const char* name)
{
    const Window* window = find(control);
    return window != nullptr && window->windowClass != nullptr && sameNameIgnoringCase(window->windowClass->name, name);
}

// Buttons, group boxes and static text carry mnemonics; a static without
// prefixes or one that shows a picture does not.
bool carriesMnemonics(HWND control, LRESULT code)
{
    if ((code & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)) != 0) return true;
    if ((code & DLGC_STATIC) == 0) return false;
    if (!isClass(control, "STATIC")) return true;
    const DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    const DWORD kind = style & SS_TYPEMASK;
    return (style & SS_NOPREFIX) == 0 && (kind <= SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP);
}

// A static's mnemonic hands the focus to the next control that can take it.
HWND controlAfter(const std::vector<HWND>& items, std::size_t index)
{
    for (std::size_t step = 1; step < items.size(); ++step) {
        const HWND candidate = items[(index + step) % items.size()];
        if (isUsable(candidate) && (dialogCode(candidate) & DLGC_STATIC) == 0) return candidate;
    }
    return 0;
}

// The search starts after the control with the focus, so that a letter that
// several controls share moves from one to the next.
bool mnemonic(HWND dialog, char letter)
{
    const char wanted = upper(letter);
    if (wanted == 0 || wanted == ' ') return false;
    const std::vector<HWND> items = dialogItems(dialog);
    std::size_t start = 0;
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (isDescendant(GetFocus(), items[index])) start = index + 1;
    }
    for (std::size_t step = 0; step < items.size(); ++step) {
        const std::size_t index = (start + step) % items.size();
        const HWND control = items[index];
        const LRESULT code = dialogCode(control);
        if (!isUsable(control) || !carriesMnemonics(control, code)) continue;
        char text[256];
        GetWindowText(control, text, sizeof text);
        if (mnemonicOf(text) != wanted) continue;
        if ((code & DLGC_STATIC) != 0) {
            if (const HWND next = controlAfter(items, index)) setDialogFocus(next);
        } else {
            setDialogFocus(control);
            SendMessage(control, BM_CLICK, 0, 0);
        }
        return true;
    }
    return false;
}

// Enter: the push button with the focus, else the default button, else OK.
void enter(HWND dialog, HWND focus, LRESULT code)
{
    WORD id = IDOK;
    if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
        id = static_cast<WORD>(GetDlgCtrlID(focus));
    } else {
        const DWORD answer = static_cast<DWORD>(SendMessage(dialog, DM_GETDEFID, 0, 0));
        if (HIWORD(answer) == DC_HASDEFID) id = LOWORD(answer);
    }
    commandOfButton(dialog, id, Delivery::Send);
}

// The arrows go round the group, past static text and group boxes; an arrow
// onto a radio button clicks it, so the check follows the focus.
void arrow(HWND dialog, HWND focus, bool previous)
{
    HWND next = focus;
    for (std::size_t tries = dialogItems(dialog).size(); tries > 0; --tries) {
        next = GetNextDlgGroupItem(dialog, next, previous ? TRUE : FALSE);
        if (next == 0 || next == focus || (dialogCode(next) & DLGC_STATIC) == 0) break;
    }
    if (next == 0 || next == focus) return;
    setDialogFocus(next);
    if ((dialogCode(next) & DLGC_RADIOBUTTON) != 0) SendMessage(next, BM_CLICK, 0, 0);
}

// True when the dialog manager took the key.
bool keyDown(HWND dialog, MSG& message, LRESULT code)
{
    const HWND focus = message.hwnd;
    switch (message.wParam) {
    case VK_TAB: {
        if ((code & (DLGC_WANTTAB | wantsEveryKey)) != 0) return false;
        const HWND next = GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0 ? TRUE : FALSE);
        if (next != 0) setDialogFocus(next);
        return true;
    }
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        if ((code & (DLGC_WANTARROWS | wantsEveryKey)) != 0) return false;
        arrow(dialog, focus, message.wParam == VK_LEFT || message.wParam == VK_UP);
        return true;
    case VK_RETURN:
        if ((code & wantsEveryKey) != 0) return false;
        enter(dialog, focus, code);
        return true;
    case VK_ESCAPE:
        if ((code & wantsEveryKey) != 0) return false;
        commandOfButton(dialog, IDCANCEL, Delivery::Send);
        return true;
    default: return false;
    }
}

}  // namespace

void commandOfButton(HWND dialog, WORD id, Delivery delivery)
{
    const HWND button = GetDlgItem(dialog, static_cast<std::int16_t>(id));
    if (button != 0 && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    const LPARAM lParam = MAKELONG(button, BN_CLICKED);
    if (delivery == Delivery::Post) {
        PostMessage(dialog, WM_COMMAND, id, lParam);
    } else {
        SendMessage(dialog, WM_COMMAND, id, lParam);
    }
}

}  // namespace user

using namespace user;

BOOL IsDialogMessage(HWND dialog, MSG* message)
{
    if (state() == nullptr || message == nullptr || find(dialog) == nullptr) return FALSE;
    if (message->hwnd != dialog && !IsChild(dialog, message->hwnd)) return FALSE;
    bool taken = false;
    switch (message->message) {
    case WM_KEYDOWN: taken = keyDown(dialog, *message, dialogCode(message->hwnd, message)); break;
    case WM_CHAR: {
        const LRESULT code = dialogCode(message->hwnd, message);
        if ((code & (DLGC_WANTCHARS | wantsEveryKey)) == 0) {
            taken = mnemonic(dialog, static_cast<char>(message->wParam));
        }
        break;
    }
    case WM_SYSCHAR: taken = mnemonic(dialog, static_cast<char>(message->wParam)); break;
    default: break;
    }
    if (!taken) {
        TranslateMessage(message);
        DispatchMessage(message);
    }
    return TRUE;
}

}  // namespace win16
