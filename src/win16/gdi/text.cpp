// The GDI calls of text: TextOut, DrawText, GetTextExtent, GetTextMetrics and
// the text and background colours and mode of a device context. Text is drawn
// like every other drawing, clipped to the DC's visible part, and in OPAQUE
// mode over the cells it covers.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "win16/gdi/text_glue.h"
#include "win16/gdi/text_layout.h"
#include "win16/gdi/text_raster.h"

namespace win16 {
namespace gdi {
namespace {

// Both colours are turned into system palette indexes at each drawing call, so a colour set
// earlier follows the palette as it is now. In TRANSPARENT mode the background is left as
// TextPaint initialises it.
text::TextPaint paintFor(const DeviceContext& dc)
{
    text::TextPaint paint;
    paint.text = systemIndexFor(dc, dc.textColour);
    if (dc.backgroundMode == OPAQUE) paint.background = systemIndexFor(dc, dc.backgroundColour);
    return paint;
}

// DrawText takes a count of -1 as "up to the zero"; every other negative count
// is no text.
enum class Count { AsGiven, MinusOneToTheZero };

// The view points into the caller's text and copies nothing. A count that is not negative is taken
// at its word: that many bytes must be readable, and a zero among them is one more character, not
// the end.
std::string_view textOf(LPCSTR text, std::int16_t count, Count rule)
{
    if (text == nullptr) return {};
    if (count < 0) return rule == Count::MinusOneToTheZero && count == -1 ? std::string_view(text) : std::string_view();
    return std::string_view(text, static_cast<std::size_t>(count));
}

// Clamps instead of letting the cast wrap: 70000 becomes 65535, not 4464, and a negative length
// becomes 0.
WORD toWord(std::int32_t value) { return static_cast<WORD>(std::clamp<std::int32_t>(value, 0, 0xFFFF)); }
// Clamps likewise but keeps the sign, which a mapping can make negative: 40000 becomes 32767,
// where a bare cast would give -25536.
std::int16_t toShort(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

// The DC's clip boxes, cut to the box unless the format asks for no clipping.
std::span<const Box> drawTextClip(GdiState& gdi, const DeviceContext& dc, const Box& box, UINT format)
{
    // Either way the result is only a view, of the context's own boxes here and of the engine's
    // scratch array below. It holds until those boxes change or the next call refills the scratch.
    if ((format & DT_NOCLIP) != 0) return dc.clip;
    std::vector<Box>& boxes = gdi.text->clipScratch();
    boxes.clear();
    for (const Box& visible : dc.clip) {
        const Box part = intersect(visible, box);
        // Boxes wholly outside are dropped, so an empty result means that nothing can show, and
        // DrawText then skips drawing.
        if (!part.empty()) boxes.push_back(part);
    }
    return boxes;
}

}  // namespace
}  // namespace gdi

BOOL TextOut(HDC dc, std::int16_t x, std::int16_t y, LPCSTR text, std::int16_t count)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr || text == nullptr || count < 0) return FALSE;
    gdi::GdiState& gdi = *gdi::state();
    gdi::fillWideLines(gdi);
    const gdi::text::RealisedFont font = gdi::selectedFont(gdi, *context);
    const std::string_view line = gdi::textOf(text, count, gdi::Count::AsGiven);
    if (line.empty() || context->clip.empty()) return TRUE;
    gdi::text::drawTextLine(gdi::surface(gdi), context->clip, *font.font, line, gdi::text::LineStyle{},
                            gdi::toDevice(*context, x, y), gdi::paintFor(*context), font.decoration);
    gdi.changed = true;
    return TRUE;
}

// The width is in the low word and the height in the high word: 120 by 16 gives 0x00100078. A null
// text or a negative count measures as empty text, which still has the font's height.
DWORD GetTextExtent(HDC dc, LPCSTR text, std::int16_t count)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr) return 0;
    gdi::GdiState& gdi = *gdi::state();
    gdi::text::CachedFont& font = *gdi::selectedFont(gdi, *context).font;
    // The line is summed in device pixels and converted once, so rounding does not add up from
    // character to character. The style is the one TextOut draws with, so both place characters
    // alike.
    const std::int32_t width =
        gdi::text::lineWidth(gdi::textOf(text, count, gdi::Count::AsGiven), font.advances(), gdi::text::LineStyle{});
    return static_cast<DWORD>(MAKELONG(gdi::toWord(gdi::logicalLength(*context, width, gdi::Axis::Horizontal)),
                                       gdi::toWord(gdi::logicalLength(*context, font.height(), gdi::Axis::Vertical))));
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr || metrics == nullptr) return FALSE;
    gdi::GdiState& gdi = *gdi::state();
    const gdi::text::RealisedFont font = gdi::selectedFont(gdi, *context);
    const gdi::text::FontMetrics& device = font.font->metrics();
    // Widths and heights are converted separately because the two axes can have different scales.
    // Only lengths pass through these two; weight, character codes and aspect are copied as they
    // are.
    const auto across = [&](std::int16_t value) {
        return gdi::toShort(gdi::logicalLength(*context, value, gdi::Axis::Horizontal));
    };
    const auto down = [&](std::int16_t value) {
        return gdi::toShort(gdi::logicalLength(*context, value, gdi::Axis::Vertical));
    };
    metrics->tmHeight = down(device.height);
    metrics->tmAscent = down(device.ascent);
    metrics->tmDescent = down(device.descent);
    metrics->tmInternalLeading = down(device.internalLeading);
    metrics->tmExternalLeading = down(device.externalLeading);
    metrics->tmAveCharWidth = across(device.averageWidth);
    metrics->tmMaxCharWidth = across(device.maximumWidth);
    metrics->tmWeight = device.weight;
    metrics->tmItalic = 0;
    // Underline and strike-out come from the request, not the face: one cached font serves every
    // request for its face, whatever the decoration.
    metrics->tmUnderlined = font.decoration.underline == gdi::text::Underline::Whole ? 1 : 0;
    metrics->tmStruckOut = font.decoration.strikeOut == gdi::text::StrikeOut::Whole ? 1 : 0;
    metrics->tmFirstChar = device.firstChar;
    metrics->tmLastChar = device.lastChar;
    metrics->tmDefaultChar = device.defaultChar;
    metrics->tmBreakChar = device.breakChar;
    metrics->tmPitchAndFamily = device.pitchAndFamily;
    metrics->tmCharSet = device.charSet;
    metrics->tmOverhang = across(device.overhang);
    metrics->tmDigitizedAspectX = device.digitizedAspectX;
    metrics->tmDigitizedAspectY = device.digitizedAspectY;
    return TRUE;
}

