// main() of the test-windows program: picks the host (X11 in desktop mode, X11
// full screen, or headless with a scripted click and keys, writing the last
// frame as a PNG), starts a session on it with the program's resources (the
// system's icons among them) and runs the test windows.
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/environment.h"
#include "host/headless/headless_host.h"
#include "host/x11/x11_host.h"
#include "recorder/png_writer.h"
#include "resources/resources.h"
#include "test_windows/test_windows.h"
#include "win16/session.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: test_windows [--desktop | --full-screen | --headless FILE.png] [--dialog]\n");
    return 2;
}

int runOnX11(host::ScreenKind kind, testwindows::DialogAtStart dialog)
{
    host::X11HostOptions options;
    options.kind = kind;
    std::unique_ptr<host::X11Host> display;
    try {
        display = std::make_unique<host::X11Host>(options);
    } catch (const host::X11Error& failure) {
        std::fprintf(stderr, "test_windows: %s\n", failure.what());
        return 1;
    }
    win16::Session session(*display, win16::SessionSettings{.fontFolder = fontFolderFromEnvironment()});
    registerProgramResources();
    return testwindows::runTestWindows(dialog, stdout);
}

// A click that activates the Mover, two Right keys that move it, and a click
// on Main, then the end of the run.
int runHeadless(const char* pngPath, testwindows::DialogAtStart dialog)
{
    host::HeadlessHost display(640, 480);
    std::vector<std::uint8_t> lastPixels;
    win16::SystemColours lastColours{};
    display.setPresentObserver([&](const win16::FrameView& frame, const win16::SystemColours& colours, std::uint32_t) {
        lastPixels.assign(frame.pixels.begin(), frame.pixels.end());
        lastColours = colours;
    });
    display.scheduleButtonDown(200, win16::MouseButton::Left, 450, 150);
    display.scheduleButtonUp(250, win16::MouseButton::Left, 450, 150);
    display.scheduleKeyPress(300, win16::VK_RIGHT);
    display.scheduleKeyPress(400, win16::VK_RIGHT);
    display.scheduleButtonDown(500, win16::MouseButton::Left, 80, 120);
    display.scheduleButtonUp(550, win16::MouseButton::Left, 80, 120);
    display.scheduleClose(1000);
    int exitCode = 0;
    {
        win16::Session session(display, win16::SessionSettings{.fontFolder = fontFolderFromEnvironment()});
        registerProgramResources();
        exitCode = testwindows::runTestWindows(dialog, stdout);
    }
    const std::string problem =
        writePng(pngPath, win16::FrameView{lastPixels, display.screenWidth(), display.screenHeight()}, lastColours);
    if (!problem.empty()) {
        std::fprintf(stderr, "test_windows: %s: %s\n", pngPath, problem.c_str());
        return 1;
    }
    return exitCode;
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<host::ScreenKind> kind = host::ScreenKind::Desktop;
    const char* pngPath = nullptr;
    testwindows::DialogAtStart dialog = testwindows::DialogAtStart::No;
    for (int index = 1; index < argc; ++index) {
        if (std::strcmp(argv[index], "--desktop") == 0) {
            kind = host::ScreenKind::Desktop;
        } else if (std::strcmp(argv[index], "--full-screen") == 0) {
            kind = host::ScreenKind::FullScreen;
        } else if (std::strcmp(argv[index], "--headless") == 0 && index + 1 < argc) {
            kind.reset();
            pngPath = argv[++index];
        } else if (std::strcmp(argv[index], "--dialog") == 0) {
            dialog = testwindows::DialogAtStart::Yes;
        } else {
            return usage();
        }
    }
    return kind ? runOnX11(*kind, dialog) : runHeadless(pngPath, dialog);
}
