/* shell.h -- the saver module as the programs that run it see it: its entry
   point, the class of its saver window, and whether a command line starts a
   saver that must hold the input. */
#pragma once

#include <cstdint>

#include "shell/module.h"
#include "win16/windows.h"

/* The class of the saver window. */
#define SAVER_CLASS_NAME "WindowsScreenSaverClass"

/* Saves the screen or runs setup, by the command line; returns the exit code. */
std::int16_t WinMain(win16::HINSTANCE instance, win16::HINSTANCE previousInstance, win16::LPSTR commandLine,
                     std::int16_t showCommand);

/* Non-zero when the command line runs saver mode, zero when it runs setup,
   so that a display can choose how to show the screen before the start-up. */
std::int16_t saverModeRequested(win16::LPCSTR commandLine);

/* Fixes whether scenes are mirrored (MIRRORING_ALWAYS or MIRRORING_NEVER of
   shell/module.h), or lets them draw it (MIRRORING_DRAWN); a hidden switch for
   measurements, called before WinMain. */
void setMirroringRule(std::int16_t rule);

/* Non-zero when the command line runs saver mode and the password protects
   the saver, so that a display should keep the keyboard and the pointer from
   other programs while it runs. */
std::int16_t saverWantsInputGrab(win16::LPCSTR commandLine);