// Lines are as tall as the font, with its external leading under DT_EXTERNALLEADING.
// DT_VCENTER and DT_BOTTOM apply to single lines only, as on Windows. The result
// is the height of all the lines, and DT_CALCRECT sets the rectangle's right
// edge to its widest line and its bottom to that height without drawing.
std::int16_t DrawText(HDC dc, LPCSTR text, std::int16_t count, RECT* rect, UINT format)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr || text == nullptr || rect == nullptr) return 0;
    namespace gt = gdi::text;
    gdi::GdiState& gdi = *gdi::state();
    gdi::fillWideLines(gdi);
    const gt::RealisedFont realised = gdi::selectedFont(gdi, *context);
    gt::CachedFont& font = *realised.font;
    const gt::FontMetrics& metrics = font.metrics();
    const std::int32_t lineHeight =
        metrics.height + ((format & DT_EXTERNALLEADING) != 0 ? metrics.externalLeading : 0);

    gt::LineStyle style;
    style.prefixes = (format & DT_NOPREFIX) != 0 ? gt::Prefixes::Drawn : gt::Prefixes::Underline;
    style.tabs = (format & DT_EXPANDTABS) != 0 ? gt::Tabs::Expanded : gt::Tabs::Drawn;
    style.tabWidth = 8 * metrics.averageWidth;
    const bool single = (format & DT_SINGLELINE) != 0;
    const bool measureOnly = (format & DT_CALCRECT) != 0;

    const gdi::Box box = gdi::deviceBox(*context, rect->left, rect->top, rect->right, rect->bottom);
    std::int32_t y = box.top;
    if (single && (format & DT_VCENTER) != 0) y = (box.top + box.bottom - lineHeight) / 2;
    if (single && (format & DT_BOTTOM) != 0) y = box.bottom - lineHeight;

    const std::span<const gdi::Box> clip =
        measureOnly ? std::span<const gdi::Box>() : gdi::drawTextClip(gdi, *context, box, format);
    const gt::TextPaint paint = gdi::paintFor(*context);
    gt::LineBreaker breaker(gdi::textOf(text, count, gdi::Count::MinusOneToTheZero), font.advances(), style,
                            single ? gt::Lines::Single : gt::Lines::Multiple,
                            (format & DT_WORDBREAK) != 0 ? gt::Wrap::AtWords : gt::Wrap::None, box.right - box.left);
    gt::TextLine line;
    std::int32_t widest = 0;
    std::int32_t lines = 0;
    while (breaker.next(line)) {
        std::int32_t x = box.left;
        if ((format & DT_CENTER) != 0) x = box.left + (box.right - box.left - line.width) / 2;
        else if ((format & DT_RIGHT) != 0) x = box.right - line.width;
        if (!clip.empty()) {
            gt::drawTextLine(gdi::surface(gdi), clip, font, line.text, style, gdi::DevicePoint{x, y}, paint,
                             realised.decoration);
            gdi.changed = true;
        }
        widest = std::max(widest, line.width);
        y += lineHeight;
        ++lines;
    }
    const std::int32_t height = gdi::logicalLength(*context, lines * lineHeight, gdi::Axis::Vertical);
    if (measureOnly) {
        rect->right = gdi::toShort(rect->left + gdi::logicalLength(*context, widest, gdi::Axis::Horizontal));
        rect->bottom = gdi::toShort(rect->top + height);
    }
    return gdi::toShort(height);
}

// Returns the colour it replaces. The 0 for a bad handle is also black, so a caller cannot tell
// the two apart.
COLORREF SetTextColor(HDC dc, COLORREF colour)
{
    auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr) return 0;
    return std::exchange(context->textColour, colour);
}

COLORREF GetTextColor(HDC dc)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    return context != nullptr ? context->textColour : 0;
}

// The colour is kept in either background mode, but paintFor uses it only in OPAQUE mode.
COLORREF SetBkColor(HDC dc, COLORREF colour)
{
    auto* context = gdi::find<gdi::DeviceContext>(dc);
    if (context == nullptr) return 0;
    return std::exchange(context->backgroundColour, colour);
}

COLORREF GetBkColor(HDC dc)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    return context != nullptr ? context->backgroundColour : 0;
}

std::int16_t SetBkMode(HDC dc, std::int16_t mode)
{
    auto* context = gdi::find<gdi::DeviceContext>(dc);
    // Any other mode is refused and the old one stays. Neither mode is 0, so here 0 does tell
    // failure.
    if (context == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    return std::exchange(context->backgroundMode, mode);
}

std::int16_t GetBkMode(HDC dc)
{
    const auto* context = gdi::find<gdi::DeviceContext>(dc);
    return context != nullptr ? context->backgroundMode : 0;
}

}  // namespace win16
