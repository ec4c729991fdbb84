// The headless runs of gyrelles: the saver in saver mode on the headless host's
// virtual clock, written out as a trace, an animated GIF or a last frame. It
// parses no command line and reads no environment; the front end hands it
// what to run.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "win16/session.h"

struct HeadlessRequest {
    std::string gifPath;    // an animated GIF, one frame per present; empty for none
    std::string pngPath;    // the last frame presented before the close; empty for none
    std::string tracePath;  // the call trace; empty for none
    // Each output follows base::OutputFile: "-" is standard output, a device
    // or FIFO is written in place, a regular file is replaced whole.

    // The screen's size and the virtual clock's first tick and run time, as
    // the front end's options give them. The run time is counted in 64 bits:
    // it may outlast the wrap of the tick count.
    int width = 0;
    int height = 0;
    std::uint32_t startTick = 0;
    std::uint64_t durationMs = 0;
    // The session's timer granularity when not its default of 55 ms.
    std::optional<unsigned> timerMs;
    // The folder of the bitmap fonts; empty for the usual folders.
    std::filesystem::path fontFolder;

    // Verbose: a line on stderr each time an output has doubled in size (from
    // one MiB on) and one with each output's size at the end.
    enum class Verbosity { Quiet, Verbose };
    Verbosity verbosity = Verbosity::Quiet;

    // Handed to the session (see win16::SessionSettings).
    win16::ProfileFailureObserver unreadableProfile = {};
    // Keys of control.ini that the session answers for this run.
    std::vector<win16::ProfileOverride> profileOverrides = {};
};

// Runs the saver from run.startTick for run.durationMs of virtual time and
// writes the files that the run names. Returns the saver's exit code, or 1
// after a one-line message on stderr when a file cannot be written, or when
// the saver did not start (its files are then written); a file that fails is
// never left half-written. The first write that fails, to any output, stops
// the run at its next message and gives up every output. SIGTERM, SIGINT or
// SIGHUP stop the run at its next message: the unfinished files are removed
// (what was written in place stays) and the process ends by that signal.
int runHeadless(const HeadlessRequest& run);
