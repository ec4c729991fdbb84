// Telling the host where the visible top-level windows are, in which order,
// which of them is active, and what a window manager would want to know of
// each (its owner, its text, whether it is a dialog and modal). It is done in one place, just before the frame is
// presented, so a host that shows each window on its own has placed them by
// the time it gets the pixels they show; a host that shows one picture ignores it.
#include <algorithm>

#include "win16/gdi/gdi.h"
#include "win16/user/dialog.h"
#include "win16/user/state.h"
#include "win16/user/user.h"

namespace win16 {
namespace user {
namespace {

bool shownOnTop(const Window* window) { return window != nullptr && isTopLevel(*window) && (window->style & WS_VISIBLE) != 0; }

// A window is modal while a DialogBox or MessageBox loop runs for it and
// keeps its owner disabled; a loop without an owner holds nothing back.
bool modalOverOwner(const UserState& user, const Window& window, HWND owner)
{
    if (owner == 0 || IsWindowEnabled(owner)) return false;
    return std::any_of(user.modalLoops.begin(), user.modalLoops.end(),
                       [&](const ModalLoop& loop) { return loop.dialog == window.handle && !loop.end->ended; });
}

// The desktop lies under every window and is no window of the program's, so it
// is never among them; hidden windows are not either, nor is an owner that is
// hidden, which the host has no window of.
std::vector<TopLevelWindow> visibleTopLevelWindows()
{
    const UserState& user = *state();
    std::vector<TopLevelWindow> windows;
    for (HWND handle : user.topLevel) {
        const Window* window = find(handle);
        if (!shownOnTop(window)) continue;
        const RECT rect = screenRect(*window);
        const HWND owner = shownOnTop(find(window->owner)) ? window->owner : HWND{0};
        windows.push_back(TopLevelWindow{handle, rect.left, rect.top, rect.right, rect.bottom, handle == user.active,
                                         owner, modalOverOwner(user, *window, owner),
                                         dialogRecord(handle) != nullptr ? TopLevelKind::Dialog : TopLevelKind::Plain,
                                         window->text, (window->style & WS_DISABLED) == 0});
    }
    return windows;
}

}  // namespace
}  // namespace user

namespace detail {

void presentScreen(Host& host)
{
    if (user::UserState* user = user::state()) {
        std::vector<TopLevelWindow> windows = user::visibleTopLevelWindows();
        if (windows != user->reportedTopLevel) {
            user->reportedTopLevel = std::move(windows);
            host.topLevelWindowsChanged(user->reportedTopLevel);
        }
    }
    presentIfChanged(host);
}

}  // namespace detail
}  // namespace win16
