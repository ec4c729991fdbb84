// The pixel work of text: one line of glyphs from a font's cache put on the
// 8-bit screen in one colour, over an optional background box, with underlines,
// clipped to boxes. It knows nothing of handles, device contexts or mapping.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "win16/gdi/glyph_cache.h"
#include "win16/gdi/text_layout.h"
#include "win16/gdi/raster.h"

namespace win16::gdi::text {

struct TextPaint {
    std::uint8_t text = 0;
    std::optional<std::uint8_t> background;  // the cell box's colour when opaque
};

enum class Underline { None, Whole };
enum class StrikeOut { None, Whole };

struct Decoration {
    Underline underline = Underline::None;
    StrikeOut strikeOut = StrikeOut::None;
};

// Draws the line with the top-left corner of its first cell at origin. The
// background box, when painted, is the line's cells: its width by the font's
// height. Allocates nothing once the line's glyphs are in the cache.
void drawTextLine(const Surface& surface, std::span<const Box> clip, CachedFont& font, std::string_view line,
                  const LineStyle& style, DevicePoint origin, const TextPaint& paint, const Decoration& decoration);

}  // namespace win16::gdi::text
