// The EDIT class's window procedure: its creation, the messages an application
// sends it (the text, the selection, the limit, the font, the password
// character) and the notifications it sends its parent. Typing and clicking
// are edit_input.cpp's.
#include <algorithm>
#include <cstring>

#include "win16/controls/edit.h"

namespace win16::controls {
namespace {

// Reads the text that CreateWindow gave the window and takes it out of the
// window's own record, so the text lives in the field alone.
void takeCreationText(HWND window, EditRecord& record)
{
    // DefWindowProc is called directly because the record is not attached yet and its buffer is
    // still empty; the text lives only in the window's own storage.
    const auto length = static_cast<std::size_t>(DefWindowProc(window, WM_GETTEXTLENGTH, 0, 0));
    if (length == 0) return;
    std::string text(length + 1, '\0');
    {
        const detail::FarPointer address(text.data());
        DefWindowProc(window, WM_GETTEXT, static_cast<WPARAM>(std::min<std::size_t>(length + 1, 0xFFFF)),
                      address.value());
    }
    // Creation text beyond editTextMaximum is cut to fit, whereas setText refuses such a text
    // whole.
    record.text.assign(std::string_view(text.data(), std::min<std::size_t>(length, editTextMaximum)));
    // Written over with blanks first, in place, and then emptied.
    std::fill(text.begin(), text.end() - 1, ' ');
    {
        const detail::FarPointer address(text.c_str());
        DefWindowProc(window, WM_SETTEXT, 0, address.value());
    }
    const detail::FarPointer empty("");
    DefWindowProc(window, WM_SETTEXT, 0, empty.value());
}

LRESULT created(HWND window)
{
    auto owned = std::make_unique<EditRecord>();
    EditRecord& record = *owned;
    const DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    // The field draws its frame itself, inside its client area, so its text is
    // placed from the frame and nothing else needs to draw it.
    record.border = (style & WS_BORDER) != 0;
    if (record.border) SetWindowLong(window, GWL_STYLE, static_cast<LONG>(style & ~WS_BORDER));
    if ((style & ES_PASSWORD) != 0) record.passwordCharacter = '*';
    takeCreationText(window, record);
    // The window owns the record from here on, and editRecord finds it. The style bits and the
    // creation text are already in it, so the first message to reach the switch sees a filled
    // record.
    detail::setWindowExtension(window, std::move(owned));
    return TRUE;
}

LRESULT setText(HWND window, LPARAM lParam)
{
    EditRecord& record = *editRecord(window);
    const char* text = static_cast<const char*>(detail::farAddress(lParam));
    const std::string_view newText = text != nullptr ? std::string_view(text) : std::string_view();
    if (newText.size() > static_cast<std::size_t>(editTextMaximum) || !record.text.assign(newText)) {
        notifyParent(window, EN_ERRSPACE);
        return FALSE;
    }
    record.anchor = 0;
    record.caret = 0;
    record.firstVisible = 0;
    record.modified = false;
    textChanged(window);
    return TRUE;
}

LRESULT getText(const EditRecord& record, WPARAM size, LPARAM lParam)
{
    char* buffer = static_cast<char*>(detail::farAddress(lParam));
    // A size of 0 has to leave here, since size - 1u below would wrap round to a huge count.
    if (buffer == nullptr || size == 0) return 0;
    // The size includes the terminator: with "abcdef" and a size of 5, four characters and the
    // zero are written and 4 is returned.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(record.text.size()), size - 1u);
    if (count != 0) std::memcpy(buffer, record.text.view().data(), count);
    buffer[count] = '\0';
    return static_cast<LRESULT>(count);
}

// The Win16 packing: the start in the low word, the end in the high word. A
// start of -1 takes the selection away; an end of -1 (or any end past the
// text, 0x7FFF among them) is the end of the text.
LRESULT setSelection(HWND window, WPARAM noScroll, LPARAM lParam)
{
    EditRecord& record = *editRecord(window);
    const int length = record.text.size();
    const auto start = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(lParam)));
    const auto end = static_cast<std::int16_t>(HIWORD(static_cast<DWORD>(lParam)));
    if (start == -1) {
        record.anchor = record.caret;
    } else {
        record.anchor = std::clamp<int>(start, 0, length);
        record.caret = end < 0 ? length : std::min<int>(end, length);
    }
    if (noScroll == 0) scrollToCaret(window, record);
    redrawEdit(window);
    return TRUE;
}

