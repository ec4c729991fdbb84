// The system menu as a program sees it: GetSystemMenu gives a window its own
// copy of the default for its style, which EnableMenuItem greys and the other
// calls read, and GetSystemMenu(window, TRUE) puts the default back. Showing
// and tracking it is menu_track.cpp's.
#include "win16/user/nonclient.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

constexpr UINT stateFlags = MF_GRAYED | MF_DISABLED;

MenuItem item(UINT id, const char* text, bool available = true)
{
    return MenuItem{id, available ? MF_ENABLED : MF_GRAYED, text};
}

MenuItem separator() { return MenuItem{0, MF_SEPARATOR, ""}; }

// Windows 3.1's system menus: a dialog's has Move and Close alone; another
// window's has every command, those its style does not offer greyed. The
// window is never minimised or maximised here, so Restore is always grey.
std::vector<MenuItem> defaultItems(const Window& window)
{
    const bool dialogFrame = (window.style & WS_THICKFRAME) == 0 &&
                             ((window.exStyle & WS_EX_DLGMODALFRAME) != 0 || (window.style & WS_CAPTION) == WS_DLGFRAME);
    if (dialogFrame) return {item(SC_MOVE, "&Move"), item(SC_CLOSE, "&Close\tAlt+F4")};
    return {item(SC_RESTORE, "&Restore", false),
            item(SC_MOVE, "&Move"),
            item(SC_SIZE, "&Size", (window.style & WS_THICKFRAME) != 0),
            item(SC_MINIMIZE, "Mi&nimize", (window.style & WS_MINIMIZEBOX) != 0),
            item(SC_MAXIMIZE, "Ma&ximize", (window.style & WS_MAXIMIZEBOX) != 0),
            separator(),
            item(SC_CLOSE, "&Close\tAlt+F4"),
            separator(),
            item(SC_TASKLIST, "S&witch To...\tCtrl+Esc")};
}

HMENU allocateMenuHandle()
{
    MenuState& menus = state()->menus;
    for (int attempt = 0; attempt <= lastMenuHandle - firstMenuHandle; ++attempt) {
        const HMENU candidate = menus.nextHandle;
        menus.nextHandle = candidate >= lastMenuHandle ? firstMenuHandle : static_cast<HMENU>(candidate + 1);
        if (!menus.menus.contains(candidate)) return candidate;
    }
    return 0;
}

MenuItem* findItem(HMENU handle, UINT position, UINT flags)
{
    Menu* menu = findMenu(handle);
    if (menu == nullptr) return nullptr;
    if ((flags & MF_BYPOSITION) != 0) return position < menu->items.size() ? &menu->items[position] : nullptr;
    for (MenuItem& entry : menu->items) {
        if ((entry.flags & MF_SEPARATOR) == 0 && entry.id == position) return &entry;
    }
    return nullptr;
}

}  // namespace

Menu* findMenu(HMENU handle)
{
    UserState* user = state();
    if (user == nullptr) return nullptr;
    const auto found = user->menus.menus.find(handle);
    return found != user->menus.menus.end() ? &found->second : nullptr;
}

HMENU systemMenuCopy(HWND handle)
{
    Window* window = find(handle);
    if (window == nullptr || (window->style & WS_SYSMENU) == 0) return 0;
    if (findMenu(window->systemMenu) != nullptr) return window->systemMenu;
    const HMENU menu = allocateMenuHandle();
    if (menu == 0) return 0;
    state()->menus.menus.emplace(menu, Menu{handle, defaultItems(*window)});
    window->systemMenu = menu;
    return menu;
}

bool choosable(const MenuItem& item) { return (item.flags & (stateFlags | MF_SEPARATOR)) == 0; }

void dropSystemMenu(HWND handle)
{
    Window* window = find(handle);
    if (window == nullptr || window->systemMenu == 0) return;
    state()->menus.menus.erase(window->systemMenu);
    window->systemMenu = 0;
}

}  // namespace user

using namespace user;

HMENU GetSystemMenu(HWND window, BOOL revert)
{
    if (revert) {
        dropSystemMenu(window);
        return 0;
    }
    return systemMenuCopy(window);
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    MenuItem* entry = findItem(menu, item, flags);
    if (entry == nullptr) return -1;
    const auto previous = static_cast<BOOL>(entry->flags & stateFlags);
    entry->flags = static_cast<UINT>((entry->flags & ~stateFlags) | (flags & stateFlags));
    return previous;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    const MenuItem* entry = findItem(menu, item, flags);
    return entry != nullptr ? entry->flags : static_cast<UINT>(-1);
}

std::int16_t GetMenuItemCount(HMENU menu)
{
    const Menu* found = findMenu(menu);
    return found != nullptr ? static_cast<std::int16_t>(found->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, std::int16_t position)
{
    const Menu* found = findMenu(menu);
    if (found == nullptr || position < 0 || static_cast<std::size_t>(position) >= found->items.size()) {
        return static_cast<UINT>(-1);
    }
    return found->items[static_cast<std::size_t>(position)].id;
}

}  // namespace win16
