// Moving about a dialog: the order of its controls, tab stops and groups
// (GetNextDlgTabItem, GetNextDlgGroupItem), the focus as the dialog manager
// sets it, and the default push button's look following the focus.
#include <algorithm>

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

}  // namespace user

namespace detail {

using namespace user;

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

std::vector<HWND> dialogGroup(HWND parent, HWND control)
{
    const std::vector<HWND> items = dialogItems(parent);
    const std::ptrdiff_t index = indexOf(items, control);
    if (index < 0) return {};
    const Span group = groupAround(items, static_cast<std::size_t>(index));
    return std::vector<HWND>(items.begin() + static_cast<std::ptrdiff_t>(group.first),
                             items.begin() + static_cast<std::ptrdiff_t>(group.end));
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

}  // namespace win16
