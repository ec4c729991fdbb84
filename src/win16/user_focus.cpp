// Activation, keyboard focus, mouse capture and the cursor: the messages that
// moving the activation and the focus sends, and the cursor the host shows.
#include <algorithm>

#include "win16/internal.h"
#include "win16/user_state.h"

namespace win16 {
namespace user {
namespace {

// Moves the activation, keyboard focus and mouse capture between windows, keeping all three as
// handles in the shared UserState. SetFocus goes through activate when the target lies under
// another top-level window, and windowGoing hands everything on when a window leaves. The messages
// run window procedures at once, and those may destroy windows or move the focus again, so handles
// are looked up and state is read again after a send. The cursor calls keep their own position and
// shape and pass on to the host what it must show.
constexpr HANDLE systemCursorBase = 0x7E00;

// The field is cleared before the message goes out, so the losing procedure already sees no focus,
// and a focus it sets itself is not overwritten afterwards.
void dropFocus()
{
    UserState& user = state();
    const HWND previous = user.focus;
    user.focus = 0;
    if (previous != 0) send(previous, WM_KILLFOCUS, 0, 0);
}

// The window named by going is ruled out even while it is still listed and visible, so it can't be
// chosen as its own successor.
bool canTakeActivation(const Window& window, HWND going)
{
    return isTopLevel(window) && window.handle != going && window.life != Life::Destroying &&
           (window.style & WS_VISIBLE) != 0 && (window.style & WS_DISABLED) == 0;
}

// Turns an integer name into a fixed handle: with base 0x7E00, name 32512 (0x7F00) gives 0x7E00
// and 32516 gives 0x7E04. String names and numbers outside first to last give 0.
HANDLE systemResource(LPCSTR name, HANDLE base, unsigned first, unsigned last)
{
    if (name == nullptr || !IS_INTRESOURCE(name)) return 0;
    const unsigned id = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name));
    if (id < first || id > last) return 0;
    return static_cast<HANDLE>(base | (id & 0xFF));
}

}  // namespace

// Returns false when the target is gone or not top-level, or when the old window refuses. Under
// Refusal::Ignored the old window's answer has no effect.
bool activate(HWND handle, Refusal refusal)
{
    UserState& user = state();
    Window* window = find(handle);
    if (window == nullptr || !isTopLevel(*window)) return false;
    // The active window of an inactive task still goes through the steps below: it gets
    // WM_ACTIVATEAPP and is activated again.
    if (handle == user.active && user.taskActive) return true;
    const HWND previous = user.active;
    if (previous != 0 && previous != handle && find(previous) != nullptr) {
        const LRESULT answer = send(previous, WM_NCACTIVATE, 0, 0);
        const Window* old = find(previous);
        // A zero answer to WM_NCACTIVATE is a refusal, but it counts only from a window that still
        // exists, is not being destroyed and can be seen.
        if (answer == 0 && refusal == Refusal::Honoured && old != nullptr && old->life != Life::Destroying &&
            reallyVisible(*old)) {
            return false;
        }
        send(previous, WM_ACTIVATE, 0, MAKELONG(handle, 0));
    }
    if ((window = find(handle)) == nullptr) return false;
    if ((window->style & WS_VISIBLE) != 0) {
        changeLayout(handle, [&] { bringToTop(handle); });
    }
    user.active = handle;
    if (!user.taskActive) {
        user.taskActive = true;
        // The loop runs over a copy because a procedure may create or destroy top-level windows
        // and so change the list.
        for (HWND other : std::vector<HWND>(user.topLevel)) send(other, WM_ACTIVATEAPP, 1, 0);
    }
    send(handle, WM_NCACTIVATE, 1, 0);
    send(handle, WM_ACTIVATE, 1, MAKELONG(previous == handle ? 0 : previous, 0));
    if (user.focus != 0 && topLevelOf(user.focus) != user.active) dropFocus();
    return true;
}

// The task counts as inactive even when its window refuses; in that case the active window and the
// focus stay recorded for the next activation.
void deactivateTask(Refusal refusal)
{
    UserState& user = state();
    if (!user.taskActive && user.active == 0) return;
    user.taskActive = false;
    for (HWND other : std::vector<HWND>(user.topLevel)) send(other, WM_ACTIVATEAPP, 0, 0);
    const HWND active = user.active;
    if (active == 0) return;
    const LRESULT answer = send(active, WM_NCACTIVATE, 0, 0);
    if (answer == 0 && refusal == Refusal::Honoured && find(active) != nullptr) return;
    send(active, WM_ACTIVATE, 0, 0);
    // A handler may have activated another window meanwhile, and that choice must stand.
    if (user.active == active) user.active = 0;
    dropFocus();
}

