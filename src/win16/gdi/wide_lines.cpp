// Strokes with a device context's pen, and the batch of wide lines: where the
// pixels of consecutive wide lines of one opaque pen on one context are all
// one colour, only their union shows, so LineTo gathers them and they are
// filled together, each pixel once, when anything else reaches GDI's record.
#include <algorithm>

#include "win16/gdi/gdi.h"
#include "win16/gdi/state.h"
#include "win16/gdi/wide_lines.h"

namespace win16 {
namespace gdi {
namespace {

// Enough for the heaviest step of the saver (99 curves, mirrored, four lines
// each); a longer run of lines is filled in parts of this size.
constexpr std::size_t longestBatch = 1024;

void fillCapsules(GdiState& gdi, std::span<const Box> clip, std::span<const CapsuleSegment> segments,
                  std::int32_t width, std::uint8_t colour)
{
    if (gdi.wideLineFill != nullptr) {
        for (const CapsuleSegment& segment : segments) {
            gdi.wideLineFill(surface(gdi), clip, segment.from, segment.to, width, colour);
        }
        return;
    }
    gdi.capsuleFill.fill(surface(gdi), clip, segments, width, colour);
}

}  // namespace

void strokeSegment(GdiState& gdi, const DeviceContext& dc, DevicePoint from, DevicePoint to)
{
    const PenObject& pen = dc.penData;
    if (pen.style == PS_NULL || dc.clip.empty()) return;
    const std::uint8_t colour = systemIndexFor(gdi, dc, pen.colour);
    const std::int32_t width = deviceWidth(dc, pen.width);
    if (width <= 1) {
        drawThinLine(surface(gdi), dc.clip, from, to, colour);
    } else {
        const CapsuleSegment segment{from, to};
        fillCapsules(gdi, dc.clip, std::span<const CapsuleSegment>(&segment, 1), width, colour);
    }
    gdi.changed = true;
}

void fillWideLines(GdiState& gdi)
{
    WideLineBatch& batch = gdi.wideLines;
    if (!batch.waiting()) return;
    fillCapsules(gdi, batch.clip, batch.segments, batch.width, batch.colour);
    batch.segments.clear();
    batch.dc = 0;
}

void drawLine(GdiState& gdi, HDC handle, const DeviceContext& dc, DevicePoint from, DevicePoint to)
{
    const PenObject& pen = dc.penData;
    // A line that draws nothing leaves the waiting ones as they are.
    if (pen.style == PS_NULL || dc.clip.empty()) return;
    const std::int32_t width = deviceWidth(dc, pen.width);
    WideLineBatch& batch = gdi.wideLines;
    if (width <= 1 || gdi.wideLineFill != nullptr) {
        fillWideLines(gdi);
        strokeSegment(gdi, dc, from, to);
        return;
    }
    const std::uint8_t colour = systemIndexFor(gdi, dc, pen.colour);
    if (batch.waiting() &&
        (batch.dc != handle || batch.width != width || batch.colour != colour || batch.segments.size() >= longestBatch)) {
        fillWideLines(gdi);
    }
    if (!batch.waiting()) {
        batch.dc = handle;
        batch.width = width;
        batch.colour = colour;
        batch.clip.assign(dc.clip.begin(), dc.clip.end());
    }
    batch.segments.push_back(CapsuleSegment{from, to});
    gdi.changed = true;
}

}  // namespace gdi

namespace detail {

void flushDrawing()
{
    if (gdi::GdiState* gdi = gdi::stateKeepingWideLines()) gdi::fillWideLines(*gdi);
}

void drawWideLinesWith(gdi::WideLineFill fill)
{
    if (gdi::GdiState* gdi = gdi::state()) gdi->wideLineFill = fill;
}

}  // namespace detail
}  // namespace win16
