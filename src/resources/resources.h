// The program's resources: the string table (and, later, dialog templates and
// icons), registered with our Windows layer at start.
#pragma once

// Registers every resource table of the program. Called once after the win16
// session has started, before WinMain.
void registerProgramResources();
