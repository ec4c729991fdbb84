// How LineTo adds a line to the wide lines that wait, so that consecutive
// lines gather into one fill. In the library only lines.cpp and wide_lines.cpp
// include it.
#pragma once

#include "win16/gdi/state.h"

namespace win16::gdi {

// Strokes a LineTo's segment with the context's pen: a wide solid pen's line
// joins the waiting ones, in their last group when it continues it (the same
// context, width and colour), else in a group of its own; a one-pixel line
// fills them and is drawn at once.
void drawLine(GdiState& gdi, HDC handle, const DeviceContext& dc, DevicePoint from, DevicePoint to);

}  // namespace win16::gdi
