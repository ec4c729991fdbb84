// The cursor: its position on the screen, its shape and whether the host shows
// it, and the system's cursors that LoadCursor names.
#include <algorithm>

#include "win16/gdi/gdi.h"
#include "win16/session.h"
#include "win16/user/state.h"

namespace win16 {
namespace {

constexpr HANDLE systemCursorBase = 0x7E00;

HANDLE systemResource(LPCSTR name, HANDLE base, unsigned first, unsigned last)
{
    if (name == nullptr || !IS_INTRESOURCE(name)) return 0;
    const unsigned id = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name));
    if (id < first || id > last) return 0;
    return static_cast<HANDLE>(base | (id & 0xFF));
}

}  // namespace

using namespace user;

void GetCursorPos(POINT* point)
{
    if (point == nullptr) return;
    const UserState* user = state();
    *point = user != nullptr ? POINT{static_cast<std::int16_t>(user->cursorX), static_cast<std::int16_t>(user->cursorY)}
                             : POINT{0, 0};
}

void SetCursorPos(std::int16_t x, std::int16_t y)
{
    UserState* user = state();
    if (user == nullptr) return;
    const int clampedX = std::clamp<int>(x, 0, std::max(0, detail::screenWidth() - 1));
    const int clampedY = std::clamp<int>(y, 0, std::max(0, detail::screenHeight() - 1));
    detail::host()->setCursorPosition(clampedX, clampedY);
    if (clampedX == user->cursorX && clampedY == user->cursorY) return;
    user->cursorX = clampedX;
    user->cursorY = clampedY;
    // As on Windows, a cursor moved by the program reports a mouse move.
    queueCursorMove();
}

HCURSOR SetCursor(HCURSOR cursor)
{
    UserState* user = state();
    if (user == nullptr) return 0;
    const HCURSOR previous = user->cursor;
    user->cursor = cursor;
    const bool shown = cursor != 0;
    if (shown != user->cursorShown) {
        user->cursorShown = shown;
        detail::host()->setCursorVisibility(shown ? CursorVisibility::Shown : CursorVisibility::Hidden);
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
