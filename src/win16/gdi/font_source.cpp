// The face catalogue and the three font sources: the 100-dpi bitmap fonts, the
// scalable stand-in that fontconfig finds, and boxes when there is no font at
// all. Which one a session uses is decided once, when it starts.
#include "win16/gdi/font_source.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>

#include "win16/gdi/freetype_face.h"

namespace win16::gdi::text {
namespace {

// The sizes are those of xfonts-100dpi's Helvetica; the tests hold the files
// to them, since a scalable stand-in reports them without the files.
constexpr std::array<FaceEntry, 12> catalogue = {{
    {"helvR08", 8, FaceWeight::Regular, 11, 10, 2, &helvR08Widths},
    {"helvR10", 10, FaceWeight::Regular, 14, 13, 3, nullptr},
    {"helvR12", 12, FaceWeight::Regular, 17, 14, 4, nullptr},
    {"helvR14", 14, FaceWeight::Regular, 20, 16, 4, nullptr},
    {"helvR18", 18, FaceWeight::Regular, 25, 22, 5, nullptr},
    {"helvR24", 24, FaceWeight::Regular, 34, 28, 7, nullptr},
    {"helvB08", 8, FaceWeight::Bold, 11, 10, 2, &helvB08Widths},
    {"helvB10", 10, FaceWeight::Bold, 14, 13, 3, nullptr},
    {"helvB12", 12, FaceWeight::Bold, 17, 14, 4, &helvB12Widths},
    {"helvB14", 14, FaceWeight::Bold, 20, 16, 5, nullptr},
    {"helvB18", 18, FaceWeight::Bold, 25, 22, 5, nullptr},
    {"helvB24", 24, FaceWeight::Bold, 34, 28, 7, nullptr},
}};
// These three are positions in the catalogue above: helvR08, helvB08 and helvB12. They must be
// changed together with its order.
constexpr std::size_t dialogIndex = 0;
constexpr std::size_t dialogBoldIndex = 6;
constexpr std::size_t systemIndex = 8;

// The index comes from the entry's address, so the argument must be a reference into the catalogue
// itself. A copy of an entry would give a meaningless index.
std::size_t indexOf(const FaceEntry& entry) { return static_cast<std::size_t>(&entry - catalogue.data()); }

// A folder can be used when it holds these three; the other sizes are used
// where they are present.
constexpr std::array<std::size_t, 3> requiredFaces = {dialogIndex, dialogBoldIndex, systemIndex};

// For helvR08 this looks for helvR08-ISO8859-1.pcf.gz and then for the uncompressed file. The
// error_code overload makes a folder that cannot be read count as lacking the file instead of
// throwing.
std::optional<std::filesystem::path> fontFile(const std::filesystem::path& folder, const FaceEntry& entry)
{
    for (const char* extension : {"-ISO8859-1.pcf.gz", "-ISO8859-1.pcf"}) {
        std::filesystem::path file = folder / (std::string(entry.fileStem) + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

// This goes by file names alone; whether FreeType can read the files is found out later by
// BitmapSource::usable.
bool holdsRequiredFaces(const std::filesystem::path& folder)
{
    for (std::size_t index : requiredFaces) {
        if (!fontFile(folder, catalogue[index])) return false;
    }
    return true;
}

// Boxes as tall as a capital letter; a blank is a blank.
class BoxFace : public FontFace {
public:
    // The cell is taken from the entry, so lines of boxes are as high as lines of the real face
    // would be.
    explicit BoxFace(const FaceEntry& entry)
    {
        metrics_.ascent = entry.ascent;
        metrics_.descent = entry.descent;
        metrics_.pixelSize = entry.pixelSize;
    }

    const FaceMetrics& metrics() const override { return metrics_; }

    bool render(char32_t character, GlyphBitmap& glyph, std::vector<std::uint8_t>&) override
    {
        // Returning false for other characters, with nothing appended, tells the caller to use
        // renderMissing, which draws the box.
        if (character != U' ' && character != U'\u00A0') return false;
        // A blank has an advance but no pixels: a third of the em, so 4 for a pixel size of 14.
        glyph = GlyphBitmap{static_cast<std::int16_t>(metrics_.pixelSize / 3), 0, 0, 0, 0};
        return true;
    }

    void renderMissing(GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels) override
    {
        // A pixel size of 14 gives a box 6 wide and 9 high with an advance of 7, the extra column
        // keeping neighbours apart. The minimum of 3 leaves a hole in the middle however small the
        // face. The top equals the number of rows, so the box stands on the baseline.
        const int width = std::max(3, metrics_.pixelSize / 2 - 1);
        const int rows = std::max(3, metrics_.pixelSize * 7 / 10);
        glyph = GlyphBitmap{static_cast<std::int16_t>(width + 1), 0, static_cast<std::int16_t>(rows),
                            static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(rows)};
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < width; ++x) {
                // Exactly width * rows values are appended, row by row, to match the sizes given
                // in the glyph.
                pixels.push_back(y == 0 || y == rows - 1 || x == 0 || x == width - 1 ? 1 : 0);
            }
        }
    }

private:
    FaceMetrics metrics_;
};

class BoxSource : public FontSource {
public:
    FontSourceKind kind() const override { return FontSourceKind::Boxes; }
    bool has(const FaceEntry&) const override { return true; }
    std::unique_ptr<FontFace> open(const FaceEntry& entry) override { return boxFace(entry); }
};

// Keeps one path per catalogue entry, at the entry's own index; an empty path means that the
// folder lacks that size.
class BitmapSource : public FontSource {
public:
    BitmapSource(std::shared_ptr<FreeTypeLibrary> library, const std::filesystem::path& folder)
        : library_(std::move(library))
    {
        for (const FaceEntry& entry : catalogue) {
            if (auto file = fontFile(folder, entry)) files_[indexOf(entry)] = file->string();
        }
    }

    // The required faces must open as bitmap fonts, or the folder is no use.
    bool usable()
    {
        // The faces are opened only as a test and closed again at once; open reads the file anew
        // when a face is wanted.
        for (std::size_t index : requiredFaces) {
            if (files_[index].empty() || openBitmapFace(library_, files_[index]) == nullptr) return false;
        }
        return true;
    }

    FontSourceKind kind() const override { return FontSourceKind::Bitmap; }
    bool has(const FaceEntry& entry) const override { return !files_[indexOf(entry)].empty(); }
    std::unique_ptr<FontFace> open(const FaceEntry& entry) override
    {
        const std::string& file = files_[indexOf(entry)];
        std::unique_ptr<FontFace> face = file.empty() ? nullptr : openBitmapFace(library_, file);
        // A file may be missing or fail to open even after usable has passed, since that checks
        // just the required faces. Boxes of the same size then take its place, which keeps the
        // promise that open never returns null.
        return face != nullptr ? std::move(face) : boxFace(entry);
    }

private:
    std::shared_ptr<FreeTypeLibrary> library_;
    std::array<std::string, catalogue.size()> files_;
};

// The index picks a face within the file, as one font file can hold several.
struct FontFile {
    std::string path;
    int index = 0;
};

// Two files serve the whole catalogue: the weight picks the file and the entry gives the size to
// render at, so has is true for every entry.
class ScalableSource : public FontSource {
public:
    ScalableSource(std::shared_ptr<FreeTypeLibrary> library, FontFile regular, FontFile bold)
        : library_(std::move(library)), regular_(std::move(regular)), bold_(std::move(bold))
    {
    }

    FontSourceKind kind() const override { return FontSourceKind::Scalable; }
    bool has(const FaceEntry&) const override { return true; }
    std::unique_ptr<FontFace> open(const FaceEntry& entry) override
    {
        const FontFile& file = entry.weight == FaceWeight::Bold ? bold_ : regular_;
        std::unique_ptr<FontFace> face = openScalableFace(library_, file.path, file.index, entry);
        return face != nullptr ? std::move(face) : boxFace(entry);
    }

private:
    std::shared_ptr<FreeTypeLibrary> library_;
    FontFile regular_;
    FontFile bold_;
};

// fontconfig's configuration for the length of one lookup; nothing of it stays
// with the session.
class FontConfiguration {
public:
    // The configuration is loaded privately and not made fontconfig's current one, so it is ours
    // to destroy. It can be null, which both lookups test for.
    FontConfiguration() : config_(FcInitLoadConfigAndFonts()) {}
    ~FontConfiguration()
    {
        if (config_ != nullptr) FcConfigDestroy(config_);
    }
    // A copy would destroy the same configuration twice.
    FontConfiguration(const FontConfiguration&) = delete;
    FontConfiguration& operator=(const FontConfiguration&) = delete;

    // The first of fontconfig's font folders that holds the bitmap faces.
    std::optional<std::filesystem::path> bitmapFolder() const
    {
        if (config_ == nullptr) return std::nullopt;
        std::optional<std::filesystem::path> found;
        FcStrList* folders = FcConfigGetFontDirs(config_);
        while (FcChar8* folder = FcStrListNext(folders)) {
            if (holdsRequiredFaces(reinterpret_cast<const char*>(folder))) {
                // The folder's string belongs to the list, so it is copied into a path before
                // FcStrListDone frees it.
                found = reinterpret_cast<const char*>(folder);
                break;
            }
        }
        FcStrListDone(folders);
        return found;
    }

    // The scalable sans font fontconfig gives for Helvetica, in the weight.
    std::optional<FontFile> sansFile(FaceWeight weight) const
    {
        if (config_ == nullptr) return std::nullopt;
        FcPattern* pattern = FcPatternCreate();
        // The order is the order of preference: fontconfig favours families that were added
        // earlier.
        for (const char* family : {"Helvetica", "Arial", "sans-serif"}) {
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        }
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        FcPatternAddInteger(pattern, FC_WEIGHT, weight == FaceWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
        // FcFontMatch expects both substitutions to have been made: first the configuration's
        // rules, then defaults for what is still unset.
        FcConfigSubstitute(config_, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config_, pattern, &result);
        FcPatternDestroy(pattern);
        if (match == nullptr) return std::nullopt;
        std::optional<FontFile> file;
        FcChar8* path = nullptr;
        FcBool scalable = FcFalse;
        int index = 0;
        // The pattern only states a preference and the best match may still be a bitmap font, so
        // the match itself is asked whether it is scalable.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetBool(match, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            // The path points into the match, so it has to be copied before the match is destroyed
            // below.
            file = FontFile{reinterpret_cast<const char*>(path), index};
        }
        FcPatternDestroy(match);
        return file;
    }

private:
    FcConfig* config_;
};

// Where Debian and other systems put the X11 100-dpi fonts.
constexpr std::array<const char*, 5> usualFolders = {
    "/usr/share/fonts/X11/100dpi",
    "/usr/share/X11/fonts/100dpi",
    "/usr/local/share/fonts/X11/100dpi",
    "/usr/lib/X11/fonts/100dpi",
    "/usr/X11R6/lib/X11/fonts/100dpi",
};

// Returns null for a folder whose required faces do not open as bitmap fonts, so the caller can go
// on to its next choice.
std::unique_ptr<FontSource> bitmapSource(const std::shared_ptr<FreeTypeLibrary>& library,
                                         const std::filesystem::path& folder)
{
    auto source = std::make_unique<BitmapSource>(library, folder);
    return source->usable() ? std::move(source) : nullptr;
}

}  // namespace

// These refer to the constant catalogue, so they stay valid for the whole run, and entries reached
// through them suit indexOf.
std::span<const FaceEntry> faceCatalogue() { return catalogue; }
const FaceEntry& systemFace() { return catalogue[systemIndex]; }
const FaceEntry& dialogFace() { return catalogue[dialogIndex]; }

std::unique_ptr<FontFace> boxFace(const FaceEntry& entry) { return std::make_unique<BoxFace>(entry); }

std::unique_ptr<FontSource> chooseFontSource(const std::filesystem::path& bitmapFolder)
{
    std::shared_ptr<FreeTypeLibrary> library = startFreeType();
    if (library == nullptr) return std::make_unique<BoxSource>();

    if (!bitmapFolder.empty()) {
        if (auto source = bitmapSource(library, bitmapFolder)) return source;
    } else {
        for (const char* folder : usualFolders) {
            if (!holdsRequiredFaces(folder)) continue;
            if (auto source = bitmapSource(library, folder)) return source;
        }
    }

    const FontConfiguration fontconfig;
    if (bitmapFolder.empty()) {
        if (auto folder = fontconfig.bitmapFolder()) {
            if (auto source = bitmapSource(library, *folder)) return source;
        }
    }
    std::optional<FontFile> regular = fontconfig.sansFile(FaceWeight::Regular);
    if (!regular) return std::make_unique<BoxSource>();
    std::optional<FontFile> bold = fontconfig.sansFile(FaceWeight::Bold);
    return std::make_unique<ScalableSource>(library, *regular, bold ? *bold : *regular);
}

}  // namespace win16::gdi::text
