// The self-pipe and the first signal behind TerminationSignals. The handler
// only stores the number and writes one byte, which is all a signal handler
// may safely do here.
#include "base/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace base {
namespace {

int pipeEnds[2] = {-1, -1};
volatile std::sig_atomic_t firstSignal = 0;

struct SavedAction {
    int signal;
    struct sigaction action;
};
std::vector<SavedAction> savedActions;

void noteSignal(int signal)
{
    const int savedErrno = errno;
    if (firstSignal == 0) firstSignal = signal;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals(std::initializer_list<int> signals)
{
    if (pipeEnds[0] >= 0) throw std::logic_error("termination signals are caught once at a time");
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make the signal pipe");
    firstSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int signal : signals) {
        SavedAction saved{signal, {}};
        sigaction(signal, &action, &saved.action);
        savedActions.push_back(saved);
    }
}

TerminationSignals::~TerminationSignals()
{
    for (const SavedAction& saved : savedActions) sigaction(saved.signal, &saved.action, nullptr);
    savedActions.clear();
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

int TerminationSignals::descriptor() const { return pipeEnds[0]; }

bool TerminationSignals::take()
{
    bool any = false;
    char buffer[16];
    while (read(pipeEnds[0], buffer, sizeof buffer) > 0) any = true;
    return any;
}

int TerminationSignals::caught() const { return firstSignal; }

void endBySignal(int signal)
{
    std::fflush(nullptr);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    std::raise(signal);
    // A signal whose default is to be ignored does not end the process.
    _exit(128 + signal);
}

}  // namespace base
