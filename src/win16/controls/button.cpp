// The BUTTON class: push buttons, default push buttons, check boxes, radio
// buttons (three-state boxes too) and group boxes. A press begins on the
// mouse button's going down, with the capture, or on Space; the button looks
// pressed while the pointer stays on it, and a release on it is a click.
// Its looks are button_paint.cpp's. The dialog manager clicks a button with
// BM_CLICK, and the default push button's look is its to move (BM_SETSTYLE).
#include <memory>

#include "win16/controls/button.h"
#include "win16/controls/controls.h"

namespace win16::controls {
namespace {

// Kinds this class does not draw otherwise (user and owner-drawn buttons)
// behave as push buttons.
bool isPushButton(DWORD kind)
{
    // BS_AUTORADIOBUTTON has to be excluded by name: its value, 9, lies above BS_USERBUTTON's 8,
    // while the group box's 7 falls below the range.
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON || (kind >= BS_USERBUTTON && kind != BS_AUTORADIOBUTTON);
}
bool isRadioButton(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
// Decides whether BM_GETCHECK, BM_SETCHECK and BM_GETSTATE deal with a check at all; the other
// kinds report 0 and ignore a new value.
bool hasCheck(DWORD kind)
{
    return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE ||
           isRadioButton(kind);
}

// No erasing is asked for, because paintButton fills the whole client area itself.
void redraw(HWND button) { InvalidateRect(button, nullptr, FALSE); }

void showPushed(HWND button, ButtonRecord& record, bool pushed)
{
    if (record.pushed == pushed) return;
    record.pushed = pushed;
    redraw(button);
}

// Ends a press without clicking. The capture is released only if the mouse began the press and
// this button still holds it, so another window's capture is left alone.
void endPress(HWND button, ButtonRecord& record)
{
    if (record.press == Press::Mouse && GetCapture() == button) ReleaseCapture();
    record.press = Press::None;
    showPushed(button, record, false);
}

LRESULT dialogCodeOf(DWORD kind)
{
    if (kind == BS_GROUPBOX) return DLGC_STATIC;
    if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    if (isRadioButton(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
    if (isPushButton(kind)) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    return DLGC_BUTTON;
}

bool pointerInside(HWND button, LPARAM lParam)
{
    RECT client;
    GetClientRect(button, &client);
    // The signed casts matter under capture, when the pointer can be left of or above the button:
    // a low word of 0xFFFB must read as -5, not 65531.
    const POINT point{static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam))),
                      static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)))};
    return PtInRect(&client, point) != FALSE;
}

void setCheck(HWND button, ButtonRecord& record, WPARAM value)
{
    const DWORD kind = buttonKind(button);
    if (!hasCheck(kind)) return;
    // Three-state kinds clamp and the others reduce to 0 or 1: a value of 5 becomes 2 in a
    // three-state box and 1 in a check box.
    const UINT check = kind == BS_3STATE || kind == BS_AUTO3STATE ? (value > 2 ? 2 : value) : (value != 0 ? 1 : 0);
    if (record.check == check) return;
    record.check = check;
    redraw(button);
}

void paint(HWND button)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(button, &paint);
    if (dc != 0) paintButton(button, dc);
    EndPaint(button, &paint);
}

LRESULT mouse(HWND button, UINT message, LPARAM lParam)
{
    if (buttonKind(button) == BS_GROUPBOX) return 0;
    ButtonRecord* record = buttonRecord(button);
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (record->press != Press::None) return 0;
        if (GetFocus() != button) SetFocus(button);
        // Taking the focus ran the parent's code, which may have destroyed the button.
        record = buttonRecord(button);
        if (record == nullptr || record->press != Press::None || !IsWindowEnabled(button)) return 0;
        SetCapture(button);
        record->press = Press::Mouse;
        showPushed(button, *record, true);
        return 0;
    case WM_MOUSEMOVE:
        if (record->press != Press::Mouse) return 0;
        if (GetCapture() != button) {
            endPress(button, *record);
            return 0;
        }
        showPushed(button, *record, pointerInside(button, lParam));
        return 0;
    case WM_LBUTTONUP: {
        if (record->press != Press::Mouse) return 0;
        const bool click = GetCapture() == button && pointerInside(button, lParam);
        endPress(button, *record);
        if (click) clickButton(button);
        return 0;
    }
    default: return 0;
    }
}

}  // namespace

