// The command line of gyrelles: GNU-style options turned into one request, or
// one line of error text. It runs nothing and prints nothing itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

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

    bool root = false;           // Hack: draw into the root window
    unsigned long windowId = 0;  // Hack: the window to draw into, when not the root

    std::string gifPath;    // Headless: --record FILE.gif
    std::string pngPath;    // Headless: --record FILE.png
    std::string tracePath;  // Headless: --trace FILE

    int width = 640;
    int height = 480;
    std::uint32_t startTick = 0;
    std::uint32_t durationMs = 10000;
    // Set only by --timer-ms; without it the layer's own rule (55, or
    // GYRELLES_TIMER_MS) stays in force.
    std::optional<unsigned> timerMs;
};

struct ParsedOptions {
    std::optional<GyrellesOptions> options;  // empty when the command line is wrong
    std::string error;                       // then: one line, without the "gyrelles: " prefix
};

// Limits of the headless run options.
constexpr int largestScreenSide = 8192;
// A run must end before half the clock's range has passed, because ticks are
// compared by their signed difference.
constexpr std::uint32_t longestDurationMs = 0x7FFFFFFFu;
constexpr unsigned longestTimerMs = 60000;

// arguments excludes the program name. screensaverWindow is the value of the
// XSCREENSAVER_WINDOW environment variable, or nullptr when it is not set.
ParsedOptions parseOptions(std::span<const std::string_view> arguments, const char* screensaverWindow);

// The text that --help prints.
const char* usageText();
