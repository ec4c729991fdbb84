// Colours and palettes: the static colours, how a COLORREF becomes a system
// palette index, and logical palettes with their realisation and animation.

#include "win16/gdi/state.h"
#include "win16/trace.h"

namespace win16 {
namespace gdi {

// Turns colours into indices of the 256-entry system palette and shares that palette out to
// logical palettes. The static colours sit at its two ends, and entries 10 to 245 go to the one
// palette realised in the foreground. SelectPalette only records a palette in the device context;
// RealizePalette then fills in its systemIndex map, which systemIndexFor reads when something is
// drawn. Until that has happened, drawing falls back to the static colours. AnimatePalette
// recolours system entries the foreground palette owns, so pixels already drawn change without
// being redrawn.
const std::array<Colour, 20> staticColours = {{
    {0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00}, {0x00, 0x00, 0x80},
    {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0xC0, 0xDC, 0xC0}, {0xA6, 0xCA, 0xF0},
    {0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4}, {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00}, {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
}};

// Table places 0 to 9 keep their number and 10 to 19 move to the top, so 10 becomes 246 and 19
// becomes 255. Expects 0 to 19.
std::uint8_t staticSystemIndex(int staticIndex)
{
    return static_cast<std::uint8_t>(staticIndex < 10 ? staticIndex : staticIndex + 236);
}

namespace {

// Squared distance, enough for comparing; its largest value, 3 * 255 * 255 = 195075, fits an int
// easily.
int distance(const Colour& colour, BYTE red, BYTE green, BYTE blue)
{
    const int r = colour.red - red;
    const int g = colour.green - green;
    const int b = colour.blue - blue;
    return r * r + g * g + b * b;
}

// The used system entry nearest to a colour, the lower index on a tie.
std::uint8_t nearestUsed(const GdiState& gdi, BYTE red, BYTE green, BYTE blue)
{
    // Entry 0 is taken as the starting candidate without testing its flag. That holds because
    // startGdi marks it used and releaseForeground clears only 10 to 245.
    int best = 0;
    int bestDistance = distance(gdi.colours[0], red, green, blue);
    for (int i = 1; i < 256; ++i) {
        if (!gdi.systemEntryUsed[static_cast<std::size_t>(i)]) continue;
        const int d = distance(gdi.colours[static_cast<std::size_t>(i)], red, green, blue);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return static_cast<std::uint8_t>(best);
}

bool isDefaultPalette(const GdiState& gdi, HPALETTE palette) { return palette == gdi.stock[DEFAULT_PALETTE]; }

}  // namespace

std::uint8_t nearestStatic(COLORREF colour)
{
    const BYTE red = GetRValue(colour);
    const BYTE green = GetGValue(colour);
    const BYTE blue = GetBValue(colour);
    int best = 0;
    int bestDistance = distance(staticColours[0], red, green, blue);
    for (int i = 1; i < 20; ++i) {
        const int d = distance(staticColours[static_cast<std::size_t>(i)], red, green, blue);
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    // The search runs over table places, so the result must still be converted: pure blue is found
    // at place 16 and returned as 252.
    return staticSystemIndex(best);
}

std::uint8_t systemIndexFor(const DeviceContext& dc, COLORREF colour)
{
    return systemIndexFor(*state(), dc, colour);
}

std::uint8_t systemIndexFor(GdiState& gdi, const DeviceContext& dc, COLORREF colour)
{
    if ((colour & 0xFF000000u) != PALETTEINDEX(0)) return nearestStatic(colour & 0x00FFFFFFu);
    const PaletteObject* palette = find<PaletteObject>(gdi, dc.palette);
    if (palette == nullptr || palette->entries.empty()) return nearestStatic(0);
    std::size_t index = colour & 0xFFFFu;
    if (index >= palette->entries.size()) index = palette->entries.size() - 1;
    if (palette->realisation != Realisation::None) return palette->systemIndex[index];
    const PALETTEENTRY& entry = palette->entries[index];
    return nearestStatic(RGB(entry.peRed, entry.peGreen, entry.peBlue));
}

// Gives entries 10 to 245 back and makes the palette draw with static colours again. The colour
// values stay in the table, but nearestUsed skips them once their flags are clear.
void releaseForeground(GdiState& gdi)
{
    if (gdi.foregroundPalette == 0) return;
    // The handle may no longer name a palette, yet the entries must be freed all the same.
    if (auto* palette = find<PaletteObject>(gdi.foregroundPalette)) palette->realisation = Realisation::None;
    for (int i = 10; i <= 245; ++i) gdi.systemEntryUsed[static_cast<std::size_t>(i)] = false;
    gdi.foregroundPalette = 0;
}

}  // namespace gdi

HPALETTE CreatePalette(const LOGPALETTE* logical)
{
    if (logical == nullptr || logical->palNumEntries == 0 || logical->palNumEntries > 256) return 0;
    gdi::PaletteObject palette;
    palette.entries.assign(logical->palPalEntry, logical->palPalEntry + logical->palNumEntries);
    // Both per-entry arrays get the length of entries, since the other functions use one index for
    // all three.
    palette.systemIndex.assign(logical->palNumEntries, 0);
    palette.ownsSystemEntry.assign(logical->palNumEntries, 0);
    return gdi::addObject(std::move(palette));
}

HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground)
{
    auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr || gdi::find<gdi::PaletteObject>(palette) == nullptr) return 0;
    const HPALETTE previous = context->palette;
    context->palette = palette;
    context->paletteBackground = forceBackground;
    return previous;
}

// The number returned is the number of system entries the call newly took.
UINT RealizePalette(HDC dc)
{
    gdi::GdiState* gdi = gdi::state();
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr) return 0;
    const HPALETTE handle = context->palette;
    auto* palette = gdi::find<gdi::PaletteObject>(handle);
    if (palette == nullptr) return 0;
    gdi::fillWideLines(*gdi);
    if (gdi::isDefaultPalette(*gdi, handle)) {
        if (!context->paletteBackground) gdi::releaseForeground(*gdi);
        return 0;
    }
    const std::size_t count = palette->entries.size();
    if (context->paletteBackground) {
        // A background palette takes no entries; it draws with the nearest of
        // the colours the system palette holds now.
        if (gdi->foregroundPalette == handle) gdi::releaseForeground(*gdi);
        for (std::size_t i = 0; i < count; ++i) {
            const PALETTEENTRY& entry = palette->entries[i];
            palette->systemIndex[i] = gdi::nearestUsed(*gdi, entry.peRed, entry.peGreen, entry.peBlue);
            palette->ownsSystemEntry[i] = 0;
        }
        palette->realisation = gdi::Realisation::Background;
        palette->mapAfresh = false;
        return 0;
    }
    if (gdi->foregroundPalette == handle && !palette->mapAfresh) return 0;
    gdi::releaseForeground(*gdi);
    UINT taken = 0;
    std::size_t next = 10;
    for (std::size_t i = 0; i < count; ++i) {
        const PALETTEENTRY& entry = palette->entries[i];
        palette->ownsSystemEntry[i] = 0;
        if ((entry.peFlags & PC_EXPLICIT) != 0) {
            palette->systemIndex[i] = entry.peRed;
            continue;
        }
        if ((entry.peFlags & (PC_RESERVED | PC_NOCOLLAPSE)) == 0) {
            const std::uint8_t nearest = gdi::nearestUsed(*gdi, entry.peRed, entry.peGreen, entry.peBlue);
            const Colour& match = gdi->colours[nearest];
            if (match.red == entry.peRed && match.green == entry.peGreen && match.blue == entry.peBlue) {
                palette->systemIndex[i] = nearest;
                continue;
            }
        }
        while (next <= 245 && gdi->systemEntryUsed[next]) ++next;
        if (next > 245) {
            palette->systemIndex[i] = gdi::nearestUsed(*gdi, entry.peRed, entry.peGreen, entry.peBlue);
            continue;
        }
        gdi->colours[next] = Colour{entry.peRed, entry.peGreen, entry.peBlue};
        gdi->systemEntryUsed[next] = true;
        palette->systemIndex[i] = static_cast<std::uint8_t>(next);
        palette->ownsSystemEntry[i] = 1;
        ++taken;
    }
    palette->realisation = gdi::Realisation::Foreground;
    palette->mapAfresh = false;
    gdi->foregroundPalette = handle;
    if (taken > 0) gdi->changed = true;
    return taken;
}

void AnimatePalette(HPALETTE handle, UINT firstEntry, UINT count, const PALETTEENTRY* entries)
{
    if (trace::enabled() && entries != nullptr) {
        trace::Line line("AnimatePalette");
        line.number(firstEntry).number(count);
        for (UINT i = 0; i < count; ++i) {
            line.bytes({entries[i].peRed, entries[i].peGreen, entries[i].peBlue, entries[i].peFlags});
        }
    }
    gdi::GdiState* gdi = gdi::state();
    auto* palette = gdi::find<gdi::PaletteObject>(handle);
    if (palette == nullptr || entries == nullptr || gdi::isDefaultPalette(*gdi, handle)) return;
    gdi::fillWideLines(*gdi);
    const bool onScreen = gdi->foregroundPalette == handle && palette->realisation == gdi::Realisation::Foreground;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = firstEntry + i;
        if (index >= palette->entries.size()) break;
        PALETTEENTRY& entry = palette->entries[index];
        if ((entry.peFlags & PC_RESERVED) == 0) continue;
        entry.peRed = entries[i].peRed;
        entry.peGreen = entries[i].peGreen;
        entry.peBlue = entries[i].peBlue;
        if (onScreen && palette->ownsSystemEntry[index] != 0) {
            gdi->colours[palette->systemIndex[index]] = Colour{entry.peRed, entry.peGreen, entry.peBlue};
            gdi->changed = true;
        }
    }
}

}  // namespace win16
