// Drawing the non-client area in the look of Windows 3.1's default scheme: a
// black border, or the double frame of a dialog (black lines round a band of
// the caption's colour), the caption with its text centred in the System font,
// and the grey system-menu box with its bar, inverted while its menu is open.
// The client area is never touched.
#include <cstring>

#include "win16/user/nonclient.h"

namespace win16::user {
namespace {

HBRUSH brush(std::int16_t colour) { return detail::systemColourBrush(colour); }

void fill(HDC dc, int left, int top, int right, int bottom, HBRUSH brush)
{
    const RECT rect = makeRect(left, top, right, bottom);
    if (!isEmpty(rect)) FillRect(dc, &rect, brush);
}

void frameLines(HDC dc, RECT rect, int lines, HBRUSH brush)
{
    for (int line = 0; line < lines; ++line) {
        FrameRect(dc, &rect, brush);
        rect = makeRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
    }
}

// The frame from the outside in: a black line, then for the dialog and thick
// frames a band and another black line, which make the double frame.
void paintFrame(HDC dc, const Window& window, const FrameLayout& layout)
{
    const int width = window.rect.right - window.rect.left;
    const int height = window.rect.bottom - window.rect.top;
    const HBRUSH black = brush(COLOR_WINDOWFRAME);
    const RECT outer = makeRect(0, 0, width, height);
    if (layout.kind == FrameKind::None) return;
    FrameRect(dc, &outer, black);
    if (layout.kind == FrameKind::Border || layout.side < 3) return;
    // A dialog's band takes the caption's colour, so an active dialog is
    // outlined in it; a sizing frame has the border colours.
    const bool active = window.frameActive;
    const std::int16_t band = layout.kind == FrameKind::Dialog ? (active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION)
                                                               : (active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
    frameLines(dc, makeRect(1, 1, width - 1, height - 1), layout.side - 2, brush(band));
    const int inner = layout.side - 1;
    const RECT innerLine = makeRect(inner, inner, width - inner, height - inner);
    FrameRect(dc, &innerLine, black);
}

// The box of a top-level window's system menu: grey, with a white bar outlined
// in black and shadowed below and to the right, the key that opens it being the
// space bar.
void drawSystemMenuBox(HDC dc, HWND handle, const RECT& box)
{
    FillRect(dc, &box, brush(COLOR_BTNFACE));
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    const int left = box.left + (width - 13) / 2;
    const int top = box.top + (height - 4) / 2;
    fill(dc, left, top, left + 12, top + 4, brush(COLOR_WINDOWFRAME));
    fill(dc, left + 1, top + 1, left + 11, top + 3, brush(COLOR_BTNHIGHLIGHT));
    const HBRUSH shadow = brush(COLOR_BTNSHADOW);
    fill(dc, left + 12, top + 1, left + 13, top + 5, shadow);
    fill(dc, left + 1, top + 4, left + 12, top + 5, shadow);
    fill(dc, box.right, box.top, box.right + 1, box.bottom, brush(COLOR_WINDOWFRAME));
    const std::optional<MenuTracking>& tracking = state()->menus.tracking;
    if (tracking && tracking->owner == handle) InvertRect(dc, &box);
}

void paintCaption(HDC dc, const Window& window, const FrameLayout& layout)
{
    const bool active = window.frameActive;
    fill(dc, layout.text.left, layout.text.top, layout.text.right, layout.text.bottom,
         brush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    fill(dc, layout.caption.left, layout.caption.bottom, layout.caption.right, layout.caption.bottom + 1,
         brush(COLOR_WINDOWFRAME));
    if (!isEmpty(layout.systemMenuBox)) drawSystemMenuBox(dc, window.handle, layout.systemMenuBox);
    if (window.text.empty()) return;

    RECT text = layout.text;
    const char* characters = window.text.c_str();
    const auto length = static_cast<std::int16_t>(std::min<std::size_t>(window.text.size(), 0x7FFF));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    // A text too long for the caption starts at its left and is cut at the
    // right, so its beginning stays readable.
    const int textWidth = LOWORD(GetTextExtent(dc, characters, length));
    const UINT across = textWidth <= text.right - text.left ? DT_CENTER : DT_LEFT;
    DrawText(dc, characters, length, &text, across | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

void paintNonClient(HWND handle)
{
    const Window* window = find(handle);
    if (window == nullptr || !reallyVisible(*window) || !hasNonClientArea(*window)) return;
    const HDC dc = GetWindowDC(handle);
    if (dc == 0) return;
    const FrameLayout layout = frameLayout(*window);
    paintFrame(dc, *window, layout);
    if (!isEmpty(layout.caption)) paintCaption(dc, *window, layout);
    ReleaseDC(handle, dc);
}

void paintSystemMenuBox(HWND handle)
{
    const Window* window = find(handle);
    if (window == nullptr || !reallyVisible(*window)) return;
    const FrameLayout layout = frameLayout(*window);
    if (isEmpty(layout.systemMenuBox)) return;
    const HDC dc = GetWindowDC(handle);
    if (dc == 0) return;
    drawSystemMenuBox(dc, handle, layout.systemMenuBox);
    ReleaseDC(handle, dc);
}

}  // namespace win16::user
