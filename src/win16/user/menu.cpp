// Menus and the system menu (not written yet): the calls fail until they are.
#include "win16/windows.h"

namespace win16 {

HMENU GetSystemMenu(HWND, BOOL) { return 0; }
BOOL EnableMenuItem(HMENU, UINT, UINT) { return -1; }
UINT GetMenuState(HMENU, UINT, UINT) { return static_cast<UINT>(-1); }
std::int16_t GetMenuItemCount(HMENU) { return -1; }
UINT GetMenuItemID(HMENU, std::int16_t) { return static_cast<UINT>(-1); }

}  // namespace win16
