// The wide-pen fill as GDI drew it before lines were batched: one capsule at a
// time, each row's span from a disc table or from floating-point formulas with
// exact tests near a tie. Kept unchanged as the reference that the batched,
// integer fill must match pixel for pixel; it is not used by the library.
#include "win16/gdi/reference_capsule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace win16::testing {
namespace {

using gdi::Box;
using gdi::DevicePoint;
using gdi::maximumWidth;

// The geometry works in doubled coordinates, where every pixel centre and every
// disc centre is an integer. A pixel (x, y) has its centre at (2x + 1, 2y + 1).
// A disc of odd width w is centred on its end point's pixel centre; a disc of
// even width on that pixel's top-left corner (2x, 2y), so that it covers exactly
// w columns at its widest, w / 2 on each side of the corner. In both cases the
// disc's radius is w in doubled units, and a pixel belongs to the capsule when
// its centre lies within that distance of the segment, boundary included.
struct Capsule {
    DevicePoint start, end;  // the end points in pixels
    std::int64_t startX, startY, endX, endY;
    std::int64_t deltaX, deltaY;
    std::int64_t radius;
    std::int64_t lengthSquared;
    double stripCentreSlope;  // deltaX / deltaY
    double stripHalfWidth;    // radius * length / |deltaY|
    double slabSlope;         // deltaY / deltaX
    double slabWidth;         // lengthSquared / deltaX
    // The band reaches past the end discs only in rows that cross one of its
    // two long sides; a row that crosses neither meets the band between its two
    // short sides, whose points lie within the radius of an end. Each long side
    // runs between the ends' centres moved by the normal times the radius,
    // whose vertical part is deltaX * radius / length: two ranges of rows.
    std::int64_t sideFirstRow[2], sideLastRow[2];
};

Capsule makeCapsule(DevicePoint from, DevicePoint to, std::int32_t width)
{
    Capsule capsule{};
    capsule.start = from;
    capsule.end = to;
    const std::int64_t shift = width % 2 != 0 ? 1 : 0;
    capsule.startX = 2 * std::int64_t{from.x} + shift;
    capsule.startY = 2 * std::int64_t{from.y} + shift;
    capsule.endX = 2 * std::int64_t{to.x} + shift;
    capsule.endY = 2 * std::int64_t{to.y} + shift;
    capsule.deltaX = capsule.endX - capsule.startX;
    capsule.deltaY = capsule.endY - capsule.startY;
    capsule.radius = width;
    capsule.lengthSquared = capsule.deltaX * capsule.deltaX + capsule.deltaY * capsule.deltaY;
    const double length = std::sqrt(static_cast<double>(capsule.lengthSquared));
    if (capsule.deltaY != 0) {
        capsule.stripCentreSlope = static_cast<double>(capsule.deltaX) / static_cast<double>(capsule.deltaY);
        capsule.stripHalfWidth =
            static_cast<double>(capsule.radius) * length / std::fabs(static_cast<double>(capsule.deltaY));
    }
    if (capsule.deltaX != 0) {
        capsule.slabSlope = static_cast<double>(capsule.deltaY) / static_cast<double>(capsule.deltaX);
        capsule.slabWidth = static_cast<double>(capsule.lengthSquared) / static_cast<double>(capsule.deltaX);
    }
    if (capsule.lengthSquared != 0) {
        const double reach = static_cast<double>(capsule.deltaX) * static_cast<double>(capsule.radius) / length;
        const auto offset = static_cast<std::int64_t>(reach);
        const std::int64_t lowest = std::min(capsule.startY, capsule.endY);
        const std::int64_t highest = std::max(capsule.startY, capsule.endY);
        for (int side = 0; side < 2; ++side) {
            const std::int64_t shift = side == 0 ? offset : -offset;
            // The truncated offset is less than one doubled unit off, so these
            // are the rows whose centres 2n + 1 lie within the side's vertical
            // extent widened by one unit: from lowest + shift - 1 to highest + shift + 1.
            capsule.sideFirstRow[side] = (lowest + shift - 1) >> 1;
            capsule.sideLastRow[side] = (highest + shift) >> 1;
        }
    }
    return capsule;
}

// The exact membership test in doubled coordinates.
bool containsCentre(const Capsule& capsule, std::int64_t x, std::int64_t y)
{
    using Wide = __int128;
    const Wide relativeX = x - capsule.startX;
    const Wide relativeY = y - capsule.startY;
    const Wide radiusSquared = Wide{capsule.radius} * capsule.radius;
    const Wide along = relativeX * capsule.deltaX + relativeY * capsule.deltaY;
    if (along <= 0) return relativeX * relativeX + relativeY * relativeY <= radiusSquared;
    if (along >= capsule.lengthSquared) {
        const Wide endRelativeX = x - capsule.endX;
        const Wide endRelativeY = y - capsule.endY;
        return endRelativeX * endRelativeX + endRelativeY * endRelativeY <= radiusSquared;
    }
    const Wide across = relativeY * capsule.deltaX - relativeX * capsule.deltaY;
    return across * across <= radiusSquared * capsule.lengthSquared;
}

bool containsPixel(const Capsule& capsule, std::int64_t x, std::int64_t row)
{
    return containsCentre(capsule, 2 * x + 1, 2 * row + 1);
}

// Rounding errors of the closed formulas stay far below this fraction of a
// pixel for any coordinates inside deviceLimit; closer to a pixel centre than
// this, the exact test decides.
constexpr double tieWindow = 1.0 / 1024.0;

// floor without a call into the maths library, for values well inside int64.
std::int64_t floorToInteger(double value)
{
    const auto truncated = static_cast<std::int64_t>(value);
    return truncated - (value < static_cast<double>(truncated) ? 1 : 0);
}

// Arithmetic shifts round toward minus infinity.
std::int64_t floorHalf(std::int64_t value) { return value >> 1; }
std::int64_t ceilHalf(std::int64_t value) { return (value + 1) >> 1; }

// One row of a disc in pixels, relative to its end point's column: the first
// and last pixel whose centres lie inside. With the row's half-width h in
// doubled units, floor(sqrt(r^2 - d^2)), these are (shift - h) >> 1 and
// (shift + h - 1) >> 1, shift being 1 for odd widths; a row that holds no
// pixel has last = first - 1, which still marks where the disc touches the row.
struct DiscSpan {
    std::int32_t first;
    std::int32_t last;
};

// The rows of the disc of one radius, indexed by the pixel row relative to the
// end point's row, computed once per radius. A static table, so that drawing
// never allocates; the saver changes its pen width at most once a step.
struct DiscRows {
    std::int32_t radius = -1;
    std::int32_t firstRow = 0;
    std::int32_t lastRow = -1;
    std::array<DiscSpan, maximumWidth + 1> rows{};

