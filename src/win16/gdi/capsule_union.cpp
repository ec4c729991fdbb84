// The union fill of wide-pen capsules of one colour: each capsule's row spans
// are merged row by row into one span being gathered per row, and a span is
// written only when the next one in its row leaves a gap, or at the end. The
// capsules are taken from left to right, so that in each row the spans arrive
// nearly in order and most merge. The geometry is in capsule.cpp; spans to be
// layered under those of later colours go to span_layers.cpp instead.
#include <algorithm>
#include <cstring>

#include "win16/gdi/capsule_rows.h"
#include "win16/gdi/lanes.h"
#include "win16/gdi/raster.h"
#include "win16/gdi/span_layers.h"

namespace win16::gdi {

void CapsuleFill::write(std::int32_t row, std::int32_t first, std::int32_t last)
{
    for (const Box& box : clip_) {
        if (row < box.top || row >= box.bottom) continue;
        const std::int32_t left = std::max(first, box.left);
        const std::int32_t right = std::min(last, box.right - 1);
        if (left > right) continue;
        const auto length = static_cast<std::size_t>(right - left + 1);
        if (layers_ != nullptr) {
            layers_->add(row, left, right, colour_);
            continue;
        }
        std::memset(surface_->pixels + static_cast<std::ptrdiff_t>(row) * surface_->width + left, colour_, length);
        ++written_.spans;
        written_.pixels += static_cast<std::int64_t>(length);
    }
}

// Merges the capsule's spans of rows rowFirst .. rowLast into the open spans.
// A span that touches or overlaps the open one joins it; one that starts past
// its end writes the open span and takes its place; one that ends before it
// starts, out of order, is written at once. A row with no open span has
// openLast = noSpanLast.
[[gnu::target_clones("avx2", "default")]] void CapsuleFill::merge(std::int32_t top, std::int32_t rowFirst, std::int32_t rowLast)
{
    std::int32_t* const openFirst = openFirst_.data();
    std::int32_t* const openLast = openLast_.data();
    const std::int32_t* const spanFirst = spanFirst_.data();
    const std::int32_t* const spanLast = spanLast_.data();
    const auto mergeOne = [&](std::int32_t i) {
        const std::int32_t first = spanFirst[i];
        const std::int32_t last = spanLast[i];
        if (openLast[i] == noSpanLast) {
            openFirst[i] = first;
            openLast[i] = last;
        } else if (first > last) {
            return;
        } else if (first > openLast[i] + 1) {
            write(top + i, openFirst[i], openLast[i]);
            openFirst[i] = first;
            openLast[i] = last;
        } else if (last + 1 < openFirst[i]) {
            write(top + i, first, last);
        } else {
            openFirst[i] = std::min(openFirst[i], first);
            openLast[i] = std::max(openLast[i], last);
        }
    };

    std::int32_t i = rowFirst - top;
    const std::int32_t end = rowLast - top + 1;
    Lanes first, last, gatheredFirst, gatheredLast;
    for (; i + laneCount <= end; i += laneCount) {
        load(first, spanFirst + i);
        load(last, spanLast + i);
        load(gatheredFirst, openFirst + i);
        load(gatheredLast, openLast + i);
        // A row with no open span joins whatever comes: min and max of the
        // noSpan marks give the new span. Only a gap needs the slow way.
        const Lanes apart = ((first > gatheredLast + 1) | (last + 1 < gatheredFirst)) & (gatheredLast != noSpanLast);
        if (anyLane(apart)) {
            for (int lane = 0; lane < laneCount; ++lane) mergeOne(i + lane);
        } else {
            store(openFirst + i, gatheredFirst < first ? gatheredFirst : first);
            store(openLast + i, gatheredLast > last ? gatheredLast : last);
        }
    }
    for (; i < end; ++i) mergeOne(i);
}

void CapsuleFill::fill(const Surface& surface, std::span<const Box> clip, std::span<const CapsuleSegment> segments,
                       std::int32_t width, std::uint8_t colour, SpanLayers* layers)
{
    if (segments.empty() || clip.empty()) return;
    Box bounds = clip.front();
    for (const Box& box : clip) {
        bounds = Box{std::min(bounds.left, box.left), std::min(bounds.top, box.top), std::max(bounds.right, box.right),
                     std::max(bounds.bottom, box.bottom)};
    }
    bounds = intersect(bounds, Box{0, 0, surface.width, surface.height});
    if (bounds.empty()) return;
    const auto height = static_cast<std::size_t>(bounds.bottom - bounds.top);
    if (openFirst_.size() < height) {
        openFirst_.resize(height, noSpanFirst);
        openLast_.resize(height, noSpanLast);
        spanFirst_.resize(height + spanRoom);
        spanLast_.resize(height + spanRoom);
    }
    surface_ = &surface;
    layers_ = layers;
    clip_ = clip;
    colour_ = colour;

    // Left to right by each capsule's leftmost end point.
    order_.clear();
    for (std::size_t index = 0; index < segments.size(); ++index) {
        const CapsuleSegment& segment = segments[index];
        const auto left = static_cast<std::uint32_t>(std::min(segment.from.x, segment.to.x) + deviceLimit);
        order_.push_back(std::uint64_t{left} << 32 | index);
    }
    std::sort(order_.begin(), order_.end());

    std::int32_t touchedFirst = bounds.bottom;
    std::int32_t touchedLast = bounds.top - 1;
    for (const std::uint64_t key : order_) {
        const CapsuleSegment& segment = segments[static_cast<std::size_t>(key & 0xFFFFFFFFu)];
        const RowsWritten rows =
            capsuleRowSpans(bounds, segment.from, segment.to, width, spanFirst_.data(), spanLast_.data());
        if (rows.first > rows.last) continue;
        merge(bounds.top, rows.first, rows.last);
        touchedFirst = std::min(touchedFirst, rows.first);
        touchedLast = std::max(touchedLast, rows.last);
    }
    for (std::int32_t row = touchedFirst; row <= touchedLast; ++row) {
        const auto i = static_cast<std::size_t>(row - bounds.top);
        if (openLast_[i] >= openFirst_[i]) write(row, openFirst_[i], openLast_[i]);
        openFirst_[i] = noSpanFirst;
        openLast_[i] = noSpanLast;
    }
    surface_ = nullptr;
    layers_ = nullptr;
    clip_ = {};
}

}  // namespace win16::gdi
