// DefWindowProc: what a window does with the messages its own procedure leaves
// alone, and CallWindowProc for procedures that hand messages on.
#include <algorithm>

#include "win16/user/state.h"

namespace win16 {

using namespace user;

LRESULT DefWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: return TRUE;
    case WM_NCACTIVATE: return TRUE;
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
            const HBRUSH brush = CreateSolidBrush(GetSysColor(static_cast<std::int16_t>(background - 1)));
            FillRect(static_cast<HDC>(wParam), &client, brush);
            DeleteObject(brush);
            return 1;
        }
        FillRect(static_cast<HDC>(wParam), &client, background);
        return 1;
    }
    case WM_ACTIVATE:
        if (LOWORD(static_cast<DWORD>(wParam)) != 0) SetFocus(handle);
        return 0;
    case WM_SETCURSOR: {
        const Window* window = find(handle);
        if (window == nullptr) return FALSE;
        if (window->parent != 0 && SendMessage(window->parent, message, wParam, lParam) != 0) return TRUE;
        if (LOWORD(static_cast<DWORD>(lParam)) == HTCLIENT && window->windowClass != nullptr &&
            window->windowClass->cursor != 0) {
            SetCursor(window->windowClass->cursor);
            return TRUE;
        }
        return FALSE;
    }
    case WM_SYSKEYDOWN:
        if (wParam == VK_F4 && (lParam & keyAltDownBit) != 0) SendMessage(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) SendMessage(handle, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETTEXT: {
        Window* window = find(handle);
        if (window == nullptr) return FALSE;
        const char* text = static_cast<const char*>(detail::farAddress(lParam));
        window->text = text != nullptr ? text : "";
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

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}

}  // namespace win16
