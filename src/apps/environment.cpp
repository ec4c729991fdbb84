// Reading the session's settings from the environment of gyr and gyrelles.
#include "apps/environment.h"

#include <cstdlib>
#include <string_view>

#include "apps/options.h"
#include "shell/shell.h"

std::optional<unsigned> timerGranularityFromEnvironment()
{
    const char* text = std::getenv("GYRELLES_TIMER_MS");
    if (text == nullptr || *text == '\0') return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > static_cast<long>(longestTimerMs)) return std::nullopt;
    return static_cast<unsigned>(value);
}

win16::SessionSettings sessionSettingsFromEnvironment()
{
    win16::SessionSettings settings;
    if (const std::optional<unsigned> timer = timerGranularityFromEnvironment()) settings.timerGranularityMs = *timer;
    return settings;
}

std::int16_t mirroringRuleFromEnvironment()
{
    const char* text = std::getenv("GYRELLES_TEST_MIRRORING");
    if (text == nullptr) return MIRRORING_DRAWN;
    const std::string_view value(text);
    if (value == "1") return MIRRORING_ALWAYS;
    if (value == "0") return MIRRORING_NEVER;
    return MIRRORING_DRAWN;
}
