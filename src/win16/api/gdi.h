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
constexpr std::int16_t LOGPIXELSX = 88;
constexpr std::int16_t LOGPIXELSY = 90;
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

// GDI: text. Fonts, text output and measuring, and DrawText (a USER call on
// Windows, kept here beside the rest of text).

constexpr std::int16_t ANSI_VAR_FONT = 12;  // stock object: the proportional 8-point font

// Background modes.
constexpr std::int16_t TRANSPARENT = 1;
constexpr std::int16_t OPAQUE = 2;

// Font weights, character sets, pitch and family.
constexpr std::int16_t FW_DONTCARE = 0;
constexpr std::int16_t FW_NORMAL = 400;
constexpr std::int16_t FW_SEMIBOLD = 600;
constexpr std::int16_t FW_BOLD = 700;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE OUT_DEFAULT_PRECIS = 0;
constexpr BYTE CLIP_DEFAULT_PRECIS = 0;
constexpr BYTE DEFAULT_QUALITY = 0;
constexpr BYTE DEFAULT_PITCH = 0;
constexpr BYTE FIXED_PITCH = 1;
constexpr BYTE VARIABLE_PITCH = 2;
constexpr BYTE FF_DONTCARE = 0x00;
constexpr BYTE FF_ROMAN = 0x10;
constexpr BYTE FF_SWISS = 0x20;
constexpr BYTE FF_MODERN = 0x30;
// TEXTMETRIC's tmPitchAndFamily: the low bit set means variable pitch,
// whatever the name says.
constexpr BYTE TMPF_FIXED_PITCH = 0x01;
constexpr std::int16_t LF_FACESIZE = 32;

struct LOGFONT {
    std::int16_t lfHeight;
    std::int16_t lfWidth;
    std::int16_t lfEscapement;
    std::int16_t lfOrientation;
    std::int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
};

// In tmPitchAndFamily the low bit set means a variable pitch, as Windows 3.1
// defines it.
struct TEXTMETRIC {
    std::int16_t tmHeight;
    std::int16_t tmAscent;
    std::int16_t tmDescent;
    std::int16_t tmInternalLeading;
    std::int16_t tmExternalLeading;
    std::int16_t tmAveCharWidth;
    std::int16_t tmMaxCharWidth;
    std::int16_t tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    std::int16_t tmOverhang;
    std::int16_t tmDigitizedAspectX;
    std::int16_t tmDigitizedAspectY;
};

// DrawText formats.
constexpr UINT DT_TOP = 0x0000;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_BOTTOM = 0x0008;
constexpr UINT DT_WORDBREAK = 0x0010;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_EXPANDTABS = 0x0040;
constexpr UINT DT_NOCLIP = 0x0100;
constexpr UINT DT_EXTERNALLEADING = 0x0200;
constexpr UINT DT_CALCRECT = 0x0400;
constexpr UINT DT_NOPREFIX = 0x0800;

// The faces are "System", "Helv" and "MS Sans Serif" (the same face).
HFONT CreateFont(std::int16_t height, std::int16_t width, std::int16_t escapement, std::int16_t orientation,
                 std::int16_t weight, BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                 BYTE outputPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, LPCSTR faceName);
HFONT CreateFontIndirect(const LOGFONT* font);

BOOL TextOut(HDC dc, std::int16_t x, std::int16_t y, LPCSTR text, std::int16_t count);
// The width in the low word, the height in the high word.
DWORD GetTextExtent(HDC dc, LPCSTR text, std::int16_t count);
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics);
// Returns the height of the text; a count of -1 takes the text up to its zero.
std::int16_t DrawText(HDC dc, LPCSTR text, std::int16_t count, RECT* rect, UINT format);
// The dialog base units of the System font: width in the low word, height in the high word.
LONG GetDialogBaseUnits();

COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
std::int16_t SetBkMode(HDC dc, std::int16_t mode);
std::int16_t GetBkMode(HDC dc);


}  // namespace win16
