// The advance widths of helvR08, helvB08 and helvB12, character by character,
// kept for the scalable stand-in that draws when the bitmap files are missing.
#pragma once

#include <array>
#include <cstdint>

namespace win16::gdi::text {

// From 0x20 to 0xFF, in pixels; 0 where the face has no glyph.
constexpr char32_t firstWidthCharacter = 0x20;
using CharacterWidths = std::array<std::uint8_t, 0x100 - firstWidthCharacter>;

extern const CharacterWidths helvR08Widths;
extern const CharacterWidths helvB08Widths;
extern const CharacterWidths helvB12Widths;

}  // namespace win16::gdi::text
