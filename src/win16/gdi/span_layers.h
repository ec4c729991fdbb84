// Row spans of several colours, gathered in drawing order and then written
// so that each pixel gets only the colour of the last span over it: the
// frame ends as if every span had been written in turn, while the pixels
// that a later span covers are not written at all. Knows nothing of capsules.
#pragma once

#include <cstdint>
#include <vector>

#include "win16/gdi/raster.h"

namespace win16::gdi {

class SpanLayers {
public:
    // Gathers the pixels first .. last (inclusive, inside the surface) of a
    // row, to be drawn in colour after every span gathered before.
    void add(std::int32_t row, std::int32_t first, std::int32_t last, std::uint8_t colour);

    // Writes what shows of the gathered spans and forgets them. Allocates
    // nothing once its arrays have grown to the largest set of spans.
    void write(const Surface& surface);

    bool empty() const { return spans_.empty(); }

    // What the writes so far wrote, for measurements.
    const CapsuleFill::Written& written() const { return written_; }

private:
    struct Span {
        std::int32_t row;
        std::int32_t first;
        std::int32_t last;
        std::uint8_t colour;
    };
    struct Range {
        std::int32_t first;
        std::int32_t last;
    };

    void writeRow(std::uint8_t* pixels, const Span* first, const Span* end);

    // The spans in the order they came, and sorted by row (in that order
    // within a row), through the number of spans of each row.
    std::vector<Span> spans_, sorted_;
    std::vector<std::int32_t> rowStart_;
    std::int32_t rowFirst_ = 0;
    std::int32_t rowLast_ = -1;
    // A row's pixels already given to later spans, as ranges in order.
    std::vector<Range> covered_;
    CapsuleFill::Written written_;
};

}  // namespace win16::gdi
