// The records of our GDI: the screen and system palette, the handle table that
// holds pens, brushes, palettes, fonts and device contexts, and the text engine.
// Only the files of gdi/ and the session's record include it; the rest of win16
// reaches GDI through gdi.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <variant>
#include <vector>

#include "win16/gdi/raster.h"
#include "win16/gdi/span_layers.h"
#include "win16/gdi/text_engine.h"
#include "win16/host.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16::gdi {

struct PenObject {
    std::int16_t style = PS_SOLID;
    std::int16_t width = 0;
    COLORREF colour = 0;
};

enum class BrushStyle { Solid, Hollow };

struct BrushObject {
    BrushStyle style = BrushStyle::Solid;
    COLORREF colour = 0;
};

enum class Realisation { None, Foreground, Background };

struct PaletteObject {
    std::vector<PALETTEENTRY> entries;
    // Valid while realised: the system entry each logical entry draws with, and
    // whether this palette put its colour there (only those entries animate).
    std::vector<std::uint8_t> systemIndex;
    std::vector<std::uint8_t> ownsSystemEntry;
    Realisation realisation = Realisation::None;
    bool mapAfresh = false;  // UnrealizeObject was called since the last realisation
};

// A font is the request as CreateFont took it; the face it gets is chosen when
// text is drawn or measured with it (gdi/font_objects.cpp).
struct FontObject {
    LOGFONT logical{};
};

struct Mapping {
    std::int16_t mode = MM_TEXT;
    POINT windowOrigin{0, 0};
    POINT windowExtent{1, 1};
    POINT viewportOrigin{0, 0};
    POINT viewportExtent{1, 1};
};

struct DeviceContext {
    HWND window = 0;
    POINT origin{0, 0};
    std::vector<RECT> visible;  // as USER gave it, screen coordinates
    std::vector<Box> clip;      // visible, cut to the screen
    POINT position{0, 0};       // current position, logical coordinates
    HPEN pen = 0;
    PenObject penData;
    HBRUSH brush = 0;
    HPALETTE palette = 0;
    BOOL paletteBackground = FALSE;
    HGDIOBJ font = 0;
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF backgroundColour = RGB(255, 255, 255);
    std::int16_t backgroundMode = OPAQUE;
    Mapping mapping;
};

using Object = std::variant<std::monostate, PenObject, BrushObject, PaletteObject, FontObject, DeviceContext>;

struct Slot {
    Object object;
    bool stock = false;
};

// Wide lines drawn but not filled yet (wide_lines.cpp), in groups of
// consecutive LineTo calls on one device context with one wide solid pen. A
// group's clip is the context's own, copied, and cannot change while lines
// wait: the calls that change a clip fill them first (see fillWideLines). Each
// group is filled as one union, and where a later group covers an earlier
// one, the earlier one's pixels are not written at all.
struct WideLineGroup {
    HDC dc = 0;
    std::int32_t width = 0;
    std::uint8_t colour = 0;
    std::size_t clipFirst = 0;  // its boxes in the batch's clips
    std::size_t clipEnd = 0;
    std::size_t segmentFirst = 0;  // its lines in the batch's segments
};

struct WideLineBatch {
    std::vector<WideLineGroup> groups;
    std::vector<Box> clips;
    std::vector<CapsuleSegment> segments;
    std::size_t fills = 0;  // batches filled so far, for Session::wideLineFills

    bool waiting() const { return !segments.empty(); }
};

struct GdiState {
    // The screen and the system palette.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    SystemColours colours{};
    std::array<bool, 256> systemEntryUsed{};
    bool changed = true;
    PaletteCapability capability = PaletteCapability::Palette;

    // The object table.
    std::vector<Slot> slots;
    std::vector<std::uint16_t> freeSlots;
    std::array<HGDIOBJ, DEFAULT_PALETTE + 1> stock{};
    std::vector<std::pair<COLORREF, HBRUSH>> permanentBrushes;  // detail::permanentSolidBrush
    HPALETTE foregroundPalette = 0;

    // Room that drawing reuses, so that it allocates nothing once warm.
    std::vector<std::int32_t> polygonScratch;
    std::vector<DevicePoint> pointScratch;
    CapsuleFill capsuleFill;
    SpanLayers spanLayers;

