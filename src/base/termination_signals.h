// The signals that ask a program to end (SIGTERM, SIGINT, SIGHUP) as
// something a loop can look at between two messages: a self-pipe that a poll
// can wait on, and the first signal that came. And the way to end afterwards
// by that signal, as a program that cleans up first is expected to.
#pragma once

#include <initializer_list>

namespace base {

class TerminationSignals {
public:
    // Catches the signals for as long as the object lives; one object at a
    // time. A second signal after the first finds the default action again and
    // ends the process, so a stuck program can still be stopped.
    explicit TerminationSignals(std::initializer_list<int> signals);
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The descriptor to poll for reading.
    int descriptor() const;
    // True when a signal has arrived since the last call; empties the pipe.
    bool take();
    // The first signal that arrived, 0 while none did.
    int caught() const;
};

// Ends the process by the signal with its default action, so that whoever
// started it sees it ended by that signal, not with an exit code: flushes the
// standard streams, restores the default action, unblocks the signal and
// raises it.
[[noreturn]] void endBySignal(int signal);

}  // namespace base
