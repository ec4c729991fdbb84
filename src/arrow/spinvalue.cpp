/* spinvalue.cpp -- what a spin arrow's parent does with its reports: the
   clamped step of stepSpinValue, and padArrowWidth, which gives the control
   an odd width; and the conversion of a screen rectangle to a window's
   client coordinates that both sides of the control use. The control's
   window procedure lives in arrowproc.cpp. */
#include "arrow/arrow.h"

using namespace win16;

/* The step is added in a long, so that a value near the 16-bit limits
   clamps to the bound it passed instead of wrapping round to the other. */
std::int16_t stepSpinValue(std::int16_t code, std::int16_t value, SpinRange* range)
{
    long candidate;

    switch (code) {
    case SB_LINEUP:
        candidate = (long)value + range->lineUpStep;
        break;
    case SB_LINEDOWN:
        candidate = (long)value + range->lineDownStep;
        break;
    case SB_PAGEUP:
        candidate = (long)value + range->pageUpStep;
        break;
    case SB_PAGEDOWN:
        candidate = (long)value + range->pageDownStep;
        break;
    case SPIN_UPPER_PRESET:
        candidate = range->upperPreset;
        break;
    case SPIN_LOWER_PRESET:
        candidate = range->lowerPreset;
        break;
    case SB_TOP:
        candidate = range->maximum;
        break;
    case SB_BOTTOM:
        candidate = range->minimum;
        break;
    default:
        candidate = value;
        break;
    }

    if (candidate > range->maximum) {
        range->status = SPIN_AT_MAXIMUM;
        return range->maximum;
    }
    if (candidate < range->minimum) {
        range->status = SPIN_AT_MINIMUM;
        return range->minimum;
    }
    range->status = SPIN_IN_RANGE;
    return (std::int16_t)candidate;
}

void screenRectToClient(HWND window, const RECT* screen, RECT* client)
{
    POINT topLeft;
    POINT bottomRight;

    topLeft.x = screen->left;
    topLeft.y = screen->top;
    bottomRight.x = screen->right;
    bottomRight.y = screen->bottom;
    ScreenToClient(window, &topLeft);
    ScreenToClient(window, &bottomRight);
    client->left = topLeft.x;
    client->top = topLeft.y;
    client->right = bottomRight.x;
    client->bottom = bottomRight.y;
}

std::int16_t padArrowWidth(HWND control)
{
    RECT rect;

    GetWindowRect(control, &rect);
    if ((rect.right - rect.left) % 2 != 0)
        return 1;
    rect.right++;
    screenRectToClient(GetParent(control), &rect, &rect);
    MoveWindow(control, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, FALSE);
    return 0;
}
