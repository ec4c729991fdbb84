// Catching the X server's error replies. Xlib's default handler ends the
// program; ours keeps every error for whoever waits for it: a trap around a
// request that may fail, or the host, which looks at the rest.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace host {

struct ServerError {
    unsigned char code = 0;         // BadWindow, BadAccess, ...
    unsigned char requestCode = 0;  // the major opcode of the failed request
    unsigned long resource = 0;     // the id the request named
};

int recordServerError(Display* display, XErrorEvent* event);

// Puts our handler in place; harmless to call again.
void installErrorHandler();

// When the connection to the display breaks (the server ended), Xlib allows no
// way back: its handler must end the process. Ours says so in one line of our
// own, "PROGRAM: lost the connection to the display NAME", and exits 1, also
// when the loss shows first as SIGPIPE on a write.
void installConnectionLossHandler(const std::string& program, Display* display);

// Errors that arrived while no trap was set, oldest first; taking them clears the list.
std::vector<ServerError> takeStrayErrors();

// Catches the errors of the requests made while it exists. It syncs with the
// server when it starts and when asked, so every error of those requests has
// arrived by the time failed() answers.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool failed();

private:
    friend int recordServerError(Display*, XErrorEvent*);
    Display* display_;
    ErrorTrap* outer_;
    bool caught_ = false;
};

}  // namespace host
