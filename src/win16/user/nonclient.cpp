// Where a window's frame, caption and system-menu box lie, which part a point
// falls on (WM_NCHITTEST), and what DefWindowProc makes of a button pressed on
// them. Drawing them is nonclient_paint.cpp's; moving, nonclient_move.cpp's.
#include "win16/user/nonclient.h"

namespace win16::user {
namespace {

FrameKind frameKindOf(const Window& window)
{
    if ((window.style & WS_THICKFRAME) != 0) return FrameKind::Thick;
    if ((window.exStyle & WS_EX_DLGMODALFRAME) != 0 || (window.style & WS_CAPTION) == WS_DLGFRAME) {
        return FrameKind::Dialog;
    }
    if ((window.style & WS_BORDER) != 0) return FrameKind::Border;
    return FrameKind::None;
}

bool within(const RECT& rect, int x, int y) { return !isEmpty(rect) && contains(rect, x, y); }

}  // namespace

FrameLayout frameLayout(const Window& window)
{
    FrameLayout layout;
    layout.kind = frameKindOf(window);
    frameInsets(window.style, window.exStyle, layout.side, layout.top);
    if ((window.style & WS_CAPTION) != WS_CAPTION) return layout;
    const int width = window.rect.right - window.rect.left;
    // The caption fills the frame's top inset but for the black line under it.
    layout.caption = makeRect(layout.side, layout.side, width - layout.side, layout.top - 1);
    layout.text = layout.caption;
    if ((window.style & WS_SYSMENU) != 0) {
        const int box = GetSystemMetrics(SM_CXSIZE);
        layout.systemMenuBox = makeRect(layout.side, layout.side, layout.side + box, layout.top - 1);
        layout.text.left = static_cast<std::int16_t>(layout.systemMenuBox.right + 1);
    }
    return layout;
}

bool hasNonClientArea(const Window& window)
{
    return frameKindOf(window) != FrameKind::None || (window.style & (WS_CAPTION | WS_SYSMENU)) != 0;
}

WORD hitTest(const Window& window, int x, int y)
{
    const RECT rect = screenRect(window);
    if (!contains(rect, x, y)) return HTNOWHERE;
    const int localX = x - rect.left;
    const int localY = y - rect.top;
    const FrameLayout layout = frameLayout(window);
    const RECT client = offsetRect(clientRect(window), layout.side, layout.top);
    if (contains(client, localX, localY)) return HTCLIENT;
    if (within(layout.systemMenuBox, localX, localY)) return HTSYSMENU;
    // The line under the caption still belongs to it.
    RECT caption = layout.caption;
    if (!isEmpty(caption)) caption.bottom = static_cast<std::int16_t>(caption.bottom + 1);
    if (within(caption, localX, localY)) return HTCAPTION;
    // The frame cannot be dragged to size the window, so all of it is border.
    return HTBORDER;
}

WORD hitCodeAt(HWND handle, int x, int y)
{
    const Window* window = find(handle);
    if (window == nullptr || !hasNonClientArea(*window)) return HTCLIENT;
    const LPARAM point = MAKELONG(static_cast<WORD>(x), static_cast<WORD>(y));
    const auto answer = static_cast<std::int16_t>(send(handle, WM_NCHITTEST, 0, point));
    // Nothing beneath is looked at for a transparent part: the point is nowhere.
    return answer == HTTRANSPARENT ? HTNOWHERE : static_cast<WORD>(answer);
}

LRESULT nonClientButton(HWND handle, UINT message, WPARAM hit, LPARAM screenPoint)
{
    const HWND top = topLevelOf(handle);
    switch (message) {
    case WM_NCLBUTTONDOWN:
        if (hit == HTCAPTION) SendMessage(top, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, screenPoint);
        if (hit == HTSYSMENU) SendMessage(top, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, screenPoint);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        // A double click on the system-menu box closes the window, as the
        // system menu's Close does.
        if (hit == HTSYSMENU) SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, screenPoint);
        return 0;
    default: return 0;
    }
}

}  // namespace win16::user
