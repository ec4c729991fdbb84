/* shell.h -- the saver's entry point, as the run-time start-up calls it. */
#pragma once

#include <cstdint>

#include "win16/windows.h"

/* Saves the screen or runs setup, by the command line; returns the exit code. */
std::int16_t WinMain(win16::HINSTANCE instance, win16::HINSTANCE previousInstance, win16::LPSTR commandLine,
                     std::int16_t showCommand);
