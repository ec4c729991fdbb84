// What an edit field looks like: where its text goes, the text in the field's
// font with the selection inverted, the one-pixel frame, the caret's place,
// which character a click falls on, and how far the text scrolls.
#include <algorithm>

#include "win16/controls/edit.h"

namespace win16::controls {
namespace {

// Between the frame (or the field's edge) and the text, on each side.
constexpr int textMargin = 2;

int advanceOf(const EditRecord& record, char character)
{
    return record.advances[static_cast<std::uint8_t>(character)];
}

char shownCharacter(const EditRecord& record, int index)
{
    return record.passwordCharacter != 0 ? record.passwordCharacter : record.text[index];
}

std::string_view shownText(EditRecord& record)
{
    if (record.passwordCharacter == 0) return record.text.view();
    record.masked.assign(static_cast<std::size_t>(record.text.size()), record.passwordCharacter);
    return record.masked;
}

HGDIOBJ fontOf(const EditRecord& record) { return record.font != 0 ? record.font : GetStockObject(SYSTEM_FONT); }

// The characters first .. last - 1, from x on, in the DC's colours, cut at the
// format rectangle's right edge.
void drawRun(HDC dc, std::string_view shown, int first, int last, int x, const EditLayout& layout,
             int lineHeight)
{
    if (last <= first || x >= layout.format.right) return;
    RECT rect{static_cast<std::int16_t>(x), static_cast<std::int16_t>(layout.textTop), layout.format.right,
              static_cast<std::int16_t>(std::min<int>(layout.textTop + lineHeight, layout.format.bottom))};
    DrawText(dc, shown.data() + first, static_cast<std::int16_t>(last - first), &rect,
             DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP);
}

}  // namespace

int EditRecord::width(int first, int last) const
{
    if (passwordCharacter != 0) return std::max(0, last - first) * advanceOf(*this, passwordCharacter);
    int total = 0;
    for (int index = first; index < last; ++index) total += advanceOf(*this, text[index]);
    return total;
}

void measureFont(HWND window, EditRecord& record)
{
    const HDC dc = GetDC(window);
    if (dc == 0) return;
    const HGDIOBJ previous = SelectObject(dc, fontOf(record));
    for (int byte = 0; byte < 256; ++byte) {
        const char character = static_cast<char>(byte);
        record.advances[static_cast<std::size_t>(byte)] = static_cast<std::int16_t>(LOWORD(GetTextExtent(dc, &character, 1)));
    }
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    record.lineHeight = metrics.tmHeight;
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
}

EditLayout editLayout(HWND window, const EditRecord& record)
{
    RECT client{};
    GetClientRect(window, &client);
    const int frame = record.border ? 1 : 0;
    EditLayout layout{};
    layout.format = RECT{static_cast<std::int16_t>(frame + textMargin), static_cast<std::int16_t>(frame),
                         static_cast<std::int16_t>(std::max(frame + textMargin, client.right - frame - textMargin)),
                         static_cast<std::int16_t>(std::max(frame, client.bottom - frame))};
    // The line sits in the middle of the field, as tall as the font.
    layout.textTop = std::max(frame, (client.bottom - record.lineHeight) / 2);
    return layout;
}

void paintEdit(HWND window, HDC dc)
{
    RECT client{};
    GetClientRect(window, &client);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    // The parent may choose the colours; a parent that answers with no brush
    // (DefWindowProc's 0 here) gets the window's own.
    const HWND parent = GetParent(window);
    const HBRUSH chosen = parent != 0 ? static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, dc,
                                                                        MAKELONG(window, CTLCOLOR_EDIT)))
                                      : HBRUSH{0};
    EditRecord* found = editRecord(window);
    if (found == nullptr) return;
    EditRecord& record = *found;
    RECT inside = client;
    if (record.border) {
        FrameRect(dc, &client, detail::systemColourBrush(COLOR_WINDOWFRAME));
        inside = RECT{1, 1, static_cast<std::int16_t>(client.right - 1), static_cast<std::int16_t>(client.bottom - 1)};
    }
    if (chosen == 0 || FillRect(dc, &inside, chosen) == 0) {
        FillRect(dc, &inside, detail::systemColourBrush(COLOR_WINDOW));
    }

    if (IsWindowEnabled(window) == FALSE) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const HGDIOBJ previousFont = SelectObject(dc, fontOf(record));
    const std::int16_t previousMode = SetBkMode(dc, TRANSPARENT);
    const EditLayout layout = editLayout(window, record);
    const std::string_view shown = shownText(record);
    const int length = record.text.size();
    const int first = std::min(record.firstVisible, length);
    const bool showSelection = record.focused || (GetWindowLong(window, GWL_STYLE) & ES_NOHIDESEL) != 0;
    const int selectedFrom = showSelection ? std::max(first, record.selectionStart()) : length;
    const int selectedTo = showSelection ? std::max(first, record.selectionEnd()) : length;
    const int left = layout.format.left;
    const int startOfSelection = left + record.width(first, selectedFrom);
    const int endOfSelection = startOfSelection + record.width(selectedFrom, selectedTo);

    drawRun(dc, shown, first, selectedFrom, left, layout, record.lineHeight);
    if (selectedTo > selectedFrom && startOfSelection < layout.format.right) {
        const RECT band{static_cast<std::int16_t>(startOfSelection), static_cast<std::int16_t>(layout.textTop),
                        static_cast<std::int16_t>(std::min<int>(endOfSelection, layout.format.right)),
                        static_cast<std::int16_t>(std::min<int>(layout.textTop + record.lineHeight, layout.format.bottom))};
        FillRect(dc, &band, detail::systemColourBrush(COLOR_HIGHLIGHT));
        const COLORREF previousColour = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        drawRun(dc, shown, selectedFrom, selectedTo, startOfSelection, layout, record.lineHeight);
        SetTextColor(dc, previousColour);
    }
    drawRun(dc, shown, selectedTo, length, endOfSelection, layout, record.lineHeight);

    SetBkMode(dc, previousMode);
    SelectObject(dc, previousFont);
}

