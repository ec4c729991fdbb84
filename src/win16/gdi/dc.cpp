// Device contexts: the ones USER hands out for windows, their visible part, and
// the mapping from logical to device coordinates (MM_TEXT and MM_ANISOTROPIC).
#include <algorithm>
#include <cstdlib>

#include "win16/gdi/gdi.h"
#include "win16/gdi/state.h"

namespace win16 {
namespace gdi {
namespace {

// The results are worked out in 64 bits and held within deviceLimit on both sides before they are
// narrowed, so a far-off position stops at the limit instead of wrapping round.
std::int32_t clampDevice(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -deviceLimit, deviceLimit));
}

// value * numerator / denominator rounded to the nearest integer, halves away
// from zero, as MulDiv rounds.
std::int64_t scale(std::int64_t value, std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t product = value * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    // Adding half the denominator before dividing rounds to the nearest; both sides are doubled so
    // that an odd denominator needs no fraction. 5 * 1 / 2 gives (10 + 2) / 4 = 3, and -5 gives -3
    // since the sign is put back afterwards. The denominator must not be zero.
    const std::int64_t magnitude = (2 * std::llabs(product) + std::llabs(denominator)) / (2 * std::llabs(denominator));
    return negative ? -magnitude : magnitude;
}

// The pointer to member picks the viewport or the window origin, so both calls share this code.
// The old origin is read before it is overwritten, and an unknown handle returns 0.
DWORD setOrigin(HDC dc, POINT Mapping::*origin, std::int16_t x, std::int16_t y)
{
    auto* context = find<DeviceContext>(dc);
    if (context == nullptr) return 0;
    const POINT previous = context->mapping.*origin;
    context->mapping.*origin = POINT{x, y};
    return detail::packPoint(previous);
}

// Extents matter only in MM_ANISOTROPIC; in MM_TEXT the call reports the
// extents and changes nothing, and a zero extent is refused.
DWORD setExtent(HDC dc, POINT Mapping::*extent, std::int16_t x, std::int16_t y)
{
    auto* context = find<DeviceContext>(dc);
    // Both extents end up as denominators, the window's in toDevice and the viewport's in
    // logicalLength, so a zero let in here would divide by zero there.
    if (context == nullptr || x == 0 || y == 0) return 0;
    const POINT previous = context->mapping.*extent;
    if (context->mapping.mode == MM_ANISOTROPIC) context->mapping.*extent = POINT{x, y};
    return detail::packPoint(previous);
}

}  // namespace

// The order matters: the window origin is in logical units and comes off before scaling, while the
// viewport origin and the DC's own origin are in device units and go on after it. With window
// origin 10, extents 200 over 100, viewport origin 5 and DC origin 300, x = 60 becomes 50, then
// 100, then 405.
DevicePoint toDevice(const DeviceContext& dc, std::int32_t x, std::int32_t y)
{
    const Mapping& mapping = dc.mapping;
    std::int64_t deviceX = std::int64_t{x} - mapping.windowOrigin.x;
    std::int64_t deviceY = std::int64_t{y} - mapping.windowOrigin.y;
    if (mapping.mode == MM_ANISOTROPIC) {
        deviceX = scale(deviceX, mapping.viewportExtent.x, mapping.windowExtent.x);
        deviceY = scale(deviceY, mapping.viewportExtent.y, mapping.windowExtent.y);
    }
    deviceX += std::int64_t{mapping.viewportOrigin.x} + dc.origin.x;
    deviceY += std::int64_t{mapping.viewportOrigin.y} + dc.origin.y;
    return DevicePoint{clampDevice(deviceX), clampDevice(deviceY)};
}

// Lengths scale by the extents' sizes alone: a flipped axis turns positions
// round, not lengths.
std::int32_t deviceLength(const DeviceContext& dc, std::int32_t logical, Axis axis)
{
    if (dc.mapping.mode != MM_ANISOTROPIC) return logical;
    const POINT& viewport = dc.mapping.viewportExtent;
    const POINT& window = dc.mapping.windowExtent;
    // Only the extents lose their sign. A negative logical length stays negative, which
    // fontRequest relies on when it passes a font height through here.
    return axis == Axis::Horizontal ? clampDevice(scale(logical, std::abs(viewport.x), std::abs(window.x)))
                                    : clampDevice(scale(logical, std::abs(viewport.y), std::abs(window.y)));
}

