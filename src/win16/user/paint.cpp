// Painting: update regions, the device contexts that GetDC, GetWindowDC and
// BeginPaint hand out for a window, WM_ERASEBKGND, and the WM_NCPAINT that a
// frame waiting to be drawn gets first. The clipping of those contexts to the
// window's visible part follows every layout change (layout.cpp). And the
// painting helpers of the controls and the non-client area: a frame of one
// pixel in a brush, and the dotted focus rectangle.
#include "win16/gdi/gdi.h"
#include "win16/user/nonclient.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

HDC handOut(Window& window, Area area, std::optional<Region> paintClip)
{
    POINT origin{0, 0};
    Region visible;
    placeDC(window, area, origin, visible);
    if (paintClip) visible = intersection(visible, offsetRegion(*paintClip, origin.x, origin.y));
    const HDC dc = detail::createWindowDC(window.handle, origin, visible);
    if (dc == 0) return 0;
    window.dcs.push_back(WindowDC{dc, area, std::move(paintClip), origin, std::move(visible)});
    return dc;
}

// GetDC and GetWindowDC: a context for the area of the window, or of the
// desktop for window 0, clipped only to what of it is visible.
HDC handOutUnclipped(HWND handle, Area area)
{
    const UserState* user = state();
    if (user == nullptr) return 0;
    Window* window = find(handle != 0 ? handle : user->desktop);
    if (window == nullptr) return 0;
    return handOut(*window, area, std::nullopt);
}

bool giveBack(Window& window, HDC dc)
{
    for (auto it = window.dcs.begin(); it != window.dcs.end(); ++it) {
        if (it->dc != dc) continue;
        window.dcs.erase(it);
        detail::destroyWindowDC(dc);
        return true;
    }
    return false;
}

}  // namespace

void invalidate(Window& window, std::span<const RECT> clientRegion, Erase erase)
{
    if (!reallyVisible(window) || window.handle == state()->desktop) return;
    const RECT client = clientRect(window);
    for (const RECT& rect : clientRegion) unite(window.update, intersection(rect, client));
    if (erase == Erase::Yes && !window.update.empty()) window.erasePending = true;
}

void invalidateExposed(Window& window, std::span<const RECT> exposed)
{
    const POINT origin = clientOrigin(window);
    const Region inClient = offsetRegion(exposed, -origin.x, -origin.y);
    invalidate(window, inClient, Erase::Yes);
    if (!hasNonClientArea(window) || !reallyVisible(window)) return;
    // What lies outside the client area is the frame's, which WM_NCPAINT
    // draws whole.
    Region frame = inClient;
    subtract(frame, clientRect(window));
    if (!frame.empty()) window.frameUpdate = true;
}

void invalidateWhole(Window& window, Erase erase)
{
    const RECT client = clientRect(window);
    invalidate(window, std::span<const RECT>(&client, 1), erase);
}

void invalidateWithChildren(Window& window, Erase erase)
{
    invalidateWhole(window, erase);
    if (hasNonClientArea(window) && reallyVisible(window)) window.frameUpdate = true;
    for (HWND child : window.children) {
        if (Window* record = find(child)) invalidateWithChildren(*record, erase);
    }
}

void releaseWindowDCs(Window& window)
{
    for (const WindowDC& record : window.dcs) detail::destroyWindowDC(record.dc);
    window.dcs.clear();
}

void placeDC(const Window& window, Area area, POINT& origin, Region& visible)
{
    if (window.handle == state()->desktop) {
        origin = POINT{0, 0};
        visible = Region{screenArea()};
        return;
    }
    if (area == Area::Client) {
        origin = clientOrigin(window);
    } else {
        const RECT rect = screenRect(window);
        origin = POINT{rect.left, rect.top};
    }
    visible = visibleRegion(window, area);
}

void paintFrameIfPending(HWND handle)
{
    Window* window = find(handle);
    if (window == nullptr || !window->frameUpdate) return;
    window->frameUpdate = false;
    if (reallyVisible(*window)) send(handle, WM_NCPAINT, 1, 0);
}

}  // namespace user

using namespace user;

HDC GetDC(HWND handle) { return handOutUnclipped(handle, Area::Client); }

