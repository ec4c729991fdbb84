// What the control classes paint with: the raised face that push buttons and
// scroll-bar arrows and thumbs share (a face in COLOR_BTNFACE with a highlight
// on the top and left, a shadow on the bottom and right and a black frame, or
// the same face pressed), and the rectangle fills under it. Only the control
// classes use it.
#pragma once

#include "win16/windows.h"

namespace win16::controls {

// A RECT from coordinates worked out in int.
RECT rectOf(int left, int top, int right, int bottom);
// Fills the rectangle with the brush; nothing when it is empty.
void fillBox(HDC dc, int left, int top, int right, int bottom, HBRUSH brush);

enum class FacePress { Raised, Pressed };

struct FaceLook {
    int frame = 1;           // black frame width: 1, or 2 for the default push button
    bool roundCorners = true;  // leave the frame's corner pixels out, as push buttons do
    int highlight = 2;       // white lines on the top and left
    int shadow = 2;          // COLOR_BTNSHADOW lines on the bottom and right
};

// The look of a push button and of a default push button.
constexpr FaceLook pushButtonLook{1, true, 2, 2};
constexpr FaceLook defaultPushButtonLook{2, true, 2, 2};
// Scroll-bar arrows and thumbs: a square frame and thinner bevels.
constexpr FaceLook scrollBoxLook{1, false, 1, 2};

// Paints the face into the rectangle (client coordinates of the DC) and returns
// where its content goes: inside the frame and the bevels, one pixel down and
// right when pressed. Pressed, the highlight goes and the shadow lies along
// the top and left, one pixel wide.
RECT paintFace(HDC dc, const RECT& rect, const FaceLook& look, FacePress press);

}  // namespace win16::controls
