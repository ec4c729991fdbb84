// Host events turned into the messages Windows makes of input: keys to the
// focus, the system's own keys as commands to the active window, mouse
// messages to the window under the cursor or the capture (in their non-client
// kind outside the client area), double clicks, the loss of activation, the
// request to close, a resized screen, and what a window manager does to the
// top-level windows of desktop mode; and GetKeyState, which reads what they
// left of the keys and buttons.
#include <algorithm>
#include <cstdlib>

#include "win16/gdi/gdi.h"
#include "win16/user/nonclient.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

// The keys the system keeps for itself: Ctrl+Esc for the task list, Alt+Tab
// and Alt+Esc for the next window, with Shift the previous one.
WPARAM systemCommandOf(const HostEvent& event)
{
    if (event.altDown && (event.virtualKey == VK_TAB || event.virtualKey == VK_ESCAPE)) {
        return event.shiftDown ? SC_PREVWINDOW : SC_NEXTWINDOW;
    }
    if (event.controlDown && event.virtualKey == VK_ESCAPE) return SC_TASKLIST;
    return 0;
}

void keyEvent(const HostEvent& event, bool down)
{
    UserState& user = *state();
    user.shiftDown = event.shiftDown;
    user.controlDown = event.controlDown;
    // Such a key reaches no window as a key, only as the command to the
    // active window, which carries it out or answers it itself; its release
    // goes nowhere either.
    if (const WPARAM command = down ? systemCommandOf(event) : 0; command != 0) {
        user.systemKeyDown = event.virtualKey;
        if (find(user.active) != nullptr) post(user.active, WM_SYSCOMMAND, command, 0);
        return;
    }
    if (!down && event.virtualKey == user.systemKeyDown && user.systemKeyDown != 0) {
        user.systemKeyDown = 0;
        return;
    }
    const HWND target = user.focus != 0 ? user.focus : user.active;
    if (find(target) == nullptr) return;
    const bool system = event.altDown || event.virtualKey == VK_F10;
    LPARAM lParam = 1;
    if (event.altDown) lParam |= keyAltDownBit;
    UINT message = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
    if (!down) {
        lParam |= keyPreviousStateBit | keyReleasedBit;
        message = system ? WM_SYSKEYUP : WM_KEYUP;
    }
    postInput(target, message, event.virtualKey, lParam, down ? event.character : 0);
}

WPARAM mouseKeyFlags()
{
    const UserState& user = *state();
    WPARAM flags = 0;
    if (user.leftDown) flags |= MK_LBUTTON;
    if (user.rightDown) flags |= MK_RBUTTON;
    if (user.middleDown) flags |= MK_MBUTTON;
    if (user.shiftDown) flags |= MK_SHIFT;
    if (user.controlDown) flags |= MK_CONTROL;
    return flags;
}

UINT buttonMessage(MouseButton button, HostEventKind kind)
{
    const UINT base = button == MouseButton::Left ? WM_LBUTTONDOWN : button == MouseButton::Right ? WM_RBUTTONDOWN
                                                                                                : WM_MBUTTONDOWN;
    return kind == HostEventKind::ButtonDown ? base : static_cast<UINT>(base + 1);
}

void setButton(MouseButton button, bool down)
{
    UserState& user = *state();
    if (button == MouseButton::Left) user.leftDown = down;
    if (button == MouseButton::Right) user.rightDown = down;
    if (button == MouseButton::Middle) user.middleDown = down;
}

// A second press of the same button on the same window, soon and near
// enough, is the double click.
UINT doubleClick(HWND target, UINT message)
{
    UserState& user = *state();
    ClickRecord& last = user.lastClick;
    if (last.armed && last.window == target && last.downMessage == message && now() - last.time <= doubleClickMs &&
        std::abs(last.x - user.cursorX) <= doubleClickSlack && std::abs(last.y - user.cursorY) <= doubleClickSlack) {
        last.armed = false;
        return static_cast<UINT>(message + 2);
    }
    last = ClickRecord{target, message, now(), user.cursorX, user.cursorY, true};
    return message;
}