HDC GetWindowDC(HWND handle) { return handOutUnclipped(handle, Area::Window); }

std::int16_t ReleaseDC(HWND handle, HDC dc)
{
    UserState* user = state();
    if (user == nullptr || dc == 0) return 0;
    if (Window* window = find(handle != 0 ? handle : user->desktop); window != nullptr && giveBack(*window, dc)) return 1;
    // A context released under another window's name still goes back.
    for (auto& [other, window] : user->windows) {
        if (giveBack(*window, dc)) return 1;
    }
    return 0;
}

HDC BeginPaint(HWND handle, PAINTSTRUCT* paint)
{
    if (paint == nullptr) return 0;
    *paint = PAINTSTRUCT{};
    paintFrameIfPending(handle);
    Window* window = find(handle);
    if (window == nullptr) return 0;
    Region region = std::move(window->update);
    window->update.clear();
    const bool erase = window->erasePending;
    window->erasePending = false;
    paint->rcPaint = bounds(region);
    const HDC dc = handOut(*window, Area::Client, std::move(region));
    paint->hdc = dc;
    // As on Windows, the caret is off while a window paints, so what the
    // window draws cannot leave half a caret behind.
    hideCaretForPaint(handle, dc);
    if (erase) {
        const LRESULT erased = send(handle, WM_ERASEBKGND, dc, 0);
        paint->fErase = erased == 0 ? TRUE : FALSE;
    }
    return dc;
}

void EndPaint(HWND handle, const PAINTSTRUCT* paint)
{
    if (paint == nullptr || paint->hdc == 0) return;
    ReleaseDC(handle, paint->hdc);
    if (state() != nullptr) showCaretAfterPaint(paint->hdc);
}

void InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
    UserState* user = state();
    if (user == nullptr) return;
    const Erase eraseFlag = erase ? Erase::Yes : Erase::No;
    if (handle == 0) {
        for (auto& [other, window] : user->windows) invalidateWhole(*window, eraseFlag);
        return;
    }
    Window* window = find(handle);
    if (window == nullptr) return;
    if (rect == nullptr) {
        invalidateWhole(*window, eraseFlag);
    } else {
        invalidate(*window, std::span<const RECT>(rect, 1), eraseFlag);
    }
}

void ValidateRect(HWND handle, const RECT* rect)
{
    Window* window = find(handle);
    if (window == nullptr) return;
    if (rect == nullptr) {
        window->update.clear();
    } else {
        subtract(window->update, *rect);
    }
    if (window->update.empty()) window->erasePending = false;
}

void UpdateWindow(HWND handle)
{
    paintFrameIfPending(handle);
    const Window* window = find(handle);
    if (window == nullptr || window->update.empty()) return;
    send(handle, WM_PAINT, 0, 0);
}

std::int16_t FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) return 0;
    const RECT sides[] = {
        makeRect(rect->left, rect->top, rect->right, rect->top + 1),
        makeRect(rect->left, rect->bottom - 1, rect->right, rect->bottom),
        makeRect(rect->left, rect->top + 1, rect->left + 1, rect->bottom - 1),
        makeRect(rect->right - 1, rect->top + 1, rect->right, rect->bottom - 1),
    };
    std::int16_t result = 1;
    for (const RECT& side : sides) {
        if (side.right > side.left && side.bottom > side.top && FillRect(dc, &side, brush) == 0) result = 0;
    }
    return result;
}

// Every other pixel of the outline, in one checkerboard from the top-left
// corner, inverted; each pixel once, so drawing it again takes it away.
void DrawFocusRect(HDC dc, const RECT* rect)
{
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) return;
    const int left = rect->left;
    const int top = rect->top;
    const int right = rect->right - 1;
    const int bottom = rect->bottom - 1;
    auto dot = [&](int x, int y) {
        if (((x - left) + (y - top)) % 2 != 0) return;
        const RECT pixel = makeRect(x, y, x + 1, y + 1);
        InvertRect(dc, &pixel);
    };
    for (int x = left; x <= right; ++x) {
        dot(x, top);
        if (bottom != top) dot(x, bottom);
    }
    for (int y = top + 1; y < bottom; ++y) {
        dot(left, y);
        if (right != left) dot(right, y);
    }
}

}  // namespace win16