void setFont(HWND window, WPARAM font, LPARAM redraw)
{
    EditRecord& record = *editRecord(window);
    record.font = static_cast<HFONT>(font);
    measureFont(window, record);
    if (record.focused) {
        CreateCaret(window, 0, 1, record.lineHeight);
        ShowCaret(window);
    }
    scrollToCaret(window, record);
    if (LOWORD(static_cast<DWORD>(redraw)) != 0) {
        redrawEdit(window);
    } else {
        placeCaret(window, record);
    }
}

void focusGained(HWND window)
{
    EditRecord& record = *editRecord(window);
    record.focused = true;
    CreateCaret(window, 0, 1, record.lineHeight);
    placeCaret(window, record);
    redrawEdit(window);
    ShowCaret(window);
    notifyParent(window, EN_SETFOCUS);
}

void focusLost(HWND window)
{
    EditRecord& record = *editRecord(window);
    record.focused = false;
    if (record.selecting) {
        record.selecting = false;
        if (GetCapture() == window) ReleaseCapture();
    }
    DestroyCaret();
    redrawEdit(window);
    notifyParent(window, EN_KILLFOCUS);
}

}  // namespace

LRESULT editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) return created(window);
    EditRecord* record = editRecord(window);
    if (record == nullptr) return DefWindowProc(window, message, wParam, lParam);
    // The handlers that send take the window alone and look the record up
    // themselves; it is there, as nothing was sent since the line above.
    switch (message) {
    case WM_CREATE: measureFont(window, *record); return 0;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(window, &paint);
        if (dc != 0) paintEdit(window, dc);
        EndPaint(window, &paint);
        if ((record = editRecord(window)) != nullptr) placeCaret(window, *record);
        return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_SIZE:
        scrollToCaret(window, *record);
        InvalidateRect(window, nullptr, FALSE);
        return 0;
    case WM_ENABLE: InvalidateRect(window, nullptr, FALSE); return 0;
    case WM_SETFOCUS: focusGained(window); return 0;
    case WM_KILLFOCUS: focusLost(window); return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_SETTEXT: return setText(window, lParam);
    case WM_GETTEXT: return getText(*record, wParam, lParam);
    case WM_GETTEXTLENGTH: return record->text.size();
    case WM_SETFONT: setFont(window, wParam, lParam); return 0;
    case WM_GETFONT: return record->font;
    case WM_KEYDOWN: editKeyDown(window, wParam); return 0;
    case WM_CHAR: editCharacter(window, wParam); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP: editMouse(window, message, wParam, lParam); return 0;
    case EM_GETSEL:
        return MAKELONG(static_cast<WORD>(record->selectionStart()), static_cast<WORD>(record->selectionEnd()));
    case EM_SETSEL: return setSelection(window, wParam, lParam);
    case EM_GETMODIFY: return record->modified ? TRUE : FALSE;
    case EM_SETMODIFY: record->modified = wParam != 0; return 0;
    case EM_LIMITTEXT:
        record->limit = wParam == 0 ? editTextMaximum : std::min<int>(wParam, editTextMaximum);
        return 0;
    case EM_SETPASSWORDCHAR: {
        record->passwordCharacter = static_cast<char>(wParam);
        const DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
        SetWindowLong(window, GWL_STYLE, static_cast<LONG>(wParam != 0 ? style | ES_PASSWORD : style & ~ES_PASSWORD));
        scrollToCaret(window, *record);
        redrawEdit(window);
        return 0;
    }
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

EditRecord* editRecord(HWND window) { return detail::windowExtension<EditRecord>(window); }

EditRecord* notifyParent(HWND window, WORD code)
{
    const HWND parent = GetParent(window);
    if (parent != 0) {
        SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetWindowWord(window, GWW_ID)), MAKELONG(window, code));
    }
    return editRecord(window);
}

void textChanged(HWND window)
{
    EditRecord* record = notifyParent(window, EN_UPDATE);
    if (record == nullptr) return;
    scrollToCaret(window, *record);
    redrawEdit(window);
    notifyParent(window, EN_CHANGE);
}
}  // namespace win16::controls
