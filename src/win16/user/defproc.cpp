// DefWindowProc: what a window does with the messages its own procedure leaves
// alone. The frame, caption, moving and the system menu that it reaches are in
// nonclient*.cpp and menu*.cpp.
#include <algorithm>

#include "win16/user/nonclient.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

std::int16_t signedLow(LPARAM value) { return static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(value))); }
std::int16_t signedHigh(LPARAM value) { return static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(value))); }

// The cursor of the part of the window under the pointer: the class cursor in
// the client area (when the class has one), the arrow on the frame and caption.
// Over a disabled window (HTERROR) a press beeps and the cursor is the class
// cursor, or whatever the window's own procedure set before handing the
// message on: the saver, which sets none, keeps the pointer hidden behind its
// password prompt.
LRESULT setCursorFor(HWND handle, WPARAM wParam, LPARAM lParam)
{
    const Window* window = find(handle);
    if (window == nullptr) return FALSE;
    if (window->parent != 0 && SendMessage(window->parent, WM_SETCURSOR, wParam, lParam) != 0) return TRUE;
    // The parent's answer may have destroyed the window.
    if ((window = find(handle)) == nullptr) return FALSE;
    // Asked on behalf of a child, a parent leaves the child to set its own
    // cursor unless it answered the question itself.
    if (wParam != handle) return FALSE;
    const auto hit = signedLow(lParam);
    const UINT mouseMessage = HIWORD(static_cast<DWORD>(lParam));
    if (hit == HTERROR &&
        (mouseMessage == WM_LBUTTONDOWN || mouseMessage == WM_RBUTTONDOWN || mouseMessage == WM_MBUTTONDOWN)) {
        MessageBeep(0);
    }
    if (hit == HTCLIENT || hit == HTERROR) {
        if (window->windowClass == nullptr || window->windowClass->cursor == 0) return FALSE;
        SetCursor(window->windowClass->cursor);
        return hit == HTCLIENT ? TRUE : FALSE;
    }
    SetCursor(LoadCursor(0, IDC_ARROW));
    return FALSE;
}

// Alt+F4 closes the top-level window and Alt+Space opens its system menu,
// whichever of its windows has the focus.
LRESULT systemKey(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if ((lParam & keyAltDownBit) == 0) return 0;
    const HWND top = topLevelOf(handle);
    if (message == WM_SYSKEYDOWN && wParam == VK_F4) SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    if (message == WM_SYSCHAR && wParam == ' ') SendMessage(top, WM_SYSCOMMAND, SC_KEYMENU, ' ');
    return 0;
}

// What the system commands do by default. The task list and switching to
// another window have nothing to switch to here and do nothing.
LRESULT systemCommand(HWND handle, WPARAM wParam, LPARAM lParam)
{
    switch (wParam & 0xFFF0) {
    case SC_CLOSE: SendMessage(handle, WM_CLOSE, 0, 0); break;
    case SC_MOVE: moveInteractively(handle, (wParam & 0x000F) != 0 ? MoveStart::Mouse : MoveStart::Keys); break;
    case SC_MOUSEMENU: trackSystemMenu(handle, MenuStart::Mouse); break;
    case SC_KEYMENU:
        if (lParam == ' ') trackSystemMenu(handle, MenuStart::Keys);
        break;
    default: break;
    }
    return 0;
}

}  // namespace
}  // namespace user

using namespace user;

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_NCACTIVATE: {
        Window* window = find(handle);
        if (window == nullptr) return TRUE;
        window->frameActive = wParam != 0;
        paintNonClient(handle);
        return TRUE;
    }
    case WM_NCHITTEST: {
        const Window* window = find(handle);
        return window != nullptr ? hitTest(*window, signedLow(lParam), signedHigh(lParam)) : HTNOWHERE;
    }
    case WM_NCPAINT: paintNonClient(handle); return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: return nonClientButton(handle, message, wParam, lParam);
    case WM_MOUSEACTIVATE: {
        const Window* window = find(handle);
        if (window != nullptr && window->parent != 0) {
            const LRESULT answer = SendMessage(window->parent, message, wParam, lParam);
            if (answer != 0) return answer;
        }
        return 1;
    }
    case WM_CLOSE: DestroyWindow(handle); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(handle, &paint);
        EndPaint(handle, &paint);
        return 0;
    }
    case WM_ERASEBKGND: {
        const Window* window = find(handle);
        if (window == nullptr || window->windowClass == nullptr || window->windowClass->background == 0) return 0;
        RECT client;
        GetClientRect(handle, &client);
        const HBRUSH background = window->windowClass->background;
        // A system colour + 1 in place of a brush, as Windows accepts it; GDI
        // handles start far above the last colour, so the two cannot be confused.
        if (background <= COLOR_ENDCOLORS + 1) {
            FillRect(static_cast<HDC>(wParam), &client,
                     detail::systemColourBrush(static_cast<std::int16_t>(background - 1)));
            return 1;
        }
        FillRect(static_cast<HDC>(wParam), &client, background);
        return 1;
    }
    case WM_ACTIVATE:
        if (LOWORD(static_cast<DWORD>(wParam)) != 0) SetFocus(handle);
        return 0;
    case WM_SETCURSOR: return setCursorFor(handle, wParam, lParam);
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR: return systemKey(handle, message, wParam, lParam);
    case WM_SYSCOMMAND: return systemCommand(handle, wParam, lParam);
    case WM_SETTEXT: {
        Window* window = find(handle);
        if (window == nullptr) return FALSE;
        const char* text = static_cast<const char*>(detail::farAddress(lParam));
        window->text = text != nullptr ? text : "";
        if ((window->style & WS_CAPTION) == WS_CAPTION) paintNonClient(handle);
        return TRUE;
    }
    case WM_GETTEXT: {
        const Window* window = find(handle);
        char* buffer = static_cast<char*>(detail::farAddress(lParam));
        if (window == nullptr || buffer == nullptr || wParam == 0) return 0;
        const std::size_t length = std::min(window->text.size(), static_cast<std::size_t>(wParam - 1));
        std::copy_n(window->text.begin(), length, buffer);
        buffer[length] = '\0';
        return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH: {
        const Window* window = find(handle);
        return window != nullptr ? static_cast<LRESULT>(window->text.size()) : 0;
    }
    default: return 0;
    }
}

}  // namespace win16
