// Activation, keyboard focus, enabling and mouse capture: the messages that
// moving the activation and the focus sends. The cursor is cursor.cpp's.
#include <algorithm>

#include "win16/user/dialog.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

void dropFocus()
{
    UserState& user = *state();
    const HWND previous = user.focus;
    user.focus = 0;
    if (previous == 0) return;
    send(previous, WM_KILLFOCUS, 0, 0);
    focusMovedFrom(previous, 0);
}

// A window that a window being destroyed owns, however indirectly, goes with
// it, so it cannot take the activation the other leaves.
bool goesWith(const Window& window, HWND going)
{
    // Only a window already marked Destroying takes its owned windows along; for any other window
    // the answer is false. If A owns B and B owns C, destroying A rules out C as well, since the
    // walk climbs from C through B to A.
    const Window* goingWindow = find(going);
    if (goingWindow == nullptr || goingWindow->life != Life::Destroying) return false;
    for (const Window* owner = find(window.owner); owner != nullptr; owner = find(owner->owner)) {
        if (owner->handle == going) return true;
    }
    return false;
}

bool canTakeActivation(const Window& window, HWND going)
{
    return isTopLevel(window) && window.handle != going && window.life != Life::Destroying &&
           (window.style & WS_VISIBLE) != 0 && (window.style & WS_DISABLED) == 0 && !goesWith(window, going);
}

}  // namespace

bool activate(HWND handle, Refusal refusal)
{
    UserState& user = *state();
    Window* window = find(handle);
    if (window == nullptr || !isTopLevel(*window)) return false;
    // After a refused deactivateTask the active window stays recorded while taskActive is false,
    // so both must match before the call can stop here; otherwise the window gets its messages
    // again.
    if (handle == user.active && user.taskActive) return true;
    const HWND previous = user.active;
    if (previous != 0 && previous != handle && find(previous) != nullptr) {
        const LRESULT answer = send(previous, WM_NCACTIVATE, 0, 0);
        // The handler of WM_NCACTIVATE may have destroyed the old window, so it is looked up anew.
        // Its 0 blocks the change only when the caller honours refusals and the window still lives
        // and can really be seen.
        const Window* old = find(previous);
        if (answer == 0 && refusal == Refusal::Honoured && old != nullptr && old->life != Life::Destroying &&
            reallyVisible(*old)) {
            return false;
        }
        send(previous, WM_ACTIVATE, 0, MAKELONG(handle, 0));
    }
    // The messages to the old window run program code that may destroy the new one, so the earlier
    // pointer cannot be used any longer.
    if ((window = find(handle)) == nullptr) return false;
    if ((window->style & WS_VISIBLE) != 0) {
        changeLayout(handle, [&] { bringToTop(handle); });
    }
    user.active = handle;
    if (!user.taskActive) {
        user.taskActive = true;
        // The loop runs over a copy because a handler may create or destroy top-level windows,
        // which would invalidate iterators into the live list.
        for (HWND other : std::vector<HWND>(user.topLevel)) send(other, WM_ACTIVATEAPP, 1, 0);
    }
    send(handle, WM_NCACTIVATE, 1, 0);
    // When the task comes back to the window that was active already, previous equals handle and 0
    // is passed instead of the window itself.
    send(handle, WM_ACTIVATE, 1, MAKELONG(previous == handle ? 0 : previous, 0));
    // This comes after WM_ACTIVATE, so a focus that its handler placed inside the new window is
    // kept, and only one left under another top-level window is dropped.
    if (user.focus != 0 && topLevelOf(user.focus) != user.active) dropFocus();
    return true;
}

void deactivateTask(Refusal refusal)
{
    UserState& user = *state();
    if (!user.taskActive && user.active == 0) return;
    user.taskActive = false;
    for (HWND other : std::vector<HWND>(user.topLevel)) send(other, WM_ACTIVATEAPP, 0, 0);
    const HWND active = user.active;
    if (active == 0) return;
    const LRESULT answer = send(active, WM_NCACTIVATE, 0, 0);
    // An honoured refusal leaves the active window and the focus recorded, though taskActive is
    // already false.
    if (answer == 0 && refusal == Refusal::Honoured && find(active) != nullptr) return;
    send(active, WM_ACTIVATE, 0, 0);
    // A handler may have activated another window meanwhile, and that choice must not be wiped
    // out.
    if (user.active == active) user.active = 0;
    dropFocus();
}

