// What the parts of our Windows layer promise each other: the kernel, GDI and
// USER each keep their own state, brought up and torn down by the Session. The
// saver never includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "win16/host.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16::detail {

// Lifecycle, in this order at start and the reverse at the end.
void startKernel(Host& host);
void stopKernel();
void startGdi(Host& host);
void stopGdi();
void startUser(Host& host);
void stopUser();

Host& currentHost();

// A point as Windows calls return it and messages carry it: x in the low word,
// y in the high word.
inline DWORD packPoint(POINT point)
{
    return static_cast<DWORD>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y)));
}

// Kernel observations and switches.
std::size_t liveGlobalBlocks();
std::size_t liveProcInstances();
void setProcInstances(ProcInstances availability);

// USER switches.
void setTimerGranularity(unsigned milliseconds);

// USER for modal loops: hands a message to the message-filter hooks before the
// loop dispatches it; a non-zero answer means a hook took the message.
LRESULT callMessageFilter(MSG& message, std::int16_t code);

// GDI: the screen.
int screenWidth();
int screenHeight();
void resizeScreen(int width, int height);  // contents black, palette kept
FrameView frame();
const SystemColours& systemColours();
void presentIfChanged(Host& host);
std::size_t liveGdiObjects();
void setPaletteCapability(PaletteCapability capability);

// GDI for USER: device contexts of windows. The origin is the client area's
// top-left corner on the screen; the visible part is a list of non-overlapping
// rectangles in screen coordinates. USER calls setWindowDCVisible on every DC
// it handed out whenever the window's visible part changes.
HDC createWindowDC(HWND window, POINT origin, std::span<const RECT> visible);
void setWindowDCVisible(HDC dc, POINT origin, std::span<const RECT> visible);
void destroyWindowDC(HDC dc);

// GDI for USER: what a CS_SAVEBITS window saves of the screen under it and puts
// back when it goes away.
std::vector<std::uint8_t> saveScreenBits(const RECT& rect);
void restoreScreenBits(const RECT& rect, std::span<const std::uint8_t> bits);

}  // namespace win16::detail
