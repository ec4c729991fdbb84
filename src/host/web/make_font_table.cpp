// make_font_table: writes the font table of font_table.h for the web build.
// It runs natively at build time, renders every face of the catalogue with the
// font source that the Linux programs choose, and refuses unless that source
// is the bitmap fonts and has every face, so the web text is never drawn from
// a stand-in by accident.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/web/font_table.h"
#include "win16/gdi/font_source.h"

namespace {

using namespace win16::gdi::text;

class TableWriter {
public:
    void u8(unsigned value) { bytes_.push_back(static_cast<std::uint8_t>(value)); }
    void u16(unsigned value)
    {
        u8(value & 0xFF);
        u8((value >> 8) & 0xFF);
    }
    void i16(int value) { u16(static_cast<std::uint16_t>(value)); }
    void u32(std::uint32_t value)
    {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }

    void glyph(const GlyphBitmap& glyph, const std::vector<std::uint8_t>& pixels)
    {
        i16(glyph.advance);
        i16(glyph.left);
        i16(glyph.top);
        u16(glyph.width);
        u16(glyph.rows);
        const std::size_t count = static_cast<std::size_t>(glyph.width) * glyph.rows;
        unsigned byte = 0;
        for (std::size_t index = 0; index < count; ++index) {
            if (pixels[index] != 0) byte |= 0x80u >> (index % 8);
            if (index % 8 == 7) {
                u8(byte);
                byte = 0;
            }
        }
        if (count % 8 != 0) u8(byte);
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Every code point a text can ask for: the ANSI set maps into the Basic
// Multilingual Plane, so a face's glyphs are all found below 0x10000.
constexpr char32_t lastCodePoint = 0xFFFF;

bool writeFace(TableWriter& table, FontSource& source, const FaceEntry& entry)
{
    if (!source.has(entry)) {
        std::fprintf(stderr, "make_font_table: the bitmap fonts lack %s\n", entry.fileStem);
        return false;
    }
    std::unique_ptr<FontFace> face = source.open(entry);
    const std::string stem = entry.fileStem;
    table.u8(static_cast<unsigned>(stem.size()));
    for (char letter : stem) table.u8(static_cast<unsigned char>(letter));
    table.i16(entry.points);
    table.u8(entry.weight == FaceWeight::Bold ? 1 : 0);
    table.i16(entry.pixelSize);
    table.i16(entry.ascent);
    table.i16(entry.descent);
    const FaceMetrics& metrics = face->metrics();
    for (int value : {metrics.ascent, metrics.descent, metrics.pixelSize, metrics.externalLeading,
                      metrics.resolutionX, metrics.resolutionY})
        table.i16(value);

    TableWriter glyphs;
    std::uint32_t count = 0;
    for (char32_t character = 0; character <= lastCodePoint; ++character) {
        GlyphBitmap glyph;
        std::vector<std::uint8_t> pixels;
        if (!face->render(character, glyph, pixels)) continue;
        glyphs.u32(character);
        glyphs.glyph(glyph, pixels);
        ++count;
    }
    table.u32(count);
    GlyphBitmap missing;
    std::vector<std::uint8_t> missingPixels;
    face->renderMissing(missing, missingPixels);
    table.glyph(missing, missingPixels);
    for (std::uint8_t byte : glyphs.bytes()) table.u8(byte);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_font_table OUTPUT\n");
        return 2;
    }
    // The bitmap faces from GYRELLES_FONT_DIR when set, as gyr and gyrelles take them.
    const char* fontFolder = std::getenv("GYRELLES_FONT_DIR");
    std::unique_ptr<FontSource> source = chooseFontSource(fontFolder != nullptr ? fontFolder : "");
    if (source->kind() != FontSourceKind::Bitmap) {
        std::fprintf(stderr, "make_font_table: the 100-dpi bitmap fonts (xfonts-100dpi) are not installed\n");
        return 1;
    }
    const auto catalogue = faceCatalogue();
    TableWriter table;
    for (char letter : {'G', 'Y', 'R', 'F'}) table.u8(static_cast<unsigned char>(letter));
    table.u16(host::web::fontTableVersion);
    table.u16(static_cast<unsigned>(catalogue.size()));
    table.u16(static_cast<unsigned>(&systemFace() - catalogue.data()));
    table.u16(static_cast<unsigned>(&dialogFace() - catalogue.data()));
    for (const FaceEntry& entry : catalogue) {
        if (!writeFace(table, *source, entry)) return 1;
    }
    std::FILE* output = std::fopen(argv[1], "wb");
    if (output == nullptr) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(table.bytes().data(), 1, table.bytes().size(), output) == table.bytes().size();
    if (std::fclose(output) != 0 || !written) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