void clickButton(HWND button)
{
    const ButtonRecord* record = buttonRecord(button);
    if (record == nullptr) return;
    // Read before the first send, after which the button may be gone.
    const UINT check = record->check;
    const DWORD kind = buttonKind(button);
    if (kind == BS_GROUPBOX) return;
    const HWND parent = GetParent(button);
    if (kind == BS_AUTOCHECKBOX) SendMessage(button, BM_SETCHECK, check != 0 ? 0 : 1, 0);
    if (kind == BS_AUTO3STATE) SendMessage(button, BM_SETCHECK, (check + 1) % 3, 0);
    if (kind == BS_AUTORADIOBUTTON) {
        for (const HWND other : detail::dialogGroup(parent, button)) {
            if (other != button && (SendMessage(other, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0) {
                SendMessage(other, BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
        SendMessage(button, BM_SETCHECK, BST_CHECKED, 0);
    }
    SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(button)), MAKELONG(button, BN_CLICKED));
}

LRESULT buttonProcedure(HWND button, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        detail::setWindowExtension(button, std::make_unique<ButtonRecord>());
        return DefWindowProc(button, message, wParam, lParam);
    }
    ButtonRecord* record = buttonRecord(button);
    if (record == nullptr) return DefWindowProc(button, message, wParam, lParam);
    const DWORD kind = buttonKind(button);
    switch (message) {
    case WM_GETDLGCODE: return dialogCodeOf(kind);
    case WM_PAINT: paint(button); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: return kind == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case WM_SETFONT:
        record->font = static_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD>(lParam)) != 0) redraw(button);
        return 0;
    case WM_GETFONT: return record->font;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(button, message, wParam, lParam);
        redraw(button);
        return result;
    }
    case WM_ENABLE:
        if (wParam == 0) endPress(button, *record);
        redraw(button);
        return 0;
    case WM_SETFOCUS:
        record->focused = true;
        redraw(button);
        return 0;
    case WM_KILLFOCUS:
        record->focused = false;
        endPress(button, *record);
        redraw(button);
        return 0;
    case WM_CANCELMODE: endPress(button, *record); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: return mouse(button, message, lParam);
    case WM_KEYDOWN:
        // A held key repeats its WM_KEYDOWN; only the first one presses.
        if (wParam == VK_SPACE && kind != BS_GROUPBOX && record->press == Press::None && (lParam & (1 << 30)) == 0) {
            record->press = Press::Space;
            showPushed(button, *record, true);
            return 0;
        }
        return DefWindowProc(button, message, wParam, lParam);
    case WM_KEYUP:
        if (wParam == VK_SPACE && record->press == Press::Space) {
            endPress(button, *record);
            clickButton(button);
            return 0;
        }
        return DefWindowProc(button, message, wParam, lParam);
    case BM_GETCHECK: return hasCheck(kind) ? record->check : 0;
    case BM_SETCHECK: setCheck(button, *record, wParam); return 0;
    case BM_GETSTATE:
        return (hasCheck(kind) ? record->check : 0) | (record->pushed ? BST_PUSHED : 0) |
               (record->focused ? BST_FOCUS : 0);
    case BM_SETSTATE: showPushed(button, *record, wParam != 0); return 0;
    case BM_CLICK: clickButton(button); return 0;
    case BM_SETSTYLE: {
        const auto style = static_cast<DWORD>(GetWindowLong(button, GWL_STYLE));
        SetWindowLong(button, GWL_STYLE, static_cast<LONG>((style & 0xFFFF0000u) | wParam));
        if (LOWORD(static_cast<DWORD>(lParam)) != 0) redraw(button);
        return 0;
    }
    default: return DefWindowProc(button, message, wParam, lParam);
    }
}

}  // namespace win16::controls