// Takes capture, activation and focus away from a window that is leaving. The owner is preferred
// as the next active window, then the first top-level window in list order that qualifies; with
// none, the whole task is deactivated. Refusals are ignored because the window goes anyway.
void windowGoing(HWND handle)
{
    UserState& user = *state();
    Window* window = find(handle);
    if (window == nullptr) return;
    if (user.capture != 0 && isDescendant(user.capture, handle)) user.capture = 0;
    if (user.active == handle) {
        HWND next = 0;
        if (const Window* owner = find(window->owner); owner != nullptr && canTakeActivation(*owner, handle)) {
            next = owner->handle;
        } else {
            for (HWND other : user.topLevel) {
                const Window* candidate = find(other);
                if (candidate != nullptr && canTakeActivation(*candidate, handle)) {
                    next = other;
                    break;
                }
            }
        }
        if (next != 0) {
            activate(next, Refusal::Ignored);
        } else {
            deactivateTask(Refusal::Ignored);
        }
        // Covers the case where activating the next window failed, so that the leaving handle does
        // not stay recorded as active.
        if (user.active == handle) user.active = 0;
    }
    if (user.focus != 0 && isDescendant(user.focus, handle)) dropFocus();
}

}  // namespace user

using namespace user;

HWND SetFocus(HWND handle)
{
    if (state() == nullptr) return 0;
    UserState& user = *state();
    const HWND previous = user.focus;
    if (handle == 0) {
        dropFocus();
        return previous;
    }
    if (find(handle) == nullptr) return 0;
    if (handle == user.focus) return previous;
    const HWND top = topLevelOf(handle);
    if (top != user.active && !activate(top, Refusal::Honoured)) return 0;
    if (find(handle) == nullptr) return 0;
    const HWND losing = user.focus;
    if (losing == handle) return previous;
    user.focus = handle;
    if (losing != 0) {
        send(losing, WM_KILLFOCUS, handle, 0);
        focusMovedFrom(losing, handle);
    }
    if (user.focus == handle) {
        send(handle, WM_SETFOCUS, losing, 0);
        focusMovedFrom(handle, handle);
    }
    return previous;
}

HWND GetFocus()
{
    const UserState* user = state();
    return user != nullptr ? user->focus : 0;
}

HWND GetActiveWindow()
{
    const UserState* user = state();
    return user != nullptr ? user->active : 0;
}

// The previous window is returned even when it refused to give way, so the result does not show
// whether the activation changed.
HWND SetActiveWindow(HWND handle)
{
    const Window* window = find(handle);
    if (window == nullptr || !isTopLevel(*window)) return 0;
    const HWND previous = state()->active;
    activate(handle, Refusal::Honoured);
    return previous;
}

BOOL EnableWindow(HWND handle, BOOL enable)
{
    Window* window = find(handle);
    if (window == nullptr) return FALSE;
    const bool wasDisabled = (window->style & WS_DISABLED) != 0;
    if (enable) {
        window->style &= ~WS_DISABLED;
    } else {
        window->style |= WS_DISABLED;
    }
    // Equality here means a real change: a disabled window (true) being enabled (true), or an
    // enabled one (false) being disabled (false). Repeating the present state sends nothing.
    if (wasDisabled == (enable != 0)) send(handle, WM_ENABLE, enable ? 1 : 0, 0);
    if (!enable) {
        UserState& user = *state();
        // A disabled window's descendants lose the focus and the capture too, not just the window
        // itself.
        if (user.focus != 0 && isDescendant(user.focus, handle)) dropFocus();
        if (user.capture != 0 && isDescendant(user.capture, handle)) user.capture = 0;
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND handle)
{
    const Window* window = find(handle);
    return window != nullptr && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

HWND SetCapture(HWND handle)
{
    UserState* user = state();
    if (user == nullptr) return 0;
    const HWND previous = user->capture;
    // An unknown handle leaves the present capture in place; ReleaseCapture is what clears it.
    if (find(handle) != nullptr) user->capture = handle;
    return previous;
}

void ReleaseCapture()
{
    if (UserState* user = state()) user->capture = 0;
}

HWND GetCapture()
{
    const UserState* user = state();
    return user != nullptr ? user->capture : 0;
}

}  // namespace win16
