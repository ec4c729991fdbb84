// Painting: update regions, the device contexts that GetDC and BeginPaint hand
// out for a window, and WM_ERASEBKGND. The clipping of those contexts to the
// window's visible part is computed in layout.cpp.
#include "win16/gdi/gdi.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

HDC handOut(Window& window, std::optional<Region> paintClip)
{
    const POINT origin = clientOrigin(window);
    Region visible = window.handle == state()->desktop ? Region{screenArea()} : visibleRegion(window, Area::Client);
    if (paintClip) visible = intersection(visible, offsetRegion(*paintClip, origin.x, origin.y));
    const HDC dc = detail::createWindowDC(window.handle, origin, visible);
    if (dc == 0) return 0;
    window.dcs.push_back(WindowDC{dc, std::move(paintClip), origin, std::move(visible)});
    return dc;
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

void invalidateWhole(Window& window, Erase erase)
{
    const RECT client = clientRect(window);
    invalidate(window, std::span<const RECT>(&client, 1), erase);
}

void releaseWindowDCs(Window& window)
{
    for (const WindowDC& record : window.dcs) detail::destroyWindowDC(record.dc);
    window.dcs.clear();
}

}  // namespace user

using namespace user;

HDC GetDC(HWND handle)
{
    const UserState* user = state();
    if (user == nullptr) return 0;
    Window* window = find(handle != 0 ? handle : user->desktop);
    if (window == nullptr) return 0;
    return handOut(*window, std::nullopt);
}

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
    Window* window = find(handle);
    if (paint == nullptr) return 0;
    *paint = PAINTSTRUCT{};
    if (window == nullptr) return 0;
    Region region = std::move(window->update);
    window->update.clear();
    const bool erase = window->erasePending;
    window->erasePending = false;
    paint->rcPaint = bounds(region);
    const HDC dc = handOut(*window, std::move(region));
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
    const Window* window = find(handle);
    if (window == nullptr || window->update.empty()) return;
    send(handle, WM_PAINT, 0, 0);
}

}  // namespace win16
