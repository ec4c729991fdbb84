// What a window's record tells: its parent or owner, its words and longs, its
// text, and the desktop window itself.
#include <algorithm>

#include "win16/user/state.h"

namespace win16 {

using namespace user;

// Reads and changes what a window's record holds, and finds its relatives. Apart from the desktop
// query, the functions look the handle up with find() or pass it to one that does, and a handle
// without a record gives 0 or FALSE. Words, longs and relations come straight from the record,
// whereas text is asked for and set by messages, so the window's procedure decides the answer.
// Neighbours are found by position in the parent's children or, for a window without a parent, in
// the session's topLevel list.
HWND GetDesktopWindow()
{
    const UserState* user = state();
    return user != nullptr ? user->desktop : 0;
}

HWND GetParent(HWND handle)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    // CreateWindowEx fills parent for a child and owner for other windows, so this gives whichever
    // applies, and 0 for a top-level window without an owner.
    return window->parent != 0 ? window->parent : window->owner;
}

WORD GetWindowWord(HWND handle, std::int16_t index)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    switch (index) {
    case GWW_HINSTANCE: return window->instance;
    // Through GetParent(), so a top-level window reports its owner here.
    case GWW_HWNDPARENT: return GetParent(handle);
    case GWW_ID: return window->id;
    default: return 0;
    }
}

LONG GetWindowLong(HWND handle, std::int16_t index)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    default: return 0;
    }
}

// The text goes through WM_SETTEXT and WM_GETTEXT, as on Windows, so a control
// that keeps its own text (an edit field) hears of it.
BOOL SetWindowText(HWND handle, LPCSTR text)
{
    if (find(handle) == nullptr) return FALSE;
    // A null text is sent as an empty one. The address is a named local so that it lasts until
    // SendMessage has returned.
    const detail::FarPointer address(text != nullptr ? text : "");
    return static_cast<BOOL>(SendMessage(handle, WM_SETTEXT, 0, address.value()) != 0);
}

std::int16_t GetWindowText(HWND handle, LPSTR buffer, std::int16_t bufferSize)
{
    // A size of 0 leaves no room even for the terminator, so the buffer is not touched.
    if (buffer == nullptr || bufferSize <= 0) return 0;
    // Ended before the handle is checked, so the caller reads an empty string when the window is
    // unknown or its procedure writes nothing.
    buffer[0] = '\0';
    if (find(handle) == nullptr) return 0;
    const detail::FarPointer address(buffer);
    return static_cast<std::int16_t>(
        SendMessage(handle, WM_GETTEXT, static_cast<WPARAM>(bufferSize), address.value()));
}

std::int16_t GetWindowTextLength(HWND handle)
{
    if (find(handle) == nullptr) return 0;
    return static_cast<std::int16_t>(SendMessage(handle, WM_GETTEXTLENGTH, 0, 0));
}

// Only the style bits change; the window is not laid out or painted anew, as
// on Windows, where a program follows a style change with its own redraw.
LONG SetWindowLong(HWND handle, std::int16_t index, LONG value)
{
    Window* window = find(handle);
    if (window == nullptr) return 0;
    // Picks the field to exchange, or null for an index that is not supported. The whole value is
    // replaced, including WS_VISIBLE and WS_CHILD: clearing WS_CHILD makes IsChild() answer FALSE
    // although the parent stays recorded.
    DWORD* field = index == GWL_STYLE ? &window->style : index == GWL_EXSTYLE ? &window->exStyle : nullptr;
    if (field == nullptr) return 0;
    const LONG previous = static_cast<LONG>(*field);
    *field = static_cast<DWORD>(value);
    return previous;
}

BOOL IsWindowVisible(HWND handle)
{
    const Window* window = find(handle);
    return static_cast<BOOL>(window != nullptr && reallyVisible(*window));
}

BOOL IsChild(HWND parent, HWND handle)
{
    const Window* window = find(handle);
    // The search starts at the window's parent, so a window does not count as its own child.
    return static_cast<BOOL>(window != nullptr && window->parent != 0 && isDescendant(window->parent, parent) &&
                             (window->style & WS_CHILD) != 0);
}

HWND GetWindow(HWND handle, UINT relation)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    if (relation == GW_OWNER) return window->owner;
    if (relation == GW_CHILD) return window->children.empty() ? 0 : window->children.front();
    const UserState& user = *state();
    const Window* parent = find(window->parent);
    const std::vector<HWND>& siblings = parent != nullptr ? parent->children : user.topLevel;
    if (siblings.empty()) return 0;
    // Among siblings A, B, C, the window B has C as next and A as previous, while C has no next
    // and gives 0. A handle that is not in the list has no neighbours either, but first and last
    // still answer.
    const auto at = std::find(siblings.begin(), siblings.end(), handle);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    case GW_HWNDNEXT: return at != siblings.end() && at + 1 != siblings.end() ? *(at + 1) : 0;
    case GW_HWNDPREV: return at != siblings.end() && at != siblings.begin() ? *(at - 1) : 0;
    default: return 0;
    }
}

}  // namespace win16
