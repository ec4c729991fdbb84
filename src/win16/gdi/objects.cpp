// The handle table of GDI objects and the calls that create, select and delete
// pens, brushes and fonts; palettes are created in palette.cpp.
#include <algorithm>
#include <cstdlib>

#include "win16/gdi/gdi.h"
#include "win16/gdi/state.h"
#include "win16/trace.h"

namespace win16 {
namespace gdi {

// Keeps GDI objects in slots and names each by its slot number plus firstHandle, so a lookup is a
// subtraction and a bounds check. Creating fills a slot, selecting stores the handle in a device
// context, and deleting empties the slot for reuse, so an old handle value may later name another
// object. Because contexts hold bare handles, deletion first searches them all for the object. The
// stock flag shields the system's own objects from DeleteObject and leaves them out of the live
// count.
HGDIOBJ addObject(Object object)
{
    GdiState* gdi = state();
    if (gdi == nullptr) return 0;
    return addObject(*gdi, std::move(object));
}

// Reuses the slot freed last before growing the table, and returns 0 when the table is full.
HGDIOBJ addObject(GdiState& gdi, Object object)
{
    std::size_t index = 0;
    if (!gdi.freeSlots.empty()) {
        index = gdi.freeSlots.back();
        gdi.freeSlots.pop_back();
        gdi.slots[index].object = std::move(object);
        // Removal leaves the flag as it was, so a reused slot has to clear it.
        gdi.slots[index].stock = false;
    } else {
        index = gdi.slots.size();
        // The highest handle, firstHandle plus index, must still fit 16 bits.
        if (index > 0xFFFFu - firstHandle) return 0;
        gdi.slots.emplace_back();
        gdi.slots.back().object = std::move(object);
    }
    return static_cast<HGDIOBJ>(firstHandle + index);
}

void removeObject(HGDIOBJ handle)
{
    if (GdiState* gdi = state()) removeObject(*gdi, handle);
}

// Checks neither stock nor selection; DeleteObject does that beforehand. An already empty slot is
// ignored, since listing its index twice would later give two objects the same handle.
void removeObject(GdiState& gdi, HGDIOBJ handle)
{
    if (handle < firstHandle) return;
    const std::size_t index = handle - firstHandle;
    if (index >= gdi.slots.size() || std::holds_alternative<std::monostate>(gdi.slots[index].object)) return;
    gdi.slots[index].object = std::monostate{};
    gdi.freeSlots.push_back(static_cast<std::uint16_t>(index));
}

namespace {

bool isStock(const GdiState& gdi, HGDIOBJ handle)
{
    // The subtraction may wrap for a small handle; the result counts only once the next line has
    // tested the handle.
    const std::size_t index = handle - firstHandle;
    return handle >= firstHandle && index < gdi.slots.size() && gdi.slots[index].stock;
}

bool isSelected(const GdiState& gdi, HGDIOBJ handle)
{
    for (const Slot& slot : gdi.slots) {
        if (const auto* dc = std::get_if<DeviceContext>(&slot.object)) {
            if (dc->pen == handle || dc->brush == handle || dc->palette == handle || dc->font == handle) return true;
        }
    }
    return false;
}

// Needs room in the table and a number within the stock array, as neither the handle nor the index
// is tested.
void addStock(GdiState& gdi, std::int16_t which, Object object)
{
    const HGDIOBJ handle = addObject(gdi, std::move(object));
    gdi.slots[handle - firstHandle].stock = true;
    gdi.stock[static_cast<std::size_t>(which)] = handle;
}

}  // namespace

// On an empty table the order here fixes the handles: the white brush gets firstHandle, the light
// grey one firstHandle + 1.
void createStockObjects(GdiState& gdi)
{
    addStock(gdi, WHITE_BRUSH, BrushObject{BrushStyle::Solid, RGB(255, 255, 255)});
    addStock(gdi, LTGRAY_BRUSH, BrushObject{BrushStyle::Solid, RGB(192, 192, 192)});
    addStock(gdi, GRAY_BRUSH, BrushObject{BrushStyle::Solid, RGB(128, 128, 128)});
    addStock(gdi, DKGRAY_BRUSH, BrushObject{BrushStyle::Solid, RGB(64, 64, 64)});
    addStock(gdi, BLACK_BRUSH, BrushObject{BrushStyle::Solid, RGB(0, 0, 0)});
    addStock(gdi, NULL_BRUSH, BrushObject{BrushStyle::Hollow, 0});
    addStock(gdi, WHITE_PEN, PenObject{PS_SOLID, 0, RGB(255, 255, 255)});
    addStock(gdi, BLACK_PEN, PenObject{PS_SOLID, 0, RGB(0, 0, 0)});
    addStock(gdi, NULL_PEN, PenObject{PS_NULL, 0, 0});
    addStock(gdi, SYSTEM_FONT, stockFont(SYSTEM_FONT));
    // The palette's three lists run in parallel: position i in each concerns the same colour.
    PaletteObject palette;
    for (std::size_t i = 0; i < staticColours.size(); ++i) {
        const Colour& colour = staticColours[i];
        palette.entries.push_back(PALETTEENTRY{colour.red, colour.green, colour.blue, 0});
        palette.systemIndex.push_back(staticSystemIndex(static_cast<int>(i)));
        palette.ownsSystemEntry.push_back(0);
    }
    // The default palette always draws with the static colours it names, so it
    // counts as realised from the start and is never mapped anew.
    palette.realisation = Realisation::Foreground;
    addStock(gdi, DEFAULT_PALETTE, std::move(palette));
    addStock(gdi, ANSI_VAR_FONT, stockFont(ANSI_VAR_FONT));
}

}  // namespace gdi

namespace detail {

HBRUSH permanentSolidBrush(COLORREF colour)
{
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr) return 0;
    for (const auto& [known, brush] : gdi->permanentBrushes) {
        if (known == colour) return brush;
    }
    // A failed creation is not remembered, so the next request for the colour tries again.
    const HBRUSH brush = gdi::addObject(gdi::BrushObject{gdi::BrushStyle::Solid, colour});
    if (brush == 0) return 0;
    // This one flag makes DeleteObject refuse the brush and liveGdiObjects pass over it.
    gdi->slots[brush - gdi::firstHandle].stock = true;
    gdi->permanentBrushes.emplace_back(colour, brush);
    return brush;
}

// Device contexts occupy slots too and are counted unless marked stock.
std::size_t liveGdiObjects()
{
    const gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr) return 0;
    std::size_t count = 0;
    for (const gdi::Slot& slot : gdi->slots) {
        if (!slot.stock && !std::holds_alternative<std::monostate>(slot.object)) ++count;
    }
    return count;
}

}  // namespace detail

