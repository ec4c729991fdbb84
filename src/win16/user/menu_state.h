// What menu tracking keeps for the session: the menus that exist (the system
// menus windows asked for with GetSystemMenu) and the popup being tracked. Only
// USER's files include it.
#pragma once

namespace win16::user {

struct MenuState {};

}  // namespace win16::user
