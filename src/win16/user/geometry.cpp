// Where a window and its client area lie: the frame insets of its styles,
// window and client rectangles in screen and client coordinates, the
// conversions between them, the WM_SIZE and WM_MOVE that report them, and
// PtInRect.
#include <algorithm>

#include "win16/gdi/gdi.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {

// The frame widths of the styles the saver's windows and dialogs use, in the
// sizes GetSystemMetrics reports.
void frameInsets(DWORD style, DWORD exStyle, int& side, int& top)
{
    // WS_CAPTION is made of the WS_BORDER and WS_DLGFRAME bits, so the full mask must match.
    // WS_DLGFRAME alone gives a dialog frame without a caption.
    const bool caption = (style & WS_CAPTION) == WS_CAPTION;
    if ((style & WS_THICKFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0 || (style & WS_CAPTION) == WS_DLGFRAME) {
        side = GetSystemMetrics(SM_CXDLGFRAME);
    } else if ((style & WS_BORDER) != 0) {
        side = 1;
    } else {
        side = 0;
    }
    // The caption adds one less than its metric. With a border of 1 and an SM_CYCAPTION of 20, top
    // is 1 + 19 = 20.
    top = side + (caption ? GetSystemMetrics(SM_CYCAPTION) - 1 : 0);
}

// Coordinates are worked out as int and narrowed to 16 bits here, so values outside -32768 to
// 32767 are not kept.
RECT makeRect(int left, int top, int right, int bottom)
{
    return RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
                static_cast<std::int16_t>(bottom)};
}

RECT screenArea() { return makeRect(0, 0, detail::screenWidth(), detail::screenHeight()); }

// Each rectangle is relative to its parent's client area, so the walk adds position and frame at
// every level. A window at (100, 50) with insets 1 and 20 that holds a frameless child at (10, 10)
// gives the child the origin (111, 80).
POINT clientOrigin(const Window& window)
{
    int x = 0;
    int y = 0;
    for (const Window* current = &window; current != nullptr; current = find(current->parent)) {
        int side = 0;
        int top = 0;
        frameInsets(current->style, current->exStyle, side, top);
        x += current->rect.left + side;
        y += current->rect.top + top;
    }
    return POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

RECT screenRect(const Window& window)
{
    // A window without a parent already has its rectangle in screen coordinates.
    if (window.parent == 0) return window.rect;
    const Window* parent = find(window.parent);
    const POINT origin = parent != nullptr ? clientOrigin(*parent) : POINT{0, 0};
    return offsetRect(window.rect, origin.x, origin.y);
}

RECT clientRect(const Window& window)
{
    int side = 0;
    int top = 0;
    frameInsets(window.style, window.exStyle, side, top);
    // The frame takes side on the left, right and bottom, but top above. A 200 by 100 window with
    // side 1 and top 20 has a client area of 198 by 79; one smaller than its frame gets 0, not a
    // negative size.
    const int width = std::max(0, window.rect.right - window.rect.left - 2 * side);
    const int height = std::max(0, window.rect.bottom - window.rect.top - top - side);
    return makeRect(0, 0, width, height);
}

void sendSize(HWND handle)
{
    if (const Window* window = find(handle)) {
        const RECT client = clientRect(*window);
        // The client rectangle starts at (0, 0), so its right and bottom are the width and height
        // to be packed.
        send(handle, WM_SIZE, 0, static_cast<LPARAM>(detail::packPoint(POINT{client.right, client.bottom})));
    }
}

void sendMove(HWND handle)
{
    if (const Window* window = find(handle)) {
        // What is reported is the screen position of the client area's corner, inside the frame,
        // not that of the window's corner.
        send(handle, WM_MOVE, 0, static_cast<LPARAM>(detail::packPoint(clientOrigin(*window))));
    }
}

}  // namespace user

using namespace user;

// An unknown window yields an empty rectangle, so the caller's structure is written either way.
void GetClientRect(HWND handle, RECT* rect)
{
    if (rect == nullptr) return;
    const Window* window = find(handle);
    *rect = window != nullptr ? clientRect(*window) : RECT{0, 0, 0, 0};
}

void GetWindowRect(HWND handle, RECT* rect)
{
    if (rect == nullptr) return;
    const Window* window = find(handle);
    *rect = window != nullptr ? screenRect(*window) : RECT{0, 0, 0, 0};
}

void ScreenToClient(HWND handle, POINT* point)
{
    const Window* window = find(handle);
    // Unlike the rectangle calls above, an unknown window leaves the caller's point as it was.
    if (window == nullptr || point == nullptr) return;
    const POINT origin = clientOrigin(*window);
    point->x = static_cast<std::int16_t>(point->x - origin.x);
    point->y = static_cast<std::int16_t>(point->y - origin.y);
}

void ClientToScreen(HWND handle, POINT* point)
{
    const Window* window = find(handle);
    if (window == nullptr || point == nullptr) return;
    const POINT origin = clientOrigin(*window);
    point->x = static_cast<std::int16_t>(point->x + origin.x);
    point->y = static_cast<std::int16_t>(point->y + origin.y);
}

// The reverse of clientRect, using the same insets: with side 1 and top 20, a client rectangle (0,
// 0, 198, 79) becomes (-1, -20, 199, 80), which is 200 by 100. The menu flag has no effect on the
// result.
void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL, DWORD exStyle)
{
    if (rect == nullptr) return;
    int side = 0;
    int top = 0;
    user::frameInsets(style, exStyle, side, top);
    *rect = user::makeRect(rect->left - side, rect->top - top, rect->right + side, rect->bottom + side);
}

// PtInRect works on the caller's record only and needs no session.
BOOL PtInRect(const RECT* rect, POINT point)
{
    if (rect == nullptr) return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom ? TRUE
                                                                                                           : FALSE;
}

}  // namespace win16
