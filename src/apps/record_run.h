// The headless runs of gyrelles: the saver in saver mode on the headless host's
// virtual clock, written out as a trace, an animated GIF or a last frame. It
// parses no command line; gyrelles_main.cpp hands it the parsed options.
#pragma once

#include "apps/options.h"

// Runs the saver from options.startTick for options.durationMs of virtual time
// and writes the files that the options name. Returns the saver's exit code, or
// 1 after a one-line message on stderr when a file cannot be written; a file
// that fails is never left half-written.
int runHeadless(const GyrellesOptions& options);
