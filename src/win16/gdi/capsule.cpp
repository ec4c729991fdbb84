// The geometry of the wide-pen stroke: a disc swept along a segment, one span
// per row. Rows inside the end discs take their spans from a table made once
// per radius; rows that cross a long side walk its edge with exact integer
// steps, so no row divides, rounds or tests a tie. The pixels are written by
// the union fill (capsule_union.cpp).
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "win16/gdi/capsule_rows.h"
#include "win16/gdi/disc_rows.h"
#include "win16/gdi/lanes.h"
#include "win16/gdi/raster.h"

namespace win16::gdi {
namespace {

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
    if (capsule.lengthSquared != 0) {
        const double length = std::sqrt(static_cast<double>(capsule.lengthSquared));
        const double reach = static_cast<double>(capsule.deltaX) * static_cast<double>(capsule.radius) / length;
        const auto offset = static_cast<std::int64_t>(reach);
        const std::int64_t lowest = std::min(capsule.startY, capsule.endY);
        const std::int64_t highest = std::max(capsule.startY, capsule.endY);
        for (int side = 0; side < 2; ++side) {
            const std::int64_t sideShift = side == 0 ? offset : -offset;
            // The truncated offset is less than one doubled unit off, so these
            // are the rows whose centres 2n + 1 lie within the side's vertical
            // extent widened by one unit: from lowest + shift - 1 to highest + shift + 1.
            capsule.sideFirstRow[side] = (lowest + sideShift - 1) >> 1;
            capsule.sideLastRow[side] = (highest + sideShift) >> 1;
        }
    }
    return capsule;
}

Capsule makeClampedCapsule(DevicePoint from, DevicePoint to, std::int32_t width)
{
    return makeCapsule(from, to, std::clamp(width, 1, maximumWidth));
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

// Arithmetic shifts round toward minus infinity.
std::int64_t floorHalf(std::int64_t value) { return value >> 1; }
std::int64_t ceilHalf(std::int64_t value) { return (value + 1) >> 1; }

// floor(numerator / divisor) for a positive divisor. The quotient in double is
// within one of the true one for numerators below 2^52, which every product
// formed here is, so one correction makes it exact; far cheaper than a 64-bit
// integer division.
std::int64_t floorDivide(std::int64_t numerator, std::int64_t divisor)
{
    auto quotient = static_cast<std::int64_t>(static_cast<double>(numerator) / static_cast<double>(divisor));
    const std::int64_t remainder = numerator - quotient * divisor;
    if (remainder < 0) return quotient - 1;
    if (remainder >= divisor) return quotient + 1;
    return quotient;
}

// floor(sqrt(value)) of a value that may pass 64 bits: the capsule's radius
// times its length, squared.
std::int64_t integerSquareRoot(__int128 value)
{
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(value)));
    while (__int128{root} * root > value) --root;
    while (__int128{root + 1} * (root + 1) <= value) ++root;
    return root;
}

// floor(n / d) and ceil(n / d) as the row walks down, with n growing by a fixed
// step per row and d > 0. Quotient and remainder are carried from row to row,
// so a row costs a few additions.
class EdgeWalk {
public:
    void setUp(std::int64_t divisor, std::int64_t step)
    {
        divisor_ = divisor;
        stepQuotient_ = floorDivide(step, divisor);
        stepRemainder_ = step - stepQuotient_ * divisor;
    }
    void seek(std::int64_t numerator)
    {
        quotient_ = floorDivide(numerator, divisor_);
        remainder_ = numerator - quotient_ * divisor_;
    }
    void next()
    {
        quotient_ += stepQuotient_;
        remainder_ += stepRemainder_;
        if (remainder_ >= divisor_) {
            remainder_ -= divisor_;
            ++quotient_;
        }
    }
    std::int64_t floor() const { return quotient_; }
    std::int64_t ceiling() const { return quotient_ + (remainder_ != 0 ? 1 : 0); }

private:
    std::int64_t divisor_ = 1;
    std::int64_t quotient_ = 0, remainder_ = 0;
    std::int64_t stepQuotient_ = 0, stepRemainder_ = 0;
};

// The band of the capsule is the pixels whose centres lie within the radius of
// the segment's line (the strip) and between the normals through its two ends
// (the slab), both bounds included. With the pixel's doubled offsets from the
// start, relX = 2x + 1 - startX and relY = 2 row + 1 - startY:
//   strip: |relY dX - relX dY| <= reach = floor(sqrt(radius^2 length^2)),
//          exact because the left side is an integer;
//   slab:  0 <= along = relX dX + relY dY <= length^2.

