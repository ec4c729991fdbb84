/* resources.h -- the program's resources: the string table (and, later,
   dialog templates and icons), registered with our Windows layer at start. */
#pragma once

#include <cstddef>

#include "win16/kernel/resources.h"

/* The string table, entries 1000 to 1009. */
extern const win16::StringResource programStrings[];
extern const std::size_t programStringCount;

/* Registers every resource table of the program. Called once after the win16
   session has started, before WinMain. */
void registerProgramResources();
