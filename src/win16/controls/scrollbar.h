// The horizontal SCROLLBAR control: its record and what its files share.
// scrollbar.cpp holds the scroll-bar calls, the window procedure and the keys,
// scrollbar_view.cpp where the parts lie and how they are drawn,
// scrollbar_track.cpp the loop that follows the mouse while a button is held.
#pragma once

#include <cstdint>

#include "win16/user/user.h"
#include "win16/windows.h"

namespace win16::controls {

enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };

struct ScrollBarRecord final : detail::WindowExtension {
    std::int16_t minimum = 0;
    std::int16_t maximum = 0;
    std::int16_t position = 0;
    bool focused = false;
    // While the left button is held: the part it went down on, whether the
    // cursor is still over that part (an arrow shows pressed and repeats only
    // then), and, while the thumb is dragged, its left edge where the mouse has it.
    ScrollPart held = ScrollPart::None;
    bool heldUnderCursor = false;
    int draggedThumbLeft = -1;

    bool hasRange() const { return maximum > minimum; }
};

// The bar's record, looked up afresh. A message the bar sends may run its
// parent's code, which may destroy the bar; so a function that sends takes the
// window alone and looks the record up again after each send, and a function
// that takes the record sends nothing.
ScrollBarRecord* scrollBarRecord(HWND window);

// Where the parts lie in the client area. The arrows are square boxes at the
// ends; the thumb is a box as wide as an arrow, moving over the shaft between
// them, its frame sharing a line with an arrow's at either end.
struct ScrollGeometry {
    int width = 0;
    int height = 0;
    int arrow = 0;       // the width of each arrow box
    int travel = -1;     // how far the thumb's left edge moves; below 0: no room for a thumb
    int thumbLeft = 0;   // where the thumb's left edge is now
    bool thumb = false;  // whether a thumb is drawn
};
ScrollGeometry scrollGeometry(HWND window, const ScrollBarRecord& record);
int thumbLeftFor(const ScrollGeometry& geometry, const ScrollBarRecord& record, int position);
std::int16_t positionForThumbLeft(const ScrollGeometry& geometry, const ScrollBarRecord& record, int left);
ScrollPart partAt(const ScrollGeometry& geometry, int x, int y);

void paintScrollBar(HWND window, const ScrollBarRecord& record, HDC dc);
// Paints the bar now, with a caret of its own off meanwhile.
void redrawScrollBar(HWND window);
// The focused bar shows a blinking thumb: the caret, the size of the thumb's
// face, kept over it.
void placeFocusCaret(HWND window, const ScrollBarRecord& record);

// Tells the parent: WM_HSCROLL with the code, the position in the low word of
// lParam and the bar in the high word.
void sendScroll(HWND window, WPARAM code, std::int16_t position = 0);

// scrollbar_track.cpp: runs from the press until the left button is let go.
void trackScrollBar(HWND window, int x, int y);

}  // namespace win16::controls
