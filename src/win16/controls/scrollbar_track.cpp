// The scroll bar's own loop while the left button is held on it, as Windows
// ran one: it holds the mouse, shows the arrow pressed, repeats the arrow's or
// the shaft's code after 400 ms and then every 100 ms, drags the thumb, and
// ends with SB_ENDSCROLL at the release. Every message of the task passes the
// message-filter hook with MSGF_SCROLLBAR and is dispatched meanwhile, so
// timers and painting go on; the bar's own mouse messages are handled here.
#include <algorithm>
#include <optional>

#include "base/ticks.h"
#include "win16/controls/scrollbar.h"

namespace win16::controls {
namespace {

constexpr std::uint32_t firstRepeatMs = 400;
constexpr std::uint32_t repeatMs = 100;

WPARAM codeOf(ScrollPart part)
{
    switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
    }
}

struct Drag {
    int grabbedAt = 0;  // where in the thumb the button went down
    std::int16_t startPosition = 0;
    std::int16_t trackedPosition = 0;
};

// Dragged this far from the bar, the thumb goes back to where it started, so
// the user can change their mind; let go there, the position stays.
bool nearBar(const ScrollGeometry& geometry, int x, int y)
{
    const int slack = 2 * geometry.height;
    return x >= -slack && x < geometry.width + slack && y >= -slack && y < geometry.height + slack;
}

// Moves the dragged thumb with the mouse; answers the position the parent is
// to hear of, when the one under the thumb changed. The caller sends it, so
// that nothing here holds the record across a send.
std::optional<std::int16_t> dragThumb(HWND window, ScrollBarRecord& record, Drag& drag, int x, int y)
{
    const ScrollGeometry geometry = scrollGeometry(window, record);
    int left = thumbLeftFor(geometry, record, drag.startPosition);
    std::int16_t position = drag.startPosition;
    if (nearBar(geometry, x, y)) {
        left = std::clamp(x - drag.grabbedAt, geometry.arrow - 1, geometry.arrow - 1 + std::max(0, geometry.travel));
        position = positionForThumbLeft(geometry, record, left);
    }
    if (left != record.draggedThumbLeft) {
        record.draggedThumbLeft = left;
        redrawScrollBar(window);
    }
    if (position == drag.trackedPosition) return std::nullopt;
    drag.trackedPosition = position;
    return position;
}

// An arrow or a part of the shaft counts as held only while the cursor is on
// it; as the thumb pages towards the cursor, the part under it shrinks away.
void followCursor(HWND window, ScrollBarRecord& record, int x, int y)
{
    const bool under = partAt(scrollGeometry(window, record), x, y) == record.held;
    if (under == record.heldUnderCursor) return;
    record.heldUnderCursor = under;
    redrawScrollBar(window);
}

bool isMouseMessage(UINT message) { return message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK; }

}  // namespace

void trackScrollBar(HWND window, int x, int y)
{
    ScrollBarRecord* record = scrollBarRecord(window);
    if (record == nullptr || !record->hasRange() || record->held != ScrollPart::None) return;
    const ScrollGeometry geometry = scrollGeometry(window, *record);
    const ScrollPart part = partAt(geometry, x, y);
    if (part == ScrollPart::None) return;

    SetCapture(window);
    record->held = part;
    record->heldUnderCursor = true;
    Drag drag;
    if (part == ScrollPart::Thumb) {
        drag = Drag{x - geometry.thumbLeft, record->position, record->position};
        record->draggedThumbLeft = geometry.thumbLeft;
    }
    redrawScrollBar(window);
    const bool repeats = part != ScrollPart::Thumb;
    std::uint32_t nextRepeat = GetTickCount() + firstRepeatMs;
    if (repeats) sendScroll(window, codeOf(part));

    bool released = false;
    int lastX = x;
    int lastY = y;
    while ((record = scrollBarRecord(window)) != nullptr && GetCapture() == window) {
        MSG message;
        if (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                PostQuitMessage(static_cast<std::int16_t>(message.wParam));
                break;
            }
            if (detail::callMessageFilter(message, MSGF_SCROLLBAR) != 0) continue;
            // The hook is the program's code, and may have destroyed the bar.
            if ((record = scrollBarRecord(window)) == nullptr) break;
            if (message.hwnd == window && isMouseMessage(message.message)) {
                if (message.message != WM_MOUSEMOVE && message.message != WM_LBUTTONUP) continue;
                lastX = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(message.lParam)));
                lastY = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(message.lParam)));
                if (part != ScrollPart::Thumb) {
                    followCursor(window, *record, lastX, lastY);
                } else if (const auto tracked = dragThumb(window, *record, drag, lastX, lastY)) {
                    sendScroll(window, SB_THUMBTRACK, *tracked);
                }
                if (message.message == WM_LBUTTONUP) {
                    released = true;
                    break;
                }
                continue;
            }
            TranslateMessage(&message);
            DispatchMessage(&message);
            continue;
        }
        const std::uint32_t now = GetTickCount();
        if (repeats && base::tickReached(now, nextRepeat)) {
            followCursor(window, *record, lastX, lastY);
            if (record->heldUnderCursor) sendScroll(window, codeOf(part));
            nextRepeat += repeatMs;
            if (base::tickReached(now, nextRepeat)) nextRepeat = now + repeatMs;
            continue;
        }
        detail::waitForMessage(repeats ? std::optional<std::uint32_t>(nextRepeat) : std::nullopt);
    }

    // The bar went with its parent while the button was held: nothing to tell.
    if ((record = scrollBarRecord(window)) == nullptr) return;
    if (GetCapture() == window) ReleaseCapture();
    record->held = ScrollPart::None;
    record->heldUnderCursor = false;
    record->draggedThumbLeft = -1;
    // The parent moves the thumb for good with SetScrollPos; a tracking that
    // was taken away (the capture lost, the task quitting) moves nothing.
    if (part == ScrollPart::Thumb && released) sendScroll(window, SB_THUMBPOSITION, drag.trackedPosition);
    if (scrollBarRecord(window) == nullptr) return;
    redrawScrollBar(window);
    sendScroll(window, SB_ENDSCROLL);
}

}  // namespace win16::controls
