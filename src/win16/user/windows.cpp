// Finding windows and their relations: a window by its handle, its top-level
// window, its ancestors, whether it is really visible or top-most, and every
// window in z-order. Creation and destruction live in create.cpp.
#include "win16/user/state.h"

namespace win16 {
namespace user {

// Without a session no handle names a window, so every call that starts by
// finding its window fails as it does for a wrong handle.
Window* find(HWND handle)
{
    const UserState* user = state();
    if (user == nullptr || handle == 0) return nullptr;
    const auto found = user->windows.find(handle);
    return found != user->windows.end() ? found->second.get() : nullptr;
}

bool isTopLevel(const Window& window) { return window.parent == 0 && window.handle != state()->desktop; }

HWND topLevelOf(HWND handle)
{
    Window* window = find(handle);
    while (window != nullptr && window->parent != 0) window = find(window->parent);
    return window != nullptr ? window->handle : 0;
}

bool isDescendant(HWND handle, HWND ancestor)
{
    for (Window* window = find(handle); window != nullptr; window = find(window->parent)) {
        if (window->handle == ancestor) return true;
    }
    return false;
}

bool reallyVisible(const Window& window)
{
    for (const Window* current = &window; current != nullptr; current = find(current->parent)) {
        if ((current->style & WS_VISIBLE) == 0) return false;
    }
    return true;
}

bool isTopMost(const Window& window)
{
    int depth = 0;
    for (const Window* current = &window; current != nullptr && depth < 64; current = find(current->owner), ++depth) {
        if ((current->exStyle & WS_EX_TOPMOST) != 0) return true;
    }
    return false;
}

std::vector<HWND> allWindowsInZOrder()
{
    std::vector<HWND> result;
    std::vector<HWND> pending(state()->topLevel.rbegin(), state()->topLevel.rend());
    while (!pending.empty()) {
        const HWND handle = pending.back();
        pending.pop_back();
        result.push_back(handle);
        if (const Window* window = find(handle)) pending.insert(pending.end(), window->children.rbegin(), window->children.rend());
    }
    return result;
}

}  // namespace user

using namespace user;

BOOL IsWindow(HWND handle) { return find(handle) != nullptr ? TRUE : FALSE; }

}  // namespace win16
