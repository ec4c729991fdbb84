// The glyphs of one realised font, kept per ANSI byte: each is rendered the
// first time it is used and kept for the rest of the session, so drawing warm
// text allocates nothing. Also the font's metrics as TEXTMETRIC reports them.
// It knows nothing of device contexts or of where text goes.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "win16/gdi/font_source.h"

namespace win16::gdi::text {

// The Unicode character an ANSI byte stands for: ISO 8859-1, with 0x91 and
// 0x92 the single quotation marks.
char32_t ansiCharacter(std::uint8_t byte);

struct Glyph {
    std::int16_t advance = 0;
    std::int16_t left = 0;  // the first column relative to the pen
    std::int16_t top = 0;   // the first row relative to the top of the cell
    std::uint16_t width = 0;
    std::uint16_t rows = 0;
    std::uint32_t offset = 0;  // where its coverage starts in the font's pixel store
};

// In pixels of the device; the fields of TEXTMETRIC that belong to the font
// itself rather than to the request (italic, underline and strike-out).
struct FontMetrics {
    std::int16_t height = 0;
    std::int16_t ascent = 0;
    std::int16_t descent = 0;
    std::int16_t internalLeading = 0;
    std::int16_t externalLeading = 0;
    std::int16_t averageWidth = 0;
    std::int16_t maximumWidth = 0;
    std::int16_t weight = 0;
    std::uint8_t firstChar = 0;
    std::uint8_t lastChar = 0;
    std::uint8_t defaultChar = 0;
    std::uint8_t breakChar = 0;
    std::uint8_t pitchAndFamily = 0;
    std::uint8_t charSet = 0;
    std::int16_t overhang = 0;
    std::int16_t digitizedAspectX = 0;
    std::int16_t digitizedAspectY = 0;
};

using Advances = std::span<const std::int16_t, 256>;

class CachedFont {
public:
    CachedFont(std::unique_ptr<FontFace> face, FaceWeight weight);

    const Glyph& glyph(std::uint8_t byte)
    {
        if (!loaded_[byte]) fill(byte);
        return glyphs_[byte];
    }
    std::span<const std::uint8_t> coverage(const Glyph& glyph) const
    {
        return std::span<const std::uint8_t>(pixels_).subspan(glyph.offset, std::size_t{glyph.width} * glyph.rows);
    }

    // The advance of every byte; renders whatever glyph is still missing.
    Advances advances();
    const FontMetrics& metrics();

    std::int16_t ascent() const { return ascent_; }
    std::int16_t height() const { return height_; }
    std::int16_t pixelSize() const { return pixelSize_; }

    // The average width of "A".."Z" and "a".."z", rounded, as the dialog
    // manager's horizontal base unit, and the width of those 52 letters.
    std::int16_t letterWidth();
    std::int16_t lettersWidth();

private:
    void fill(std::uint8_t byte);

    std::unique_ptr<FontFace> face_;
    FaceWeight weight_;
    std::int16_t ascent_;
    std::int16_t height_;
    std::int16_t pixelSize_;
    std::array<Glyph, 256> glyphs_{};
    std::array<std::int16_t, 256> advances_{};
    std::bitset<256> loaded_;
    bool allLoaded_ = false;
    std::vector<std::uint8_t> pixels_;
    std::optional<FontMetrics> metrics_;
};

}  // namespace win16::gdi::text
