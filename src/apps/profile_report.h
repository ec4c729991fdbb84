// What gyr and gyrelles tell the user about a settings file they could not
// read: one line on stderr per file, however often the saver reads it. The
// saver itself carries on with the defaults, as on Windows.
#pragma once

#include "win16/session.h"

// An observer for win16::SessionSettings that prints "PROGRAM: cannot read
// PATH: REASON; using the default settings" the first time each path fails.
win16::ProfileFailureObserver profileFailureReport(const char* program);
