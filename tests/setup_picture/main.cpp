// main() of the setup-picture program: opens the setup dialog headless, as
// `gyr /c` would, with the settings of the control.ini in $GYRELLES_HOME, and
// writes the dialog as it first shows, frame and caption included, as an
// 8-bit PNG. `make pictures` makes the README's picture with it. It is no
// part of the product.
#include <cstdio>
#include <string>
#include <vector>

#include "apps/environment.h"
#include "host/headless/headless_host.h"
#include "recorder/png_writer.h"
#include "resources/resources.h"
#include "shell/shell.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: setup_picture FILE.png\n");
        return 2;
    }
    host::HeadlessHost display(640, 480, 1000);
    std::vector<std::uint8_t> pixels;
    win16::SystemColours colours{};
    int width = 0;
    int height = 0;
    // The first frame with the dialog shown whole; the host has heard of
    // the windows before each frame comes.
    display.setPresentObserver([&](const win16::FrameView& frame, const win16::SystemColours& frameColours,
                                   std::uint32_t) {
        if (!pixels.empty() || display.topLevelWindows().empty()) return;
        const win16::TopLevelWindow& dialog = display.topLevelWindows().front();
        width = dialog.right - dialog.left;
        height = dialog.bottom - dialog.top;
        for (int y = dialog.top; y < dialog.bottom; ++y)
            for (int x = dialog.left; x < dialog.right; ++x)
                pixels.push_back(frame.pixels[static_cast<std::size_t>(y * frame.width + x)]);
        colours = frameColours;
    });
    // The host's Close reaches the dialog as Cancel: nothing is written.
    display.scheduleClose(2000);
    std::int16_t exitCode = 0;
    {
        win16::Session session(display, win16::SessionSettings{.fontFolder = fontFolderFromEnvironment()});
        registerProgramResources();
        char commandLine[] = "/c";
        exitCode = WinMain(win16::programInstance(), 0, commandLine, win16::SW_SHOWNORMAL);
    }
    if (exitCode != 1 || pixels.empty()) {
        std::fprintf(stderr, "setup_picture: the setup dialog did not show\n");
        return 1;
    }
    const std::string problem = writePng(argv[1], win16::FrameView{pixels, width, height}, colours);
    if (!problem.empty()) {
        std::fprintf(stderr, "setup_picture: %s: %s\n", argv[1], problem.c_str());
        return 1;
    }
    return 0;
}
