// The gyrelles command line: a table of good command lines and what they ask
// for, and of bad ones and the one line that says what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "apps/options.h"

namespace {

using Mode = GyrellesOptions::Mode;

// Runs parseOptions on a braced list, so that a test can write its command line in place. The
// environment argument stands for the value of XSCREENSAVER_WINDOW, the name the error texts give
// it. Null means the variable is not set and is no error; an empty string means it is set to
// nothing, which is rejected when the mode depends on it. The views point at string literals, so
// they outlive the call.
ParsedOptions parse(std::vector<std::string_view> arguments, const char* environment = nullptr)
{
    return parseOptions(arguments, environment);
}

// The command line as a failure names it, each argument followed by a blank.
std::string shown(const std::vector<std::string_view>& arguments)
{
    std::string line;
    for (auto argument : arguments) line += std::string(argument) + " ";
    return line;
}

// One accepted command line. The rows are aggregates filled by position, so a change in the order
// of these fields must be carried through the whole table.
struct GoodCase {
    std::vector<std::string_view> arguments;
    const char* environment;
    Mode mode;
    // Modes other than Hack expect 0 here too, even when the environment names a window.
    unsigned long windowId;  // 0 for the root window
};

TEST(GyrellesOptions, ChoosesTheModeFromTheOptionsAndTheEnvironment)
{
    const GoodCase cases[] = {
        {{}, nullptr, Mode::Window, 0},
        {{"--window"}, nullptr, Mode::Window, 0},
        {{"--window", "--window"}, nullptr, Mode::Window, 0},
        {{"--root"}, nullptr, Mode::Hack, 0},
        {{"-root"}, nullptr, Mode::Hack, 0},
        {{"--window-id", "1234"}, nullptr, Mode::Hack, 1234},
        {{"--window-id=0x2a00007"}, nullptr, Mode::Hack, 0x2a00007},
        {{"-window-id", "0X1F"}, nullptr, Mode::Hack, 0x1f},
        {{"--window-id", "4294967295"}, nullptr, Mode::Hack, 4294967295ul},
        // xscreensaver's preview adds --window-id to the configured --root;
        // the window wins, in either order and over the environment.
        {{"--root", "--window-id", "0x1200003"}, nullptr, Mode::Hack, 0x1200003},
        {{"-window-id", "42", "-root"}, "0x400001", Mode::Hack, 42},
        {{"--root", "--root"}, nullptr, Mode::Hack, 0},
        // The lockers start their hacks with -root and name their window in
        // the environment.
        {{"-root"}, "0x400001", Mode::Hack, 0x400001},
        {{}, "0x400001", Mode::Hack, 0x400001},
        {{}, "77", Mode::Hack, 77},
        // An explicit mode wins over the environment, even a broken one.
        {{"--window"}, "0x400001", Mode::Window, 0},
        {{"--setup"}, "junk", Mode::Setup, 0},
        {{"--record", "a.gif"}, "0x400001", Mode::Headless, 0},
        {{"--setup"}, nullptr, Mode::Setup, 0},
        {{"--help"}, nullptr, Mode::Help, 0},
        {{"-h"}, nullptr, Mode::Help, 0},
        {{"--version"}, nullptr, Mode::Version, 0},
        // --help and --version act where they stand, as with getopt.
        {{"--help", "--bogus"}, nullptr, Mode::Help, 0},
        {{"--window", "--setup", "--help"}, nullptr, Mode::Help, 0},
        {{"--record", "a.png", "--version"}, nullptr, Mode::Version, 0},
        {{"--trace", "t.txt"}, nullptr, Mode::Headless, 0},
        {{"--", }, nullptr, Mode::Window, 0},
    };
    for (const GoodCase& c : cases) {
        const std::string line = shown(c.arguments);
        const ParsedOptions parsed = parse(c.arguments, c.environment);
        ASSERT_TRUE(parsed.options.has_value()) << line << "-> " << parsed.error;
        EXPECT_EQ(parsed.options->mode, c.mode) << line;
        EXPECT_EQ(parsed.options->windowId, c.windowId) << line;
    }
}

// Three command lines are parsed: one with a single output file, to see the defaults; one that
// gives every headless option; and one at the limits of the ranges.
TEST(GyrellesOptions, ReadsTheHeadlessRunOptionsWithTheirDefaults)
{
    const ParsedOptions defaults = parse({"--record", "out.gif"});
    ASSERT_TRUE(defaults.options.has_value()) << defaults.error;
    EXPECT_EQ(defaults.options->gifPath, "out.gif");
    // The ending of the file name decides which path --record fills, so a .gif leaves the PNG path
    // empty.
    EXPECT_EQ(defaults.options->pngPath, "");
    EXPECT_EQ(defaults.options->tracePath, "");
    EXPECT_EQ(defaults.options->width, 640);
    EXPECT_EQ(defaults.options->height, 480);
    EXPECT_EQ(defaults.options->startTick, 0u);
    EXPECT_EQ(defaults.options->durationMs, 10000u);
    // An empty optional tells "not given" apart from a number, so no default granularity is
    // reported here.
    EXPECT_FALSE(defaults.options->timerMs.has_value());
    EXPECT_FALSE(defaults.options->verbose);

    // Both ways of giving a value are mixed, "--record=Shot.PNG" and "--record anim.GIF". The two
    // --record options do not replace each other, because their endings differ, and the endings
    // count in either case. The first size, 1x8192, is valid but is replaced by 320x200.
    const ParsedOptions given = parse({"--record=Shot.PNG", "--trace", "calls.txt", "--record", "anim.GIF", "--size",
                                       "1x8192", "--start-tick=4294967295", "--duration-ms", "9223372036854775807",
                                       "--timer-ms", "10", "--size=320x200", "--verbose"});
    ASSERT_TRUE(given.options.has_value()) << given.error;
    EXPECT_EQ(given.options->mode, Mode::Headless);
    EXPECT_EQ(given.options->pngPath, "Shot.PNG");
    EXPECT_EQ(given.options->gifPath, "anim.GIF");
    EXPECT_EQ(given.options->tracePath, "calls.txt");
    EXPECT_EQ(given.options->width, 320);  // the last --size wins
    EXPECT_EQ(given.options->height, 200);
    // The largest 32-bit tick, 2^32 - 1; the table of bad lines has the next number refused.
    EXPECT_EQ(given.options->startTick, 4294967295u);
    EXPECT_EQ(given.options->durationMs, 9223372036854775807u) << "a run may outlast the wrap of the clock";
    EXPECT_EQ(given.options->timerMs, std::optional<unsigned>(10));
    EXPECT_TRUE(given.options->verbose);

    // The smallest duration and timer values, with the widest and lowest picture. A duration of 0
    // is accepted, whereas a timer of 0 is an error.
    const ParsedOptions edges = parse({"--trace", "t", "--size", "8192x1", "--duration-ms", "0", "--timer-ms", "1"});
    ASSERT_TRUE(edges.options.has_value()) << edges.error;
    EXPECT_EQ(edges.options->width, 8192);
    EXPECT_EQ(edges.options->height, 1);
    EXPECT_EQ(edges.options->durationMs, 0u);
    EXPECT_EQ(edges.options->timerMs, std::optional<unsigned>(1));
}

struct SceneCase {
    std::vector<std::string_view> arguments;
    const char* environment;
    Mode mode;
    std::vector<std::pair<std::string_view, unsigned>> settings;  // key and value, in order
};

TEST(GyrellesOptions, ReadsTheSceneOptionsInEveryModeButSetup)
{
    using Settings = std::vector<std::pair<std::string_view, unsigned>>;
    const SceneCase cases[] = {
        {{"--gyrelles", "9"}, nullptr, Mode::Window, {{"Gyrelles", 9}}},
        {{"--window", "--spasticity=1"}, nullptr, Mode::Window, {{"Spasticity", 1}}},
        {{"--root", "--tail-length", "100"}, nullptr, Mode::Hack, {{"TailLength", 100}}},
        {{"-root", "--pen-width", "0"}, "0x400001", Mode::Hack, {{"PenWidth", 0}}},
        {{"--pen-width", "200", "--window-id", "42"}, nullptr, Mode::Hack, {{"PenWidth", 200}}},
        {{"--palette-duration", "1000"}, "0x400001", Mode::Hack, {{"Tweak", 1000}}},
        {{"--record", "a.gif", "--palette-duration", "1"}, nullptr, Mode::Headless, {{"Tweak", 1}}},
        {{"--trace", "t", "--shifted"}, nullptr, Mode::Headless, {{"Shifted", 1}}},
        {{"--no-shifted"}, nullptr, Mode::Window, {{"Shifted", 0}}},
        // The effects by the setup dialog's names, in the order of their codes.
        {{"--effect", "bugify"}, nullptr, Mode::Window, {{"Effect", 0}}},
        {{"--effect", "striped"}, nullptr, Mode::Window, {{"Effect", 1}}},
        {{"--effect", "Smooth"}, nullptr, Mode::Window, {{"Effect", 2}}},
        {{"--effect=course"}, nullptr, Mode::Window, {{"Effect", 3}}},
        {{"--effect", "RANDOM"}, nullptr, Mode::Window, {{"Effect", 4}}},
        // The last of a repeated option wins, in the place of the first.
        {{"--gyrelles", "3", "--spasticity", "7", "--gyrelles", "012"},
         nullptr,
         Mode::Window,
         {{"Gyrelles", 12}, {"Spasticity", 7}}},
        {{"--shifted", "--no-shifted"}, nullptr, Mode::Window, {{"Shifted", 0}}},
        {{"--no-shifted", "--shifted"}, nullptr, Mode::Window, {{"Shifted", 1}}},
        {{"--gyrelles", "99", "--spasticity", "50", "--tail-length", "1", "--pen-width", "5", "--palette-duration",
          "15", "--effect", "striped", "--no-shifted", "--trace", "t"},
         nullptr,
         Mode::Headless,
         {{"Gyrelles", 99},
          {"Spasticity", 50},
          {"TailLength", 1},
          {"PenWidth", 5},
          {"Tweak", 15},
          {"Effect", 1},
          {"Shifted", 0}}},
        // --help still acts where it stands, and --setup alone sets nothing.
        {{"--setup", "--gyrelles", "9", "--help"}, nullptr, Mode::Help, {{"Gyrelles", 9}}},
        {{"--setup"}, nullptr, Mode::Setup, {}},
        {{"--window"}, nullptr, Mode::Window, {}},
    };
    for (const SceneCase& c : cases) {
        const std::string line = shown(c.arguments);
        const ParsedOptions parsed = parse(c.arguments, c.environment);
        ASSERT_TRUE(parsed.options.has_value()) << line << "-> " << parsed.error;
        EXPECT_EQ(parsed.options->mode, c.mode) << line;
        Settings settings;
        for (const SceneSetting& setting : parsed.options->sceneSettings) settings.emplace_back(setting.key, setting.value);
        EXPECT_EQ(settings, c.settings) << line;
    }
}

TEST(GyrellesOptions, HandsTheSceneSettingsToTheSessionAsKeysOfTheSaversSection)
{
    const SceneSetting settings[] = {{"Gyrelles", 9}, {"Shifted", 0}};
    const std::vector<win16::ProfileOverride> overrides = profileOverridesOf(settings);
    ASSERT_EQ(overrides.size(), 2u);
    for (const win16::ProfileOverride& entry : overrides) {
        EXPECT_EQ(entry.fileName, "control.ini");
        EXPECT_EQ(entry.section, "Screen Saver.Gyrelle");
    }
    EXPECT_EQ(overrides[0].key, "Gyrelles");
    EXPECT_EQ(overrides[0].value, "9");
    EXPECT_EQ(overrides[1].key, "Shifted");
    EXPECT_EQ(overrides[1].value, "0");
}

// One refused command line with its complete error text, which is compared by content.
struct BadCase {
    std::vector<std::string_view> arguments;
    const char* environment;
    const char* error;
};

TEST(GyrellesOptions, RejectsWrongCommandLinesWithOneLineThatSaysWhy)
{
    const BadCase cases[] = {
        {{"--bogus"}, nullptr, "unknown option '--bogus' (see gyrelles --help)"},
        {{"--bogus=1"}, nullptr, "unknown option '--bogus' (see gyrelles --help)"},
        {{"-window"}, nullptr, "unknown option '-window' (see gyrelles --help)"},
        {{"-s"}, nullptr, "unknown option '-s' (see gyrelles --help)"},
        {{"/s"}, nullptr, "unexpected argument '/s' (see gyrelles --help)"},
        {{"--window", "extra"}, nullptr, "unexpected argument 'extra' (see gyrelles --help)"},
        {{"--", "--window"}, nullptr, "unexpected argument '--window' (see gyrelles --help)"},
        {{"-"}, nullptr, "unexpected argument '-' (see gyrelles --help)"},
        {{"--window=yes"}, nullptr, "option '--window' takes no value"},
        {{"--record"}, nullptr, "option '--record' needs a value"},
        {{"--window-id"}, nullptr, "option '--window-id' needs a value"},
        {{"--record", "out.jpg"}, nullptr, "--record needs a file name ending in .gif or .png, not 'out.jpg'"},
        {{"--record", "gif"}, nullptr, "--record needs a file name ending in .gif or .png, not 'gif'"},
        {{"--record="}, nullptr, "--record needs a file name ending in .gif or .png, not ''"},
        {{"--trace="}, nullptr, "--trace needs a file name"},
        {{"--window-id", "0"}, nullptr,
         "--window-id needs a window id (decimal, or hexadecimal after 0x), not '0'"},
        {{"--window-id", "0x"}, nullptr,
         "--window-id needs a window id (decimal, or hexadecimal after 0x), not '0x'"},
        {{"--window-id", "12ab"}, nullptr,
         "--window-id needs a window id (decimal, or hexadecimal after 0x), not '12ab'"},
        {{"--window-id", "-5"}, nullptr,
         "--window-id needs a window id (decimal, or hexadecimal after 0x), not '-5'"},
        {{"--window-id", "4294967296"}, nullptr,
         "--window-id needs a window id (decimal, or hexadecimal after 0x), not '4294967296'"},
        {{}, "", "XSCREENSAVER_WINDOW needs a window id (decimal, or hexadecimal after 0x), not ''"},
        {{}, "window", "XSCREENSAVER_WINDOW needs a window id (decimal, or hexadecimal after 0x), not 'window'"},
        {{"--root"}, "garbage", "XSCREENSAVER_WINDOW needs a window id (decimal, or hexadecimal after 0x), not 'garbage'"},
        {{"-root"}, "", "XSCREENSAVER_WINDOW needs a window id (decimal, or hexadecimal after 0x), not ''"},
        {{"--trace", "t", "--size", "0x0"}, nullptr, "--size needs WIDTHxHEIGHT with each from 1 to 8192, not '0x0'"},
        {{"--trace", "t", "--size", "640x0"}, nullptr,
         "--size needs WIDTHxHEIGHT with each from 1 to 8192, not '640x0'"},
        {{"--trace", "t", "--size", "8193x10"}, nullptr,
         "--size needs WIDTHxHEIGHT with each from 1 to 8192, not '8193x10'"},
        {{"--trace", "t", "--size", "99999999999999999999x1"}, nullptr,
         "--size needs WIDTHxHEIGHT with each from 1 to 8192, not '99999999999999999999x1'"},
        {{"--trace", "t", "--size", "640"}, nullptr, "--size needs WIDTHxHEIGHT with each from 1 to 8192, not '640'"},
        {{"--trace", "t", "--size", "640x480x2"}, nullptr,
         "--size needs WIDTHxHEIGHT with each from 1 to 8192, not '640x480x2'"},
        {{"--trace", "t", "--size", " 640x480"}, nullptr,
         "--size needs WIDTHxHEIGHT with each from 1 to 8192, not ' 640x480'"},
        {{"--trace", "t", "--start-tick", "4294967296"}, nullptr,
         "--start-tick needs a number from 0 to 4294967295, not '4294967296'"},
        {{"--trace", "t", "--start-tick", "-1"}, nullptr,
         "--start-tick needs a number from 0 to 4294967295, not '-1'"},
        {{"--trace", "t", "--start-tick", "0x10"}, nullptr,
         "--start-tick needs a number from 0 to 4294967295, not '0x10'"},
        {{"--trace", "t", "--duration-ms", "9223372036854775808"}, nullptr,
         "--duration-ms needs a number of milliseconds from 0 to 9223372036854775807, not '9223372036854775808'"},
        {{"--trace", "t", "--duration-ms", "1.5"}, nullptr,
         "--duration-ms needs a number of milliseconds from 0 to 9223372036854775807, not '1.5'"},
        {{"--trace", "t", "--timer-ms", "0"}, nullptr,
         "--timer-ms needs a number of milliseconds from 1 to 60000, not '0'"},
        {{"--trace", "t", "--timer-ms", "60001"}, nullptr,
         "--timer-ms needs a number of milliseconds from 1 to 60000, not '60001'"},
        {{"--window", "--setup"}, nullptr, "--setup and --window cannot be used together"},
        {{"--setup", "-root"}, nullptr, "--root and --setup cannot be used together"},
        {{"--root", "--window-id", "5", "--window"}, nullptr, "--window and --window-id cannot be used together"},
        {{"--window", "--record", "a.gif"}, nullptr, "--window and --record cannot be used together"},
        {{"--trace", "t", "--root"}, nullptr, "--root and --trace cannot be used together"},
        {{"--size", "800x600"}, nullptr, "--size is only for a run with --record or --trace"},
        {{"--window", "--duration-ms", "5"}, nullptr, "--duration-ms is only for a run with --record or --trace"},
        {{"--verbose"}, nullptr, "--verbose is only for a run with --record or --trace"},
        // The scene options' ranges are the setup dialog's.
        {{"--gyrelles", "0"}, nullptr, "--gyrelles needs a number from 1 to 99, not '0'"},
        {{"--gyrelles", "100"}, nullptr, "--gyrelles needs a number from 1 to 99, not '100'"},
        {{"--gyrelles", "-1"}, nullptr, "--gyrelles needs a number from 1 to 99, not '-1'"},
        {{"--gyrelles", "+5"}, nullptr, "--gyrelles needs a number from 1 to 99, not '+5'"},
        {{"--gyrelles", "4x"}, nullptr, "--gyrelles needs a number from 1 to 99, not '4x'"},
        {{"--gyrelles", " 4"}, nullptr, "--gyrelles needs a number from 1 to 99, not ' 4'"},
        {{"--gyrelles="}, nullptr, "--gyrelles needs a number from 1 to 99, not ''"},
        {{"--gyrelles", "99999999999999999999"}, nullptr,
         "--gyrelles needs a number from 1 to 99, not '99999999999999999999'"},
        {{"--gyrelles"}, nullptr, "option '--gyrelles' needs a value"},
        {{"--spasticity", "0"}, nullptr, "--spasticity needs a number from 1 to 50, not '0'"},
        {{"--spasticity", "51"}, nullptr, "--spasticity needs a number from 1 to 50, not '51'"},
        {{"--tail-length", "0"}, nullptr, "--tail-length needs a number from 1 to 100, not '0'"},
        {{"--tail-length", "101"}, nullptr, "--tail-length needs a number from 1 to 100, not '101'"},
        {{"--pen-width", "201"}, nullptr, "--pen-width needs a number from 0 to 200, not '201'"},
        {{"--pen-width", "wide"}, nullptr, "--pen-width needs a number from 0 to 200, not 'wide'"},
        {{"--palette-duration", "0"}, nullptr, "--palette-duration needs a number from 1 to 1000, not '0'"},
        {{"--palette-duration", "1001"}, nullptr, "--palette-duration needs a number from 1 to 1000, not '1001'"},
        {{"--palette-duration", "1.5"}, nullptr, "--palette-duration needs a number from 1 to 1000, not '1.5'"},
        {{"--effect", "4"}, nullptr, "--effect needs bugify, striped, smooth, course or random, not '4'"},
        {{"--effect", "coarse"}, nullptr, "--effect needs bugify, striped, smooth, course or random, not 'coarse'"},
        {{"--effect", ""}, nullptr, "--effect needs bugify, striped, smooth, course or random, not ''"},
        {{"--shifted=1"}, nullptr, "option '--shifted' takes no value"},
        {{"--no-shifted=yes"}, nullptr, "option '--no-shifted' takes no value"},
        // Setup edits control.ini, and shows what the file holds.
        {{"--setup", "--gyrelles", "9"}, nullptr, "--setup and --gyrelles cannot be used together"},
        {{"--no-shifted", "--effect", "smooth", "--setup"}, nullptr, "--setup and --no-shifted cannot be used together"},
    };
    for (const BadCase& c : cases) {
        const std::string line = shown(c.arguments);
        const ParsedOptions parsed = parse(c.arguments, c.environment);
        EXPECT_FALSE(parsed.options.has_value()) << line;
        EXPECT_EQ(parsed.error, c.error) << line;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << line;
    }
}

}  // namespace
