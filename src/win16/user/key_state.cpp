// GetKeyState: the modifier keys and mouse buttons as the latest input left
// them, which is what a control asks when it handles a key or a click.
#include "win16/user/state.h"

namespace win16 {

using namespace user;

std::int16_t GetKeyState(std::int16_t virtualKey)
{
    const UserState* user = state();
    if (user == nullptr) return 0;
    bool down = false;
    switch (static_cast<WPARAM>(virtualKey)) {
    case VK_SHIFT: down = user->shiftDown; break;
    case VK_CONTROL: down = user->controlDown; break;
    case VK_LBUTTON: down = user->leftDown; break;
    case VK_RBUTTON: down = user->rightDown; break;
    case VK_MBUTTON: down = user->middleDown; break;
    default: break;
    }
    return down ? static_cast<std::int16_t>(0x8000) : std::int16_t{0};
}

}  // namespace win16