// A horizontal segment's band: the rows within the radius of its line, each
// from the normal through one end to the normal through the other, which do
// not move from row to row.
void widenByHorizontalBand(const Capsule& capsule, std::int64_t row, std::int32_t count, std::int32_t* first,
                           std::int32_t* last)
{
    // relX within [min(0, dX), max(0, dX)], and relX = 2x + 1 - startX.
    const std::int64_t left = ceilHalf(capsule.startX - 1 + std::min<std::int64_t>(0, capsule.deltaX));
    const std::int64_t right = floorHalf(capsule.startX - 1 + std::max<std::int64_t>(0, capsule.deltaX));
    std::int64_t relativeY = 2 * row + 1 - capsule.startY;
    for (std::int32_t i = 0; i < count; ++i, relativeY += 2) {
        if (relativeY > capsule.radius || -relativeY > capsule.radius) continue;
        first[i] = static_cast<std::int32_t>(std::min<std::int64_t>(first[i], left));
        last[i] = static_cast<std::int32_t>(std::max<std::int64_t>(last[i], right));
    }
}

enum class Edge { Left, Right };

// Widens the spans of count rows from row by one long side of the band, for a
// segment that is not horizontal. Where a row crosses a long side, the
// crossing is one end of the row's band: the strip's edge on that side, which
// moves by a fixed step per row. The band's other end is the other long side,
// in that side's own rows, or a short side, which lies inside an end disc and
// so within the discs' span already. So a row takes the pixel at the strip's
// edge when that pixel lies between the normals through the ends (0 <= along
// <= length^2, tested exactly); when it does not, the band's end on this side
// is a short side, covered by a disc, or the band holds no pixel here. The
// ranges of side rows may hold a row more than the side crosses; the same test
// makes that row right too.
template <Edge edge>
void widenBySide(const Capsule& capsule, std::int64_t reach, std::int64_t row, std::int32_t count,
                 std::int32_t* first, std::int32_t* last)
{
    // The strip, facing down: relX b within relY a -+ reach, with b > 0, so
    // 2x b within relY a - reach - (1 - startX) b plus 0 .. 2 reach.
    const std::int64_t a = capsule.deltaY > 0 ? capsule.deltaX : -capsule.deltaX;
    const std::int64_t b = capsule.deltaY > 0 ? capsule.deltaY : -capsule.deltaY;
    const std::int64_t towardCentre = 1 - capsule.startX;
    std::int64_t relativeY = 2 * row + 1 - capsule.startY;
    EdgeWalk walk;
    walk.setUp(2 * b, 2 * a);
    walk.seek(relativeY * a - reach - towardCentre * b + (edge == Edge::Left ? 0 : 2 * reach));
    // along = (2x + 1 - startX) dX + relY dY, the row's part carried along.
    const std::int64_t twiceDeltaX = 2 * capsule.deltaX;
    std::int64_t alongOfRow = towardCentre * capsule.deltaX + relativeY * capsule.deltaY;
    const std::int64_t alongStep = 2 * capsule.deltaY;
    const std::int64_t alongLimit = capsule.lengthSquared;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int64_t x = edge == Edge::Left ? walk.ceiling() : walk.floor();
        const std::int64_t along = x * twiceDeltaX + alongOfRow;
        if (along >= 0 && along <= alongLimit) {
            if constexpr (edge == Edge::Left) {
                first[i] = static_cast<std::int32_t>(std::min<std::int64_t>(first[i], x));
            } else {
                last[i] = static_cast<std::int32_t>(std::max<std::int64_t>(last[i], x));
            }
        }
        walk.next();
        alongOfRow += alongStep;
    }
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

