// Area operations: PatBlt, FillRect, InvertRect, Rectangle and Polygon, each
// clipped to the device context's visible part.
#include "win16/gdi/state.h"
#include "win16/trace.h"

namespace win16 {
namespace gdi {
namespace {

void fill(GdiState& gdi, const DeviceContext& dc, const Box& box, RasterOperation operation, std::uint8_t colour)
{
    if (box.empty() || dc.clip.empty()) return;
    fillBox(surface(gdi), dc.clip, box, operation, colour);
    gdi.changed = true;
}

// The brush's colour, or false for a hollow or unknown brush.
bool brushColour(const DeviceContext& dc, HBRUSH handle, std::uint8_t& colour)
{
    const BrushObject* brush = find<BrushObject>(handle);
    if (brush == nullptr || brush->style == BrushStyle::Hollow) return false;
    colour = systemIndexFor(dc, brush->colour);
    return true;
}

}  // namespace
}  // namespace gdi

BOOL PatBlt(HDC dc, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, DWORD rop)
{
    if (trace::enabled()) trace::Line("PatBlt").number(x).number(y).number(width).number(height).hex(rop, 6);
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr) return FALSE;
    gdi::GdiState& gdi = *gdi::state();
    gdi::fillWideLines(gdi);
    const gdi::Box box = gdi::deviceBox(*context, x, y, std::int32_t{x} + width, std::int32_t{y} + height);
    std::uint8_t colour = 0;
    switch (rop) {
    case BLACKNESS: gdi::fill(gdi, *context, box, gdi::RasterOperation::Set, 0); return TRUE;
    case WHITENESS: gdi::fill(gdi, *context, box, gdi::RasterOperation::Set, 0xFF); return TRUE;
    case DSTINVERT: gdi::fill(gdi, *context, box, gdi::RasterOperation::Invert, 0); return TRUE;
    case PATCOPY:
        if (gdi::brushColour(*context, context->brush, colour)) {
            gdi::fill(gdi, *context, box, gdi::RasterOperation::Set, colour);
        }
        return TRUE;
    default: return FALSE;
    }
}

std::int16_t FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr || rect == nullptr || gdi::find<gdi::BrushObject>(brush) == nullptr) return 0;
    gdi::GdiState& gdi = *gdi::state();
    gdi::fillWideLines(gdi);
    std::uint8_t colour = 0;
    if (gdi::brushColour(*context, brush, colour)) {
        const gdi::Box box = gdi::deviceBox(*context, rect->left, rect->top, rect->right, rect->bottom);
        gdi::fill(gdi, *context, box, gdi::RasterOperation::Set, colour);
    }
    return 1;
}

void InvertRect(HDC dc, const RECT* rect)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr || rect == nullptr) return;
    gdi::GdiState& gdi = *gdi::state();
    gdi::fillWideLines(gdi);
    const gdi::Box box = gdi::deviceBox(*context, rect->left, rect->top, rect->right, rect->bottom);
    gdi::fill(gdi, *context, box, gdi::RasterOperation::Invert, 0);
}

// The figure covers left .. right - 1 and top .. bottom - 1 in device pixels:
// a one-pixel outline in the pen's colour around an inside of the brush's. With
// the null pen the inside alone is drawn, one pixel narrower and lower, as on
// Windows.
BOOL Rectangle(HDC dc, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr) return FALSE;
    gdi::GdiState& gdi = *gdi::state();
    gdi::fillWideLines(gdi);
    const gdi::Box box = gdi::deviceBox(*context, left, top, right, bottom);
    const bool outlined = context->penData.style != PS_NULL;
    std::uint8_t colour = 0;
    if (gdi::brushColour(*context, context->brush, colour)) {
        const gdi::Box inside = outlined ? gdi::Box{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}
                                         : gdi::Box{box.left, box.top, box.right - 1, box.bottom - 1};
        gdi::fill(gdi, *context, inside, gdi::RasterOperation::Set, colour);
    }
    if (outlined && !box.empty()) {
        const std::uint8_t pen = gdi::systemIndexFor(*context, context->penData.colour);
        const gdi::Box edges[] = {
            {box.left, box.top, box.right, box.top + 1},
            {box.left, box.bottom - 1, box.right, box.bottom},
            {box.left, box.top, box.left + 1, box.bottom},
            {box.right - 1, box.top, box.right, box.bottom},
        };
        for (const gdi::Box& edge : edges) gdi::fill(gdi, *context, edge, gdi::RasterOperation::Set, pen);
    }
    return TRUE;
}

// The inside is filled by the even-odd rule, then the outline is stroked with
// the pen, closing the figure; the current position does not move.
BOOL Polygon(HDC dc, const POINT* points, std::int16_t count)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr || points == nullptr || count < 2) return FALSE;
    gdi::GdiState& gdi = *gdi::state();
    gdi::fillWideLines(gdi);
    gdi.pointScratch.clear();
    for (std::int16_t i = 0; i < count; ++i) {
        gdi.pointScratch.push_back(gdi::toDevice(*context, points[i].x, points[i].y));
    }
    std::uint8_t colour = 0;
    if (count >= 3 && !context->clip.empty() && gdi::brushColour(*context, context->brush, colour)) {
        gdi::fillPolygon(gdi::surface(gdi), context->clip, gdi.pointScratch, colour, gdi.polygonScratch);
        gdi.changed = true;
    }
    for (std::size_t i = 0; i < gdi.pointScratch.size(); ++i) {
        gdi::strokeSegment(gdi, *context, gdi.pointScratch[i], gdi.pointScratch[(i + 1) % gdi.pointScratch.size()]);
    }
    return TRUE;
}

}  // namespace win16
