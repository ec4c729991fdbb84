// Filling the glyph cache from a face, with the stand-ins for characters the
// face lacks, and the font's metrics by the rules of TEXTMETRIC.
#include "win16/gdi/glyph_cache.h"

#include <algorithm>

#include "win16/api/gdi.h"

namespace win16::gdi::text {
namespace {

// What Windows 3.1 reported for its own proportional raster fonts: the
// printable range, a default character from the gap that the ISO 8859-1 fonts
// leave at 0x80, the blank as the break character, variable pitch in the Swiss
// family, and the ANSI character set.
constexpr std::uint8_t firstCharacter = 0x20;
constexpr std::uint8_t lastCharacter = 0xFF;
constexpr std::uint8_t defaultCharacter = 0x80;
constexpr std::uint8_t breakCharacter = 0x20;
constexpr std::uint8_t variablePitchSwiss = FF_SWISS | TMPF_FIXED_PITCH;

// Fonts of the ISO 8859-1 range have no curly quotation marks; the grave and the
// apostrophe are what such fonts drew them with.
std::optional<char32_t> standIn(std::uint8_t byte)
{
    if (byte == 0x91) return U'`';
    if (byte == 0x92) return U'\'';
    return std::nullopt;
}

}  // namespace

char32_t ansiCharacter(std::uint8_t byte)
{
    if (byte == 0x91) return U'\u2018';
    if (byte == 0x92) return U'\u2019';
    return byte;
}

CachedFont::CachedFont(std::unique_ptr<FontFace> face, FaceWeight weight)
    : face_(std::move(face)), weight_(weight)
{
    const FaceMetrics& metrics = face_->metrics();
    ascent_ = metrics.ascent;
    height_ = static_cast<std::int16_t>(metrics.ascent + metrics.descent);
    pixelSize_ = metrics.pixelSize;
}

void CachedFont::fill(std::uint8_t byte)
{
    GlyphBitmap bitmap;
    const std::size_t offset = pixels_.size();
    bool rendered = face_->render(ansiCharacter(byte), bitmap, pixels_);
    if (!rendered) {
        if (std::optional<char32_t> other = standIn(byte)) rendered = face_->render(*other, bitmap, pixels_);
    }
    if (!rendered) face_->renderMissing(bitmap, pixels_);
    Glyph& glyph = glyphs_[byte];
    glyph.advance = bitmap.advance;
    glyph.left = bitmap.left;
    glyph.top = static_cast<std::int16_t>(ascent_ - bitmap.top);
    glyph.width = bitmap.width;
    glyph.rows = bitmap.rows;
    glyph.offset = static_cast<std::uint32_t>(offset);
    if (pixels_.size() != offset + std::size_t{glyph.width} * glyph.rows) {
        // A face that appended something else than it reported draws nothing.
        pixels_.resize(offset);
        glyph.width = 0;
        glyph.rows = 0;
    }
    advances_[byte] = glyph.advance;
    loaded_.set(byte);
}

Advances CachedFont::advances()
{
    if (!allLoaded_) {
        for (int byte = 0; byte < 256; ++byte) glyph(static_cast<std::uint8_t>(byte));
        allLoaded_ = true;
    }
    return advances_;
}

const FontMetrics& CachedFont::metrics()
{
    if (metrics_) return *metrics_;
    const FaceMetrics& face = face_->metrics();
    const Advances widths = advances();
    FontMetrics metrics;
    metrics.height = height_;
    metrics.ascent = ascent_;
    metrics.descent = face.descent;
    metrics.internalLeading = static_cast<std::int16_t>(std::max(0, height_ - face.pixelSize));
    metrics.externalLeading = face.externalLeading;
    // Windows defines the average width of a proportional font as the width of "x".
    metrics.averageWidth = std::max<std::int16_t>(1, widths['x']);
    metrics.maximumWidth = *std::max_element(widths.begin(), widths.end());
    metrics.weight = weight_ == FaceWeight::Bold ? 700 : 400;
    metrics.firstChar = firstCharacter;
    metrics.lastChar = lastCharacter;
    metrics.defaultChar = defaultCharacter;
    metrics.breakChar = breakCharacter;
    metrics.pitchAndFamily = variablePitchSwiss;
    metrics.charSet = ANSI_CHARSET;
    metrics.overhang = 0;
    metrics.digitizedAspectX = face.resolutionX;
    metrics.digitizedAspectY = face.resolutionY;
    metrics_ = metrics;
    return *metrics_;
}

// Windows rounds the unit as (sum / 26 + 1) / 2 in integers, the extent of the
// 52 letters halved twice; that is the published rule for fonts other than System.
std::int16_t CachedFont::letterWidth()
{
    return static_cast<std::int16_t>(std::max(1, (lettersWidth() / 26 + 1) / 2));
}

std::int16_t CachedFont::lettersWidth()
{
    const Advances widths = advances();
    int sum = 0;
    for (int letter = 0; letter < 26; ++letter) sum += widths['A' + letter] + widths['a' + letter];
    return static_cast<std::int16_t>(std::clamp(sum, 52, 32767));
}

}  // namespace win16::gdi::text
