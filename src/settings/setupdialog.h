/* setupdialog.h -- the setup dialog's procedure, dialog 2003. */
#pragma once

#include "win16/windows.h"

win16::BOOL SCREENSAVERCONFIGUREDIALOG(win16::HWND dialog, win16::UINT message, win16::WPARAM wParam,
                                       win16::LPARAM lParam);
