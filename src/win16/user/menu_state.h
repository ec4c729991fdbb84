// What menus keep for the session: the system menus that windows asked for a
// copy of (GetSystemMenu), and the popup being tracked; and the operations the
// menu files share. Only USER's files include it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "win16/windows.h"

namespace win16::user {

struct MenuItem {
    UINT id = 0;       // the command it sends; 0 for a separator
    UINT flags = 0;    // MF_GRAYED, MF_DISABLED, MF_SEPARATOR
    std::string text;  // "&" before the underlined letter, "\t" before the accelerator's text
};

struct Menu {
    HWND window = 0;  // the window whose system menu it is
    std::vector<MenuItem> items;
};

// The popup of a menu being tracked: its window, whose menu it shows, and the
// highlighted item (-1 for none).
struct MenuTracking {
    HWND popup = 0;
    HWND owner = 0;
    HMENU menu = 0;
    int selected = -1;
};

// Menu handles are handed out round this range, below the system cursors.
constexpr HMENU firstMenuHandle = 0x7C00;
constexpr HMENU lastMenuHandle = 0x7DFF;

struct MenuState {
    std::map<HMENU, Menu> menus;
    HMENU nextHandle = firstMenuHandle;
    std::optional<MenuTracking> tracking;
};

// The menu of a handle, or nullptr.
Menu* findMenu(HMENU handle);
// The window's own copy of its system menu, made from the default for its
// style when it has none yet; 0 for a window without WS_SYSMENU.
HMENU systemMenuCopy(HWND window);
// Whether an item may be chosen: neither greyed nor disabled, and no separator.
bool choosable(const MenuItem& item);

// The popup window (menu_popup.cpp): made at the size of the menu's items and
// placed under the window's system-menu box; painted from the tracking record.
HWND createMenuPopup(HWND owner, const Menu& menu);
// The item under a point on the screen, or -1.
int menuItemAt(HWND popup, const Menu& menu, int x, int y);
// Draws one item again, as highlighted or not.
void drawMenuItem(HWND popup, const Menu& menu, int index, bool highlighted);

}  // namespace win16::user
