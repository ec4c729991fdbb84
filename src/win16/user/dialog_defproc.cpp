// DefDlgProc, the window procedure of the dialog class: the dialog's own
// procedure first, and for what it leaves alone the dialog manager's handling
// of closing, the default button, moving the focus, the focus kept across
// deactivation, and the colours and background of a dialog.
#include "win16/user/dialog.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

// What a dialog procedure's TRUE means for the message: for these the answer
// is the procedure's own value; for every other message the procedure has
// handled it and the dialog answers 0, which is what Windows answers from the
// result word a procedure did not set. So a procedure that answers TRUE to a
// deactivating WM_NCACTIVATE keeps its dialog active.
bool answersWithItsValue(UINT message) { return message == WM_CTLCOLOR || message == WM_INITDIALOG; }

// The defaults of a Windows 3.1 dialog: black text on COLOR_WINDOW; a scroll
// bar's shaft in COLOR_SCROLLBAR.
LRESULT defaultColours(HDC dc, WORD kind)
{
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    const std::int16_t background = kind == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW;
    return detail::systemColourBrush(background);
}

LRESULT eraseBackground(HWND dialog, HDC dc)
{
    LRESULT brush = SendMessage(dialog, WM_CTLCOLOR, dc, MAKELONG(dialog, CTLCOLOR_DLG));
    if (brush == 0) brush = defaultColours(dc, CTLCOLOR_DLG);
    RECT client;
    GetClientRect(dialog, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(brush));
    return 1;
}

void nextControl(HWND dialog, WPARAM wParam, LPARAM lParam)
{
    HWND target = 0;
    if (LOWORD(static_cast<DWORD>(lParam)) != 0) {
        target = static_cast<HWND>(wParam);
        if (!IsChild(dialog, target)) return;
    } else {
        target = GetNextDlgTabItem(dialog, GetFocus(), wParam != 0 ? TRUE : FALSE);
    }
    if (target != 0) setDialogFocus(target);
}

void setDefaultId(HWND dialog, WPARAM id)
{
    DialogRecord* record = dialogRecord(dialog);
    if (record == nullptr) return;
    record->defaultId = id;
    defaultLookFollowsFocus(dialog, GetFocus());
}

// On deactivation the dialog keeps the control that had the focus; on
// activation it gives the focus back, or to the first tab stop.
void activated(HWND dialog, WPARAM state)
{
    DialogRecord* record = dialogRecord(dialog);
    if (record == nullptr) return;
    if (LOWORD(static_cast<DWORD>(state)) == WA_INACTIVE) {
        const HWND focus = GetFocus();
        if (IsChild(dialog, focus)) record->savedFocus = focus;
        return;
    }
    HWND target = record->savedFocus;
    if (!IsChild(dialog, target) || !isUsable(target)) target = GetNextDlgTabItem(dialog, 0, FALSE);
    if (target != 0) {
        SetFocus(target);
    } else {
        SetFocus(dialog);
    }
}

}  // namespace
}  // namespace user

using namespace user;

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (state() == nullptr || find(dialog) == nullptr) return 0;
    if (const DialogRecord* record = dialogRecord(dialog); record != nullptr && record->procedure != nullptr) {
        const BOOL handled = record->procedure(dialog, message, wParam, lParam);
        if (handled != FALSE) return answersWithItsValue(message) ? static_cast<LRESULT>(handled) : 0;
        if (find(dialog) == nullptr) return 0;
    }
    switch (message) {
    case WM_INITDIALOG: return FALSE;
    case WM_ERASEBKGND: return eraseBackground(dialog, static_cast<HDC>(wParam));
    case WM_CTLCOLOR: return defaultColours(static_cast<HDC>(wParam), HIWORD(static_cast<DWORD>(lParam)));
    // WM_CLOSE is the Cancel button, posted as its click would be.
    case WM_CLOSE: commandOfButton(dialog, IDCANCEL, Delivery::Post); return 0;
    case WM_NEXTDLGCTL: nextControl(dialog, wParam, lParam); return 0;
    case DM_SETDEFID: setDefaultId(dialog, wParam); return TRUE;
    case DM_GETDEFID: {
        const DialogRecord* record = dialogRecord(dialog);
        return record != nullptr && record->defaultId != 0 ? MAKELONG(record->defaultId, DC_HASDEFID) : 0;
    }
    case WM_ACTIVATE: activated(dialog, wParam); return 0;
    case WM_SETFOCUS: {
        // The dialog itself passes the focus on to its first tab stop.
        const HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
        if (first != 0 && GetFocus() == dialog) SetFocus(first);
        return 0;
    }
    case WM_GETFONT: {
        const DialogRecord* record = dialogRecord(dialog);
        return record != nullptr ? record->font : 0;
    }
    case WM_NCDESTROY: {
        DialogRecord* record = dialogRecord(dialog);
        if (record != nullptr && record->ownsFont) {
            DeleteObject(record->font);
            record->ownsFont = false;
        }
        return DefWindowProc(dialog, message, wParam, lParam);
    }
    default: return DefWindowProc(dialog, message, wParam, lParam);
    }
}

}  // namespace win16