void redrawEdit(HWND window)
{
    HideCaret(window);
    if (const HDC dc = GetDC(window); dc != 0) {
        paintEdit(window, dc);
        ReleaseDC(window, dc);
    }
    if (const EditRecord* record = editRecord(window)) placeCaret(window, *record);
    ShowCaret(window);
}

void placeCaret(HWND window, const EditRecord& record)
{
    if (!record.focused) return;
    const EditLayout layout = editLayout(window, record);
    const int x = layout.format.left + record.width(std::min(record.firstVisible, record.caret), record.caret);
    SetCaretPos(static_cast<std::int16_t>(std::min<int>(x, layout.format.right)),
                static_cast<std::int16_t>(layout.textTop));
}

void scrollToCaret(HWND window, EditRecord& record)
{
    if ((GetWindowLong(window, GWL_STYLE) & ES_AUTOHSCROLL) == 0) {
        record.firstVisible = 0;
        return;
    }
    const EditLayout layout = editLayout(window, record);
    // The caret itself needs a pixel after the character before it.
    const int room = std::max(0, layout.format.right - layout.format.left - 1);
    const int length = record.text.size();
    record.firstVisible = std::clamp(record.firstVisible, 0, length);
    if (record.caret < record.firstVisible) record.firstVisible = record.caret;
    int toCaret = record.width(record.firstVisible, record.caret);
    while (record.firstVisible < record.caret && toCaret > room) {
        toCaret -= advanceOf(record, shownCharacter(record, record.firstVisible));
        ++record.firstVisible;
    }
    // Text hidden on the left comes back while the rest leaves room for it, so
    // deleting at the end never leaves the field half empty.
    int toEnd = record.width(record.firstVisible, length);
    while (record.firstVisible > 0) {
        const int before = advanceOf(record, shownCharacter(record, record.firstVisible - 1));
        if (toEnd + before > room) break;
        toEnd += before;
        --record.firstVisible;
    }
}

int positionAt(HWND window, const EditRecord& record, int x)
{
    const EditLayout layout = editLayout(window, record);
    const int length = record.text.size();
    const int first = std::min(record.firstVisible, length);
    // Left of the text, a field scrolled to the right reaches one character
    // back, so dragging past its left edge scrolls it.
    if (x < layout.format.left) return std::max(0, first - 1);
    int edge = layout.format.left;
    for (int index = first; index < length; ++index) {
        const int advance = advanceOf(record, shownCharacter(record, index));
        if (x < edge + advance / 2) return index;
        edge += advance;
    }
    return length;
}

bool fitsWidth(HWND window, const EditRecord& record, int width)
{
    const EditLayout layout = editLayout(window, record);
    return width <= layout.format.right - layout.format.left;
}

}  // namespace win16::controls
