// The call trace: one line per traced call, written only while a sink is set,
// so that a run's behaviour can be held against what it must do, call by call.
// The sink and the watched class are the session's: they start unset with
// every session and cannot be set while none runs.
#pragma once

#include <cstdio>
#include <string>

namespace win16::trace {

// The trace's part of a session.
struct TraceState {
    std::FILE* sink = nullptr;
    std::string watchedClass;
};

// The running session's trace, or nullptr while none runs.
TraceState* state();

// Sets the stream that trace lines go to; nullptr switches tracing off.
void setSink(std::FILE* sink);
bool enabled();

// Writes one line: the formatted text and a line feed.
void line(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Messages that reach the window procedure of windows of this class are traced
// as "msg <tick> <WM_NAME>". One class at a time; nullptr watches none.
void watchWindowClass(const char* className);
// True while tracing is on and className is the watched class (case-insensitive).
bool watchesWindowClass(const char* className);

// The name of a message for the trace: "WM_TIMER", or the number in hex.
const char* messageName(unsigned message);

}  // namespace win16::trace
