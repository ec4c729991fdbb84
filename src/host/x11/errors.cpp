// The process-wide X error handlers and the traps that borrow the one for
// error replies.
#include "host/x11/errors.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace host {
namespace {

ErrorTrap* activeTrap = nullptr;
std::vector<ServerError> strayErrors;

// Made before the connection can break, since the handler may not allocate.
char connectionLostLine[256];

int connectionLost(Display*)
{
    std::fflush(stdout);
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, connectionLostLine, std::strlen(connectionLostLine));
    _exit(1);
}

}  // namespace

int recordServerError(Display*, XErrorEvent* event)
{
    if (activeTrap != nullptr) {
        activeTrap->caught_ = true;
    } else if (strayErrors.size() < 64) {
        strayErrors.push_back(ServerError{event->error_code, event->request_code, event->resourceid});
    }
    return 0;
}

void installErrorHandler() { XSetErrorHandler(recordServerError); }

void installConnectionLossHandler(const std::string& program, Display* display)
{
    std::snprintf(connectionLostLine, sizeof connectionLostLine, "%s: lost the connection to the display %s\n",
                  program.c_str(), DisplayString(display));
    XSetIOErrorHandler(connectionLost);
    // A write to a connection that the server (or a client's XKillClient)
    // closed raises SIGPIPE, which would end the process by the signal before
    // Xlib sees the failed write. A handler that does nothing lets the write
    // fail and the handler above run; unlike an ignored signal, it is not
    // inherited by the programs we start.
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    sigaction(SIGPIPE, &action, nullptr);
}

std::vector<ServerError> takeStrayErrors()
{
    std::vector<ServerError> taken;
    taken.swap(strayErrors);
    return taken;
}

ErrorTrap::ErrorTrap(Display* display) : display_(display), outer_(activeTrap)
{
    installErrorHandler();
    // Errors of earlier requests belong to no trap of ours.
    XSync(display_, False);
    activeTrap = this;
}

ErrorTrap::~ErrorTrap()
{
    XSync(display_, False);
    activeTrap = outer_;
}

bool ErrorTrap::failed()
{
    XSync(display_, False);
    return caught_;
}

}  // namespace host
