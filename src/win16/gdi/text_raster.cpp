// Putting glyphs on the screen. A glyph is clipped box by box; the rows a
// glyph shares with a clip box are written pixel by pixel from its coverage.
#include "win16/gdi/text_raster.h"

#include <algorithm>

namespace win16::gdi::text {
namespace {

void drawGlyph(const Surface& surface, std::span<const Box> clip, const Glyph& glyph,
               std::span<const std::uint8_t> coverage, std::int32_t x, std::int32_t y, std::uint8_t colour)
{
    if (glyph.width == 0 || glyph.rows == 0) return;
    const Box bounds{x, y, x + glyph.width, y + glyph.rows};
    for (const Box& visible : clip) {
        const Box part = intersect(visible, bounds);
        if (part.empty()) continue;
        for (std::int32_t row = part.top; row < part.bottom; ++row) {
            const std::uint8_t* source =
                coverage.data() + static_cast<std::ptrdiff_t>(row - y) * glyph.width + (part.left - x);
            std::uint8_t* target = surface.pixels + static_cast<std::ptrdiff_t>(row) * surface.width + part.left;
            for (std::int32_t column = 0; column < part.right - part.left; ++column) {
                if (source[column] != 0) target[column] = colour;
            }
        }
    }
}

// The row of an underline is the first below the baseline; a strike-out runs
// a third of the em above the baseline, through the middle of the small letters.
std::int32_t underlineRow(const CachedFont& font) { return font.ascent(); }
std::int32_t strikeOutRow(const CachedFont& font) { return font.ascent() - font.pixelSize() / 3; }

// The box a line's cells cover with its top-left corner at origin.
Box cellBox(CachedFont& font, DevicePoint origin, std::int32_t width)
{
    return Box{origin.x, origin.y, origin.x + width, origin.y + font.height()};
}

}  // namespace

void drawTextLine(const Surface& surface, std::span<const Box> clip, CachedFont& font, std::string_view line,
                  const LineStyle& style, DevicePoint origin, const TextPaint& paint, const Decoration& decoration)
{
    const Advances advances = font.advances();
    if (paint.background) {
        fillBox(surface, clip, cellBox(font, origin, lineWidth(line, advances, style)), RasterOperation::Set,
                *paint.background);
    }
    CharacterWalker walker(line, advances, style);
    PlacedCharacter character;
    while (walker.next(character)) {
        const std::int32_t x = origin.x + character.x;
        if (character.visible) {
            const Glyph& glyph = font.glyph(character.byte);
            drawGlyph(surface, clip, glyph, font.coverage(glyph), x + glyph.left, origin.y + glyph.top, paint.text);
        }
        if (character.underlined) {
            const std::int32_t row = origin.y + underlineRow(font);
            fillBox(surface, clip, Box{x, row, x + character.advance, row + 1}, RasterOperation::Set, paint.text);
        }
    }
    const std::int32_t right = origin.x + walker.x();
    if (decoration.underline == Underline::Whole) {
        const std::int32_t row = origin.y + underlineRow(font);
        fillBox(surface, clip, Box{origin.x, row, right, row + 1}, RasterOperation::Set, paint.text);
    }
    if (decoration.strikeOut == StrikeOut::Whole) {
        const std::int32_t row = origin.y + strikeOutRow(font);
        fillBox(surface, clip, Box{origin.x, row, right, row + 1}, RasterOperation::Set, paint.text);
    }
}

}  // namespace win16::gdi::text
