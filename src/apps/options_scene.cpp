// The scene options of gyrelles: their ranges, which are the setup dialog's,
// the keys of control.ini they stand for, and the overlay of the profile that
// hands them to the session.
#include "apps/options_scene.h"

#include <charconv>
#include <strings.h>

namespace {

struct SceneNumberOption {
    std::string_view spelling;
    std::string_view key;
    unsigned lowest;
    unsigned highest;
};

constexpr SceneNumberOption numberOptions[] = {
    {"--gyrelles", "Gyrelles", 1, 99},
    {"--spasticity", "Spasticity", 1, 50},
    {"--tail-length", "TailLength", 1, 100},
    {"--pen-width", "PenWidth", 0, 200},
    {"--palette-duration", "Tweak", 1, 1000},
};

// In the order of the saver's effect codes, 0 to 4.
constexpr std::string_view effects[] = {"bugify", "striped", "smooth", "course", "random"};

// The saver's own names; the kernel compares them as Windows does.
constexpr const char* profileName = "control.ini";
constexpr const char* sectionName = "Screen Saver.Gyrelle";

std::optional<unsigned> readDecimal(std::string_view text, unsigned lowest, unsigned highest)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < lowest || value > highest) return std::nullopt;
    return value;
}

std::string quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

}  // namespace

SceneOptionResult readSceneOption(std::string_view spelling, std::string_view value)
{
    if (spelling == "--shifted") return {SceneSetting{"Shifted", 1}, {}};
    if (spelling == "--no-shifted") return {SceneSetting{"Shifted", 0}, {}};
    if (spelling == "--effect") {
        for (unsigned code = 0; code < std::size(effects); ++code) {
            if (value.size() == effects[code].size() &&
                strncasecmp(value.data(), effects[code].data(), value.size()) == 0)
                return {SceneSetting{"Effect", code}, {}};
        }
        return {std::nullopt, "--effect needs bugify, striped, smooth, course or random, not " + quoted(value)};
    }
    for (const SceneNumberOption& option : numberOptions) {
        if (option.spelling != spelling) continue;
        if (const auto number = readDecimal(value, option.lowest, option.highest))
            return {SceneSetting{option.key, *number}, {}};
        return {std::nullopt, std::string(spelling) + " needs a number from " + std::to_string(option.lowest) +
                                  " to " + std::to_string(option.highest) + ", not " + quoted(value)};
    }
    return {std::nullopt, "unknown option " + quoted(spelling)};
}

std::vector<win16::ProfileOverride> profileOverridesOf(std::span<const SceneSetting> settings)
{
    std::vector<win16::ProfileOverride> overrides;
    for (const SceneSetting& setting : settings)
        overrides.push_back({profileName, sectionName, std::string(setting.key), std::to_string(setting.value)});
    return overrides;
}
