/* password.h -- the wake-up check: whether input may end the saver, and
   whether the password protects it at all. */
#pragma once

#include <cstdint>

#include "win16/windows.h"

/* Non-zero when the saver may close: at once when protection is off, else
   after the prompt accepted the password. */
std::int16_t askPassword(win16::HWND saverWindow);

/* Non-zero when the profile's "PWProtected" is not 0, read afresh at every
   call. */
std::int16_t passwordProtected();
