// The looks of the BUTTON class in Windows 3.1's default scheme: the raised
// face of push buttons (painter.h), the 13 x 13 box with an X of check boxes,
// the round button with a black dot of radio buttons, the frame of a group
// box with its text cut into the top edge, grey text on a disabled button
// and the dotted focus rectangle round the text.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "win16/controls/button.h"
#include "win16/controls/painter.h"
#include "win16/gdi/gdi.h"

namespace win16::controls {
namespace {

constexpr int boxSize = 13;
// The gap between the box or the round button and the text beside it.
constexpr int textGap = 4;
// Where a group box's text begins along its top edge.
constexpr int groupTextIndent = 8;

// The round button, its ring drawn again inside while it is pressed, and the
// dot of a checked one: 'b' the frame colour, 'w' the window colour.
constexpr const char* radioRing[] = {
    "....bbbb....", "..bbwwwwbb..", ".bwwwwwwwwb.", ".bwwwwwwwwb.", "bwwwwwwwwwwb", "bwwwwwwwwwwb",
    "bwwwwwwwwwwb", "bwwwwwwwwwwb", ".bwwwwwwwwb.", ".bwwwwwwwwb.", "..bbwwwwbb..", "....bbbb....",
};
constexpr const char* radioPressedRing[] = {
    "............", "....bbbb....", "..bb....bb..", "..b......b..", ".b........b.", ".b........b.",
    ".b........b.", ".b........b.", "..b......b..", "..bb....bb..", "....bbbb....", "............",
};
constexpr const char* radioDot[] = {
    "............", "............", "............", "............", ".....bb.....", "....bbbb....",
    "....bbbb....", ".....bb.....", "............", "............", "............", "............",
};
constexpr int radioSize = 12;

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    fillBox(dc, left, top, right, bottom, detail::permanentSolidBrush(colour));
}

// Each run of one colour in a row is one FillRect.
void paintPattern(HDC dc, int left, int top, std::span<const char* const> rows)
{
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string_view line = rows[row];
        for (std::size_t start = 0; start < line.size();) {
            std::size_t end = start + 1;
            while (end < line.size() && line[end] == line[start]) ++end;
            if (line[start] != '.') {
                const COLORREF colour = GetSysColor(line[start] == 'b' ? COLOR_WINDOWFRAME : COLOR_WINDOW);
                const int y = top + static_cast<int>(row);
                fill(dc, left + static_cast<int>(start), y, left + static_cast<int>(end), y + 1, colour);
            }
            start = end;
        }
    }
}

std::string textOf(HWND button)
{
    std::string text(static_cast<std::size_t>(GetWindowTextLength(button)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(button, text.data(), static_cast<std::int16_t>(text.size()))));
    return text;
}

// The parent's brush and colours for the button; without an answer, those
// of a dialog.
HBRUSH backgroundBrush(HWND button, HDC dc)
{
    const auto brush =
        static_cast<HBRUSH>(SendMessage(GetParent(button), WM_CTLCOLOR, dc, MAKELONG(button, CTLCOLOR_BTN)));
    if (brush != 0) return brush;
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    return detail::systemColourBrush(COLOR_WINDOW);
}