void mouseEvent(const HostEvent& event)
{
    UserState& user = *state();
    user.shiftDown = event.shiftDown;
    user.controlDown = event.controlDown;
    user.cursorX = std::clamp(event.x, 0, std::max(0, detail::screenWidth() - 1));
    user.cursorY = std::clamp(event.y, 0, std::max(0, detail::screenHeight() - 1));
    UINT message = WM_MOUSEMOVE;
    if (event.kind != HostEventKind::MouseMove) {
        message = buttonMessage(event.button, event.kind);
        setButton(event.button, event.kind == HostEventKind::ButtonDown);
    }

    // The capture takes every mouse message as client input and keeps the
    // cursor it has; otherwise the window under the pointer says which part of
    // it the pointer is on, and which cursor it wants there.
    const bool captured = find(user.capture) != nullptr;
    const HWND target = captured ? user.capture : windowFromPoint(user.cursorX, user.cursorY);
    Window* window = find(target);
    if (window == nullptr) return;
    if (!captured && (window->style & WS_DISABLED) != 0) {
        // A disabled window (the owner of a modal dialog) takes no mouse
        // input, but is asked for its cursor, with HTERROR as the part.
        send(target, WM_SETCURSOR, target, MAKELONG(HTERROR, message));
        return;
    }
    WORD hit = HTCLIENT;
    if (!captured) {
        hit = hitCodeAt(target, user.cursorX, user.cursorY);
        if ((window = find(target)) == nullptr) return;
        send(target, WM_SETCURSOR, target, MAKELONG(hit, message));
        if ((window = find(target)) == nullptr) return;
    }
    // Outside the client area the same messages come in their non-client
    // kind (WM_NCLBUTTONDOWN for WM_LBUTTONDOWN and so on).
    if (hit != HTCLIENT) message = static_cast<UINT>(message - (WM_MOUSEMOVE - WM_NCMOUSEMOVE));

    if (event.kind == HostEventKind::ButtonDown) {
        const HWND top = topLevelOf(target);
        if (!captured && top != user.active) {
            const LRESULT answer = send(target, WM_MOUSEACTIVATE, top, MAKELONG(hit, message));
            // 1 and 2 activate, 3 and 4 do not; 2 and 4 eat the click.
            if (answer == 1 || answer == 2) activate(top, Refusal::Honoured);
            if (answer == 2 || answer == 4 || find(target) == nullptr) return;
        }
        window = find(target);
        // Double clicks on the frame and caption need no class style.
        if (hit != HTCLIENT || (window->windowClass->style & CS_DBLCLKS) != 0) message = doubleClick(target, message);
    }

    if (hit != HTCLIENT) {
        postInput(target, message, hit, MAKELONG(static_cast<WORD>(user.cursorX), static_cast<WORD>(user.cursorY)), 0);
        return;
    }
    const POINT origin = clientOrigin(*window);
    const WORD x = static_cast<WORD>(static_cast<std::int16_t>(user.cursorX - origin.x));
    const WORD y = static_cast<WORD>(static_cast<std::int16_t>(user.cursorY - origin.y));
    postInput(target, message, mouseKeyFlags(), MAKELONG(x, y), 0);
}

void closeRequested()
{
    bool posted = false;
    for (HWND handle : std::vector<HWND>(state()->topLevel)) {
        const Window* window = find(handle);
        if (window == nullptr || window->owner != 0 || (window->style & WS_VISIBLE) == 0) continue;
        post(handle, WM_CLOSE, 0, 0);
        posted = true;
    }
    if (!posted) PostQuitMessage(0);
}

// A smaller screen may leave a window partly beyond its edges: it moves in
// until the whole of it is on the screen, or, when it is bigger than the
// screen, its top-left corner with the caption and the system menu.
void keepOnScreen(const std::vector<HWND>& fillingTheScreen)
{
    const RECT screen = screenArea();
    for (HWND handle : std::vector<HWND>(state()->topLevel)) {
        const Window* window = find(handle);
        if (window == nullptr || (window->style & WS_VISIBLE) == 0 ||
            std::find(fillingTheScreen.begin(), fillingTheScreen.end(), handle) != fillingTheScreen.end()) {
            continue;
        }
        const RECT rect = window->rect;
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        const int left = std::max<int>(screen.left, std::min<int>(rect.left, screen.right - width));
        const int top = std::max<int>(screen.top, std::min<int>(rect.top, screen.bottom - height));
        if (left == rect.left && top == rect.top) continue;
        MoveWindow(handle, static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                   static_cast<std::int16_t>(width), static_cast<std::int16_t>(height), TRUE);
    }
}

void screenResized(int width, int height)
{
    UserState& user = *state();
    const RECT oldScreen = screenArea();
    detail::resizeScreen(width, height);
    const RECT newScreen = screenArea();
    if (Window* desktop = find(user.desktop)) desktop->rect = newScreen;
    std::vector<HWND> resized;
    for (auto& [handle, window] : user.windows) {
        window->savedBits.clear();
        if (isTopLevel(*window) && sameRect(window->rect, oldScreen)) {
            window->rect = newScreen;
            resized.push_back(handle);
        }
    }
    // The new screen starts black, so everything on it must be painted
    // again, captions and frames included.
    for (auto& [handle, window] : user.windows) {
        if (handle == user.desktop) continue;
        invalidateWhole(*window, Erase::Yes);
        if (hasNonClientArea(*window) && reallyVisible(*window)) window->frameUpdate = true;
    }
    refreshWindowDCs();
    for (HWND handle : resized) sendSize(handle);
    keepOnScreen(resized);
}

