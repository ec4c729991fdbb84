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

// The width a stand-in draws a character in: the bitmap file's, where it is
// kept, with the two quotation marks as wide as the grave and the apostrophe
// that the file draws them with; 0 for the face's own.
int keptWidth(const CharacterWidths* widths, char32_t character)
{
    if (widths == nullptr) return 0;
    if (character == U'\u2018') character = U'`';
    if (character == U'\u2019') character = U'\'';
    if (character < firstWidthCharacter || character > 0xFF) return 0;
    return (*widths)[character - firstWidthCharacter];
}

class FreeTypeFace : public FontFace {
public:
    FreeTypeFace(std::shared_ptr<FreeTypeLibrary> library, FT_Face face, const FaceMetrics& metrics,
                 const CharacterWidths* widths = nullptr)
        : library_(std::move(library)), face_(face), metrics_(metrics), widths_(widths)
    {
    }
    ~FreeTypeFace() override { FT_Done_Face(face_); }
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    const FaceMetrics& metrics() const override { return metrics_; }

    bool render(char32_t character, GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels) override
    {
        const FT_UInt index = FT_Get_Char_Index(face_, character);
        return index != 0 && renderIndex(index, glyph, pixels, keptWidth(widths_, character));
    }

    // Glyph 0 is the font's default character in a bitmap font and .notdef,
    // usually a box, in a scalable one.
    void renderMissing(GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels) override
    {
        if (!renderIndex(0, glyph, pixels, 0)) {
            glyph = GlyphBitmap{static_cast<std::int16_t>(metrics_.pixelSize / 2), 0, 0, 0, 0};
        }
    }

private:
    // A glyph drawn in a kept width stands in the middle of it.
    bool renderIndex(FT_UInt index, GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels, int width)
    {
        if (FT_Load_Glyph(face_, index, FT_LOAD_TARGET_MONO) != 0) return false;
        FT_GlyphSlot slot = face_->glyph;
        if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return false;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.advance = toPixels(slot->advance.x);
        glyph.left = static_cast<std::int16_t>(slot->bitmap_left);
        if (width > 0) {
            glyph.left = static_cast<std::int16_t>(glyph.left + (width - glyph.advance) / 2);
            glyph.advance = static_cast<std::int16_t>(width);
        }
        glyph.top = static_cast<std::int16_t>(slot->bitmap_top);
        const unsigned extra = strikeTwice_ && bitmap.width > 0 ? 1 : 0;
        glyph.width = static_cast<std::uint16_t>(bitmap.width + extra);
        glyph.rows = static_cast<std::uint16_t>(bitmap.rows);
        const auto lit = [&](const unsigned char* row, unsigned x) {
            if (x >= bitmap.width) return false;
            return bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) != 0 : row[x] >= 128;
        };
        for (unsigned y = 0; y < bitmap.rows; ++y) {
            const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            for (unsigned x = 0; x < bitmap.width + extra; ++x) {
                const bool set = lit(row, x) || (extra != 0 && x > 0 && lit(row, x - 1));
                pixels.push_back(set ? 1 : 0);
            }
        }
        return true;
    }

public:
    // A bold face whose stems come out one pixel wide at this size looks
    // regular; it is then struck twice, one pixel apart, as the raster font
    // mapper made a bold face of a regular one.
    void strikeThinBoldTwice()
    {
        GlyphBitmap glyph;
        std::vector<std::uint8_t> pixels;
        if (!render(U'l', glyph, pixels) || glyph.rows == 0) return;
        unsigned widest = 0;
        for (unsigned y = 0; y < glyph.rows; ++y) {
            unsigned run = 0;
            for (unsigned x = 0; x < glyph.width; ++x) {
                run = pixels[y * glyph.width + x] != 0 ? run + 1 : 0;
                widest = std::max(widest, run);
            }
        }
        strikeTwice_ = widest < 2;
    }

private:
    std::shared_ptr<FreeTypeLibrary> library_;  // outlives the face
    FT_Face face_;
    FaceMetrics metrics_;
    const CharacterWidths* widths_;
    bool strikeTwice_ = false;
};

// The width of the 52 letters as the face draws them at its present size.
long letterAdvances(FT_Face face)
{
    long sum = 0;
    for (char32_t letter = 0; letter < 26; ++letter) {
        for (const char32_t first : {U'A', U'a'}) {
            const FT_UInt index = FT_Get_Char_Index(face, first + letter);
            if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) == 0) sum += face->glyph->advance.x;
        }
    }
    return sum;
}

int keptLetters(const CharacterWidths& widths)
{
    int sum = 0;
    for (char32_t letter = 0; letter < 26; ++letter) {
        sum += widths[U'A' + letter - firstWidthCharacter] + widths[U'a' + letter - firstWidthCharacter];
    }
    return sum;
}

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
    if (!FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(entry.pixelSize)) != 0) {
        FT_Done_Face(face);
        return nullptr;
    }
    // Where the file's widths are kept, the face is narrowed or widened to
    // them on average, so that its letters fill the widths they stand in.
    if (entry.widths != nullptr) {
        const long natural = letterAdvances(face);
        if (natural > 0) {
            const long em = 64L * entry.pixelSize;
            const long across = em * 64L * keptLetters(*entry.widths) / natural;
            if (FT_Set_Char_Size(face, across, em, 72, 72) != 0) {
                FT_Done_Face(face);
                return nullptr;
            }
        }
    }
    FaceMetrics metrics;
    metrics.ascent = entry.ascent;
    metrics.descent = entry.descent;
    metrics.pixelSize = entry.pixelSize;
    auto opened = std::make_unique<FreeTypeFace>(library, face, metrics, entry.widths);
    if (entry.weight == FaceWeight::Bold) opened->strikeThinBoldTwice();
    return opened;
}

}  // namespace win16::gdi::text
