// Realising fonts. The System font is one face at one size, as it was on
// Windows 3.1; "Helv" has the sizes of the 100-dpi Helvetica family, and a
// request gets the largest that does not exceed it (the smallest when all do),
// which is how the raster font mapper treated sizes it did not have.
#include "win16/gdi/text_engine.h"

#include <cstdlib>

namespace win16::gdi::text {

TextEngine::TextEngine(std::unique_ptr<FontSource> source) : source_(std::move(source))
{
    fonts_.resize(faceCatalogue().size());
    clipScratch_.reserve(16);
}

const FaceEntry& TextEngine::choose(const FontRequest& request) const
{
    if (request.family == Family::System) return systemFace();
    if (request.height == 0) {
        for (const FaceEntry& entry : faceCatalogue()) {
            if (entry.weight == request.weight && entry.points == dialogFace().points) return entry;
        }
    }
    const bool byCell = request.height > 0;
    const std::int32_t wanted = std::abs(request.height);
    const FaceEntry* best = nullptr;
    const FaceEntry* smallest = nullptr;
    for (const FaceEntry& entry : faceCatalogue()) {
        if (entry.weight != request.weight || !source_->has(entry)) continue;
        const std::int32_t size = byCell ? entry.ascent + entry.descent : entry.pixelSize;
        if (smallest == nullptr) smallest = &entry;  // the catalogue grows within a weight
        if (size <= wanted) best = &entry;
    }
    if (best != nullptr) return *best;
    if (smallest != nullptr) return *smallest;
    return request.weight == FaceWeight::Bold ? systemFace() : dialogFace();
}

RealisedFont TextEngine::realise(const FontRequest& request)
{
    const FaceEntry& entry = choose(request);
    const std::size_t index = static_cast<std::size_t>(&entry - faceCatalogue().data());
    std::unique_ptr<CachedFont>& font = fonts_[index];
    if (font == nullptr) font = std::make_unique<CachedFont>(source_->open(entry), entry.weight);
    return RealisedFont{font.get(), request.decoration};
}

}  // namespace win16::gdi::text