// The window manager moved a top-level window: win16's window follows it to
// its new place, without a word back to the host, which put it there.
void windowMoved(HWND handle, int x, int y)
{
    Window* window = find(handle);
    if (window == nullptr || !isTopLevel(*window)) return;
    if (window->rect.left == x && window->rect.top == y) return;
    MoveWindow(handle, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
               static_cast<std::int16_t>(window->rect.right - window->rect.left),
               static_cast<std::int16_t>(window->rect.bottom - window->rect.top), TRUE);
}

// The window the activation goes to when the window manager focuses one of
// ours: the window itself, or, while it is disabled under a modal dialog, the
// enabled window highest in the order that it owns, as clicking a disabled
// owner brings up its dialog on Windows.
HWND activationTarget(HWND handle)
{
    const Window* window = find(handle);
    if (window == nullptr || !isTopLevel(*window)) return 0;
    if ((window->style & WS_DISABLED) == 0) return handle;
    for (HWND other : state()->topLevel) {
        const Window* candidate = find(other);
        if (candidate == nullptr || other == handle || (candidate->style & (WS_VISIBLE | WS_DISABLED)) != WS_VISIBLE)
            continue;
        for (HWND owner = candidate->owner; owner != 0;) {
            if (owner == handle) return other;
            const Window* ownerWindow = find(owner);
            owner = ownerWindow != nullptr ? ownerWindow->owner : HWND{0};
        }
    }
    return 0;
}

void windowActivated(HWND handle)
{
    const HWND target = activationTarget(handle);
    if (target == 0) return;
    UserState& user = *state();
    if (target == user.active && user.taskActive) return;
    // The task was in the background; it comes back with this window.
    activate(target, Refusal::Honoured);
}

// The window manager's close button or Alt+F4 is the system menu's Close, so
// a dialog hears it as Cancel; a window disabled under a modal dialog takes
// it no more than any other input.
void windowClosed(HWND handle)
{
    const Window* window = find(handle);
    if (window == nullptr || !isTopLevel(*window) || (window->style & WS_DISABLED) != 0) return;
    post(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
}

}  // namespace

bool isInputMessage(UINT message)
{
    return inRange(message, WM_KEYDOWN, WM_SYSCHAR) || inRange(message, WM_MOUSEMOVE, WM_MBUTTONDBLCLK) ||
           inRange(message, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK);
}

void handleHostEvent(const HostEvent& event)
{
    switch (event.kind) {
    case HostEventKind::KeyDown: keyEvent(event, true); break;
    case HostEventKind::KeyUp: keyEvent(event, false); break;
    case HostEventKind::MouseMove:
    case HostEventKind::ButtonDown:
    case HostEventKind::ButtonUp: mouseEvent(event); break;
    case HostEventKind::FocusLost: deactivateTask(Refusal::Honoured); break;
    case HostEventKind::Close: closeRequested(); break;
    case HostEventKind::ScreenResized: screenResized(event.x, event.y); break;
    case HostEventKind::WindowMoved: windowMoved(event.window, event.x, event.y); break;
    case HostEventKind::WindowActivated: windowActivated(event.window); break;
    case HostEventKind::WindowClosed: windowClosed(event.window); break;
    }
}

void queueCursorMove()
{
    HostEvent event;
    event.kind = HostEventKind::MouseMove;
    event.x = state()->cursorX;
    event.y = state()->cursorY;
    event.shiftDown = state()->shiftDown;
    event.controlDown = state()->controlDown;
    state()->pendingInput.push_back(event);
}

}  // namespace user

using namespace user;

// GetKeyState: the modifier keys and mouse buttons as the latest input left
// them, which is what a control asks when it handles a key or a click.
std::int16_t GetKeyState(std::int16_t virtualKey)
{
    const UserState* user = state();
    if (user == nullptr) return 0;
    bool down = false;
    switch (static_cast<WPARAM>(virtualKey)) {
    case VK_SHIFT: down = user->shiftDown; break;
    case VK_CONTROL: down = user->controlDown; break;
    case VK_LBUTTON: down = user->leftDown; break;
    case VK_RBUTTON: down = user->rightDown; break;
    case VK_MBUTTON: down = user->middleDown; break;
    default: break;
    }
    return down ? static_cast<std::int16_t>(0x8000) : std::int16_t{0};
}

}  // namespace win16
