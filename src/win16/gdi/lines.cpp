// MoveTo and LineTo: the current position and strokes with the selected pen,
// one-pixel lines for cosmetic pens and capsules for wide ones.
#include "win16/gdi/gdi.h"
#include "win16/gdi/state.h"
#include "win16/trace.h"

namespace win16 {
namespace gdi {

void strokeSegment(GdiState& gdi, const DeviceContext& dc, DevicePoint from, DevicePoint to)
{
    const PenObject& pen = dc.penData;
    if (pen.style == PS_NULL || dc.clip.empty()) return;
    const std::uint8_t colour = systemIndexFor(dc, pen.colour);
    const std::int32_t width = deviceWidth(dc, pen.width);
    if (width <= 1) {
        drawThinLine(surface(gdi), dc.clip, from, to, colour);
    } else {
        drawCapsule(surface(gdi), dc.clip, from, to, width, colour);
    }
    gdi.changed = true;
}

}  // namespace gdi

DWORD MoveTo(HDC dc, std::int16_t x, std::int16_t y)
{
    if (trace::enabled()) trace::line("MoveTo %d %d", x, y);
    auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr) return 0;
    const POINT previous = context->position;
    context->position = POINT{x, y};
    return detail::packPoint(previous);
}

BOOL LineTo(HDC dc, std::int16_t x, std::int16_t y)
{
    if (trace::enabled()) trace::line("LineTo %d %d", x, y);
    auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr) return FALSE;
    const gdi::DevicePoint from = gdi::toDevice(*context, context->position.x, context->position.y);
    const gdi::DevicePoint to = gdi::toDevice(*context, x, y);
    gdi::strokeSegment(*gdi::state(), *context, from, to);
    context->position = POINT{x, y};
    return TRUE;
}

}  // namespace win16
