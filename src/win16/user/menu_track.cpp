// Tracking the system menu (not written yet).
#include "win16/user/nonclient.h"

namespace win16::user {

void trackSystemMenu(HWND, MenuStart) {}
void dropSystemMenu(HWND) {}

}  // namespace win16::user
