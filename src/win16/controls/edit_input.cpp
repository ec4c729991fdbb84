// What the user does to an edit field: typing and deleting, moving the caret
// with the keys (Shift extends the selection, Ctrl goes by words), and placing
// it or dragging a selection with the mouse. A disabled field takes none of it.
#include <algorithm>

#include "win16/controls/edit.h"

namespace win16::controls {
namespace {

enum class Selection { Collapse, Extend };

bool isBlank(char character) { return character == ' ' || character == '\t'; }

// Word moves stop at the field's ends in a password field, which must not
// tell where the blanks of a password are.
int wordBefore(const EditRecord& record, int position)
{
    if (record.passwordCharacter != 0) return 0;
    while (position > 0 && isBlank(record.text[position - 1])) --position;
    while (position > 0 && !isBlank(record.text[position - 1])) --position;
    return position;
}

int wordAfter(const EditRecord& record, int position)
{
    const int length = record.text.size();
    if (record.passwordCharacter != 0) return length;
    while (position < length && !isBlank(record.text[position])) ++position;
    while (position < length && isBlank(record.text[position])) ++position;
    return position;
}

// Moves the caret, and with Extend only the caret's end of the selection.
void moveCaret(HWND window, int position, Selection selection)
{
    EditRecord& record = *editRecord(window);
    const bool hadSelection = record.anchor != record.caret;
    const int firstVisible = record.firstVisible;
    record.caret = std::clamp(position, 0, record.text.size());
    if (selection == Selection::Collapse) record.anchor = record.caret;
    scrollToCaret(window, record);
    if (hadSelection || record.anchor != record.caret || firstVisible != record.firstVisible) {
        redrawEdit(window);
    } else {
        placeCaret(window, record);
    }
}

void deleteRange(HWND window, int start, int end)
{
    if (end <= start) return;
    EditRecord& record = *editRecord(window);
    record.text.replace(start, end, {});
    record.anchor = start;
    record.caret = start;
    record.modified = true;
    textChanged(window);
}

// The keystroke that would pass the limit, or that would not fit a field that
// does not scroll, is refused with a beep.
void insert(HWND window, char character)
{
    EditRecord& record = *editRecord(window);
    const int start = record.selectionStart();
    const int end = record.selectionEnd();
    const int length = record.text.size() - (end - start) + 1;
    const char shown = record.passwordCharacter != 0 ? record.passwordCharacter : character;
    const int width = record.width(0, record.text.size()) - record.width(start, end) +
                      record.advances[static_cast<std::uint8_t>(shown)];
    const bool scrolls = (GetWindowLong(window, GWL_STYLE) & ES_AUTOHSCROLL) != 0;
    if (length > record.limit || (!scrolls && !fitsWidth(window, record, width))) {
        MessageBeep(0);
        notifyParent(window, EN_MAXTEXT);
        return;
    }
    if (!record.text.replace(start, end, std::string_view(&character, 1))) {
        notifyParent(window, EN_ERRSPACE);
        return;
    }
    record.anchor = start + 1;
    record.caret = start + 1;
    record.modified = true;
    textChanged(window);
}

}  // namespace

// Each key makes at most one change, the last thing it does, so the record is
// read before anything is sent.
void editKeyDown(HWND window, WPARAM key)
{
    if (IsWindowEnabled(window) == FALSE) return;
    const EditRecord& record = *editRecord(window);
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const Selection selection = shift ? Selection::Extend : Selection::Collapse;
    const bool selected = record.anchor != record.caret;
    switch (key) {
    // In a single line, Up and Down move as Left and Right do.
    case VK_LEFT:
    case VK_UP:
        if (selected && !shift && !control) {
            moveCaret(window, record.selectionStart(), selection);
        } else {
            moveCaret(window, control ? wordBefore(record, record.caret) : record.caret - 1, selection);
        }
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (selected && !shift && !control) {
            moveCaret(window, record.selectionEnd(), selection);
        } else {
            moveCaret(window, control ? wordAfter(record, record.caret) : record.caret + 1, selection);
        }
        break;
    case VK_HOME: moveCaret(window, 0, selection); break;
    case VK_END: moveCaret(window, record.text.size(), selection); break;
    case VK_DELETE:
        // Shift+Delete is Cut: with no clipboard here, it takes the selection
        // away and nothing when there is none.
        if (selected) {
            deleteRange(window, record.selectionStart(), record.selectionEnd());
        } else if (!shift) {
            deleteRange(window, record.caret, std::min(record.caret + 1, record.text.size()));
        }
        break;
    default: break;
    }
}

void editCharacter(HWND window, WPARAM character)
{
    if (IsWindowEnabled(window) == FALSE) return;
    const EditRecord& record = *editRecord(window);
    if (character == VK_BACK) {
        if (record.anchor != record.caret) {
            deleteRange(window, record.selectionStart(), record.selectionEnd());
        } else if (record.caret > 0) {
            deleteRange(window, record.caret - 1, record.caret);
        }
        return;
    }
    // Control characters (Enter, Escape, Tab, Ctrl+letters) are for the dialog.
    if (character < 0x20 || character == 0x7F || character > 0xFF) return;
    insert(window, static_cast<char>(character));
}

void editMouse(HWND window, UINT message, WPARAM keys, LPARAM point)
{
    const int x = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(point)));
    if (message == WM_LBUTTONDOWN && GetFocus() != window) SetFocus(window);
    // Taking the focus ran the parent's code, which may have destroyed the field.
    EditRecord* found = editRecord(window);
    if (found == nullptr) return;
    EditRecord& record = *found;
    switch (message) {
    case WM_LBUTTONDOWN:
        record.selecting = true;
        SetCapture(window);
        moveCaret(window, positionAt(window, record, x), (keys & MK_SHIFT) != 0 ? Selection::Extend : Selection::Collapse);
        break;
    case WM_LBUTTONDBLCLK: {
        // A double click selects the word under it.
        const int position = positionAt(window, record, x);
        int start = position;
        while (start > 0 && !isBlank(record.text[start - 1])) --start;
        int end = position;
        while (end < record.text.size() && !isBlank(record.text[end])) ++end;
        if (record.passwordCharacter != 0) {
            start = 0;
            end = record.text.size();
        }
        record.anchor = start;
        moveCaret(window, end, Selection::Extend);
        break;
    }
    case WM_MOUSEMOVE:
        if (!record.selecting) break;
        if (GetCapture() != window) {
            record.selecting = false;
            break;
        }
        if (const int position = positionAt(window, record, x); position != record.caret) {
            moveCaret(window, position, Selection::Extend);
        }
        break;
    case WM_LBUTTONUP:
        if (!record.selecting) break;
        record.selecting = false;
        if (GetCapture() == window) ReleaseCapture();
        break;
    default: break;
    }
}

}  // namespace win16::controls
