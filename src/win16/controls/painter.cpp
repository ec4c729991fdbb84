// The raised face shared by push buttons and scroll-bar arrows and thumbs, in
// the static colours so the saver's animated palette never tints it.
#include "win16/controls/painter.h"

#include <algorithm>

#include "win16/user/user.h"

namespace win16::controls {

RECT rectOf(int left, int top, int right, int bottom)
{
    return RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
                static_cast<std::int16_t>(bottom)};
}

void fillBox(HDC dc, int left, int top, int right, int bottom, HBRUSH brush)
{
    if (right <= left || bottom <= top) return;
    const RECT part = rectOf(left, top, right, bottom);
    FillRect(dc, &part, brush);
}

RECT paintFace(HDC dc, const RECT& rect, const FaceLook& look, FacePress press)
{
    const HBRUSH black = detail::systemColourBrush(COLOR_WINDOWFRAME);
    const HBRUSH face = detail::systemColourBrush(COLOR_BTNFACE);
    const HBRUSH highlight = detail::systemColourBrush(COLOR_BTNHIGHLIGHT);
    const HBRUSH shadow = detail::systemColourBrush(COLOR_BTNSHADOW);

    int left = rect.left;
    int top = rect.top;
    int right = rect.right;
    int bottom = rect.bottom;
    for (int ring = 0; ring < look.frame && right - left > 1 && bottom - top > 1; ++ring) {
        // The outer ring of a round-cornered face leaves its four corner pixels
        // as they were, so the face looks rounded against any background.
        const int cut = look.roundCorners && ring == 0 ? 1 : 0;
        fillBox(dc, left + cut, top, right - cut, top + 1, black);
        fillBox(dc, left + cut, bottom - 1, right - cut, bottom, black);
        fillBox(dc, left, top + 1, left + 1, bottom - 1, black);
        fillBox(dc, right - 1, top + 1, right, bottom - 1, black);
        ++left;
        ++top;
        --right;
        --bottom;
    }
    fillBox(dc, left, top, right, bottom, face);

    RECT content{};
    if (press == FacePress::Pressed) {
        fillBox(dc, left, top, right, top + 1, shadow);
        fillBox(dc, left, top + 1, left + 1, bottom, shadow);
        content = rectOf(std::min(left + 1 + look.highlight, right), std::min(top + 1 + look.highlight, bottom),
                         std::max(right - look.shadow + 1, left), std::max(bottom - look.shadow + 1, top));
    } else {
        // Each bevel line is a pixel shorter at its far end than the one outside
        // it, so the highlight and the shadow meet on a diagonal.
        for (int line = 0; line < look.shadow; ++line) {
            fillBox(dc, left + line, bottom - 1 - line, right - line, bottom - line, shadow);
            fillBox(dc, right - 1 - line, top + line, right - line, bottom - line, shadow);
        }
        for (int line = 0; line < look.highlight; ++line) {
            fillBox(dc, left, top + line, right - 1 - line, top + line + 1, highlight);
            fillBox(dc, left + line, top, left + line + 1, bottom - 1 - line, highlight);
        }
        content = rectOf(std::min(left + look.highlight, right), std::min(top + look.highlight, bottom),
                         std::max(right - look.shadow, left), std::max(bottom - look.shadow, top));
    }
    return content;
}

}  // namespace win16::controls