// Draws one line of text in the rectangle, placed by the format, and returns
// where it went, for the focus rectangle.
RECT drawLine(HDC dc, const std::string& text, const RECT& area, UINT format)
{
    RECT measured = area;
    DrawText(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const int width = measured.right - measured.left;
    const int height = measured.bottom - measured.top;
    int left = area.left;
    if ((format & DT_CENTER) != 0) left = area.left + (area.right - area.left - width) / 2;
    const int top = area.top + (area.bottom - area.top - height) / 2;
    RECT drawn = area;
    DrawText(dc, text.c_str(), -1, &drawn, format | DT_SINGLELINE | DT_VCENTER);
    return rectOf(left, top, left + width, top + height);
}

void focusAround(HDC dc, const RECT& text, const RECT& limit)
{
    if (text.right <= text.left) return;
    const RECT focus = rectOf(std::max<int>(text.left - 1, limit.left), std::max<int>(text.top - 1, limit.top),
                              std::min<int>(text.right + 1, limit.right), std::min<int>(text.bottom + 1, limit.bottom));
    DrawFocusRect(dc, &focus);
}

COLORREF textColour(HWND button, COLORREF enabled)
{
    return IsWindowEnabled(button) ? enabled : GetSysColor(COLOR_GRAYTEXT);
}

void paintPushButton(HWND button, HDC dc, const ButtonRecord& record, const RECT& client)
{
    const FaceLook& look = buttonKind(button) == BS_DEFPUSHBUTTON ? defaultPushButtonLook : pushButtonLook;
    const RECT content = paintFace(dc, client, look, record.pushed ? FacePress::Pressed : FacePress::Raised);
    SetTextColor(dc, textColour(button, GetSysColor(COLOR_BTNTEXT)));
    const RECT text = drawLine(dc, textOf(button), content, DT_CENTER);
    if (record.focused) focusAround(dc, text, content);
}

struct MarkPlace {
    int left;
    int top;
};

bool textOnLeft(HWND button) { return (GetWindowLong(button, GWL_STYLE) & BS_LEFTTEXT) != 0; }

// A check box's box or a radio button's round button lies at the left (at the
// right with BS_LEFTTEXT), centred in height.
MarkPlace markPlace(HWND button, const RECT& client, int size)
{
    return MarkPlace{textOnLeft(button) ? client.right - size : static_cast<int>(client.left),
                     client.top + (client.bottom - client.top - size) / 2};
}

// The text beside the mark begins textGap after a column as wide as a check
// box, for both kinds, so that boxes and round buttons line up their texts.
void paintMarkText(HWND button, HDC dc, const ButtonRecord& record, const RECT& client)
{
    const int gap = boxSize + textGap;
    const RECT area = textOnLeft(button) ? rectOf(client.left, client.top, client.right - gap, client.bottom)
                                         : rectOf(client.left + gap, client.top, client.right, client.bottom);
    SetTextColor(dc, textColour(button, GetTextColor(dc)));
    const RECT text = drawLine(dc, textOf(button), area, DT_LEFT);
    if (record.focused) focusAround(dc, text, client);
}

void paintCheckBox(HWND button, HDC dc, const ButtonRecord& record, const RECT& client)
{
    const auto [left, top] = markPlace(button, client, boxSize);
    const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
    const bool indeterminate = record.check == BST_INDETERMINATE;
    fill(dc, left, top, left + boxSize, top + boxSize, frame);
    fill(dc, left + 1, top + 1, left + boxSize - 1, top + boxSize - 1,
         GetSysColor(indeterminate ? COLOR_BTNFACE : COLOR_WINDOW));
    if (record.check != BST_UNCHECKED) {
        // The X runs from corner to corner of the inside of the box.
        const COLORREF mark = indeterminate ? GetSysColor(COLOR_BTNSHADOW) : frame;
        for (int step = 0; step < boxSize - 2; ++step) {
            fill(dc, left + 1 + step, top + 1 + step, left + 2 + step, top + 2 + step, mark);
            fill(dc, left + boxSize - 2 - step, top + 1 + step, left + boxSize - 1 - step, top + 2 + step, mark);
        }
    }
    if (record.pushed) {
        const RECT inner = rectOf(left + 1, top + 1, left + boxSize - 1, top + boxSize - 1);
        FrameRect(dc, &inner, detail::permanentSolidBrush(frame));
    }
    paintMarkText(button, dc, record, client);
}

void paintRadioButton(HWND button, HDC dc, const ButtonRecord& record, const RECT& client)
{
    const auto [left, top] = markPlace(button, client, radioSize);
    paintPattern(dc, left, top, radioRing);
    if (record.pushed) paintPattern(dc, left, top, radioPressedRing);
    if (record.check != BST_UNCHECKED) paintPattern(dc, left, top, radioDot);
    paintMarkText(button, dc, record, client);
}

// The frame's top edge runs through the middle of the text's line; the text
// stands on the background, cutting the edge.
void paintGroupBox(HWND button, HDC dc, const RECT& client, HBRUSH background)
{
    TEXTMETRIC metrics;
    GetTextMetrics(dc, &metrics);
    const RECT frame = rectOf(client.left, client.top + metrics.tmHeight / 2, client.right, client.bottom);
    FrameRect(dc, &frame, detail::systemColourBrush(COLOR_WINDOWFRAME));
    const std::string text = textOf(button);
    if (text.empty()) return;
    RECT area = rectOf(client.left + groupTextIndent, client.top, client.right - groupTextIndent,
                       client.top + metrics.tmHeight);
    RECT measured = area;
    DrawText(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
    const RECT cut = rectOf(area.left, area.top, std::min<int>(measured.right, area.right), area.bottom);
    FillRect(dc, &cut, background);
    SetTextColor(dc, textColour(button, GetTextColor(dc)));
    DrawText(dc, text.c_str(), -1, &area, DT_LEFT | DT_SINGLELINE);
}

}  // namespace

void paintButton(HWND button, HDC dc)
{
    RECT client;
    GetClientRect(button, &client);
    const HBRUSH background = backgroundBrush(button, dc);
    const ButtonRecord* found = buttonRecord(button);
    if (found == nullptr) return;
    const ButtonRecord& record = *found;
    FillRect(dc, &client, background);
    const HGDIOBJ oldFont =
        SelectObject(dc, record.font != 0 ? static_cast<HGDIOBJ>(record.font) : GetStockObject(SYSTEM_FONT));
    SetBkMode(dc, TRANSPARENT);
    switch (buttonKind(button)) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: paintCheckBox(button, dc, record, client); break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: paintRadioButton(button, dc, record, client); break;
    case BS_GROUPBOX: paintGroupBox(button, dc, client, background); break;
    default: paintPushButton(button, dc, record, client); break;
    }
    if (oldFont != 0) SelectObject(dc, oldFont);
}

}  // namespace win16::controls
