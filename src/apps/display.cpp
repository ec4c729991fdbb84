// Runs the saver on a real X display: opens the host that fits the request
// (the saver on one full-screen picture, setup with its dialogs on the
// desktop), brings up our Windows layer on it and calls the saver's entry
// point. It does not parse command lines; gyr and gyrelles hand over a request.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "apps/display.h"
#include "apps/environment.h"
#include "apps/profile_report.h"
#include "base/termination_signals.h"
#include "host/x11/x11_host.h"
#include "resources/resources.h"
#include "shell/shell.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace {

const char* programOf(const DisplayRequest& request)
{
    return request.kind == DisplayRequest::Kind::Program ? "gyr" : "gyrelles";
}

host::X11HostOptions optionsFor(const DisplayRequest& request)
{
    host::X11HostOptions options;
    switch (request.kind) {
    case DisplayRequest::Kind::Program:
        options.kind = saverModeRequested(request.commandLine.c_str()) ? host::ScreenKind::FullScreen
                                                                       : host::ScreenKind::Desktop;
        break;
    case DisplayRequest::Kind::Setup:
        options.kind = host::ScreenKind::Desktop;
        break;
    case DisplayRequest::Kind::Window:
        options.kind = host::ScreenKind::Window;
        break;
    case DisplayRequest::Kind::Hack:
        options.kind = host::ScreenKind::Foreign;
        options.foreignWindow = request.windowId;
        break;
    }
    if (const char* shm = std::getenv("GYRELLES_X11_SHM"); shm != nullptr && std::string(shm) == "0") {
        options.sharedMemory = host::SharedMemoryUse::Never;
    }
    if (std::getenv("GYRELLES_X11_STATS") != nullptr) options.statistics = host::StatisticsReport::AtExit;
    options.programName = programOf(request);
    return options;
}

int runSaver(host::X11Host& display, const DisplayRequest& request, std::string commandLine)
{
    win16::SessionSettings settings = sessionSettingsFromEnvironment();
    settings.unreadableProfile = profileFailureReport(programOf(request));
    settings.profileOverrides = request.profileOverrides;
    win16::Session session(display, settings);
    setMirroringRule(mirroringRuleFromEnvironment());
    registerProgramResources();
    const std::vector<std::uint32_t> icon =
        win16::iconImage(win16::LoadIcon(win16::programInstance(), win16::MAKEINTRESOURCE(programIconPictures[0].id)));
    display.setProgramIcon(icon, win16::iconSize);
    const win16::HINSTANCE previous =
        request.kind == DisplayRequest::Kind::Program ? win16::acquireInstanceLock("gyr") : win16::HINSTANCE{0};
    // Only gyr's own saver mode holds the input, and only for a protected saver.
    if (request.kind == DisplayRequest::Kind::Program && previous == 0 && saverWantsInputGrab(commandLine.c_str()))
        display.setInputGrab(host::InputGrab::KeyboardAndPointer);
    return WinMain(win16::programInstance(), previous, commandLine.data(), win16::SW_SHOWNORMAL);
}

}  // namespace

int runOnDisplay(const DisplayRequest& request)
{
    std::unique_ptr<host::X11Host> display;
    try {
        display = std::make_unique<host::X11Host>(optionsFor(request));
    } catch (const host::X11Error& failure) {
        std::fprintf(stderr, "%s: %s\n", programOf(request), failure.what());
        return 1;
    }
    int exitCode = 1;
    switch (request.kind) {
    case DisplayRequest::Kind::Program:
        exitCode = runSaver(*display, request, request.commandLine);
        break;
    case DisplayRequest::Kind::Window:
    case DisplayRequest::Kind::Hack:
        exitCode = runSaver(*display, request, "/s");
        break;
    case DisplayRequest::Kind::Setup:
        exitCode = runSaver(*display, request, "");
        break;
    }
    // The session is gone and the window with the display: all cleaned up.
    const int signal = display->terminationSignal();
    display.reset();
    if (signal != 0) base::endBySignal(signal);
    return exitCode;
}