// Making, selecting and deleting objects change no pixel and read none, and a
// waiting wide line keeps its own width and colour, so none of these calls
// fills the wide lines that wait: a saver that takes a new pen for each set of
// lines still gets its lines filled together.

HPEN CreatePen(std::int16_t style, std::int16_t width, COLORREF colour)
{
    if (trace::enabled()) trace::Line("CreatePen").number(style).number(width).hex(colour, 8);
    if (style < PS_SOLID || style > PS_NULL + 1) return 0;
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr) return 0;
    const int magnitude = std::min(std::abs(static_cast<int>(width)), 32767);
    return gdi::addObject(*gdi, gdi::PenObject{style, static_cast<std::int16_t>(magnitude), colour});
}

// Equal colours are not shared: two calls make two objects, each to be deleted by itself.
HBRUSH CreateSolidBrush(COLORREF colour) { return gdi::addObject(gdi::BrushObject{gdi::BrushStyle::Solid, colour}); }

HGDIOBJ GetStockObject(std::int16_t object)
{
    const gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr || object < 0 || static_cast<std::size_t>(object) >= gdi->stock.size()) return 0;
    return gdi->stock[static_cast<std::size_t>(object)];
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr) return 0;
    auto* context = gdi::find<gdi::DeviceContext>(*gdi, dc);
    if (context == nullptr) return 0;
    if (const auto* pen = gdi::find<gdi::PenObject>(*gdi, object)) {
        const HGDIOBJ previous = context->pen;
        context->pen = object;
        context->penData = *pen;
        return previous;
    }
    if (gdi::find<gdi::BrushObject>(object) != nullptr) {
        const HGDIOBJ previous = context->brush;
        context->brush = object;
        return previous;
    }
    if (gdi::find<gdi::FontObject>(object) != nullptr) {
        const HGDIOBJ previous = context->font;
        context->font = object;
        return previous;
    }
    // Palettes go through SelectPalette, as on Windows.
    return 0;
}

BOOL DeleteObject(HGDIOBJ object)
{
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr) return FALSE;
    if (object < gdi::firstHandle) return FALSE;
    const std::size_t index = object - gdi::firstHandle;
    if (index >= gdi->slots.size()) return FALSE;
    const gdi::Object& held = gdi->slots[index].object;
    if (std::holds_alternative<std::monostate>(held) || std::holds_alternative<gdi::DeviceContext>(held)) return FALSE;
    if (gdi::isStock(*gdi, object) || gdi::isSelected(*gdi, object)) return FALSE;
    if (gdi->foregroundPalette == object) gdi::releaseForeground(*gdi);
    gdi::removeObject(*gdi, object);
    return TRUE;
}

BOOL UnrealizeObject(HGDIOBJ object)
{
    if (gdi::find<gdi::BrushObject>(object) != nullptr) return TRUE;
    auto* palette = gdi::find<gdi::PaletteObject>(object);
    if (palette == nullptr) return FALSE;
    // Only sets a mark; no mapping happens here. The default palette also reports success but
    // stays as it is.
    if (object != GetStockObject(DEFAULT_PALETTE)) palette->mapAfresh = true;
    return TRUE;
}

}  // namespace win16
