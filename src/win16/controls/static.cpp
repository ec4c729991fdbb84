// The STATIC class: text placed left, centred or right and broken at words
// (or kept to one line), icons, and the plain rectangles and frames. It
// takes no input; its colours come from the parent's WM_CTLCOLOR, and its
// text turns grey while it is disabled.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "win16/controls/controls.h"
#include "win16/user/user.h"

namespace win16::controls {
namespace {

// Per-control state, attached at WM_NCCREATE and looked up again for each later message. Only the
// two handles live here; the text, style and enabled state are read from the window itself
// whenever they are needed.
struct StaticRecord : detail::WindowExtension {
    HFONT font = 0;  // 0 for the System font
    HICON icon = 0;
};

// The control's record, looked up afresh: after a message the control sends,
// such as WM_CTLCOLOR, the parent may have destroyed it.
StaticRecord* recordOf(HWND control) { return detail::windowExtension<StaticRecord>(control); }

DWORD styleOf(HWND control) { return static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)); }

void redraw(HWND control) { InvalidateRect(control, nullptr, TRUE); }

// An icon static is as large as its icon, whatever its template said.
void fitToIcon(HWND control)
{
    // GetWindowRect answers in screen coordinates while MoveWindow places a child in its parent's
    // client coordinates, so the corner is converted first. Without that the control would jump by
    // the parent's offset on the screen.
    RECT rect;
    GetWindowRect(control, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(GetParent(control), &corner);
    MoveWindow(control, corner.x, corner.y, static_cast<std::int16_t>(GetSystemMetrics(SM_CXICON)),
               static_cast<std::int16_t>(GetSystemMetrics(SM_CYICON)), TRUE);
}

// The icon an icon static's text names: "#102" is icon 102 of the instance
// the control was made for (the system's, for instance 0).
HICON iconNamedBy(HWND control)
{
    char text[16];
    GetWindowText(control, text, sizeof text);
    if (text[0] != '#') return 0;
    // Digits are read up to the first other character, so "#12x" gives 12. "#abc" gives 0 and
    // "#70000" exceeds 65535; the next line turns both away, since an integer resource id must fit
    // in a WORD.
    const long id = std::strtol(text + 1, nullptr, 10);
    if (id <= 0 || id > 0xFFFF) return 0;
    return LoadIcon(GetWindowWord(control, GWW_HINSTANCE), MAKEINTRESOURCE(static_cast<WORD>(id)));
}

UINT textFormat(DWORD style)
{
    // Unless SS_NOPREFIX is set, DrawText takes an ampersand as the mark that underlines the next
    // character.
    const UINT prefix = (style & SS_NOPREFIX) != 0 ? DT_NOPREFIX : 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: return DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS | prefix;
    case SS_RIGHT: return DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS | prefix;
    case SS_LEFTNOWORDWRAP: return DT_LEFT | DT_EXPANDTABS | prefix;
    case SS_SIMPLE: return DT_LEFT | DT_SINGLELINE | prefix;
    default: return DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | prefix;
    }
}

// The part of the control inside its parent's client area, in the control's
// own coordinates. A template may make a static reach past the edge of its
// dialog; text laid out in the whole rectangle would then run under the frame
// and be cut there, so it wraps and aligns within the part that shows.
RECT shownArea(HWND control, const RECT& client)
{
    const HWND parent = GetParent(control);
    if (parent == 0) return client;
    RECT parentClient;
    GetClientRect(parent, &parentClient);
    POINT topLeft{parentClient.left, parentClient.top};
    POINT bottomRight{parentClient.right, parentClient.bottom};
    ClientToScreen(parent, &topLeft);
    ClientToScreen(parent, &bottomRight);
    ScreenToClient(control, &topLeft);
    ScreenToClient(control, &bottomRight);
    RECT shown{std::max(client.left, topLeft.x), std::max(client.top, topLeft.y),
               std::min(client.right, bottomRight.x), std::min(client.bottom, bottomRight.y)};
    if (shown.right < shown.left) shown.right = shown.left;
    if (shown.bottom < shown.top) shown.bottom = shown.top;
    return shown;
}

