// The process-wide X error handler and the traps that borrow it.
#include "host/x11/errors.h"

namespace host {
namespace {

ErrorTrap* activeTrap = nullptr;
std::vector<ServerError> strayErrors;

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
