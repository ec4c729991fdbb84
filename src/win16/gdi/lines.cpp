// MoveTo and LineTo: the current position and strokes with the selected pen.
// Neither fills the waiting wide lines first: a position changes no pixel, and
// a wide line joins those that wait.
#include "win16/gdi/gdi.h"
#include "win16/gdi/state.h"
#include "win16/gdi/wide_lines.h"
#include "win16/trace.h"

namespace win16 {

DWORD MoveTo(HDC dc, std::int16_t x, std::int16_t y)
{
    if (trace::enabled()) trace::Line("MoveTo").number(x).number(y);
    gdi::GdiState* gdi = gdi::state();
    auto* context = gdi != nullptr ? gdi::find<gdi::DeviceContext>(*gdi, dc) : nullptr;
    if (context == nullptr) return 0;
    const POINT previous = context->position;
    context->position = POINT{x, y};
    return detail::packPoint(previous);
}

BOOL LineTo(HDC dc, std::int16_t x, std::int16_t y)
{
    if (trace::enabled()) trace::Line("LineTo").number(x).number(y);
    gdi::GdiState* gdi = gdi::state();
    auto* context = gdi != nullptr ? gdi::find<gdi::DeviceContext>(*gdi, dc) : nullptr;
    if (context == nullptr) return FALSE;
    const gdi::DevicePoint from = gdi::toDevice(*context, context->position.x, context->position.y);
    const gdi::DevicePoint to = gdi::toDevice(*context, x, y);
    gdi::drawLine(*gdi, dc, *context, from, to);
    context->position = POINT{x, y};
    return TRUE;
}

}  // namespace win16
