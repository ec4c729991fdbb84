// main() of gyrelles, the Linux front end: reads the GNU-style options and
// either prints, runs the saver on the display, or runs it headless.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>
#include <vector>

#include "apps/display.h"
#include "apps/environment.h"
#include "apps/options.h"
#include "apps/profile_report.h"
#include "recorder/headless_run.h"
#include "shell/shell.h"

namespace {

// The run that the options ask for; the timer granularity is --timer-ms when
// given, else GYRELLES_TIMER_MS when set.
HeadlessRequest headlessRequestOf(const GyrellesOptions& options)
{
    HeadlessRequest run;
    run.gifPath = options.gifPath;
    run.pngPath = options.pngPath;
    run.tracePath = options.tracePath;
    run.width = options.width;
    run.height = options.height;
    run.startTick = options.startTick;
    run.durationMs = options.durationMs;
    run.timerMs = options.timerMs ? options.timerMs : timerGranularityFromEnvironment();
    run.fontFolder = fontFolderFromEnvironment();
    run.verbosity = options.verbose ? HeadlessRequest::Verbosity::Verbose : HeadlessRequest::Verbosity::Quiet;
    run.unreadableProfile = profileFailureReport("gyrelles");
    run.profileOverrides = profileOverridesOf(options.sceneSettings);
    return run;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParsedOptions parsed = parseOptions(arguments, std::getenv("XSCREENSAVER_WINDOW"));
    if (!parsed.options) {
        std::fprintf(stderr, "gyrelles: %s\n", parsed.error.c_str());
        return 2;
    }
    const GyrellesOptions& options = *parsed.options;
    try {
        DisplayRequest request;
        // The scene options; the parser refuses them with --setup.
        request.profileOverrides = profileOverridesOf(options.sceneSettings);
        switch (options.mode) {
        case GyrellesOptions::Mode::Help:
            std::fputs(usageText(), stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        case GyrellesOptions::Mode::Version:
            std::printf("gyrelles %s\n", GYRELLES_VERSION);
            return std::fflush(stdout) == 0 ? 0 : 1;
        case GyrellesOptions::Mode::Headless:
            setMirroringRule(mirroringRuleFromEnvironment());
            return runHeadless(headlessRequestOf(options));
        case GyrellesOptions::Mode::Window:
            request.kind = DisplayRequest::Kind::Window;
            break;
        case GyrellesOptions::Mode::Hack:
            request.kind = DisplayRequest::Kind::Hack;
            request.windowId = options.windowId;
            break;
        case GyrellesOptions::Mode::Setup:
            request.kind = DisplayRequest::Kind::Setup;
            break;
        }
        return runOnDisplay(request);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "gyrelles: %s\n", failure.what());
        return 1;
    }
}
