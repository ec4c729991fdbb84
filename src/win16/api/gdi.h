// GDI as the saver calls it: colours, pens, brushes, palettes, drawing on a
// device context, mapping modes and what the device reports of itself.
#pragma once

#include "win16/api/types.h"

namespace win16 {

// Colours.
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}
constexpr COLORREF PALETTEINDEX(WORD index) { return 0x01000000u | index; }
constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour); }
constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>(colour >> 8); }
constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>(colour >> 16); }

// Pen styles.
constexpr std::int16_t PS_SOLID = 0;
constexpr std::int16_t PS_NULL = 5;

// Stock objects.
constexpr std::int16_t WHITE_BRUSH = 0;
constexpr std::int16_t LTGRAY_BRUSH = 1;
constexpr std::int16_t GRAY_BRUSH = 2;
constexpr std::int16_t DKGRAY_BRUSH = 3;
constexpr std::int16_t BLACK_BRUSH = 4;
constexpr std::int16_t NULL_BRUSH = 5;
constexpr std::int16_t WHITE_PEN = 6;
constexpr std::int16_t BLACK_PEN = 7;
constexpr std::int16_t NULL_PEN = 8;
constexpr std::int16_t SYSTEM_FONT = 13;
constexpr std::int16_t DEFAULT_PALETTE = 15;

// Raster operations of PatBlt.
constexpr DWORD BLACKNESS = 0x000042;
constexpr DWORD DSTINVERT = 0x550009;
constexpr DWORD PATCOPY = 0x00F021;
constexpr DWORD WHITENESS = 0xFF0062;

// Device capabilities.
constexpr std::int16_t HORZRES = 8;
constexpr std::int16_t VERTRES = 10;
constexpr std::int16_t BITSPIXEL = 12;
constexpr std::int16_t PLANES = 14;
constexpr std::int16_t NUMCOLORS = 24;
constexpr std::int16_t RASTERCAPS = 38;
constexpr std::int16_t SIZEPALETTE = 104;
constexpr std::int16_t NUMRESERVED = 106;
constexpr std::int16_t RC_PALETTE = 0x0100;

// Palettes.
constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// Declared with room for a whole system palette, so a block of this size holds
// any palette and indexing past the first entry stays inside the record.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[256];
};

// Mapping modes.
constexpr std::int16_t MM_TEXT = 1;
constexpr std::int16_t MM_ANISOTROPIC = 8;

HPEN CreatePen(std::int16_t style, std::int16_t width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ GetStockObject(std::int16_t object);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
BOOL UnrealizeObject(HGDIOBJ object);

DWORD MoveTo(HDC dc, std::int16_t x, std::int16_t y);  // the previous position, x in the low word
BOOL LineTo(HDC dc, std::int16_t x, std::int16_t y);
BOOL PatBlt(HDC dc, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, DWORD rop);
std::int16_t FillRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
BOOL Rectangle(HDC dc, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
BOOL Polygon(HDC dc, const POINT* points, std::int16_t count);

std::int16_t SetMapMode(HDC dc, std::int16_t mode);
DWORD SetViewportOrg(HDC dc, std::int16_t x, std::int16_t y);
DWORD SetViewportExt(HDC dc, std::int16_t x, std::int16_t y);
DWORD SetWindowOrg(HDC dc, std::int16_t x, std::int16_t y);
DWORD SetWindowExt(HDC dc, std::int16_t x, std::int16_t y);

HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
void AnimatePalette(HPALETTE palette, UINT firstEntry, UINT count, const PALETTEENTRY* entries);
std::int16_t GetDeviceCaps(HDC dc, std::int16_t index);

}  // namespace win16
