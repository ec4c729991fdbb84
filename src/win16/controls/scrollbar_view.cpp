// What a horizontal scroll bar looks like and where its parts lie: two arrow
// boxes, the shaft between them in COLOR_SCROLLBAR inside a one-pixel black
// outline, and the thumb at the place of the position within the range.
#include <algorithm>

#include "win16/controls/painter.h"
#include "win16/controls/scrollbar.h"

namespace win16::controls {
namespace {

enum class Pointing { Left, Right };

// A solid triangle in the middle of the face, its tip towards the end the
// arrow scrolls to; a quarter of the box deep and twice that less one high,
// so the usual 17-pixel box has Windows 3.1's arrow of 4 by 7.
void drawArrowhead(HDC dc, const RECT& box, const RECT& content, Pointing pointing, HBRUSH brush)
{
    const int depth = std::max(1, (box.bottom - box.top) / 4);
    const int middleX = (content.left + content.right) / 2;
    const int middleY = (content.top + content.bottom) / 2;
    const int first = middleX - depth / 2;
    for (int column = 0; column < depth; ++column) {
        const int half = pointing == Pointing::Left ? column : depth - 1 - column;
        fillBox(dc, first + column, middleY - half, first + column + 1, middleY + half + 1, brush);
    }
}

void paintArrow(HDC dc, const RECT& box, Pointing pointing, FacePress press, bool enabled)
{
    const RECT content = paintFace(dc, box, scrollBoxLook, press);
    const HBRUSH brush = detail::systemColourBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    drawArrowhead(dc, box, content, pointing, brush);
}

}  // namespace

ScrollGeometry scrollGeometry(HWND window, const ScrollBarRecord& record)
{
    RECT client{};
    GetClientRect(window, &client);
    ScrollGeometry geometry;
    geometry.width = client.right;
    geometry.height = client.bottom;
    geometry.arrow = std::min(geometry.height, geometry.width / 2);
    geometry.travel = geometry.width - 3 * geometry.arrow + 2;
    // With no range the bar is, in effect, disabled, and shows no thumb; nor
    // does a disabled bar, or one too short to hold a thumb between its arrows.
    geometry.thumb = record.hasRange() && geometry.travel >= 0 && geometry.arrow > 2 && IsWindowEnabled(window) != FALSE;
    geometry.thumbLeft = record.draggedThumbLeft >= 0 ? record.draggedThumbLeft
                                                      : thumbLeftFor(geometry, record, record.position);
    return geometry;
}

// Both ways round the division rounds to the nearest, as MulDiv does, so a
// position put where the thumb was dragged puts the thumb back there.
int thumbLeftFor(const ScrollGeometry& geometry, const ScrollBarRecord& record, int position)
{
    const int start = geometry.arrow - 1;
    if (!record.hasRange() || geometry.travel <= 0) return start;
    const long range = record.maximum - record.minimum;
    const long offset = std::clamp<long>(position - record.minimum, 0, range);
    return start + static_cast<int>((2 * offset * geometry.travel + range) / (2 * range));
}

std::int16_t positionForThumbLeft(const ScrollGeometry& geometry, const ScrollBarRecord& record, int left)
{
    if (!record.hasRange() || geometry.travel <= 0) return record.minimum;
    const long range = record.maximum - record.minimum;
    const long offset = std::clamp<long>(left - (geometry.arrow - 1), 0, geometry.travel);
    return static_cast<std::int16_t>(record.minimum + (2 * offset * range + geometry.travel) / (2 * geometry.travel));
}

ScrollPart partAt(const ScrollGeometry& geometry, int x, int y)
{
    if (x < 0 || y < 0 || x >= geometry.width || y >= geometry.height) return ScrollPart::None;
    if (x < geometry.arrow) return ScrollPart::LineUp;
    if (x >= geometry.width - geometry.arrow) return ScrollPart::LineDown;
    if (!geometry.thumb) return ScrollPart::None;
    if (x < geometry.thumbLeft) return ScrollPart::PageUp;
    if (x < geometry.thumbLeft + geometry.arrow) return ScrollPart::Thumb;
    return ScrollPart::PageDown;
}

void paintScrollBar(HWND window, const ScrollBarRecord& record, HDC dc)
{
    const ScrollGeometry geometry = scrollGeometry(window, record);
    const int width = geometry.width;
    const int height = geometry.height;
    const int arrow = geometry.arrow;
    const bool enabled = IsWindowEnabled(window) != FALSE;

    const HBRUSH black = detail::systemColourBrush(COLOR_WINDOWFRAME);
    fillBox(dc, arrow, 0, width - arrow, 1, black);
    fillBox(dc, arrow, height - 1, width - arrow, height, black);
    fillBox(dc, arrow, 1, width - arrow, height - 1, detail::systemColourBrush(COLOR_SCROLLBAR));

    const auto pressed = [&](ScrollPart part) {
        return record.held == part && record.heldUnderCursor ? FacePress::Pressed : FacePress::Raised;
    };
    if (arrow > 0) {
        paintArrow(dc, rectOf(0, 0, arrow, height), Pointing::Left, pressed(ScrollPart::LineUp), enabled);
        paintArrow(dc, rectOf(width - arrow, 0, width, height), Pointing::Right, pressed(ScrollPart::LineDown),
                   enabled);
    }
    if (!geometry.thumb) return;
    // The part of the shaft that a held button pages through shows inverted.
    if (record.heldUnderCursor && (record.held == ScrollPart::PageUp || record.held == ScrollPart::PageDown)) {
        const RECT paged = record.held == ScrollPart::PageUp
                               ? rectOf(arrow, 1, geometry.thumbLeft, height - 1)
                               : rectOf(geometry.thumbLeft + arrow, 1, width - arrow, height - 1);
        if (paged.right > paged.left) InvertRect(dc, &paged);
    }
    paintFace(dc, rectOf(geometry.thumbLeft, 0, geometry.thumbLeft + arrow, height), scrollBoxLook,
              FacePress::Raised);
}

void redrawScrollBar(HWND window)
{
    const ScrollBarRecord* record = scrollBarRecord(window);
    if (record == nullptr) return;
    HideCaret(window);
    if (const HDC dc = GetDC(window); dc != 0) {
        paintScrollBar(window, *record, dc);
        ReleaseDC(window, dc);
    }
    placeFocusCaret(window, *record);
    ShowCaret(window);
}

void placeFocusCaret(HWND window, const ScrollBarRecord& record)
{
    if (!record.focused) return;
    const ScrollGeometry geometry = scrollGeometry(window, record);
    // Inside the thumb's frame; with no thumb the caret sits where none shows.
    if (geometry.thumb) {
        SetCaretPos(static_cast<std::int16_t>(geometry.thumbLeft + 1), 1);
    } else {
        SetCaretPos(-32000, -32000);
    }
}

}  // namespace win16::controls
