// USER's painting helpers for the controls and the non-client area: a frame of
// one pixel in a brush, and the dotted focus rectangle.
#include "win16/user/state.h"

namespace win16 {

using namespace user;

std::int16_t FrameRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) return 0;
    const RECT sides[] = {
        makeRect(rect->left, rect->top, rect->right, rect->top + 1),
        makeRect(rect->left, rect->bottom - 1, rect->right, rect->bottom),
        makeRect(rect->left, rect->top + 1, rect->left + 1, rect->bottom - 1),
        makeRect(rect->right - 1, rect->top + 1, rect->right, rect->bottom - 1),
    };
    std::int16_t result = 1;
    for (const RECT& side : sides) {
        if (side.right > side.left && side.bottom > side.top && FillRect(dc, &side, brush) == 0) result = 0;
    }
    return result;
}

// Every other pixel of the outline, in one checkerboard from the top-left
// corner, inverted; each pixel once, so drawing it again takes it away.
void DrawFocusRect(HDC dc, const RECT* rect)
{
    if (rect == nullptr || rect->right <= rect->left || rect->bottom <= rect->top) return;
    const int left = rect->left;
    const int top = rect->top;
    const int right = rect->right - 1;
    const int bottom = rect->bottom - 1;
    auto dot = [&](int x, int y) {
        if (((x - left) + (y - top)) % 2 != 0) return;
        const RECT pixel = makeRect(x, y, x + 1, y + 1);
        InvertRect(dc, &pixel);
    };
    for (int x = left; x <= right; ++x) {
        dot(x, top);
        if (bottom != top) dot(x, bottom);
    }
    for (int y = top + 1; y < bottom; ++y) {
        dot(left, y);
        if (right != left) dot(right, y);
    }
}

}  // namespace win16
