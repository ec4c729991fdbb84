// The cursor: its position on the screen, its shape as the host shows it, and
// the system's cursors that LoadCursor names. Which cursor a window wants is
// asked with WM_SETCURSOR (input.cpp) and answered by DefWindowProc.
#include <algorithm>
#include <array>

#include "win16/gdi/gdi.h"
#include "win16/session.h"
#include "win16/user/state.h"

namespace win16 {
namespace {

// A system cursor's handle is this base with the low byte of its resource
// number: IDC_ARROW (OCR_NORMAL, 32512) is 0x7E00, IDC_SIZE (OCR_SIZE, 32640) 0x7E80.
constexpr HANDLE systemCursorBase = 0x7E00;

struct SystemCursor {
    unsigned id;
    PointerShape shape;
};

constexpr std::array<SystemCursor, 6> systemCursors{{
    {OCR_NORMAL, PointerShape::Arrow},
    {OCR_IBEAM, PointerShape::IBeam},
    {OCR_WAIT, PointerShape::Wait},
    {OCR_CROSS, PointerShape::Cross},
    {OCR_UP, PointerShape::UpArrow},
    {OCR_SIZE, PointerShape::Size},
}};

}  // namespace

namespace user {

PointerShape cursorShapeOf(HCURSOR cursor)
{
    if (cursor == 0) return PointerShape::Hidden;
    for (const SystemCursor& known : systemCursors) {
        if (cursor == (systemCursorBase | (known.id & 0xFF))) return known.shape;
    }
    // Only the system's cursors exist, so no other handle can reach here from
    // LoadCursor; whatever it is, the pointer stays visible.
    return PointerShape::Arrow;
}

}  // namespace user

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

// The host hears only of changes of shape, so the WM_SETCURSOR that comes with
// every mouse move costs nothing while the pointer keeps its look.
HCURSOR SetCursor(HCURSOR cursor)
{
    UserState* user = state();
    if (user == nullptr) return 0;
    const HCURSOR previous = user->cursor;
    user->cursor = cursor;
    const PointerShape shape = cursorShapeOf(cursor);
    if (shape != user->cursorShape) {
        user->cursorShape = shape;
        detail::host()->setCursorShape(shape);
    }
    return previous;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name)
{
    // Only the system's cursors exist; the program has none of its own.
    if (instance != 0 || name == nullptr || !IS_INTRESOURCE(name)) return 0;
    const unsigned id = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(name));
    for (const SystemCursor& known : systemCursors) {
        if (known.id == id) return static_cast<HCURSOR>(systemCursorBase | (id & 0xFF));
    }
    return 0;
}

}  // namespace win16
