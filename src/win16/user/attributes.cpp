// What a window's record tells: its parent or owner, its words and longs, its
// text, and the desktop window itself.
#include <algorithm>

#include "win16/user/state.h"

namespace win16 {

using namespace user;

HWND GetDesktopWindow()
{
    const UserState* user = state();
    return user != nullptr ? user->desktop : 0;
}

HWND GetParent(HWND handle)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    return window->parent != 0 ? window->parent : window->owner;
}

WORD GetWindowWord(HWND handle, std::int16_t index)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    switch (index) {
    case GWW_HINSTANCE: return window->instance;
    case GWW_HWNDPARENT: return GetParent(handle);
    case GWW_ID: return window->id;
    default: return 0;
    }
}

LONG GetWindowLong(HWND handle, std::int16_t index)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    default: return 0;
    }
}

BOOL SetWindowText(HWND handle, LPCSTR text)
{
    Window* window = find(handle);
    if (window == nullptr) return FALSE;
    window->text = text != nullptr ? text : "";
    return TRUE;
}

std::int16_t GetWindowText(HWND handle, LPSTR buffer, std::int16_t bufferSize)
{
    if (buffer == nullptr || bufferSize <= 0) return 0;
    const Window* window = find(handle);
    const std::string empty;
    const std::string& text = window != nullptr ? window->text : empty;
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(bufferSize - 1));
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = '\0';
    return static_cast<std::int16_t>(length);
}

}  // namespace win16
