// Where the pixels of text come from: the faces our GDI offers, and the font
// source chosen when a session starts that renders them, the 100-dpi Helvetica
// bitmap fonts or a scalable sans font standing in for them. It knows nothing
// of device contexts, of the ANSI character set or of how text is laid out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "win16/gdi/helvetica_widths.h"

namespace win16::gdi::text {

enum class FaceWeight { Regular, Bold };

// One face of the 100-dpi Helvetica family: its file's name without the
// extension, and the sizes in pixels that the file has. A scalable stand-in
// renders at the same em size and reports the same cell, so a dialog keeps its
// height whatever the source; for the faces that dialogs and message boxes
// use it also takes the file's advance widths, so that it lays them out as
// the bitmap fonts do.
struct FaceEntry {
    const char* fileStem;
    std::int16_t points;
    FaceWeight weight;
    std::int16_t pixelSize;  // the em: the cell less its internal leading
    std::int16_t ascent;     // rows above the baseline, the baseline's row included
    std::int16_t descent;    // rows below it
    const CharacterWidths* widths = nullptr;  // the file's advances, where they are kept
};

// Every face, regular sizes first then bold, each kind by growing size.
std::span<const FaceEntry> faceCatalogue();

// The face that the System font is (helvB12), and the one of "Helv" 8 point.
const FaceEntry& systemFace();
const FaceEntry& dialogFace();

// A rendered glyph: a coverage of 0 or 1 per pixel, rows top to bottom.
struct GlyphBitmap {
    std::int16_t advance = 0;
    std::int16_t left = 0;  // the first column relative to the pen
    std::int16_t top = 0;   // rows of the bitmap above the baseline
    std::uint16_t width = 0;
    std::uint16_t rows = 0;
};

// What the face reports of itself in pixels.
struct FaceMetrics {
    std::int16_t ascent = 0;
    std::int16_t descent = 0;
    std::int16_t pixelSize = 0;
    std::int16_t externalLeading = 0;
    std::int16_t resolutionX = 100;
    std::int16_t resolutionY = 100;
};

class FontFace {
public:
    virtual ~FontFace() = default;
    virtual const FaceMetrics& metrics() const = 0;
    // Renders the character (a Unicode code point), appending its pixels;
    // false, with nothing appended, when the face has no glyph for it.
    virtual bool render(char32_t character, GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels) = 0;
    // The face's own sign for a character it lacks.
    virtual void renderMissing(GlyphBitmap& glyph, std::vector<std::uint8_t>& pixels) = 0;
};

enum class FontSourceKind {
    Bitmap,    // the xfonts-100dpi files, read with FreeType
    Scalable,  // a sans font found through fontconfig, rendered without anti-aliasing
    Boxes,     // no font at all: every character is an empty box
};

class FontSource {
public:
    virtual ~FontSource() = default;
    virtual FontSourceKind kind() const = 0;
    // True when open gives a face of the entry's size rather than another size's.
    virtual bool has(const FaceEntry& entry) const = 0;
    // Never null: a face that cannot be opened is drawn as boxes.
    virtual std::unique_ptr<FontFace> open(const FaceEntry& entry) = 0;
};

// The bitmap fonts when their folder has the regular and bold 8-point faces and
// the System face and FreeType can read them, else the scalable stand-in, else
// boxes. The folder is bitmapFolder when not empty (and then no other), else
// the first of the usual X11 font folders and fontconfig's folders that holds
// the faces.
std::unique_ptr<FontSource> chooseFontSource(const std::filesystem::path& bitmapFolder);

// A face that draws every character as a hollow box of the entry's size.
std::unique_ptr<FontFace> boxFace(const FaceEntry& entry);

}  // namespace win16::gdi::text
