// The single-line EDIT class: its record and what its files share. edit.cpp
// holds the window procedure and the messages an application sends,
// edit_input.cpp what the user types and clicks, edit_view.cpp the layout,
// painting and caret, edit_text.cpp the buffer that holds the text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "win16/user/user.h"
#include "win16/windows.h"

namespace win16::controls {

// The longest text a single-line field holds, and the limit of what the user
// may type into a new one, as in Windows 3.1.
constexpr int editTextMaximum = 0x7FFE;
constexpr int editDefaultLimit = 30000;

// The field's text. Every byte it ever held is wiped before its memory is given
// back or reused, since a password field holds a secret.
class EditText {
public:
    EditText() = default;
    ~EditText();
    EditText(const EditText&) = delete;
    EditText& operator=(const EditText&) = delete;

    std::string_view view() const { return std::string_view(bytes_.get(), size_); }
    int size() const { return static_cast<int>(size_); }
    char operator[](int index) const { return bytes_[static_cast<std::size_t>(index)]; }
    // Replaces the bytes from start up to end with the others; false when there
    // is no memory for the result.
    bool replace(int start, int end, std::string_view with);
    bool assign(std::string_view text) { return replace(0, size(), text); }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

struct EditRecord final : detail::WindowExtension {
    EditText text;
    // The selection runs from the anchor to the caret, either way round; the
    // caret is the end that Shift and the mouse move.
    int anchor = 0;
    int caret = 0;
    int firstVisible = 0;  // the first character drawn, when the text scrolls
    int limit = editDefaultLimit;
    bool modified = false;
    bool border = false;
    char passwordCharacter = 0;  // 0: the text is shown as it is
    HFONT font = 0;              // 0: the System font
    bool focused = false;
    bool selecting = false;  // the left button is held and drags the selection
    std::array<std::int16_t, 256> advances{};
    std::int16_t lineHeight = 0;
    std::string masked;  // what a password field shows: one character per byte

    int selectionStart() const { return anchor < caret ? anchor : caret; }
    int selectionEnd() const { return anchor < caret ? caret : anchor; }
    // The width of the characters from first up to last as the field shows them.
    int width(int first, int last) const;
};

// The field's record, looked up afresh. Any message the field sends may run
// its parent's code, and a parent may destroy the field there; so a function
// that sends takes the window alone and looks the record up again after each
// send, and a function that takes the record sends nothing.
EditRecord* editRecord(HWND window);

// edit_view.cpp; these take the record and send nothing.
void measureFont(HWND window, EditRecord& record);
// The part of the client area where the text goes, and the top of its line.
struct EditLayout {
    RECT format;
    int textTop;
};
EditLayout editLayout(HWND window, const EditRecord& record);
void placeCaret(HWND window, const EditRecord& record);
// Scrolls a field with ES_AUTOHSCROLL so that the caret shows; the others
// always show their text from its start.
void scrollToCaret(HWND window, EditRecord& record);
// The position between two characters nearest the point's x.
int positionAt(HWND window, const EditRecord& record, int x);
// Whether the text, as it would be, fits the field's width.
bool fitsWidth(HWND window, const EditRecord& record, int width);

// edit_view.cpp; these send WM_CTLCOLOR to the parent before they draw.
void paintEdit(HWND window, HDC dc);
// Paints the field now, with the caret off meanwhile and put where it belongs.
void redrawEdit(HWND window);

// edit.cpp: tells the parent, by WM_COMMAND, of a change, the focus or a
// refusal, and answers the record as the parent's answer left it: nullptr when
// the field did not survive it.
EditRecord* notifyParent(HWND window, WORD code);
// After the text changed: EN_UPDATE, the new picture, then EN_CHANGE.
void textChanged(HWND window);

// edit_input.cpp
void editKeyDown(HWND window, WPARAM key);
void editCharacter(HWND window, WPARAM character);
void editMouse(HWND window, UINT message, WPARAM keys, LPARAM point);

}  // namespace win16::controls
