// The headless runs of gyrelles: the saver in saver mode on the headless host's
// virtual clock, written out as a trace, an animated GIF or a last frame. It
// parses no command line and reads no environment; the front end hands it
// what to run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct HeadlessRequest {
    std::string gifPath;    // an animated GIF, one frame per present; empty for none
    std::string pngPath;    // the last frame presented before the close; empty for none
    std::string tracePath;  // the call trace; empty for none

    // The screen's size and the virtual clock's first tick and run time, as
    // the front end's options give them.
    int width = 0;
    int height = 0;
    std::uint32_t startTick = 0;
    std::uint32_t durationMs = 0;
    // The session's timer granularity when not its default of 55 ms.
    std::optional<unsigned> timerMs;
};

// Runs the saver from run.startTick for run.durationMs of virtual time and
// writes the files that the run names. Returns the saver's exit code, or 1
// after a one-line message on stderr when a file cannot be written; a file
// that fails is never left half-written.
int runHeadless(const HeadlessRequest& run);