    const DiscSpan* at(std::int64_t relativeRow) const { return &rows[static_cast<std::size_t>(relativeRow - firstRow)]; }
};

const DiscRows& discRows(std::int32_t radius)
{
    static DiscRows table;
    if (table.radius != radius) {
        // A pixel row k lies at the doubled offset 2k + 1 - shift from the
        // disc's centre; these are the rows where that offset is within radius.
        const std::int32_t shift = radius % 2;
        table.firstRow = (shift - radius) >> 1;
        table.lastRow = (radius + shift - 1) >> 1;
        const std::int64_t radiusSquared = std::int64_t{radius} * radius;
        for (std::int32_t row = table.firstRow; row <= table.lastRow; ++row) {
            const std::int64_t offset = 2 * row + 1 - shift;
            const std::int64_t value = radiusSquared - offset * offset;
            auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
            while (root * root > value) --root;
            while ((root + 1) * (root + 1) <= value) ++root;
            const auto half = static_cast<std::int32_t>(root);
            table.rows[static_cast<std::size_t>(row - table.firstRow)] = DiscSpan{(shift - half) >> 1, (shift + half - 1) >> 1};
        }
        table.radius = radius;
    }
    return table;
}

// The first pixel at or right of a real abscissa in doubled units, and the last
// pixel at or left of one, decided exactly near a tie.
std::int64_t firstPixelFrom(const Capsule& capsule, std::int64_t row, double low)
{
    const double position = (low - 1) / 2;
    const std::int64_t below = floorToInteger(position);
    const double fraction = position - static_cast<double>(below);
    if (fraction > tieWindow && fraction < 1 - tieWindow) return below + 1;
    const std::int64_t nearest = fraction <= tieWindow ? below : below + 1;
    if (!containsPixel(capsule, nearest, row)) return nearest + 1;
    return containsPixel(capsule, nearest - 1, row) ? nearest - 1 : nearest;
}

std::int64_t lastPixelFrom(const Capsule& capsule, std::int64_t row, double high)
{
    const double position = (high - 1) / 2;
    const std::int64_t below = floorToInteger(position);
    const double fraction = position - static_cast<double>(below);
    if (fraction > tieWindow && fraction < 1 - tieWindow) return below;
    const std::int64_t nearest = fraction <= tieWindow ? below : below + 1;
    if (!containsPixel(capsule, nearest, row)) return nearest - 1;
    return containsPixel(capsule, nearest + 1, row) ? nearest + 1 : nearest;
}

// The pixels of one row are those of the two end discs and of the band between
// them; each of the three gives an interval and, the capsule being convex, so
// does their union. The discs come exactly from the table; this widens their
// interval by the band's: the strip within the radius of the segment's line,
// cut by the slab between the normals through the two ends. Forced inline:
// as a call it saves and restores most registers for every row along the sides.
[[gnu::always_inline]] inline void widenByBand(const Capsule& capsule, std::int64_t row, std::int64_t& first, std::int64_t& last)
{
    const std::int64_t relativeY = 2 * row + 1 - capsule.startY;
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    if (capsule.deltaY != 0) {
        const double centre =
            static_cast<double>(capsule.startX) + capsule.stripCentreSlope * static_cast<double>(relativeY);
        low = centre - capsule.stripHalfWidth;
        high = centre + capsule.stripHalfWidth;
    } else if (relativeY * relativeY > capsule.radius * capsule.radius) {
        return;
    }
    if (capsule.deltaX != 0) {
        double slabLow = static_cast<double>(capsule.startX) - capsule.slabSlope * static_cast<double>(relativeY);
        double slabHigh = slabLow + capsule.slabWidth;
        if (slabHigh < slabLow) std::swap(slabLow, slabHigh);
        low = std::max(low, slabLow);
        high = std::min(high, slabHigh);
    } else {
        const std::int64_t along = capsule.deltaY * relativeY;
        if (along < 0 || along > capsule.lengthSquared) return;
    }
    if (low <= high) {
        first = std::min(first, firstPixelFrom(capsule, row, low));
        last = std::max(last, lastPixelFrom(capsule, row, high));
    }
}

Capsule makeClampedCapsule(DevicePoint from, DevicePoint to, std::int32_t width)
{
    return makeCapsule(from, to, std::clamp(width, 1, maximumWidth));
}

// An inclusive range of pixel rows; an empty one has last < first.
struct RowRange {
    std::int64_t first = 0;
    std::int64_t last = -1;

