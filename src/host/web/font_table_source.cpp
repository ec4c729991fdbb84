// The font source of the web build: the faces of the table that
// make_font_table wrote at build time, embedded in the program's files. It
// stands where the Linux build reads the font files with FreeType, and gives
// the catalogue, the System and dialog faces and the glyphs exactly as the
// table holds them.
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/web/font_table.h"
#include "win16/gdi/font_source.h"

namespace win16::gdi::text {
namespace {

constexpr const char* tablePath = "/gyrelles/fonts.bin";

struct StoredGlyph {
    GlyphBitmap bitmap;
    std::vector<std::uint8_t> pixels;  // one byte a pixel, as FontFace hands them on
};

struct StoredFace {
    std::string stem;
    FaceMetrics metrics;
    StoredGlyph missing;
    std::unordered_map<char32_t, StoredGlyph> glyphs;
};

class TableReader {
public:
    explicit TableReader(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool failed() const { return failed_; }
    unsigned u8()
    {
        if (at_ >= bytes_.size()) {
            failed_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    unsigned u16()
    {
        const unsigned low = u8();
        return low | (u8() << 8);
    }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32()
    {
        const std::uint32_t low = u16();
        return low | (static_cast<std::uint32_t>(u16()) << 16);
    }

    StoredGlyph glyph()
    {
        StoredGlyph glyph;
        glyph.bitmap.advance = i16();
        glyph.bitmap.left = i16();
        glyph.bitmap.top = i16();
        glyph.bitmap.width = static_cast<std::uint16_t>(u16());
        glyph.bitmap.rows = static_cast<std::uint16_t>(u16());
        const std::size_t count = static_cast<std::size_t>(glyph.bitmap.width) * glyph.bitmap.rows;
        glyph.pixels.resize(count);
        unsigned byte = 0;
        for (std::size_t index = 0; index < count && !failed_; ++index) {
            if (index % 8 == 0) byte = u8();
            glyph.pixels[index] = (byte & (0x80u >> (index % 8))) != 0 ? 1 : 0;
        }
        return glyph;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

// The sizes that the Linux build's catalogue gives when the table cannot be
// read, so that dialogs keep their layout even then.
struct Table {
    std::vector<FaceEntry> catalogue;
    std::vector<StoredFace> faces;
    std::size_t systemIndex = 0;
    std::size_t dialogIndex = 0;
    bool usable = false;
};

std::vector<std::uint8_t> readFile(const char* path)
{
    std::vector<std::uint8_t> bytes;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return bytes;
    std::uint8_t buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.insert(bytes.end(), buffer, buffer + got);
    std::fclose(file);
    return bytes;
}

// Stems live as long as the process, as the catalogue's literals do.
Table loadTable()
{
    Table table;
    TableReader reader(readFile(tablePath));
    const bool magic = reader.u8() == 'G' && reader.u8() == 'Y' && reader.u8() == 'R' && reader.u8() == 'F';
    if (!magic || reader.u16() != host::web::fontTableVersion) return table;
    const unsigned faceCount = reader.u16();
    table.systemIndex = reader.u16();
    table.dialogIndex = reader.u16();
    table.faces.resize(faceCount);
    for (StoredFace& face : table.faces) {
        const unsigned length = reader.u8();
        for (unsigned index = 0; index < length; ++index) face.stem.push_back(static_cast<char>(reader.u8()));
        FaceEntry entry{};
        entry.points = reader.i16();
        entry.weight = reader.u8() != 0 ? FaceWeight::Bold : FaceWeight::Regular;
        entry.pixelSize = reader.i16();
        entry.ascent = reader.i16();
        entry.descent = reader.i16();
        table.catalogue.push_back(entry);
        face.metrics.ascent = reader.i16();
        face.metrics.descent = reader.i16();
        face.metrics.pixelSize = reader.i16();
        face.metrics.externalLeading = reader.i16();
        face.metrics.resolutionX = reader.i16();
        face.metrics.resolutionY = reader.i16();
        const std::uint32_t glyphCount = reader.u32();
        face.missing = reader.glyph();
        for (std::uint32_t index = 0; index < glyphCount && !reader.failed(); ++index) {
            const char32_t codePoint = reader.u32();
            face.glyphs.emplace(codePoint, reader.glyph());
        }
    }
    if (reader.failed() || faceCount == 0 || table.systemIndex >= faceCount || table.dialogIndex >= faceCount) {
        return Table{};
    }
    for (std::size_t index = 0; index < faceCount; ++index) table.catalogue[index].fileStem = table.faces[index].stem.c_str();
    table.usable = true;
    return table;
}

Table& table()
{
    static Table loaded = [] {
        Table read = loadTable();
        if (read.usable) return read;
        std::fprintf(stderr, "gyrelles: the font table %s cannot be read; the text stays blank\n", tablePath);
        // Without the table: one face of each kind at the dialog's size.
        Table fallback;
        fallback.catalogue = {{"helvR08", 8, FaceWeight::Regular, 11, 10, 2}, {"helvB12", 12, FaceWeight::Bold, 17, 14, 4}};
        fallback.systemIndex = 1;
        return fallback;
    }();
    return loaded;
}

void append(const StoredGlyph& stored, GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels)
{
    glyph = stored.bitmap;
    pixels.insert(pixels.end(), stored.pixels.begin(), stored.pixels.end());
}

class TableFace : public FontFace {
public:
    explicit TableFace(const StoredFace& face) : face_(face) {}
    const FaceMetrics& metrics() const override { return face_.metrics; }
    bool render(char32_t character, GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels) override
    {
        const auto found = face_.glyphs.find(character);
        if (found == face_.glyphs.end()) return false;
        append(found->second, glyph, pixels);
        return true;
    }
    void renderMissing(GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels) override
    {
        append(face_.missing, glyph, pixels);
    }

private:
    const StoredFace& face_;
};

// A face without glyphs, of the entry's cell, for a build whose table could
// not be read (which make_font_table prevents): the dialogs keep their layout
// and show no text, and the console says why.
class BlankFace : public FontFace {
public:
    explicit BlankFace(const FaceEntry& entry)
    {
        metrics_.ascent = entry.ascent;
        metrics_.descent = entry.descent;
        metrics_.pixelSize = entry.pixelSize;
    }
    const FaceMetrics& metrics() const override { return metrics_; }
    bool render(char32_t, GlyphBitmap&, std::vector<std::uint8_t>&) override { return false; }
    void renderMissing(GlyphBitmap& glyph, std::vector<std::uint8_t>&) override
    {
        glyph = GlyphBitmap{static_cast<std::int16_t>(metrics_.pixelSize / 2), 0, 0, 0, 0};
    }

private:
    FaceMetrics metrics_;
};

class TableSource : public FontSource {
public:
    FontSourceKind kind() const override { return table().usable ? FontSourceKind::Bitmap : FontSourceKind::Boxes; }
    bool has(const FaceEntry&) const override { return table().usable; }
    std::unique_ptr<FontFace> open(const FaceEntry& entry) override
    {
        Table& loaded = table();
        const std::size_t index = static_cast<std::size_t>(&entry - loaded.catalogue.data());
        if (!loaded.usable || index >= loaded.faces.size()) return std::make_unique<BlankFace>(entry);
        return std::make_unique<TableFace>(loaded.faces[index]);
    }
};

}  // namespace

std::span<const FaceEntry> faceCatalogue() { return table().catalogue; }
const FaceEntry& systemFace() { return table().catalogue[table().systemIndex]; }
const FaceEntry& dialogFace() { return table().catalogue[table().dialogIndex]; }
// The page has no font folders: the table stands in for them.
std::unique_ptr<FontSource> chooseFontSource(const std::filesystem::path&) { return std::make_unique<TableSource>(); }

}  // namespace win16::gdi::text
