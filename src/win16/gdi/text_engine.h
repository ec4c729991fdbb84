// The text engine of a session: the font source chosen at its start, the fonts
// realised from it so far, and which face a logical font request gets. The GDI
// calls of text reach fonts only through it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "win16/gdi/font_source.h"
#include "win16/gdi/glyph_cache.h"
#include "win16/gdi/text_raster.h"
#include "win16/gdi/raster.h"

namespace win16::gdi::text {

enum class Family { System, Helv };

// A font request with its height already in device pixels, signed as in
// LOGFONT: negative for the character height (the em), positive for the cell,
// zero for the face's usual size.
struct FontRequest {
    Family family = Family::System;
    std::int32_t height = 0;
    FaceWeight weight = FaceWeight::Regular;
    Decoration decoration;
};

struct RealisedFont {
    CachedFont* font = nullptr;
    Decoration decoration;
};

class TextEngine {
public:
    explicit TextEngine(std::unique_ptr<FontSource> source);

    FontSourceKind sourceKind() const { return source_->kind(); }

    // The face for the request, opened the first time it is asked for.
    RealisedFont realise(const FontRequest& request);

    // The catalogue entry a request maps to.
    const FaceEntry& choose(const FontRequest& request) const;

    // Room for clip boxes cut to a rectangle; keeps its capacity.
    std::vector<Box>& clipScratch() { return clipScratch_; }

private:
    std::unique_ptr<FontSource> source_;
    std::vector<std::unique_ptr<CachedFont>> fonts_;  // by catalogue index
    std::vector<Box> clipScratch_;
};

}  // namespace win16::gdi::text