    bool contains(std::int64_t row) const { return row >= first && row <= last; }
    // The first row after row where contains() may answer otherwise.
    std::int64_t nextEdge(std::int64_t row) const
    {
        if (row < first) return first;
        if (row <= last) return last + 1;
        return std::numeric_limits<std::int64_t>::max();
    }
};

// Calls span(row, first, end) for every row of the capsule inside bounds, with
// the row's pixels first .. end - 1 already cut to bounds.
//
// Which of the two discs and the band reach a row changes only at a few rows,
// so the rows are walked in runs between those edges. Most rows lie in one or
// both discs and away from the long sides, and their spans come straight from
// the disc table in a tight loop; only the runs along the long sides pay for
// the band's formulas.
template <class SpanSink>
void walkCapsule(const Box& bounds, const Capsule& capsule, SpanSink&& span)
{
    const DevicePoint from = capsule.start;
    const DevicePoint to = capsule.end;
    const std::int64_t lowestY = std::min(capsule.startY, capsule.endY) - capsule.radius;
    const std::int64_t highestY = std::max(capsule.startY, capsule.endY) + capsule.radius;
    const std::int64_t lowestX = std::min(capsule.startX, capsule.endX) - capsule.radius;
    const std::int64_t highestX = std::max(capsule.startX, capsule.endX) + capsule.radius;
    // Rows and columns whose centres 2n + 1 lie in the capsule's bounding box.
    const std::int64_t firstRow = std::max<std::int64_t>(bounds.top, ceilHalf(lowestY - 1));
    const std::int64_t lastRow = std::min<std::int64_t>(bounds.bottom - 1, floorHalf(highestY - 1));
    if (firstRow > lastRow) return;
    if (std::max<std::int64_t>(bounds.left, ceilHalf(lowestX - 1)) >
        std::min<std::int64_t>(bounds.right - 1, floorHalf(highestX - 1)))
        return;
    const DiscRows& disc = discRows(static_cast<std::int32_t>(capsule.radius));
    const bool segment = capsule.lengthSquared != 0;
    const RowRange startRows{from.y + std::int64_t{disc.firstRow}, from.y + std::int64_t{disc.lastRow}};
    const RowRange endRows = segment ? RowRange{to.y + std::int64_t{disc.firstRow}, to.y + std::int64_t{disc.lastRow}}
                                     : RowRange{};
    const RowRange sideRows[2] = {
        segment ? RowRange{capsule.sideFirstRow[0], capsule.sideLastRow[0]} : RowRange{},
        segment ? RowRange{capsule.sideFirstRow[1], capsule.sideLastRow[1]} : RowRange{},
    };
    // Device coordinates stay within deviceLimit and disc rows within the
    // radius, so 32 bits hold every span end.
    const std::int32_t left = bounds.left;
    const std::int32_t right = bounds.right - 1;
    const auto emit = [&](std::int64_t row, std::int32_t first, std::int32_t last) {
        first = std::max(first, left);
        last = std::min(last, right);
        if (first <= last) span(row, first, last + 1);
    };

    for (std::int64_t row = firstRow; row <= lastRow;) {
        const bool inStart = startRows.contains(row);
        const bool inEnd = endRows.contains(row);
        const bool inBand = sideRows[0].contains(row) || sideRows[1].contains(row);
        const std::int64_t runEnd = std::min({lastRow + 1, startRows.nextEdge(row), endRows.nextEdge(row),
                                              sideRows[0].nextEdge(row), sideRows[1].nextEdge(row)});
        if (inBand) {
            for (; row < runEnd; ++row) {
                std::int64_t first = std::numeric_limits<std::int64_t>::max();
                std::int64_t last = std::numeric_limits<std::int64_t>::min();
                if (inStart) {
                    const DiscSpan* rowSpan = disc.at(row - from.y);
                    first = from.x + rowSpan->first;
                    last = from.x + rowSpan->last;
                }
                if (inEnd) {
                    const DiscSpan* rowSpan = disc.at(row - to.y);
                    first = std::min<std::int64_t>(first, to.x + rowSpan->first);
                    last = std::max<std::int64_t>(last, to.x + rowSpan->last);
                }
                widenByBand(capsule, row, first, last);
                first = std::max<std::int64_t>(first, left);
                last = std::min<std::int64_t>(last, right);
                if (first <= last) span(row, static_cast<std::int32_t>(first), static_cast<std::int32_t>(last + 1));
            }
        } else if (inStart && inEnd) {
            const DiscSpan* startSpan = disc.at(row - from.y);
            const DiscSpan* endSpan = disc.at(row - to.y);
            for (; row < runEnd; ++row, ++startSpan, ++endSpan) {
                emit(row, std::min(from.x + startSpan->first, to.x + endSpan->first),
                     std::max(from.x + startSpan->last, to.x + endSpan->last));
            }
        } else if (inStart || inEnd) {
            const DevicePoint centre = inStart ? from : to;
            const DiscSpan* rowSpan = disc.at(row - centre.y);
            for (; row < runEnd; ++row, ++rowSpan) emit(row, centre.x + rowSpan->first, centre.x + rowSpan->last);
        } else {
            row = runEnd;
        }
    }
}

}  // namespace

void referenceDrawCapsule(const gdi::Surface& surface, std::span<const gdi::Box> clip, gdi::DevicePoint from,
                          gdi::DevicePoint to, std::int32_t width, std::uint8_t colour)
{
    const Capsule capsule = makeClampedCapsule(from, to, width);
    std::uint8_t* const pixels = surface.pixels;
    const std::int64_t stride = surface.width;
    const auto fill = [pixels, stride, colour](std::int64_t row, std::int64_t first, std::int64_t end) {
        std::memset(pixels + row * stride + first, colour, static_cast<std::size_t>(end - first));
    };
    for (const Box& visible : clip) {
        const Box bounds = gdi::intersect(visible, Box{0, 0, surface.width, surface.height});
        if (bounds.empty()) continue;
        walkCapsule(bounds, capsule, fill);
    }
}

}  // namespace win16::testing
