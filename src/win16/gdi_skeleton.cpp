// Placeholder bodies of the GDI calls so that the rest of the layer links while
// the real drawing code is written; each returns the failure value of its call.
#include <vector>

#include "win16/internal.h"
#include "win16/windows.h"

namespace win16 {
namespace {
// One byte per pixel, rows top to bottom without padding, so the size must stay width * height:
// 640 by 480 takes 307200 bytes. stopGdi empties it but leaves width and height at their last
// values.
std::vector<std::uint8_t> screenPixels;
// Value-initialised, so all 256 entries are black; nothing here writes to them.
SystemColours screenColours{};
int width = 0;
int height = 0;
}  // namespace

namespace detail {
void startGdi(Host& host)
{
    width = host.screenWidth();
    height = host.screenHeight();
    // Both factors are widened before multiplying, so the product is not limited to int. Every
    // pixel starts as palette index 0.
    screenPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}
void stopGdi() { screenPixels.clear(); }
int screenWidth() { return width; }
int screenHeight() { return height; }
void resizeScreen(int newWidth, int newHeight)
{
    width = newWidth;
    height = newHeight;
    // Refills the whole buffer instead of keeping the old picture: pixel (x, y) lies at y * width
    // + x, so a new width moves every row after the first.
    screenPixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}
// The view owns nothing: a later resizeScreen or stopGdi can invalidate its pixels, so take a new
// one after either.
FrameView frame() { return FrameView{screenPixels, width, height}; }
const SystemColours& systemColours() { return screenColours; }
void presentIfChanged(Host&) {}
std::size_t liveGdiObjects() { return 0; }
void setPaletteCapability(PaletteCapability) {}
HDC createWindowDC(HWND, POINT, std::span<const RECT>) { return 0; }
void setWindowDCVisible(HDC, POINT, std::span<const RECT>) {}
void destroyWindowDC(HDC) {}
// The empty result suits restoreScreenBits, which ignores the bytes it is given.
std::vector<std::uint8_t> saveScreenBits(const RECT&) { return {}; }
void restoreScreenBits(const RECT&, std::span<const std::uint8_t>) {}
}  // namespace detail

HPEN CreatePen(std::int16_t, std::int16_t, COLORREF) { return 0; }
HBRUSH CreateSolidBrush(COLORREF) { return 0; }
HGDIOBJ GetStockObject(std::int16_t) { return 0; }
HGDIOBJ SelectObject(HDC, HGDIOBJ) { return 0; }
BOOL DeleteObject(HGDIOBJ) { return FALSE; }
BOOL UnrealizeObject(HGDIOBJ) { return FALSE; }
// A packed position of 0 also reads as the point (0, 0), so a caller cannot tell failure from that
// position.
DWORD MoveTo(HDC, std::int16_t, std::int16_t) { return 0; }
BOOL LineTo(HDC, std::int16_t, std::int16_t) { return FALSE; }
BOOL PatBlt(HDC, std::int16_t, std::int16_t, std::int16_t, std::int16_t, DWORD) { return FALSE; }
std::int16_t FillRect(HDC, const RECT*, HBRUSH) { return 0; }
void InvertRect(HDC, const RECT*) {}
BOOL Rectangle(HDC, std::int16_t, std::int16_t, std::int16_t, std::int16_t) { return FALSE; }
BOOL Polygon(HDC, const POINT*, std::int16_t) { return FALSE; }
std::int16_t SetMapMode(HDC, std::int16_t) { return 0; }
DWORD SetViewportOrg(HDC, std::int16_t, std::int16_t) { return 0; }
DWORD SetViewportExt(HDC, std::int16_t, std::int16_t) { return 0; }
DWORD SetWindowOrg(HDC, std::int16_t, std::int16_t) { return 0; }
DWORD SetWindowExt(HDC, std::int16_t, std::int16_t) { return 0; }
HPALETTE CreatePalette(const LOGPALETTE*) { return 0; }
HPALETTE SelectPalette(HDC, HPALETTE, BOOL) { return 0; }
UINT RealizePalette(HDC) { return 0; }
void AnimatePalette(HPALETTE, UINT, UINT, const PALETTEENTRY*) {}
// Answers 0 for every index, the screen's size included; the real size comes from screenWidth()
// and screenHeight().
std::int16_t GetDeviceCaps(HDC, std::int16_t) { return 0; }

}  // namespace win16
