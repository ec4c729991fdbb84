// Moving a window (SC_MOVE) by its caption or by the keys: a loop of its own,
// which hands every message to the message-filter hook with MSGF_MOVE, moves
// the window itself wherever the pointer takes it (the queue merges the
// pointer's moves, so it keeps the host's pace), and lets the task's timers,
// paints and posted messages run meanwhile, so the saver behind goes on.
#include "win16/session.h"
#include "win16/user/nonclient.h"
#include "win16/user/user.h"

namespace win16::user {
namespace {

// How far one press of an arrow key moves the window, in pixels.
constexpr int keyStep = 8;

enum class Outcome { Moving, Kept, Cancelled };

class MoveLoop {
public:
    MoveLoop(HWND handle, const Window& window, MoveStart start) : handle_(handle), start_(start), from_(window.rect)
    {
        const UserState& user = *state();
        grabX_ = user.cursorX - from_.left;
        grabY_ = user.cursorY - from_.top;
    }

    Outcome handle(const MSG& message)
    {
        switch (message.message) {
        case WM_MOUSEMOVE: moveTo(message.pt.x - grabX_, message.pt.y - grabY_); return Outcome::Moving;
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP: return start_ == MoveStart::Mouse ? Outcome::Kept : Outcome::Moving;
        case WM_LBUTTONDOWN: return start_ == MoveStart::Keys ? Outcome::Kept : Outcome::Moving;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return key(message.wParam);
        default:
            if (!isInputMessage(message.message)) DispatchMessage(&message);
            return Outcome::Moving;
        }
    }

    void putBack() { moveTo(from_.left, from_.top); }

private:
    Outcome key(WPARAM key)
    {
        int dx = 0;
        int dy = 0;
        switch (key) {
        case VK_RETURN: return Outcome::Kept;
        case VK_ESCAPE: return Outcome::Cancelled;
        case VK_LEFT: dx = -keyStep; break;
        case VK_RIGHT: dx = keyStep; break;
        case VK_UP: dy = -keyStep; break;
        case VK_DOWN: dy = keyStep; break;
        default: return Outcome::Moving;
        }
        // The pointer goes along and the window follows it, so the window
        // stops where the pointer meets the edge of the screen.
        const UserState& user = *state();
        SetCursorPos(static_cast<std::int16_t>(user.cursorX + dx), static_cast<std::int16_t>(user.cursorY + dy));
        return Outcome::Moving;
    }

    void moveTo(int x, int y)
    {
        const Window* window = find(handle_);
        if (window == nullptr) return;
        const int width = window->rect.right - window->rect.left;
        const int height = window->rect.bottom - window->rect.top;
        MoveWindow(handle_, static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), static_cast<std::int16_t>(width),
                   static_cast<std::int16_t>(height), TRUE);
    }

    HWND handle_;
    MoveStart start_;
    RECT from_;
    int grabX_ = 0;
    int grabY_ = 0;
};

}  // namespace

void moveInteractively(HWND handle, MoveStart start)
{
    Window* window = find(handle);
    if (window == nullptr || !isTopLevel(*window) || !reallyVisible(*window)) return;
    UserState& user = *state();
    // A press whose button is up again by now has nothing left to drag.
    if (start == MoveStart::Mouse && !user.leftDown) return;
    // On a desktop whose window manager moves windows, the drag is its own:
    // it takes the pointer, and the button's release goes to it, not to us.
    if (start == MoveStart::Mouse && detail::host()->startWindowMove(handle, user.cursorX, user.cursorY)) {
        user.leftDown = false;
        return;
    }
    const HCURSOR previousCursor = user.cursor;
    if (start == MoveStart::Keys) {
        // The pointer goes to the middle of the caption as the four-headed
        // arrow, as the move by the keys starts on Windows.
        const FrameLayout layout = frameLayout(*window);
        const RECT aim = isEmpty(layout.caption) ? clientRect(*window) : layout.caption;
        SetCursorPos(static_cast<std::int16_t>(window->rect.left + (aim.left + aim.right) / 2),
                     static_cast<std::int16_t>(window->rect.top + (aim.top + aim.bottom) / 2));
        SetCursor(LoadCursor(0, IDC_SIZE));
    }
    MoveLoop loop(handle, *window, start);
    SetCapture(handle);
    Outcome outcome = Outcome::Moving;
    while (outcome == Outcome::Moving) {
        MSG message;
        if (!GetMessage(&message, 0, 0, 0)) {
            // The quit request belongs to the loop outside; it gets it again.
            PostQuitMessage(static_cast<std::int16_t>(message.wParam));
            break;
        }
        if (detail::callMessageFilter(message, MSGF_MOVE) != 0) continue;
        outcome = loop.handle(message);
        if (find(handle) == nullptr) return;
        // Another window took the capture: the move ends where it is.
        if (state()->capture != handle) break;
    }
    if (state()->capture == handle) ReleaseCapture();
    if (outcome == Outcome::Cancelled) loop.putBack();
    if (start == MoveStart::Keys) SetCursor(previousCursor);
}

}  // namespace win16::user
