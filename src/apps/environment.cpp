// Reading the session's settings from the environment of gyr and gyrelles.
#include "apps/environment.h"

#include <cstdlib>

#include "apps/options.h"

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