// The inverse of deviceLength, with the extents changing places. Rounding can make a round trip
// inexact: with window extent 3 and viewport extent 1, a length of 4 becomes 1 and comes back as
// 3.
std::int32_t logicalLength(const DeviceContext& dc, std::int32_t device, Axis axis)
{
    if (dc.mapping.mode != MM_ANISOTROPIC) return device;
    const POINT& viewport = dc.mapping.viewportExtent;
    const POINT& window = dc.mapping.windowExtent;
    return axis == Axis::Horizontal ? clampDevice(scale(device, std::abs(window.x), std::abs(viewport.x)))
                                    : clampDevice(scale(device, std::abs(window.y), std::abs(viewport.y)));
}

// A wide pen's width is a logical length along x, as on Windows.
std::int32_t deviceWidth(const DeviceContext& dc, std::int32_t width)
{
    if (dc.mapping.mode != MM_ANISOTROPIC) return width;
    // A narrow pen can scale to 0 here: width 1 at 1 over 10 gives (2 + 10) / 20 = 0.
    const std::int64_t scaled = std::llabs(scale(width, dc.mapping.viewportExtent.x, dc.mapping.windowExtent.x));
    return static_cast<std::int32_t>(std::min<std::int64_t>(scaled, 32767));
}

// The corners are mapped first and sorted afterwards, because a negative extent swaps them: at -1
// over 1, left 10 and right 20 become -10 and -20, and the box runs from -20 to -10.
Box deviceBox(const DeviceContext& dc, std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    const DevicePoint first = toDevice(dc, left, top);
    const DevicePoint second = toDevice(dc, right, bottom);
    return Box{std::min(first.x, second.x), std::min(first.y, second.y), std::max(first.x, second.x),
               std::max(first.y, second.y)};
}

}  // namespace gdi

namespace detail {

HDC createWindowDC(HWND window, POINT origin, std::span<const RECT> visible)
{
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr) return 0;
    gdi::DeviceContext dc;
    dc.window = window;
    dc.origin = origin;
    // The rectangles are copied, so the caller's span need not outlive the call. They must be in
    // place before clipToScreen is given the context.
    dc.visible.assign(visible.begin(), visible.end());
    gdi::clipToScreen(*gdi, dc);
    dc.pen = gdi->stock[BLACK_PEN];
    // The context carries a copy of the pen's data beside the handle, so the stock pen must exist
    // before the first window DC is made.
    dc.penData = *gdi::find<gdi::PenObject>(dc.pen);
    dc.brush = gdi->stock[WHITE_BRUSH];
    dc.palette = gdi->stock[DEFAULT_PALETTE];
    dc.font = gdi->stock[SYSTEM_FONT];
    return gdi::addObject(std::move(dc));
}

void setWindowDCVisible(HDC dc, POINT origin, std::span<const RECT> visible)
{
    gdi::GdiState* gdi = gdi::state();
    auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr) return;
    gdi::fillWideLines(*gdi);
    context->origin = origin;
    context->visible.assign(visible.begin(), visible.end());
    gdi::clipToScreen(*gdi, *context);
}

void destroyWindowDC(HDC dc)
{
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr || gdi::find<gdi::DeviceContext>(*gdi, dc) == nullptr) return;
    gdi::fillWideLines(*gdi);
    gdi::removeObject(*gdi, dc);
}

}  // namespace detail

std::int16_t SetMapMode(HDC dc, std::int16_t mode)
{
    auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) return 0;
    const std::int16_t previous = context->mapping.mode;
    context->mapping.mode = mode;
    // Going back to MM_TEXT resets the extents, so a later switch to MM_ANISOTROPIC starts at one
    // to one. The origins are kept, and choosing MM_ANISOTROPIC leaves the extents alone.
    if (mode == MM_TEXT) {
        context->mapping.windowExtent = POINT{1, 1};
        context->mapping.viewportExtent = POINT{1, 1};
    }
    return previous;
}

DWORD SetViewportOrg(HDC dc, std::int16_t x, std::int16_t y)
{
    return gdi::setOrigin(dc, &gdi::Mapping::viewportOrigin, x, y);
}

DWORD SetWindowOrg(HDC dc, std::int16_t x, std::int16_t y)
{
    return gdi::setOrigin(dc, &gdi::Mapping::windowOrigin, x, y);
}

DWORD SetViewportExt(HDC dc, std::int16_t x, std::int16_t y)
{
    return gdi::setExtent(dc, &gdi::Mapping::viewportExtent, x, y);
}

// The window extent is the divisor in toDevice, so a larger one makes drawings smaller.
DWORD SetWindowExt(HDC dc, std::int16_t x, std::int16_t y)
{
    return gdi::setExtent(dc, &gdi::Mapping::windowExtent, x, y);
}

}  // namespace win16