    WideLineBatch wideLines;
    WideLineFill wideLineFill = nullptr;

    std::unique_ptr<text::TextEngine> text;
};

// The running session's GDI, or nullptr while none runs. It only answers:
// the wide lines that wait go on waiting (see fillWideLines).
GdiState* state();

constexpr HGDIOBJ firstHandle = 0x0100;

// An object of the record at hand.
template <class Kind>
Kind* find(GdiState& gdi, HGDIOBJ handle)
{
    if (handle < firstHandle) return nullptr;
    const std::size_t index = handle - firstHandle;
    if (index >= gdi.slots.size()) return nullptr;
    return std::get_if<Kind>(&gdi.slots[index].object);
}

template <class Kind>
Kind* find(HGDIOBJ handle)
{
    GdiState* gdi = state();
    return gdi != nullptr ? find<Kind>(*gdi, handle) : nullptr;
}

HGDIOBJ addObject(Object object);
void removeObject(HGDIOBJ handle);
// The same on the record at hand.
HGDIOBJ addObject(GdiState& gdi, Object object);
void removeObject(GdiState& gdi, HGDIOBJ handle);
void createStockObjects(GdiState& gdi);

// Text (gdi/font_objects.cpp): the engine a session starts with, and the stock fonts.
void startText(GdiState& gdi, const std::filesystem::path& fontFolder);
FontObject stockFont(std::int16_t which);

inline Surface surface(GdiState& gdi) { return Surface{gdi.pixels.data(), gdi.width, gdi.height}; }

// Colours (palette.cpp).
extern const std::array<Colour, 20> staticColours;
std::uint8_t staticSystemIndex(int staticIndex);  // 0..9 -> 0..9, 10..19 -> 246..255
std::uint8_t nearestStatic(COLORREF colour);
std::uint8_t systemIndexFor(GdiState& gdi, const DeviceContext& dc, COLORREF colour);
std::uint8_t systemIndexFor(const DeviceContext& dc, COLORREF colour);
void releaseForeground(GdiState& gdi);

// Mapping (dc.cpp). Extents are never zero: SetWindowExt and SetViewportExt
// refuse it.
DevicePoint toDevice(const DeviceContext& dc, std::int32_t x, std::int32_t y);
enum class Axis { Horizontal, Vertical };
// A length (not a position) in device pixels, and back; signs are kept.
std::int32_t deviceLength(const DeviceContext& dc, std::int32_t logical, Axis axis);
std::int32_t logicalLength(const DeviceContext& dc, std::int32_t device, Axis axis);
std::int32_t deviceWidth(const DeviceContext& dc, std::int32_t width);
Box deviceBox(const DeviceContext& dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
void clipToScreen(const GdiState& gdi, DeviceContext& dc);

// Drawing with the DC's pen from one device point to another, at once
// (wide_lines.cpp).
void strokeSegment(GdiState& gdi, const DeviceContext& dc, DevicePoint from, DevicePoint to);

// Fills the wide lines that wait (wide_lines.cpp). Whatever would tell a
// waiting line from a drawn one calls it first, in a line of its own at the
// top of the call, so that it sees the screen as if every line had been drawn
// at once:
//   reading pixels     frame, presentIfChanged, saveScreenBits
//   writing pixels     PatBlt, FillRect, InvertRect, Rectangle, Polygon,
//                      TextOut, DrawText, DrawIcon, restoreScreenBits, and a
//                      one-pixel LineTo
//   changing a clip    setWindowDCVisible, destroyWindowDC (its handle may
//                      come back with another clip), resizeScreen
//   the palette        RealizePalette, AnimatePalette
//   the fill itself    drawWideLinesWith
//   the message's end  flushDrawing, called by the message loop
// Everything else (positions, pens, brushes, fonts, mappings, stock objects)
// leaves the lines waiting: a waiting line holds its device points, width,
// system colour index and clip, so none of it changes what the line will
// draw. The palette calls would not change it either; they fill so that every
// change of what the screen shows keeps the order of the calls that made it.
void fillWideLines(GdiState& gdi);

}  // namespace win16::gdi
