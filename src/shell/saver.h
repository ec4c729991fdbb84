/* saver.h -- the shell's default procedure of the saver window, the window's
   creation and the setup run. */
#pragma once

#include <cstdint>

#include "win16/windows.h"

win16::LRESULT defaultSaverProc(win16::HWND window, win16::UINT message, win16::WPARAM wParam, win16::LPARAM lParam);
std::int16_t createSaverWindow(win16::HINSTANCE instance, win16::HINSTANCE previousInstance);
std::int16_t runSetup(win16::HINSTANCE instance, std::int16_t ownedByActive);
win16::LRESULT HELPMESSAGEFILTERHOOKFUNCTION(std::int16_t code, win16::WPARAM wParam, win16::MSG* message);

/* State of the default saver procedure, process-wide: where the first mouse
   message found the cursor, and whether a close attempt is under way. */
extern std::int16_t cursorOriginSet;
extern win16::POINT cursorOrigin;
extern std::int16_t closeInProgress;

/* What SetWindowsHook returned for the F1 hook; the hook hands it on. */
extern win16::HOOKPROC previousHook;

/* The class of the saver window. */
#define SAVER_CLASS_NAME "WindowsScreenSaverClass"
