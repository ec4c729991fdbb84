// The rows of the end discs of wide-pen capsules: a table of each disc row's
// first and last pixel, made once per radius, and the spans of a run of rows
// of one disc or of two, read from it a vector at a time. Part of the capsule
// geometry (capsule.cpp); it writes no pixel.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "win16/gdi/lanes.h"
#include "win16/gdi/raster.h"

namespace win16::gdi {

// One row of a disc in pixels, relative to its end point's column: the first
// and last pixel whose centres lie inside. With the row's half-width h in
// doubled units, floor(sqrt(r^2 - d^2)), these are (shift - h) >> 1 and
// (shift + h - 1) >> 1, shift being 1 for odd widths; a row that holds no
// pixel has last = first - 1, which still marks where the disc touches the row.
//
// The rows of the disc of one radius, indexed by the pixel row relative to the
// end point's row, kept as two arrays so that the rows of a disc are read a
// vector at a time.
struct DiscRows {
    std::int32_t radius = -1;
    std::int32_t firstRow = 0;
    std::int32_t lastRow = -1;
    // Room for the rows of the widest disc and for a vector read past them.
    std::array<std::int32_t, maximumWidth + 1 + laneCount> first{};
    std::array<std::int32_t, maximumWidth + 1 + laneCount> last{};

    std::size_t index(std::int64_t relativeRow) const { return static_cast<std::size_t>(relativeRow - firstRow); }
};

// The table of the disc of this radius. A single static table, so that drawing
// never allocates; the saver changes its pen width at most once a step.
const DiscRows& discRows(std::int32_t radius);

// count rows of one disc at column centre: its table rows from tableRow on.
// The loops run on to a whole vector, writing up to laneCount - 1 rows past
// count: the next run overwrites them, and the arrays have room past their end.
[[gnu::always_inline]] inline void discSpans(const DiscRows& disc, std::size_t tableRow, std::int32_t centre,
                                             std::int32_t count, std::int32_t* first, std::int32_t* last)
{
    const std::int32_t* const tableFirst = disc.first.data() + tableRow;
    const std::int32_t* const tableLast = disc.last.data() + tableRow;
    Lanes rowFirst, rowLast;
    for (std::int32_t i = 0; i < count; i += laneCount) {
        load(rowFirst, tableFirst + i);
        load(rowLast, tableLast + i);
        store(first + i, rowFirst + centre);
        store(last + i, rowLast + centre);
    }
}

// count rows that lie in both discs: the span from the first disc's first
// pixel to the other's last, the band between them being inside the capsule.
[[gnu::always_inline]] inline void twoDiscSpans(const DiscRows& disc, std::size_t startRow, std::int32_t startCentre,
                                                std::size_t endRow, std::int32_t endCentre, std::int32_t count,
                                                std::int32_t* first, std::int32_t* last)
{
    const std::int32_t* const startFirst = disc.first.data() + startRow;
    const std::int32_t* const startLast = disc.last.data() + startRow;
    const std::int32_t* const endFirst = disc.first.data() + endRow;
    const std::int32_t* const endLast = disc.last.data() + endRow;
    Lanes a, b;
    for (std::int32_t i = 0; i < count; i += laneCount) {
        load(a, startFirst + i);
        load(b, endFirst + i);
        a += startCentre;
        b += endCentre;
        store(first + i, a < b ? a : b);
        load(a, startLast + i);
        load(b, endLast + i);
        a += startCentre;
        b += endCentre;
        store(last + i, a > b ? a : b);
    }
}

}  // namespace win16::gdi
