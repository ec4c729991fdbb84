/* saver.h -- what the shell's own files share: the saver window's creation,
   the setup run, and the state of the default saver procedure and of the F1
   hook. */
#pragma once

#include <cstdint>

#include "win16/windows.h"

std::int16_t createSaverWindow(win16::HINSTANCE instance, win16::HINSTANCE previousInstance);
std::int16_t runSetup(win16::HINSTANCE instance, std::int16_t ownedByActive);

/* State of the default saver procedure, process-wide: where the first mouse
   message found the cursor, and whether a close attempt is under way. */
extern std::int16_t cursorOriginSet;
extern win16::POINT cursorOrigin;
extern std::int16_t closeInProgress;

/* What SetWindowsHook returned for the F1 hook; the hook hands it on. */
extern win16::HOOKPROC previousHook;
