// The wide-pen stroke: a disc swept along a segment, filled one span per row.
// This is the hot path of the whole program, so each row's span ends come from
// closed formulas, and exact integer tests are made only near a tie.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "win16/gdi_raster.h"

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
    std::int64_t startX, startY, endX, endY;
    std::int64_t deltaX, deltaY;
    std::int64_t radius;
    std::int64_t lengthSquared;
    double radiusSquared;
    double stripCentreSlope;  // deltaX / deltaY
    double stripHalfWidth;    // radius * length / |deltaY|
    double slabSlope;         // deltaY / deltaX
    double slabWidth;         // lengthSquared / deltaX
};

Capsule makeCapsule(DevicePoint from, DevicePoint to, std::int32_t width)
{
    Capsule capsule{};
    const std::int64_t shift = width % 2 != 0 ? 1 : 0;
    capsule.startX = 2 * std::int64_t{from.x} + shift;
    capsule.startY = 2 * std::int64_t{from.y} + shift;
    capsule.endX = 2 * std::int64_t{to.x} + shift;
    capsule.endY = 2 * std::int64_t{to.y} + shift;
    capsule.deltaX = capsule.endX - capsule.startX;
    capsule.deltaY = capsule.endY - capsule.startY;
    capsule.radius = width;
    capsule.lengthSquared = capsule.deltaX * capsule.deltaX + capsule.deltaY * capsule.deltaY;
    capsule.radiusSquared = static_cast<double>(capsule.radius * capsule.radius);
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

bool nearInteger(double value) { return std::fabs(value - std::nearbyint(value)) < tieWindow; }

// The first and last pixel of one row; false when the row holds none.
bool rowSpan(const Capsule& capsule, std::int64_t row, std::int64_t& first, std::int64_t& last)
{
    const double centreY = static_cast<double>(2 * row + 1);
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    const auto addDisc = [&](std::int64_t discX, std::int64_t discY) {
        const double offset = centreY - static_cast<double>(discY);
        const double halfSquared = capsule.radiusSquared - offset * offset;
        if (halfSquared < 0) return;
        const double half = std::sqrt(halfSquared);
        low = std::min(low, static_cast<double>(discX) - half);
        high = std::max(high, static_cast<double>(discX) + half);
    };
    addDisc(capsule.startX, capsule.startY);
    if (capsule.lengthSquared != 0) {
        addDisc(capsule.endX, capsule.endY);
        // The rectangle between the two end discs: the strip within the radius
        // of the segment's line, cut by the slab between the two end normals.
        const std::int64_t relativeY = 2 * row + 1 - capsule.startY;
        bool bandEmpty = false;
        double stripLow = -std::numeric_limits<double>::infinity();
        double stripHigh = -stripLow;
        if (capsule.deltaY != 0) {
            const double centre = static_cast<double>(capsule.startX) +
                                  capsule.stripCentreSlope * static_cast<double>(relativeY);
            stripLow = centre - capsule.stripHalfWidth;
            stripHigh = centre + capsule.stripHalfWidth;
        } else if (relativeY * relativeY > capsule.radius * capsule.radius) {
            bandEmpty = true;
        }
        double slabLow = -std::numeric_limits<double>::infinity();
        double slabHigh = -slabLow;
        if (capsule.deltaX != 0) {
            slabLow = static_cast<double>(capsule.startX) - capsule.slabSlope * static_cast<double>(relativeY);
            slabHigh = slabLow + capsule.slabWidth;
            if (slabHigh < slabLow) std::swap(slabLow, slabHigh);
        } else {
            const std::int64_t along = capsule.deltaY * relativeY;
            if (along < 0 || along > capsule.lengthSquared) bandEmpty = true;
        }
        const double bandLow = std::max(stripLow, slabLow);
        const double bandHigh = std::min(stripHigh, slabHigh);
        if (!bandEmpty && bandLow <= bandHigh) {
            low = std::min(low, bandLow);
            high = std::max(high, bandHigh);
        }
    }
    if (!(low <= high)) return false;
    const double firstPixel = (low - 1) / 2;
    const double lastPixel = (high - 1) / 2;
    if (nearInteger(firstPixel)) {
        const auto nearest = static_cast<std::int64_t>(std::nearbyint(firstPixel));
        first = containsPixel(capsule, nearest, row) ? (containsPixel(capsule, nearest - 1, row) ? nearest - 1 : nearest)
                                                     : nearest + 1;
    } else {
        first = static_cast<std::int64_t>(std::ceil(firstPixel));
    }
    if (nearInteger(lastPixel)) {
        const auto nearest = static_cast<std::int64_t>(std::nearbyint(lastPixel));
        last = containsPixel(capsule, nearest, row) ? (containsPixel(capsule, nearest + 1, row) ? nearest + 1 : nearest)
                                                    : nearest - 1;
    } else {
        last = static_cast<std::int64_t>(std::floor(lastPixel));
    }
    return first <= last;
}

std::int64_t floorHalf(std::int64_t value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }
std::int64_t ceilHalf(std::int64_t value) { return -floorHalf(-value); }

// Calls span(row, first, end) for every row of the capsule inside bounds, with
// the row's pixels first .. end - 1 already cut to bounds.
template <class SpanSink>
void walkCapsule(const Box& bounds, DevicePoint from, DevicePoint to, std::int32_t width, SpanSink&& span)
{
    const Capsule capsule = makeCapsule(from, to, width);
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
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        std::int64_t first = 0;
        std::int64_t last = 0;
        if (!rowSpan(capsule, row, first, last)) continue;
        first = std::max<std::int64_t>(first, bounds.left);
        last = std::min<std::int64_t>(last, bounds.right - 1);
        if (first <= last) span(row, first, last + 1);
    }
}

}  // namespace

void drawCapsule(const Surface& surface, std::span<const Box> clip, DevicePoint from, DevicePoint to,
                 std::int32_t width, std::uint8_t colour)
{
    for (const Box& visible : clip) {
        const Box bounds = intersect(visible, Box{0, 0, surface.width, surface.height});
        if (bounds.empty()) continue;
        walkCapsule(bounds, from, to, width, [&](std::int64_t row, std::int64_t first, std::int64_t end) {
            std::memset(surface.pixels + row * surface.width + first, colour, static_cast<std::size_t>(end - first));
        });
    }
}

std::int64_t countCapsulePixels(const Box& bounds, DevicePoint from, DevicePoint to, std::int32_t width)
{
    std::int64_t count = 0;
    walkCapsule(bounds, from, to, width, [&](std::int64_t, std::int64_t first, std::int64_t end) { count += end - first; });
    return count;
}

bool capsuleContains(DevicePoint from, DevicePoint to, std::int32_t width, DevicePoint pixel)
{
    return containsPixel(makeCapsule(from, to, width), pixel.x, pixel.y);
}

}  // namespace win16::gdi
