// The calls on the items of a dialog: finding an item by its id and handing it
// messages, its text as a number or a string, and the checks of its buttons.
// They are thin, as on Windows: each is a message to the item.
#include <cstdio>

#include "win16/user/state.h"

namespace win16 {

using namespace user;

HWND GetDlgItem(HWND dialog, std::int16_t id)
{
    const Window* window = find(dialog);
    if (window == nullptr) return 0;
    for (const HWND child : window->children) {
        const Window* item = find(child);
        if (item != nullptr && item->id == static_cast<WORD>(id)) return child;
    }
    return 0;
}

std::int16_t GetDlgCtrlID(HWND control)
{
    const Window* window = find(control);
    return window != nullptr && (window->style & WS_CHILD) != 0 ? static_cast<std::int16_t>(window->id) : 0;
}

LRESULT SendDlgItemMessage(HWND dialog, std::int16_t id, UINT message, WPARAM wParam, LPARAM lParam)
{
    const HWND item = GetDlgItem(dialog, id);
    return item != 0 ? SendMessage(item, message, wParam, lParam) : 0;
}

void SetDlgItemInt(HWND dialog, std::int16_t id, UINT value, BOOL signedValue)
{
    char text[8];
    if (signedValue != FALSE) {
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<std::int16_t>(value)));
    } else {
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
    }
    SetDlgItemText(dialog, id, text);
}

// Blanks before the number are skipped; the whole rest must be digits (after a
// minus sign for a signed value) and the number must fit 16 bits.
UINT GetDlgItemInt(HWND dialog, std::int16_t id, BOOL* translated, BOOL signedValue)
{
    if (translated != nullptr) *translated = FALSE;
    char text[32];
    if (GetDlgItemText(dialog, id, text, sizeof text) == 0) return 0;
    const char* at = text;
    while (*at == ' ') ++at;
    const bool negative = signedValue != FALSE && *at == '-';
    if (negative) ++at;
    if (*at < '0' || *at > '9') return 0;
    long value = 0;
    for (; *at >= '0' && *at <= '9'; ++at) {
        value = value * 10 + (*at - '0');
        if (value > 65535) return 0;
    }
    if (*at != '\0') return 0;
    if (negative) value = -value;
    if (signedValue != FALSE && (value < -32768 || value > 32767)) return 0;
    if (translated != nullptr) *translated = TRUE;
    return static_cast<UINT>(value);
}

void SetDlgItemText(HWND dialog, std::int16_t id, LPCSTR text)
{
    const HWND item = GetDlgItem(dialog, id);
    if (item != 0) SetWindowText(item, text);
}

std::int16_t GetDlgItemText(HWND dialog, std::int16_t id, LPSTR buffer, std::int16_t bufferSize)
{
    const HWND item = GetDlgItem(dialog, id);
    if (item == 0) {
        if (buffer != nullptr && bufferSize > 0) buffer[0] = '\0';
        return 0;
    }
    return GetWindowText(item, buffer, bufferSize);
}

void CheckDlgButton(HWND dialog, std::int16_t id, UINT check)
{
    SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0);
}

UINT IsDlgButtonChecked(HWND dialog, std::int16_t id)
{
    return static_cast<UINT>(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}

void CheckRadioButton(HWND dialog, std::int16_t first, std::int16_t last, std::int16_t checked)
{
    for (std::int16_t id = first; id <= last && id >= first; ++id) {
        CheckDlgButton(dialog, id, id == checked ? BST_CHECKED : BST_UNCHECKED);
        if (id == last) break;
    }
}

}  // namespace win16
