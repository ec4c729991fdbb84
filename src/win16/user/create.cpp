// Making and ending windows: CreateWindowEx with the messages of creation and
// its failure, and DestroyWindow, which takes owned windows and children along.
// Where windows lie is layout.cpp's concern, their painting paint.cpp's.
#include <algorithm>

#include "win16/user/nonclient.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

// Ends a window whose creation failed: the procedure hears of the end as on any
// destruction, and nothing of the window stays behind.
void abandonCreation(HWND handle, bool sendDestroy)
{
    if (sendDestroy) send(handle, WM_DESTROY, 0, 0);
    send(handle, WM_NCDESTROY, 0, 0);
    Window* window = find(handle);
    if (window == nullptr) return;
    killTimersOf(handle);
    caretWindowGoing(handle);
    removeMessagesOf(handle);
    dropSystemMenu(handle);
    releaseWindowDCs(*window);
    removeFromZOrder(handle);
    state()->windows.erase(handle);
}

}  // namespace

HWND allocateWindowHandle()
{
    UserState& user = *state();
    for (int attempt = 0; attempt <= lastWindowHandle - firstWindowHandle; ++attempt) {
        const HWND candidate = user.nextHandle;
        user.nextHandle = candidate >= lastWindowHandle ? firstWindowHandle : static_cast<HWND>(candidate + 1);
        if (!user.windows.contains(candidate)) return candidate;
    }
    return 0;
}

}  // namespace user

using namespace user;

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, std::int16_t x, std::int16_t y,
                    std::int16_t width, std::int16_t height, HWND parent, HMENU menu, HINSTANCE instance, void*)
{
    if (className == nullptr) return 0;
    const std::shared_ptr<WindowClass> windowClass = findClass(className);
    if (windowClass == nullptr) return 0;
    const bool child = (style & WS_CHILD) != 0;
    if (parent != 0 && find(parent) == nullptr) return 0;
    if (child && parent == 0) return 0;
    const HWND handle = allocateWindowHandle();
    if (handle == 0) return 0;

    auto window = std::make_unique<Window>();
    window->handle = handle;
    window->windowClass = windowClass;
    window->procedure = windowClass->procedure;
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    window->rect = makeRect(x, y, x + std::max<int>(0, width), y + std::max<int>(0, height));
    window->instance = instance;
    window->text = title != nullptr ? title : "";
    if (child) {
        window->parent = parent;
        window->id = menu;
    } else {
        // The "parent" of a top-level window is its owner; ownership goes to
        // the top-level window of whatever was named, as on Windows.
        window->owner = parent != 0 ? topLevelOf(parent) : 0;
    }
    state()->windows.emplace(handle, std::move(window));
    if (child) {
        find(parent)->children.insert(find(parent)->children.begin(), handle);
    } else {
        bringToTop(handle);
    }

    if (send(handle, WM_NCCREATE, 0, 0) == 0) {
        abandonCreation(handle, false);
        return 0;
    }
    if (find(handle) == nullptr) return 0;
    send(handle, WM_NCCALCSIZE, 0, 0);
    if (send(handle, WM_CREATE, 0, 0) == -1) {
        abandonCreation(handle, true);
        return 0;
    }
    Window* created = find(handle);
    if (created == nullptr) return 0;
    created->life = Life::Alive;
    sendSize(handle);
    if (find(handle) == nullptr) return 0;
    sendMove(handle);
    if ((style & WS_VISIBLE) != 0 && find(handle) != nullptr) {
        showWindow(handle, Visibility::Shown, child ? Activation::Keep : Activation::Activate, ShowMessage::Send);
    }
    return find(handle) != nullptr ? handle : 0;
}

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, std::int16_t x, std::int16_t y, std::int16_t width,
                  std::int16_t height, HWND parent, HMENU menu, HINSTANCE instance, void* createParameter)
{
    return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menu, instance, createParameter);
}

BOOL DestroyWindow(HWND handle)
{
    Window* window = find(handle);
    if (window == nullptr || handle == state()->desktop) return FALSE;
    if (window->life == Life::Destroying) return TRUE;
    window->life = Life::Destroying;

    if ((window->style & WS_VISIBLE) != 0) {
        showWindow(handle, Visibility::Hidden, Activation::Keep, ShowMessage::Skip);
    } else {
        windowGoing(handle);
    }

    // Owned windows go first and completely; then the window hears WM_DESTROY,
    // its children go, and WM_NCDESTROY is the last message it receives.
    std::vector<HWND> owned;
    for (const auto& [other, record] : state()->windows) {
        if (record->owner == handle) owned.push_back(other);
    }
    for (HWND other : owned) DestroyWindow(other);

    send(handle, WM_DESTROY, 0, 0);
    if ((window = find(handle)) == nullptr) return TRUE;
    const std::vector<HWND> children = window->children;
    for (HWND child : children) DestroyWindow(child);

    killTimersOf(handle);
    caretWindowGoing(handle);
    removeMessagesOf(handle);
    if (state()->capture == handle) state()->capture = 0;
    if (state()->focus == handle) state()->focus = 0;
    if (state()->active == handle) state()->active = 0;
    send(handle, WM_NCDESTROY, 0, 0);
    if ((window = find(handle)) == nullptr) return TRUE;
    dropSystemMenu(handle);
    releaseWindowDCs(*window);
    removeFromZOrder(handle);
    state()->windows.erase(handle);
    return TRUE;
}

}  // namespace win16
