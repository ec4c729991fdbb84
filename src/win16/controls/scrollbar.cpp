// The SCROLLBAR class and the scroll-bar calls. As on Windows the bar never
// moves its own position: it tells its parent what the user asked for, and the
// parent answers with SetScrollPos. Only scroll-bar controls (SB_CTL) have a
// range and a position here; windows have no scroll bars of their own.
#include <algorithm>

#include "win16/controls/scrollbar.h"

namespace win16::controls {
namespace {

ScrollBarRecord* controlRecord(HWND window, std::int16_t bar)
{
    return bar == SB_CTL ? scrollBarRecord(window) : nullptr;
}

void focusChanged(HWND window, ScrollBarRecord& record, bool focused)
{
    record.focused = focused;
    if (focused) {
        const ScrollGeometry geometry = scrollGeometry(window, record);
        CreateCaret(window, 0, static_cast<std::int16_t>(std::max(1, geometry.arrow - 2)),
                    static_cast<std::int16_t>(std::max(1, geometry.height - 2)));
        placeFocusCaret(window, record);
        ShowCaret(window);
    } else {
        DestroyCaret();
    }
}

// The keys of a focused bar; SB_ENDSCROLL follows when the key goes up.
WPARAM codeForKey(WPARAM key)
{
    switch (key) {
    case VK_LEFT:
    case VK_UP: return SB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return 0xFFFF;
    }
}

}  // namespace

LRESULT scrollBarProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        detail::setWindowExtension(window, std::make_unique<ScrollBarRecord>());
        return TRUE;
    }
    ScrollBarRecord* record = scrollBarRecord(window);
    if (record == nullptr) return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        // BeginPaint sends the bar its WM_NCPAINT and WM_ERASEBKGND first.
        if (dc != 0 && (record = scrollBarRecord(window)) != nullptr) paintScrollBar(window, *record, dc);
        EndPaint(window, &paint);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
    case WM_ENABLE:
        InvalidateRect(window, nullptr, FALSE);
        placeFocusCaret(window, *record);
        return 0;
    case WM_SETFOCUS: focusChanged(window, *record, true); return 0;
    case WM_KILLFOCUS: focusChanged(window, *record, false); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
        // Only a bar that is a tab stop takes the focus from a click, so the
        // focus stays on a dialog's button while the user scrolls.
        if ((GetWindowLong(window, GWL_STYLE) & WS_TABSTOP) != 0 && GetFocus() != window) SetFocus(window);
        const DWORD point = static_cast<DWORD>(lParam);
        trackScrollBar(window, static_cast<std::int16_t>(LOWORD(point)), static_cast<std::int16_t>(HIWORD(point)));
        return 0;
    }
    case WM_CANCELMODE:
        if (GetCapture() == window) ReleaseCapture();
        return 0;
    case WM_KEYDOWN:
    case WM_KEYUP: {
        const WPARAM code = codeForKey(wParam);
        if (code == 0xFFFF || !record->hasRange() || IsWindowEnabled(window) == FALSE) return 0;
        sendScroll(window, message == WM_KEYDOWN ? code : SB_ENDSCROLL);
        return 0;
    }
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

ScrollBarRecord* scrollBarRecord(HWND window) { return detail::windowExtension<ScrollBarRecord>(window); }

void sendScroll(HWND window, WPARAM code, std::int16_t position)
{
    const HWND parent = GetParent(window);
    const bool thumb = code == SB_THUMBPOSITION || code == SB_THUMBTRACK;
    if (parent != 0) SendMessage(parent, WM_HSCROLL, code, MAKELONG(static_cast<WORD>(thumb ? position : 0), window));
}
}  // namespace win16::controls

namespace win16 {

using controls::ScrollBarRecord;

std::int16_t SetScrollPos(HWND window, std::int16_t bar, std::int16_t position, BOOL redraw)
{
    ScrollBarRecord* record = controls::controlRecord(window, bar);
    if (record == nullptr) return 0;
    const std::int16_t previous = record->position;
    record->position = std::clamp(position, record->minimum, record->maximum);
    // Redrawn even at the same position: the range may have been set without
    // a redraw just before, as a dialog does when it opens.
    if (redraw != FALSE) controls::redrawScrollBar(window);
    return previous;
}

std::int16_t GetScrollPos(HWND window, std::int16_t bar)
{
    const ScrollBarRecord* record = controls::controlRecord(window, bar);
    return record != nullptr ? record->position : std::int16_t{0};
}

// The range may span at most 32767, as on Windows; a wider one is refused.
// Given the wrong way round, the two ends are taken in their order.
void SetScrollRange(HWND window, std::int16_t bar, std::int16_t minimum, std::int16_t maximum, BOOL redraw)
{
    ScrollBarRecord* record = controls::controlRecord(window, bar);
    if (record == nullptr) return;
    if (maximum < minimum) std::swap(minimum, maximum);
    if (maximum - minimum > 32767) return;
    record->minimum = minimum;
    record->maximum = maximum;
    record->position = std::clamp(record->position, minimum, maximum);
    if (redraw != FALSE) controls::redrawScrollBar(window);
}

void GetScrollRange(HWND window, std::int16_t bar, std::int16_t* minimum, std::int16_t* maximum)
{
    const ScrollBarRecord* record = controls::controlRecord(window, bar);
    if (minimum != nullptr) *minimum = record != nullptr ? record->minimum : std::int16_t{0};
    if (maximum != nullptr) *maximum = record != nullptr ? record->maximum : std::int16_t{0};
}

}  // namespace win16
