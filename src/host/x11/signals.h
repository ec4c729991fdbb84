// SIGTERM and SIGINT as something a poll loop can wait for: a self-pipe whose
// read end becomes readable when either signal arrives. It knows nothing of X.
#pragma once

namespace host {

class TerminationSignals {
public:
    // Catches both signals for as long as the object lives. A second signal
    // after the first finds the default action again and ends the process, so
    // a stuck program can still be stopped.
    TerminationSignals();
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // The descriptor to poll for reading.
    int descriptor() const;

    // True when a signal has arrived since the last call; empties the pipe.
    bool take();
};

}  // namespace host
