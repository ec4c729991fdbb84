// Boxes, one-pixel lines and polygon fills on the 8-bit screen. The wide-pen
// capsule, the hot path, lives in capsule.cpp.
#include "win16/gdi/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace win16::gdi {
namespace {

// Division rounding toward minus infinity, for a positive divisor.
std::int64_t floorDivide(std::int64_t numerator, std::int64_t denominator)
{
    std::int64_t quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0) --quotient;
    return quotient;
}

std::int64_t ceilDivide(std::int64_t numerator, std::int64_t denominator)
{
    return -floorDivide(-numerator, denominator);
}

}  // namespace

Box intersect(const Box& first, const Box& second)
{
    return Box{std::max(first.left, second.left), std::max(first.top, second.top), std::min(first.right, second.right),
               std::min(first.bottom, second.bottom)};
}

void fillBox(const Surface& surface, std::span<const Box> clip, const Box& box, RasterOperation operation,
             std::uint8_t colour)
{
    for (const Box& visible : clip) {
        const Box part = intersect(visible, box);
        if (part.empty()) continue;
        const std::size_t length = static_cast<std::size_t>(part.right - part.left);
        for (std::int32_t y = part.top; y < part.bottom; ++y) {
            std::uint8_t* row = surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.width + part.left;
            if (operation == RasterOperation::Set) {
                std::memset(row, colour, length);
            } else {
                for (std::size_t x = 0; x < length; ++x) row[x] ^= 0xFF;
            }
        }
    }
}

// The walk steps one pixel along the major axis (x when |dx| >= |dy|) and puts
// the minor coordinate at the exact line's value rounded to the nearest pixel.
// When the line passes exactly half-way between two pixels, the pixel with the
// smaller minor coordinate is taken. That rule does not depend on the direction
// of the line, so a segment drawn either way covers the same pixels apart from
// the end point that LineTo leaves out.
void drawThinLine(const Surface& surface, std::span<const Box> clip, DevicePoint from, DevicePoint to,
                  std::uint8_t colour)
{
    const std::int64_t deltaX = std::int64_t{to.x} - from.x;
    const std::int64_t deltaY = std::int64_t{to.y} - from.y;
    if (deltaX == 0 && deltaY == 0) return;
    const bool xMajor = std::llabs(deltaX) >= std::llabs(deltaY);
    const std::int64_t majorStart = xMajor ? from.x : from.y;
    const std::int64_t minorStart = xMajor ? from.y : from.x;
    const std::int64_t majorDelta = xMajor ? deltaX : deltaY;
    const std::int64_t minorDelta = xMajor ? deltaY : deltaX;
    const std::int64_t majorStep = majorDelta > 0 ? 1 : -1;
    const std::int64_t minorStep = minorDelta >= 0 ? 1 : -1;
    const std::int64_t steps = std::llabs(majorDelta);
    const std::int64_t rise = std::llabs(minorDelta);
    // The minor offset after t steps is floor((2 t rise + bias) / (2 steps)):
    // bias steps - 1 rounds a half down, bias steps rounds it up.
    const std::int64_t bias = minorStep > 0 ? steps - 1 : steps;
    const std::int64_t divisor = 2 * steps;

    for (const Box& visible : clip) {
        const Box box = intersect(visible, Box{0, 0, surface.width, surface.height});
        if (box.empty()) continue;
        const std::int64_t majorLow = xMajor ? box.left : box.top;
        const std::int64_t majorHigh = xMajor ? box.right : box.bottom;
        const std::int64_t minorLow = xMajor ? box.top : box.left;
        const std::int64_t minorHigh = xMajor ? box.bottom : box.right;
        std::int64_t first = 0;
        std::int64_t last = steps - 1;
        if (majorStep > 0) {
            first = std::max(first, majorLow - majorStart);
            last = std::min(last, majorHigh - 1 - majorStart);
        } else {
            first = std::max(first, majorStart - (majorHigh - 1));
            last = std::min(last, majorStart - majorLow);
        }
        if (first > last) continue;
        const std::int64_t numerator = 2 * first * rise + bias;
        std::int64_t offset = numerator / divisor;
        std::int64_t remainder = numerator % divisor;
        std::int64_t major = majorStart + majorStep * first;
        for (std::int64_t t = first; t <= last; ++t) {
            const std::int64_t minor = minorStart + minorStep * offset;
            if (minor >= minorLow && minor < minorHigh) {
                const std::int64_t x = xMajor ? major : minor;
                const std::int64_t y = xMajor ? minor : major;
                surface.pixels[y * surface.width + x] = colour;
            }
            major += majorStep;
            remainder += 2 * rise;
            if (remainder >= divisor) {
                remainder -= divisor;
                ++offset;
            }
        }
    }
}

// A pixel is inside when its own point is, the point (x, y) that a line
// through it passes as well, so that the outline the pen draws afterwards
// covers the edge of the fill without a gap beside it, as on Windows. A point
// exactly on an edge belongs to the span that starts there, and a row through
// a vertex counts the edges that start there and not those that end there, so
// shared edges are filled once and the bottom and right edges not at all.
void fillPolygon(const Surface& surface, std::span<const Box> clip, std::span<const DevicePoint> points,
                 std::uint8_t colour, std::vector<std::int32_t>& scratch)
{
    if (points.size() < 3) return;
    std::int32_t top = points[0].y;
    std::int32_t bottom = points[0].y;
    for (const DevicePoint& point : points) {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    for (const Box& visible : clip) {
        const Box box = intersect(visible, Box{0, 0, surface.width, surface.height});
        if (box.empty()) continue;
        const std::int32_t firstRow = std::max(top, box.top);
        const std::int32_t lastRow = std::min(bottom, box.bottom);
        for (std::int32_t row = firstRow; row < lastRow; ++row) {
            scratch.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                DevicePoint start = points[i];
                DevicePoint end = points[(i + 1) % points.size()];
                if ((start.y <= row) == (end.y <= row)) continue;
                if (start.y > end.y) std::swap(start, end);
                // The first pixel at or right of the crossing: ceil(X), with X
                // the crossing's exact abscissa.
                const std::int64_t rise = std::int64_t{end.y} - start.y;
                const std::int64_t numerator =
                    std::int64_t{start.x} * rise + (std::int64_t{row} - start.y) * (std::int64_t{end.x} - start.x);
                scratch.push_back(static_cast<std::int32_t>(ceilDivide(numerator, rise)));
            }
            std::sort(scratch.begin(), scratch.end());
            std::uint8_t* line = surface.pixels + static_cast<std::ptrdiff_t>(row) * surface.width;
            for (std::size_t i = 0; i + 1 < scratch.size(); i += 2) {
                const std::int32_t left = std::max(scratch[i], box.left);
                const std::int32_t right = std::min(scratch[i + 1], box.right);
                if (left < right) std::memset(line + left, colour, static_cast<std::size_t>(right - left));
            }
        }
    }
}

}  // namespace win16::gdi
