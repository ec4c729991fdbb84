// Parsing the gyrelles command line. Options are read in order, as getopt does:
// --help and --version take effect where they stand, the last of a repeated
// value option wins, and every fault ends the parse with one line that names it.
#include "apps/options.h"

#include <charconv>
#include <strings.h>

namespace {

enum class OptionName {
    Help,
    Version,
    Window,
    Root,
    WindowId,
    Setup,
    Record,
    Trace,
    Size,
    StartTick,
    DurationMs,
    TimerMs,
    Verbose,
    Scene,
};

// Several spellings may share one name. takesValue decides in parse whether the following word is
// consumed as the value or an attached "=value" is refused.
struct OptionSpelling {
    std::string_view spelling;
    OptionName name;
    bool takesValue;
};

// The single-dash forms are those that screen lockers in the xscreensaver
// tradition pass to their hacks.
constexpr OptionSpelling spellings[] = {
    {"--help", OptionName::Help, false},
    {"-h", OptionName::Help, false},
    {"--version", OptionName::Version, false},
    {"--window", OptionName::Window, false},
    {"--root", OptionName::Root, false},
    {"-root", OptionName::Root, false},
    {"--window-id", OptionName::WindowId, true},
    {"-window-id", OptionName::WindowId, true},
    {"--setup", OptionName::Setup, false},
    {"--record", OptionName::Record, true},
    {"--trace", OptionName::Trace, true},
    {"--size", OptionName::Size, true},
    {"--start-tick", OptionName::StartTick, true},
    {"--duration-ms", OptionName::DurationMs, true},
    {"--timer-ms", OptionName::TimerMs, true},
    {"--verbose", OptionName::Verbose, false},
    {"--gyrelles", OptionName::Scene, true},
    {"--spasticity", OptionName::Scene, true},
    {"--tail-length", OptionName::Scene, true},
    {"--pen-width", OptionName::Scene, true},
    {"--palette-duration", OptionName::Scene, true},
    {"--effect", OptionName::Scene, true},
    {"--shifted", OptionName::Scene, false},
    {"--no-shifted", OptionName::Scene, false},
};

// Matches whole spellings only, so "--rec" is unknown rather than short for --record. The pointer
// leads into the static table and stays valid; it is null when nothing matches.
const OptionSpelling* findOption(std::string_view spelling)
{
    for (const OptionSpelling& option : spellings) {
        if (option.spelling == spelling) return &option;
    }
    return nullptr;
}

// A whole unsigned decimal number, or with "0x" a hexadecimal one, no sign, no
// blanks, within limit.
std::optional<std::uint64_t> readNumber(std::string_view text, std::uint64_t limit, bool hexAllowed)
{
    int base = 10;
    // from_chars does not accept a "0x" prefix itself, so it is cut off here: "0x1F" is read as
    // "1F" in base 16, giving 31. A bare "0x" stays decimal and fails below, because reading stops
    // at the x.
    if (hexAllowed && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The error code covers text without leading digits and values beyond 64 bits. The end test
    // catches trailing characters: "12a" yields 12 but stops at the a.
    if (error != std::errc() || end != text.data() + text.size() || value > limit) return std::nullopt;
    return value;
}

// The text must be longer than the ending, so a file called just ".gif" does not match. The size
// test also comes first to keep the subtraction below from wrapping around.
bool endsWithIgnoringCase(std::string_view text, std::string_view ending)
{
    return text.size() > ending.size() &&
           strncasecmp(text.data() + text.size() - ending.size(), ending.data(), ending.size()) == 0;
}

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

class Parser {
public:
    explicit Parser(std::span<const std::string_view> arguments) : arguments_(arguments) {}

    ParsedOptions parse(const char* screensaverWindow);

private:
    // Handles one option; returns false and sets error_ on a fault.
    bool apply(const OptionSpelling& option, std::string_view value);
    void chooseDisplayMode(GyrellesOptions::Mode mode, std::string_view spelling);
    bool readWindowId(std::string_view value, std::string_view source);
    bool readSceneSetting(std::string_view spelling, std::string_view value);

    std::span<const std::string_view> arguments_;
    GyrellesOptions options_;
    std::optional<GyrellesOptions::Mode> displayMode_;
    std::string displaySpelling_;
    std::string firstRunOption_;  // the first option that only a headless run uses
    std::string firstSceneOption_;  // the first option that sets the scene
    std::string conflict_;        // the first two display modes that were both asked for
    bool root_ = false;           // --root was given
    bool finished_ = false;       // --help or --version was reached
    // Filled before apply or readWindowId returns false, and then handed out by parse.
    std::string error_;
};

void Parser::chooseDisplayMode(GyrellesOptions::Mode mode, std::string_view spelling)
{
    // A conflict is told only once all options are read, so that a later
    // --help still shows the usage. --root and --window-id are one mode and
    // may be given together (see parse).
    if (displayMode_ && *displayMode_ != mode) {
        // Only the first clash is kept, and the mode chosen first stays. With --window --setup
        // --root the message is "--setup and --window cannot be used together".
        if (conflict_.empty()) {
            conflict_ = std::string(spelling) + " and " + displaySpelling_ + " cannot be used together";
        }
        return;
    }
    // A repeat of the same mode also comes here, so messages name the latest spelling: after
    // --root --window-id 5 that is --window-id.
    displayMode_ = mode;
    displaySpelling_ = std::string(spelling);
}

// Reads an id from an option or from the environment; source is the name that the message gives.
// Zero is refused because windowId 0 stands for the root window. options_ is changed only on
// success.
bool Parser::readWindowId(std::string_view value, std::string_view source)
{
    const auto id = readNumber(value, 0xFFFFFFFFu, true);
    if (!id || *id == 0) {
        error_ = std::string(source) + " needs a window id (decimal, or hexadecimal after 0x), not " + quoted(value);
        return false;
    }
    options_.windowId = static_cast<unsigned long>(*id);
    return true;
}

bool Parser::readSceneSetting(std::string_view spelling, std::string_view value)
{
    const SceneOptionResult result = readSceneOption(spelling, value);
    if (!result.setting) {
        error_ = result.error;
        return false;
    }
    if (firstSceneOption_.empty()) firstSceneOption_ = std::string(spelling);
    for (SceneSetting& setting : options_.sceneSettings) {
        if (setting.key == result.setting->key) {
            setting.value = result.setting->value;
            return true;
        }
    }
    options_.sceneSettings.push_back(*result.setting);
    return true;
}

bool Parser::apply(const OptionSpelling& option, std::string_view value)
{
    using Mode = GyrellesOptions::Mode;
    switch (option.name) {
    case OptionName::Help:
        options_.mode = Mode::Help;
        finished_ = true;
        return true;
    case OptionName::Version:
        options_.mode = Mode::Version;
        finished_ = true;
        return true;
    case OptionName::Window:
        chooseDisplayMode(Mode::Window, "--window");
        return true;
    case OptionName::Setup:
        chooseDisplayMode(Mode::Setup, "--setup");
        return true;
    case OptionName::Root:
        chooseDisplayMode(Mode::Hack, "--root");
        root_ = true;
        return true;
    case OptionName::WindowId:
        chooseDisplayMode(Mode::Hack, "--window-id");
        return readWindowId(value, "--window-id");
    case OptionName::Scene:
        return readSceneSetting(option.spelling, value);
    case OptionName::Record:
        if (endsWithIgnoringCase(value, ".gif")) {
            options_.gifPath = std::string(value);
        } else if (endsWithIgnoringCase(value, ".png")) {
            options_.pngPath = std::string(value);
        } else {
            error_ = "--record needs a file name ending in .gif or .png, not " + quoted(value);
            return false;
        }
        return true;
    case OptionName::Trace:
        if (value.empty()) {
            error_ = "--trace needs a file name";
            return false;
        }
        options_.tracePath = std::string(value);
        return true;
    case OptionName::Size: {
        const std::size_t cross = value.find_first_of("xX");
        const auto width = cross == std::string_view::npos
                               ? std::nullopt
                               : readNumber(value.substr(0, cross), largestScreenSide, false);
        const auto height = cross == std::string_view::npos
                                ? std::nullopt
                                : readNumber(value.substr(cross + 1), largestScreenSide, false);
        if (!width || !height || *width == 0 || *height == 0) {
            error_ = "--size needs WIDTHxHEIGHT with each from 1 to " + std::to_string(largestScreenSide) +
                     ", not " + quoted(value);
            return false;
        }
        options_.width = static_cast<int>(*width);
        options_.height = static_cast<int>(*height);
        break;
    }
    case OptionName::StartTick: {
        const auto tick = readNumber(value, 0xFFFFFFFFu, false);
        if (!tick) {
            error_ = "--start-tick needs a number from 0 to 4294967295, not " + quoted(value);
            return false;
        }
        options_.startTick = static_cast<std::uint32_t>(*tick);
        break;
    }
    case OptionName::DurationMs: {
        const auto duration = readNumber(value, longestDurationMs, false);
        if (!duration) {
            error_ = "--duration-ms needs a number of milliseconds from 0 to " + std::to_string(longestDurationMs) +
                     ", not " + quoted(value);
            return false;
        }
        options_.durationMs = *duration;
        break;
    }
    case OptionName::TimerMs: {
        const auto interval = readNumber(value, longestTimerMs, false);
        if (!interval || *interval == 0) {
            error_ = "--timer-ms needs a number of milliseconds from 1 to " + std::to_string(longestTimerMs) +
                     ", not " + quoted(value);
            return false;
        }
        options_.timerMs = static_cast<unsigned>(*interval);
        break;
    }
    case OptionName::Verbose:
        options_.verbose = true;
        break;
    }
    if (firstRunOption_.empty()) firstRunOption_ = std::string(option.spelling);
    return true;
}

ParsedOptions Parser::parse(const char* screensaverWindow)
{
    using Mode = GyrellesOptions::Mode;
    bool optionsEnded = false;
    for (std::size_t index = 0; index < arguments_.size() && !finished_; ++index) {
        const std::string_view argument = arguments_[index];
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            return {std::nullopt, "unexpected argument " + quoted(argument) + " (see gyrelles --help)"};
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        std::string_view spelling = argument;
        std::optional<std::string_view> value;
        const std::size_t equals = argument.find('=');
        if (argument.starts_with("--") && equals != std::string_view::npos) {
            spelling = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        const OptionSpelling* option = findOption(spelling);
        if (option == nullptr) {
            return {std::nullopt, "unknown option " + quoted(spelling) + " (see gyrelles --help)"};
        }
        if (!option->takesValue && value) {
            return {std::nullopt, "option " + quoted(option->spelling) + " takes no value"};
        }
        if (option->takesValue && !value) {
            if (index + 1 >= arguments_.size()) {
                return {std::nullopt, "option " + quoted(option->spelling) + " needs a value"};
            }
            value = arguments_[++index];
        }
        if (!apply(*option, value.value_or(std::string_view{}))) return {std::nullopt, error_};
    }
    if (finished_) return {options_, {}};
    if (!conflict_.empty()) return {std::nullopt, conflict_};
    // Setup edits control.ini itself, and would show the file's values.
    if (displayMode_ == Mode::Setup && !firstSceneOption_.empty())
        return {std::nullopt, "--setup and " + firstSceneOption_ + " cannot be used together"};

    const bool headless = !options_.gifPath.empty() || !options_.pngPath.empty() || !options_.tracePath.empty();
    if (headless) {
        if (displayMode_) {
            const char* run = !options_.tracePath.empty() && options_.gifPath.empty() && options_.pngPath.empty()
                                  ? "--trace"
                                  : "--record";
            return {std::nullopt, displaySpelling_ + " and " + run + " cannot be used together"};
        }
        options_.mode = Mode::Headless;
        return {options_, {}};
    }
    if (!firstRunOption_.empty()) {
        return {std::nullopt, firstRunOption_ + " is only for a run with --record or --trace"};
    }
    if (displayMode_) {
        options_.mode = *displayMode_;
        // xscreensaver's settings window previews a hack by adding --window-id
        // to its configured "--root" command line; as with xscreensaver's own
        // hacks, the window named wins over the root. Without one, the lockers
        // that start their hacks with --root name their own window in
        // XSCREENSAVER_WINDOW, which is then read as strictly as without --root.
        if (root_ && options_.windowId == 0 && screensaverWindow != nullptr &&
            !readWindowId(screensaverWindow, "XSCREENSAVER_WINDOW")) {
            return {std::nullopt, error_};
        }
        return {options_, {}};
    }
    // A locker in the xscreensaver tradition says where to draw through the
    // environment alone; without it, a person who types "gyrelles" wants to
    // see the saver, so it opens in a window.
    if (screensaverWindow != nullptr) {
        if (!readWindowId(screensaverWindow, "XSCREENSAVER_WINDOW")) return {std::nullopt, error_};
        options_.mode = Mode::Hack;
        return {options_, {}};
    }
    options_.mode = Mode::Window;
    return {options_, {}};
}

}  // namespace

ParsedOptions parseOptions(std::span<const std::string_view> arguments, const char* screensaverWindow)
{
    // The result owns copies of its strings, so it does not depend on the arguments afterwards.
    return Parser(arguments).parse(screensaverWindow);
}

const char* usageText()
{
    return "Usage: gyrelles [OPTION]...\n"
           "Run the Gyrelles screen saver on this display, or record it without one.\n"
           "\n"
           "Where to run (without any of these: in a window, or in the window named\n"
           "by XSCREENSAVER_WINDOW when that is set):\n"
           "      --window           the saver in an ordinary window\n"
           "      --root, -root      draw into the root window, as a screen locker's hack\n"
           "      --window-id ID, -window-id ID\n"
           "                         draw into the window ID (decimal, or hexadecimal\n"
           "                         after 0x), also when --root is given\n"
           "      --setup            the setup dialog\n"
           "\n"
           "Running without a display, on a virtual clock:\n"
           "      --record FILE.gif  write an animated GIF, one frame per timer message\n"
           "      --record FILE.png  write the last frame before the saver closes\n"
           "      --trace FILE       write the calls the saver makes, one per line\n"
           "      --size WxH         screen size (default 640x480)\n"
           "      --start-tick N     the clock's first tick (default 0, up to 4294967295)\n"
           "      --duration-ms N    virtual run time in milliseconds (default 10000)\n"
           "      --timer-ms N       timer granularity in milliseconds (default 55,\n"
           "                         or GYRELLES_TIMER_MS when that is set)\n"
           "      --verbose          say on stderr how big the outputs are getting\n"
           "\n"
           "The scene, for this run only, in every mode but --setup; control.ini is not\n"
           "written, and gives every setting not named here (in quotes: the setup\n"
           "dialog's name of it):\n"
           "      --gyrelles N       points on each curve, 1 to 99 (\"Number of Gyrelles\")\n"
           "      --spasticity N     their pace, 1 to 50 (\"Spasticity\")\n"
           "      --tail-length N    trail length, 1 to 100; 100 erases nothing\n"
           "                         (\"Trail Length\")\n"
           "      --pen-width N      pen width in pixels, 0 to 200; 0 pulses\n"
           "                         (\"Size of Gyrelles\")\n"
           "      --palette-duration N\n"
           "                         seconds that one palette lasts, 1 to 1000\n"
           "                         (\"Palette Duration\")\n"
           "      --effect NAME      the palette's effect (\"Effects\"): bugify, striped,\n"
           "                         smooth, course or random\n"
           "      --shifted, --no-shifted\n"
           "                         the palette's colours slide past each other, or\n"
           "                         scroll together (\"Shifted\")\n"
           "\n"
           "  -h, --help             show this text and exit\n"
           "      --version          show the version and exit\n"
           "\n"
           "The settings are kept in control.ini in $GYRELLES_HOME, else in\n"
           "$XDG_CONFIG_HOME/gyrelles, else in ~/.config/gyrelles; gyrelles(6), the\n"
           "manual page, says what each one does.\n"
           "Exit status: the saver's own, 1 when a display or a file fails, 2 for a\n"
           "wrong command line.\n";
}
