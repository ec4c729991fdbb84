// The bitmap faces as a compact table: what the web build draws its text with,
// since it has neither FreeType nor the font files. A native tool renders every
// face of the catalogue through the same font source that the Linux programs
// use and writes the table; the web font source reads it back, so the web
// dialogs draw the same pixels.
//
// The table, all numbers little-endian:
//   "GYRF" u16 version, u16 faceCount, u16 systemIndex, u16 dialogIndex
//   per face: u8 stemLength, the stem, i16 points, u8 weight, i16 pixelSize,
//             i16 ascent, i16 descent, the six i16 metrics, u32 glyphCount,
//             the missing sign, then each glyph as u32 codePoint and a glyph
//   a glyph:  i16 advance, i16 left, i16 top, u16 width, u16 rows, then its
//             coverage, one bit a pixel, rows top to bottom, first pixel in
//             the high bit, padded to a byte at the end of the glyph
#pragma once

#include <cstdint>

namespace host::web {

constexpr std::uint16_t fontTableVersion = 1;

}  // namespace host::web
