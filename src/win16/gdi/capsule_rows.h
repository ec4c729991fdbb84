// The rows of one wide-pen capsule: for each pixel row, its first and last
// pixel, computed from a per-radius table of disc rows and, along the long
// sides, from exact integer walks. The union fill and the pixel count use it;
// it writes no pixel.
#pragma once

#include <cstdint>

#include "win16/gdi/raster.h"

namespace win16::gdi {

// The span of a row that holds no pixel of the capsule. Every span end lies
// within deviceLimit plus the widest pen, far inside these marks.
constexpr std::int32_t noSpanFirst = 1 << 30;
constexpr std::int32_t noSpanLast = -(1 << 30);

// Room past the rows of the bounds that capsuleRowSpans may write over.
constexpr std::size_t spanRoom = 16;

// Where capsuleRowSpans wrote: rows first .. last of the bounds (inclusive),
// empty when last < first.
struct RowsWritten {
    std::int32_t first = 0;
    std::int32_t last = -1;
};

// Writes the span of every row of the capsule that lies inside bounds' rows:
// first[row - bounds.top] and last[row - bounds.top], both inclusive, the
// columns not cut to the bounds. A row with no pixel gets either a span with
// last = first - 1, marking where the disc touches the row, or the noSpan
// marks. Nothing is written for a capsule wholly outside bounds. Allocates
// nothing; the arrays hold bounds.bottom - bounds.top + spanRoom entries, the
// last ones written over freely.
RowsWritten capsuleRowSpans(const Box& bounds, DevicePoint from, DevicePoint to, std::int32_t width,
                            std::int32_t* first, std::int32_t* last);

}  // namespace win16::gdi
