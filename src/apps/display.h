// Runs the saver on a real X display. The front ends parse their command lines
// and hand over one of these requests.
#pragma once

#include <string>
#include <vector>

#include "win16/session.h"

struct DisplayRequest {
    enum class Kind {
        Program,  // gyr: WinMain with commandLine, full screen for saver mode, on the desktop for setup
        Window,   // gyrelles --window: saver mode in an ordinary resizable window
        Hack,     // gyrelles --root / --window-id / XSCREENSAVER_WINDOW: draw into a window someone else owns
        Setup,    // gyrelles --setup: setup mode without an owner, on the desktop
    };
    Kind kind = Kind::Program;
    std::string commandLine;    // Program only
    unsigned long windowId = 0; // Hack: the window to draw into; 0 for the root window
    // Keys of control.ini that the session answers for this run (Window, Hack).
    std::vector<win16::ProfileOverride> profileOverrides = {};
};

// Returns the exit code: the saver's, or 1 when the display cannot be opened
// (after a one-line message on stderr that names the display). A run closed
// by SIGTERM or SIGINT cleans up and then ends the process by that signal, as
// the screen lockers expect of their savers.
int runOnDisplay(const DisplayRequest& request);
