/* password.h -- the wake-up check: whether input may end the saver. */
#pragma once

#include <cstdint>

#include "win16/windows.h"

/* Non-zero when the saver may close: at once when protection is off, else
   after the prompt accepted the password. */
std::int16_t askPassword(win16::HWND saverWindow);

win16::BOOL DLGGETPASSWORD(win16::HWND dialog, win16::UINT message, win16::WPARAM wParam, win16::LPARAM lParam);