// Must run while the window is still in the map, since its owner and descendants are looked up.
// The owner is the preferred successor, then the first suitable window in topLevel.
void windowGoing(HWND handle)
{
    UserState& user = state();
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
        // If the successor vanished during its own activation, activate leaves the old handle in
        // place, so it is cleared here.
        if (user.active == handle) user.active = 0;
    }
    if (user.focus != 0 && isDescendant(user.focus, handle)) dropFocus();
}

}  // namespace user

using namespace user;

// Returns the window that had the focus at the start, or 0 when the handle is unknown or
// activation is refused; 0 also means that no window had it.
HWND SetFocus(HWND handle)
{
    UserState& user = state();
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
    // Activation may have moved the focus, so the window that loses it is read afresh instead of
    // taken from previous.
    const HWND losing = user.focus;
    if (losing == handle) return previous;
    user.focus = handle;
    if (losing != 0) send(losing, WM_KILLFOCUS, handle, 0);
    // A WM_KILLFOCUS handler may have moved the focus on; WM_SETFOCUS then no longer applies to
    // this window.
    if (user.focus == handle) send(handle, WM_SETFOCUS, losing, 0);
    return previous;
}

HWND GetFocus() { return state().focus; }

HWND GetActiveWindow() { return state().active; }

// The previous window is returned even if it refused to give way, so the result doesn't tell
// whether the activation changed.
HWND SetActiveWindow(HWND handle)
{
    const HWND previous = state().active;
    const Window* window = find(handle);
    if (window == nullptr || !isTopLevel(*window)) return 0;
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
    // True exactly when the state changes: disabled and now enabled, or enabled and now disabled.
    if (wasDisabled == (enable != 0)) send(handle, WM_ENABLE, enable ? 1 : 0, 0);
    if (!enable) {
        UserState& user = state();
        if (user.focus != 0 && isDescendant(user.focus, handle)) dropFocus();
        if (user.capture != 0 && isDescendant(user.capture, handle)) user.capture = 0;
    }
    return wasDisabled ? TRUE : FALSE;
}

// Looks only at the window's own style; a disabled parent doesn't count.
BOOL IsWindowEnabled(HWND handle)
{
    const Window* window = find(handle);
    return window != nullptr && (window->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

// An unknown handle, 0 included, leaves the capture as it was; ReleaseCapture is the call that
// clears it.
HWND SetCapture(HWND handle)
{
    const HWND previous = state().capture;
    if (find(handle) != nullptr) state().capture = handle;
    return previous;
}

void ReleaseCapture() { state().capture = 0; }

HWND GetCapture() { return state().capture; }

void GetCursorPos(POINT* point)
{
    if (point == nullptr) return;
    *point = POINT{static_cast<std::int16_t>(state().cursorX), static_cast<std::int16_t>(state().cursorY)};
}

void SetCursorPos(std::int16_t x, std::int16_t y)
{
    UserState& user = state();
    // On a screen 640 wide, x = 700 becomes 639. The inner max keeps the upper bound from falling
    // below 0, which std::clamp requires.
    const int clampedX = std::clamp<int>(x, 0, std::max(0, detail::screenWidth() - 1));
    const int clampedY = std::clamp<int>(y, 0, std::max(0, detail::screenHeight() - 1));
    user.host->setCursorPosition(clampedX, clampedY);
    if (clampedX == user.cursorX && clampedY == user.cursorY) return;
    user.cursorX = clampedX;
    user.cursorY = clampedY;
    // As on Windows, a cursor moved by the program reports a mouse move.
    queueCursorMove();
}

// The host hears only of changes between shown and hidden; replacing one nonzero cursor with
// another just updates the stored handle.
HCURSOR SetCursor(HCURSOR cursor)
{
    UserState& user = state();
    const HCURSOR previous = user.cursor;
    user.cursor = cursor;
    const bool shown = cursor != 0;
    if (shown != user.cursorShown) {
        user.cursorShown = shown;
        user.host->setCursorVisibility(shown ? CursorVisibility::Shown : CursorVisibility::Hidden);
    }
    return previous;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    // Only the system's cursors exist (IDC_ARROW to IDC_UPARROW); the program
    // has none of its own.
    if (instance != 0) return 0;
    return systemResource(name, systemCursorBase, 32512, 32516);
}

}  // namespace win16
