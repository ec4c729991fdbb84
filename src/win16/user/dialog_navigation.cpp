// The items of a dialog and moving about them: finding an item by its id and
// handing it messages, its text as a number or a string, the checks of its
// buttons (thin calls, as on Windows: each is a message to the item); the
// order of the controls, tab stops and groups (GetNextDlgTabItem,
// GetNextDlgGroupItem); the focus as the dialog manager sets it; and the
// default push button's look following the focus, which the dialog manager
// moves with BM_SETSTYLE as SetFocus moves the focus.
#include <algorithm>
#include <cstdio>

#include "win16/user/dialog.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

DWORD styleOf(HWND control)
{
    const Window* window = find(control);
    return window != nullptr ? window->style : 0;
}

// Where the control, or the control that holds it, lies among the items.
std::ptrdiff_t indexOf(const std::vector<HWND>& items, HWND control)
{
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (isDescendant(control, items[index])) return static_cast<std::ptrdiff_t>(index);
    }
    return -1;
}

struct Span {
    std::size_t first = 0;
    std::size_t end = 0;
};

Span groupAround(const std::vector<HWND>& items, std::size_t index)
{
    std::size_t first = index;
    while (first > 0 && (styleOf(items[first]) & WS_GROUP) == 0) --first;
    std::size_t end = first + 1;
    while (end < items.size() && (styleOf(items[end]) & WS_GROUP) == 0) ++end;
    return Span{first, end};
}

bool isPushButton(HWND control) { return (dialogCode(control) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

}  // namespace

LRESULT dialogCode(HWND control, MSG* message)
{
    if (find(control) == nullptr) return 0;
    const detail::FarPointer address(message);
    return SendMessage(control, WM_GETDLGCODE, 0, address.value());
}

bool isUsable(HWND control)
{
    const DWORD style = styleOf(control);
    return find(control) != nullptr && (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

void setDialogFocus(HWND control)
{
    if ((dialogCode(control) & DLGC_HASSETSEL) != 0) SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0x7FFF));
    SetFocus(control);
}

std::vector<HWND> dialogItems(HWND parent)
{
    std::vector<HWND> items;
    const Window* window = find(parent);
    if (window == nullptr) return items;
    if (const DialogRecord* record = dialogRecord(parent)) {
        for (const HWND control : record->items) {
            const Window* child = find(control);
            if (child != nullptr && child->parent == parent) items.push_back(control);
        }
    }
    // Children lie newest first, so the oldest comes first from the back.
    for (auto it = window->children.rbegin(); it != window->children.rend(); ++it) {
        if (std::find(items.begin(), items.end(), *it) == items.end()) items.push_back(*it);
    }
    return items;
}

void defaultLookFollowsFocus(HWND dialog, HWND newFocus)
{
    const DialogRecord* record = dialogRecord(dialog);
    if (record == nullptr) return;
    HWND target = 0;
    const Window* focus = find(newFocus);
    if (focus != nullptr && focus->parent == dialog && isPushButton(newFocus)) {
        target = newFocus;
    } else if (record->defaultId != 0) {
        const HWND defaultButton = GetDlgItem(dialog, static_cast<std::int16_t>(record->defaultId));
        if (isPushButton(defaultButton)) target = defaultButton;
    }
    for (const HWND control : dialogItems(dialog)) {
        if (control != target && (dialogCode(control) & DLGC_DEFPUSHBUTTON) != 0) {
            SendMessage(control, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        }
    }
    if (target != 0 && (dialogCode(target) & DLGC_UNDEFPUSHBUTTON) != 0) {
        SendMessage(target, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    }
}

// Only a dialog's own controls are asked what they are, so that a dialog
// owned by another never hears WM_GETDLGCODE as it takes the focus.
void focusMovedFrom(HWND control, HWND newFocus)
{
    const Window* window = find(control);
    if (window == nullptr || (window->style & WS_CHILD) == 0) return;
    const HWND parent = window->parent;
    if (dialogRecord(parent) != nullptr && isPushButton(control)) defaultLookFollowsFocus(parent, newFocus);
}

}  // namespace user

namespace detail {

using namespace user;

std::vector<HWND> dialogGroup(HWND parent, HWND control)
{
    const std::vector<HWND> items = dialogItems(parent);
    const std::ptrdiff_t index = indexOf(items, control);
    if (index < 0) return {};
    const Span group = groupAround(items, static_cast<std::size_t>(index));
    return std::vector<HWND>(items.begin() + static_cast<std::ptrdiff_t>(group.first),
                             items.begin() + static_cast<std::ptrdiff_t>(group.end));
}

}  // namespace detail

using namespace user;

// From the control on, round the dialog, the next (or previous) tab stop that
// is visible and enabled; the control itself when there is no other. Without
// a control, the first (or last) tab stop.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    const std::vector<HWND> items = detail::dialogItems(dialog);
    if (items.empty()) return 0;
    const auto count = static_cast<std::ptrdiff_t>(items.size());
    const std::ptrdiff_t at = indexOf(items, control);
    const std::ptrdiff_t step = previous ? -1 : 1;
    std::ptrdiff_t index = at >= 0 ? at : (previous ? 0 : count - 1);
    for (std::ptrdiff_t tried = 0; tried < (at >= 0 ? count - 1 : count); ++tried) {
        index = (index + step + count) % count;
        const HWND candidate = items[static_cast<std::size_t>(index)];
        if ((styleOf(candidate) & WS_TABSTOP) != 0 && isUsable(candidate)) return candidate;
    }
    return at >= 0 ? items[static_cast<std::size_t>(at)] : 0;
}

// Round the control's group, the next (or previous) control that is visible
// and enabled; the control itself when there is no other.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    const std::vector<HWND> items = detail::dialogItems(dialog);
    const std::ptrdiff_t at = indexOf(items, control);
    if (at < 0) return 0;
    const Span group = groupAround(items, static_cast<std::size_t>(at));
    const auto size = static_cast<std::ptrdiff_t>(group.end - group.first);
    std::ptrdiff_t offset = at - static_cast<std::ptrdiff_t>(group.first);
    for (std::ptrdiff_t tried = 1; tried < size; ++tried) {
        offset = (offset + (previous ? -1 : 1) + size) % size;
        const HWND candidate = items[group.first + static_cast<std::size_t>(offset)];
        if (isUsable(candidate)) return candidate;
    }
    return items[static_cast<std::size_t>(at)];
}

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