// The rows of the capsule inside bounds. Most rows lie in one or both discs
// and away from the long sides; their spans come straight from the disc
// table, a vector of rows at a time. Only the rows along the long sides walk
// the band's edges, and widen the discs' spans by the band.
[[gnu::target_clones("avx2", "default")]] RowsWritten walkRows(const Box& bounds, const Capsule& capsule, std::int32_t* first, std::int32_t* last)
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
    if (firstRow > lastRow) return {};
    if (std::max<std::int64_t>(bounds.left, ceilHalf(lowestX - 1)) >
        std::min<std::int64_t>(bounds.right - 1, floorHalf(highestX - 1)))
        return {};
    const DiscRows& disc = discRows(static_cast<std::int32_t>(capsule.radius));
    const bool segment = capsule.lengthSquared != 0;
    const RowRange startRows{from.y + std::int64_t{disc.firstRow}, from.y + std::int64_t{disc.lastRow}};
    const RowRange endRows = segment ? RowRange{to.y + std::int64_t{disc.firstRow}, to.y + std::int64_t{disc.lastRow}}
                                     : RowRange{};

    // First the discs' spans, in runs between the rows where one of them
    // starts or stops.
    for (std::int64_t row = firstRow; row <= lastRow;) {
        const bool inStart = startRows.contains(row);
        const bool inEnd = endRows.contains(row);
        const std::int64_t runEnd = std::min({lastRow + 1, startRows.nextEdge(row), endRows.nextEdge(row)});
        const auto offset = static_cast<std::size_t>(row - bounds.top);
        const auto count = static_cast<std::int32_t>(runEnd - row);
        if (inStart && inEnd) {
            twoDiscSpans(disc, disc.index(row - from.y), from.x, disc.index(row - to.y), to.x, count, first + offset,
                         last + offset);
        } else if (inStart || inEnd) {
            const DevicePoint centre = inStart ? from : to;
            discSpans(disc, disc.index(row - centre.y), centre.x, count, first + offset, last + offset);
        } else {
            std::fill_n(first + offset, count, noSpanFirst);
            std::fill_n(last + offset, count, noSpanLast);
        }
        row = runEnd;
    }
    if (!segment) return RowsWritten{static_cast<std::int32_t>(firstRow), static_cast<std::int32_t>(lastRow)};

    // Then the band, in the rows along the two long sides.
    RowRange sides[2] = {{capsule.sideFirstRow[0], capsule.sideLastRow[0]},
                         {capsule.sideFirstRow[1], capsule.sideLastRow[1]}};
    if (capsule.deltaY != 0) {
        const std::int64_t reach =
            integerSquareRoot(__int128{capsule.radius} * capsule.radius * capsule.lengthSquared);
        for (int side = 0; side < 2; ++side) {
            const std::int64_t sideFirst = std::max(sides[side].first, firstRow);
            const std::int64_t sideLast = std::min(sides[side].last, lastRow);
            if (sideFirst > sideLast) continue;
            const auto count = static_cast<std::int32_t>(sideLast - sideFirst + 1);
            std::int32_t* const rowFirst = first + (sideFirst - bounds.top);
            std::int32_t* const rowLast = last + (sideFirst - bounds.top);
            // Side 0 is the one where across = +reach: the strip's left edge
            // when the segment runs down, its right edge when it runs up.
            if ((side == 0) == (capsule.deltaY > 0)) {
                widenBySide<Edge::Left>(capsule, reach, sideFirst, count, rowFirst, rowLast);
            } else {
                widenBySide<Edge::Right>(capsule, reach, sideFirst, count, rowFirst, rowLast);
            }
        }
        return RowsWritten{static_cast<std::int32_t>(firstRow), static_cast<std::int32_t>(lastRow)};
    }
    // A horizontal segment: its long sides are whole rows.
    for (const RowRange& side : sides) {
        const std::int64_t sideFirst = std::max(side.first, firstRow);
        const std::int64_t sideLast = std::min(side.last, lastRow);
        if (sideFirst > sideLast) continue;
        widenByHorizontalBand(capsule, sideFirst, static_cast<std::int32_t>(sideLast - sideFirst + 1),
                              first + (sideFirst - bounds.top), last + (sideFirst - bounds.top));
    }
    return RowsWritten{static_cast<std::int32_t>(firstRow), static_cast<std::int32_t>(lastRow)};
}

}  // namespace

RowsWritten capsuleRowSpans(const Box& bounds, DevicePoint from, DevicePoint to, std::int32_t width,
                            std::int32_t* first, std::int32_t* last)
{
    return walkRows(bounds, makeClampedCapsule(from, to, width), first, last);
}

std::int64_t countCapsulePixels(const Box& bounds, DevicePoint from, DevicePoint to, std::int32_t width)
{
    if (bounds.empty()) return 0;
    const auto height = static_cast<std::size_t>(bounds.bottom - bounds.top);
    std::vector<std::int32_t> first(height + spanRoom), last(height + spanRoom);
    const RowsWritten rows = capsuleRowSpans(bounds, from, to, width, first.data(), last.data());
    std::int64_t count = 0;
    for (std::int32_t row = rows.first; row <= rows.last; ++row) {
        const auto at = static_cast<std::size_t>(row - bounds.top);
        const std::int32_t left = std::max(first[at], bounds.left);
        const std::int32_t right = std::min(last[at], bounds.right - 1);
        if (left <= right) count += right - left + 1;
    }
    return count;
}

bool capsuleContains(DevicePoint from, DevicePoint to, std::int32_t width, DevicePoint pixel)
{
    return containsCentre(makeClampedCapsule(from, to, width), 2 * std::int64_t{pixel.x} + 1,
                          2 * std::int64_t{pixel.y} + 1);
}

}  // namespace win16::gdi
