// The way MoveTo, LineTo and the calls that make, select and delete pens reach
// GDI's record without filling the wide lines that wait, so that consecutive
// lines gather into one fill. In the library only lines.cpp, objects.cpp,
// wide_lines.cpp and the session, which defines the accessors, include it.
#pragma once

#include "win16/gdi/state.h"

namespace win16::gdi {

// GDI's record as it stands, the waiting wide lines left waiting; nullptr while
// no session runs. Every other call goes through state().
GdiState* stateKeepingWideLines();

// Strokes a LineTo's segment with the context's pen: a wide solid pen's line
// joins the waiting ones, in their last group when it continues it (the same
// context, width and colour), else in a group of its own; a one-pixel line
// fills them and is drawn at once.
void drawLine(GdiState& gdi, HDC handle, const DeviceContext& dc, DevicePoint from, DevicePoint to);

}  // namespace win16::gdi
