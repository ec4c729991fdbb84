// Faces read with FreeType. Bitmap fonts are taken at their one size with the
// metrics their files give; scalable fonts are hinted for and rendered to a
// one-bit target, so every pixel of text is either the text colour or not.
#include "win16/gdi/freetype_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H

#include <algorithm>

namespace win16::gdi::text {

// Owns the FreeType instance. Each face holds a shared pointer to it, so it is shut down only
// after the last face has gone, whatever order the source and its faces are destroyed in.
class FreeTypeLibrary {
public:
    FreeTypeLibrary() = default;
    ~FreeTypeLibrary()
    {
        if (library_ != nullptr) FT_Done_FreeType(library_);
    }
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    bool start() { return FT_Init_FreeType(&library_) == 0; }
    FT_Library get() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

// Gives null when FreeType does not start, which chooseFontSource answers with boxes.
std::shared_ptr<FreeTypeLibrary> startFreeType()
{
    auto library = std::make_shared<FreeTypeLibrary>();
    return library->start() ? library : nullptr;
}

namespace {

// FreeType measures in 64ths of a pixel; adding 32 before the shift rounds to the nearest. 100
// becomes 132 >> 6 = 2, and -100 becomes -68 >> 6 = -2.
std::int16_t toPixels(FT_Pos value) { return static_cast<std::int16_t>((value + 32) >> 6); }

// Reads a number from the properties of a bitmap font. A property that is absent or not a number
// gives the fallback, and one that is present is held to 1 to 32767, so it fits the type and is
// never zero.
std::int16_t bdfInteger(FT_Face face, const char* name, std::int16_t otherwise)
{
    BDF_PropertyRec property{};
    if (FT_Get_BDF_Property(face, name, &property) != 0) return otherwise;
    if (property.type != BDF_PROPERTY_TYPE_INTEGER && property.type != BDF_PROPERTY_TYPE_CARDINAL) return otherwise;
    const long value =
        property.type == BDF_PROPERTY_TYPE_INTEGER ? property.u.integer : static_cast<long>(property.u.cardinal);
    return static_cast<std::int16_t>(std::clamp(value, 1L, 32767L));
}

class FreeTypeFace : public FontFace {
public:
    // Takes over the face, which must not be closed by the caller afterwards.
    FreeTypeFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, const FaceMetrics& metrics)
        : library_(std::move(library)), face_(face), metrics_(metrics)
    {
    }
    // The destructor's body runs before the members are destroyed, so the library is still alive
    // when the face is closed.
    ~FreeTypeFace() override { FT_Done_Face(face_); }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    const FaceMetrics& metrics() const override { return metrics_; }

    bool render(char32_t character, GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels) override
    {
        const FT_UInt index = FT_Get_Char_Index(face_, character);
        // Index 0 means that the font has no glyph for the character. Stopping here leaves the
        // pixels untouched and lets the caller turn to renderMissing.
        return index != 0 && renderIndex(index, glyph, pixels);
    }

