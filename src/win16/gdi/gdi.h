// What GDI offers the rest of our Windows layer: the screen for the session
// and USER, the device contexts of windows, and the bits that a CS_SAVEBITS
// window saves of the screen under it. GDI's own records are in state.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "win16/gdi/raster.h"
#include "win16/host.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16::detail {

// Fills the session's fresh GDI record: a black screen of the host's size, the
// static colours and the stock objects.
void startGdi(Host& host, const std::filesystem::path& fontFolder);

// A point as Windows calls return it and messages carry it: x in the low word,
// y in the high word.
inline DWORD packPoint(POINT point)
{
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

// The screen.
int screenWidth();
int screenHeight();
void resizeScreen(int width, int height);  // contents black, palette kept
FrameView frame();
const SystemColours& systemColours();
void presentIfChanged(Host& host);
std::size_t liveGdiObjects();
// A solid brush of the colour that lives as long as the session, as the
// system's own brushes do: made on first use, never deleted, and not counted
// among the program's objects. The dialog manager and the controls paint with them.
HBRUSH permanentSolidBrush(COLORREF colour);
void setPaletteCapability(PaletteCapability capability);

// Fills the wide lines that wait, as every other call into GDI does first; the
// message loop calls it when a dispatched message has been handled, so that
// no batch outlives the message that drew it.
void flushDrawing();

// Test switch: with a fill, every wide line is drawn at once with it, one by
// one as LineTo comes, instead of waiting for the lines that follow it;
// nullptr batches them again.
void drawWideLinesWith(gdi::WideLineFill fill);

// Device contexts of windows. The origin is the client area's top-left corner
// on the screen; the visible part is a list of non-overlapping rectangles in
// screen coordinates. USER calls setWindowDCVisible on every DC it handed out
// whenever the window's visible part changes.
HDC createWindowDC(HWND window, POINT origin, std::span<const RECT> visible);
void setWindowDCVisible(HDC dc, POINT origin, std::span<const RECT> visible);
void destroyWindowDC(HDC dc);

// What a CS_SAVEBITS window saves of the screen under it and puts back when it
// goes away.
std::vector<std::uint8_t> saveScreenBits(const RECT& rect);
void restoreScreenBits(const RECT& rect, std::span<const std::uint8_t> bits);

}  // namespace win16::detail
