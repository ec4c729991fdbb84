// Strokes with a device context's pen, and the batch of wide lines: where the
// pixels of consecutive wide lines of one opaque pen on one context are all
// one colour, only their union shows, so LineTo gathers them and they are
// filled together, each pixel once, when a call that would see the difference
// comes (state.h lists them) or the message ends. Changing pens starts another
// group of the batch rather than filling it, and of groups over groups only
// what shows at the end is written.
#include <algorithm>

#include "win16/gdi/gdi.h"
#include "win16/gdi/state.h"
#include "win16/gdi/wide_lines.h"

namespace win16 {
namespace gdi {
namespace {

// Enough for the heaviest timer message of the saver (five steps of two sets
// of 99 curves, mirrored, four lines each); a longer run of lines is filled in
// parts of this size.
constexpr std::size_t longestBatch = 8192;
constexpr std::size_t mostGroups = 64;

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
    // One group is written straight away; several are gathered in layers, so
    // that what a later group covers of an earlier one is written only once.
    SpanLayers* const layers = batch.groups.size() > 1 ? &gdi.spanLayers : nullptr;
    for (std::size_t index = 0; index < batch.groups.size(); ++index) {
        const WideLineGroup& group = batch.groups[index];
        const std::size_t segmentEnd =
            index + 1 < batch.groups.size() ? batch.groups[index + 1].segmentFirst : batch.segments.size();
        const std::span<const Box> clip(batch.clips.data() + group.clipFirst, group.clipEnd - group.clipFirst);
        const std::span<const CapsuleSegment> segments(batch.segments.data() + group.segmentFirst,
                                                       segmentEnd - group.segmentFirst);
        gdi.capsuleFill.fill(surface(gdi), clip, segments, group.width, group.colour, layers);
    }
    if (layers != nullptr) layers->write(surface(gdi));
    ++batch.fills;
    batch.groups.clear();
    batch.clips.clear();
    batch.segments.clear();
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
    if (batch.segments.size() >= longestBatch) fillWideLines(gdi);
    const WideLineGroup* last = batch.groups.empty() ? nullptr : &batch.groups.back();
    if (last == nullptr || last->dc != handle || last->width != width || last->colour != colour) {
        if (batch.groups.size() >= mostGroups) fillWideLines(gdi);
        WideLineGroup group;
        group.dc = handle;
        group.width = width;
        group.colour = colour;
        group.clipFirst = batch.clips.size();
        batch.clips.insert(batch.clips.end(), dc.clip.begin(), dc.clip.end());
        group.clipEnd = batch.clips.size();
        group.segmentFirst = batch.segments.size();
        batch.groups.push_back(group);
    }
    batch.segments.push_back(CapsuleSegment{from, to});
    gdi.changed = true;
}

}  // namespace gdi

namespace detail {

void flushDrawing()
{
    if (gdi::GdiState* gdi = gdi::state()) gdi::fillWideLines(*gdi);
}

void drawWideLinesWith(gdi::WideLineFill fill)
{
    gdi::GdiState* gdi = gdi::state();
    if (gdi == nullptr) return;
    gdi::fillWideLines(*gdi);
    gdi->wideLineFill = fill;
}

}  // namespace detail
}  // namespace win16
