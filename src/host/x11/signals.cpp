// The self-pipe behind TerminationSignals. The handler only writes one byte,
// which is all a signal handler may safely do here.
#include "host/x11/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <stdexcept>

namespace host {
namespace {

// Passes SIGTERM and SIGINT to ordinary code as bytes in a pipe: the handler writes them, the host
// polls the read end, and take drains it. The pipe and the saved actions are global because a
// handler receives no object, so only one TerminationSignals may live at a time.
int pipeEnds[2] = {-1, -1};
struct sigaction previousTerminate {};
struct sigaction previousInterrupt {};

void noteSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals()
{
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make the signal pipe");
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGTERM, &action, &previousTerminate);
    sigaction(SIGINT, &action, &previousInterrupt);
}

TerminationSignals::~TerminationSignals()
{
    // The old actions return before the pipe closes, so noteSignal cannot write to a closed
    // descriptor.
    sigaction(SIGTERM, &previousTerminate, nullptr);
    sigaction(SIGINT, &previousInterrupt, nullptr);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}

int TerminationSignals::descriptor() const { return pipeEnds[0]; }

bool TerminationSignals::take()
{
    // The loop ends because the pipe is non-blocking: read fails once it is empty.
    bool any = false;
    char buffer[16];
    while (read(pipeEnds[0], buffer, sizeof buffer) > 0) any = true;
    return any;
}

}  // namespace host
