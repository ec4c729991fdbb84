// Telling the host where the visible top-level windows are, in which order and
// which of them is active. It is done in one place, just before the frame is
// presented, so a host that shows each window on its own has placed them by
// the time it gets the pixels they show; a host that shows one picture ignores it.
#include "win16/gdi/gdi.h"
#include "win16/user/state.h"
#include "win16/user/user.h"

namespace win16 {
namespace user {
namespace {

// The desktop lies under every window and is no window of the program's, so it
// is never among them; hidden windows are not either.
std::vector<TopLevelWindow> visibleTopLevelWindows()
{
    const UserState& user = *state();
    std::vector<TopLevelWindow> windows;
    for (HWND handle : user.topLevel) {
        const Window* window = find(handle);
        if (window == nullptr || !isTopLevel(*window) || (window->style & WS_VISIBLE) == 0) continue;
        const RECT rect = screenRect(*window);
        windows.push_back(TopLevelWindow{handle, rect.left, rect.top, rect.right, rect.bottom, handle == user.active});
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
