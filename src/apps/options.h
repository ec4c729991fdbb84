// The command line of gyrelles: GNU-style options turned into one request, or
// one line of error text. It runs nothing and prints nothing itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "apps/options_scene.h"

struct GyrellesOptions {
    enum class Mode {
        Help,      // --help: print the usage and exit 0
        Version,   // --version
        Window,    // --window, and what a bare "gyrelles" does
        Hack,      // --root, --window-id, XSCREENSAVER_WINDOW
        Setup,     // --setup
        Headless,  // --record and/or --trace: a run on the virtual clock
    };
    Mode mode = Mode::Window;

    // Hack: the window to draw into, from --window-id, or for --root from
    // XSCREENSAVER_WINDOW when that is set; 0 for the root window.
    unsigned long windowId = 0;

    std::string gifPath;    // Headless: --record FILE.gif
    std::string pngPath;    // Headless: --record FILE.png
    std::string tracePath;  // Headless: --trace FILE

    int width = 640;
    int height = 480;
    std::uint32_t startTick = 0;
    std::uint64_t durationMs = 10000;
    // --verbose: the headless run says how big its outputs are getting.
    bool verbose = false;
    // Set only by --timer-ms; without it the layer's own rule (55, or
    // GYRELLES_TIMER_MS) stays in force.
    std::optional<unsigned> timerMs;

    // --gyrelles, --spasticity, --tail-length, --pen-width, --palette-duration,
    // --effect, --shifted and --no-shifted, in every mode but Setup: settings
    // for this run only, in the order first given; a repeated option replaces
    // its value.
    std::vector<SceneSetting> sceneSettings;
};

struct ParsedOptions {
    std::optional<GyrellesOptions> options;  // empty when the command line is wrong
    std::string error;                       // then: one line, without the "gyrelles: " prefix
};

// Limits of the headless run options.
constexpr int largestScreenSide = 8192;
// The length of a run is counted in 64 bits, apart from the tick count that
// wraps every 49.7 days.
constexpr std::uint64_t longestDurationMs = 0x7FFFFFFFFFFFFFFFu;
constexpr unsigned longestTimerMs = 60000;

// arguments excludes the program name. screensaverWindow is the value of the
// XSCREENSAVER_WINDOW environment variable, or nullptr when it is not set.
ParsedOptions parseOptions(std::span<const std::string_view> arguments, const char* screensaverWindow);

// The text that --help prints.
const char* usageText();