// The rectangles and frames take the colours of the window frame, the
// desktop and the window, as Windows 3.1 drew them.
bool paintShape(HDC dc, DWORD kind, const RECT& client)
{
    std::int16_t colour = 0;
    bool frame = false;
    switch (kind) {
    case SS_BLACKRECT: colour = COLOR_WINDOWFRAME; break;
    case SS_GRAYRECT: colour = COLOR_BACKGROUND; break;
    case SS_WHITERECT: colour = COLOR_WINDOW; break;
    case SS_BLACKFRAME:
        colour = COLOR_WINDOWFRAME;
        frame = true;
        break;
    case SS_GRAYFRAME:
        colour = COLOR_BACKGROUND;
        frame = true;
        break;
    case SS_WHITEFRAME:
        colour = COLOR_WINDOW;
        frame = true;
        break;
    // False tells paint that the kind is no shape, and paint then draws the window text.
    default: return false;
    }
    const HBRUSH brush = detail::systemColourBrush(colour);
    if (frame) {
        FrameRect(dc, &client, brush);
    } else {
        FillRect(dc, &client, brush);
    }
    return true;
}

void paint(HWND control)
{
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(control, &paint);
    if (dc == 0) {
        EndPaint(control, &paint);
        return;
    }
    RECT client;
    GetClientRect(control, &client);
    const DWORD style = styleOf(control);
    const DWORD kind = style & SS_TYPEMASK;
    HBRUSH background =
        static_cast<HBRUSH>(SendMessage(GetParent(control), WM_CTLCOLOR, dc, MAKELONG(control, CTLCOLOR_STATIC)));
    const StaticRecord* record = recordOf(control);
    if (record == nullptr) {
        EndPaint(control, &paint);
        return;
    }
    if (background == 0) {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        background = detail::systemColourBrush(COLOR_WINDOW);
    }
    if (kind == SS_BLACKFRAME || kind == SS_GRAYFRAME || kind == SS_WHITEFRAME || kind == SS_ICON || kind <= SS_RIGHT ||
        kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP) {
        FillRect(dc, &client, background);
    }
    if (kind == SS_ICON) {
        if (record->icon != 0) DrawIcon(dc, 0, 0, record->icon);
    } else if (!paintShape(dc, kind, client)) {
        std::string text(static_cast<std::size_t>(GetWindowTextLength(control)) + 1, '\0');
        text.resize(
            static_cast<std::size_t>(GetWindowText(control, text.data(), static_cast<std::int16_t>(text.size()))));
        const HGDIOBJ oldFont =
            SelectObject(dc, record->font != 0 ? static_cast<HGDIOBJ>(record->font) : GetStockObject(SYSTEM_FONT));
        if (!IsWindowEnabled(control)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        SetBkMode(dc, TRANSPARENT);
        RECT area = shownArea(control, client);
        DrawText(dc, text.c_str(), -1, &area, textFormat(style));
        if (oldFont != 0) SelectObject(dc, oldFont);
    }
    EndPaint(control, &paint);
}

}  // namespace

LRESULT staticProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        detail::setWindowExtension(control, std::make_unique<StaticRecord>());
        return DefWindowProc(control, message, wParam, lParam);
    }
    StaticRecord* record = recordOf(control);
    if (record == nullptr) return DefWindowProc(control, message, wParam, lParam);
    const bool icon = (styleOf(control) & SS_TYPEMASK) == SS_ICON;
    switch (message) {
    case WM_CREATE:
        if (icon && (record->icon = iconNamedBy(control)) != 0) fitToIcon(control);
        return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_PAINT: paint(control); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
        record->font = static_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD>(lParam)) != 0) redraw(control);
        return 0;
    case WM_GETFONT: return record->font;
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProc(control, message, wParam, lParam);
        redraw(control);
        return result;
    }
    case WM_ENABLE: redraw(control); return 0;
    case STM_SETICON: {
        if (!icon) return 0;
        const HICON previous = record->icon;
        record->icon = static_cast<HICON>(wParam);
        fitToIcon(control);
        redraw(control);
        return previous;
    }
    case STM_GETICON: return icon ? record->icon : 0;
    default: return DefWindowProc(control, message, wParam, lParam);
    }
}

}  // namespace win16::controls