    // Glyph 0 is the font's default character in a bitmap font and .notdef,
    // usually a box, in a scalable one.
    void renderMissing(GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels) override
    {
        if (!renderIndex(0, glyph, pixels)) {
            // If even glyph 0 fails, the character becomes a blank half an em wide, 7 for a pixel
            // size of 14, so the text after it still moves on.
            glyph = GlyphBitmap{static_cast<std::int16_t>(metrics_.pixelSize / 2), 0, 0, 0, 0};
        }
    }

private:
    bool renderIndex(FT_UInt index, GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels)
    {
        if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return false;
        FT_GlyphSlot slot = face_->glyph;
        // Glyphs of a bitmap font arrive as bitmaps already; only outlines need rendering. Both
        // failures return before anything is appended.
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return false;
        const FT_Bitmap& bitmap = slot->bitmap;
        // The advance is in 64ths of a pixel and needs rounding, while left and top are whole
        // pixels already.
        glyph.advance = toPixels(slot->advance.x);
        glyph.left = static_cast<std::int16_t>(slot->bitmap_left);
        glyph.top = static_cast<std::int16_t>(slot->bitmap_top);
        glyph.width = static_cast<std::uint16_t>(bitmap.width);
        glyph.rows = static_cast<std::uint16_t>(bitmap.rows);
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            // Rows are pitch bytes apart, which can be more than the width needs. The pitch is
            // signed, so the offset is computed in a signed type.
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            for (unsigned x = 0; x < bitmap.width; ++x) {
                // One-bit rows pack eight pixels to a byte with the leftmost in the highest bit: x
                // = 10 is byte 1, shifted right by 5. Otherwise a byte holds one pixel, set from
                // 128 up.
                const bool set = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0
                                                                          : row[x] >= 128;
                pixels.push_back(set ? 1 : 0);
            }
        }
        return true;
    }

    std::shared_ptr<FreeTypeLibrary> library_;  // outlives the face
    FT_Face face_;
    FaceMetrics metrics_;
};

FT_Face openFace(const std::shared_ptr<FreeTypeLibrary>& library, const std::string& path, int faceIndex)
{
    if (library == nullptr) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library->get(), path.c_str(), faceIndex, &face) != 0) return nullptr;
    // render looks characters up by Unicode code point, so a face without a Unicode character map
    // is closed and refused.
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return face;
}

}  // namespace

std::unique_ptr<FontFace> openBitmapFace(const std::shared_ptr<FreeTypeLibrary>& library, const std::string& path)
{
    FT_Face face = openFace(library, path, 0);
    if (face == nullptr) return nullptr;
    // Selecting the first fixed size must succeed before the metrics below are read, as they
    // describe the selected size. Each refusal from here on has to close the face, since no
    // FreeTypeFace owns it yet.
    if (FT_IS_SCALABLE(face) || face->num_fixed_sizes < 1 || FT_Select_Size(face, 0) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    const FT_Size_Metrics& size = face->size->metrics;
    FaceMetrics metrics;
    metrics.ascent = toPixels(size.ascender);
    // FreeType gives the descender as negative below the baseline, while FaceMetrics counts rows:
    // -256 becomes -4 and then 4.
    metrics.descent = static_cast<std::int16_t>(-toPixels(size.descender));
    metrics.pixelSize = bdfInteger(face, "PIXEL_SIZE", toPixels(face->available_sizes[0].y_ppem));
    const int cell = metrics.ascent + metrics.descent;
    // The leading is what the line height has beyond the cell: 20 over a cell of 18 gives 2. A
    // line height below the cell gives 0.
    metrics.externalLeading = static_cast<std::int16_t>(std::max(0, toPixels(size.height) - cell));
    metrics.resolutionX = bdfInteger(face, "RESOLUTION_X", 100);
    metrics.resolutionY = bdfInteger(face, "RESOLUTION_Y", 100);
    if (metrics.ascent + metrics.descent <= 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    return std::make_unique<FreeTypeFace>(library, face, metrics);
}

std::unique_ptr<FontFace> openScalableFace(const std::shared_ptr<FreeTypeLibrary>& library, const std::string& path,
                                           int faceIndex, const FaceEntry& entry)
{
    FT_Face face = openFace(library, path, faceIndex);
    if (face == nullptr) return nullptr;
    // A width of 0 tells FreeType to use the height for both.
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(entry.pixelSize)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    FaceMetrics metrics;
    // The cell comes from the catalogue entry and not from the font, so the layout does not depend
    // on which sans font was found. Leading and resolution keep their defaults.
    metrics.ascent = entry.ascent;
    metrics.descent = entry.descent;
    metrics.pixelSize = entry.pixelSize;
    return std::make_unique<FreeTypeFace>(library, face, metrics);
}

}  // namespace win16::gdi::text
