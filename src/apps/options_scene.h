// The options of gyrelles that set the scene for one run. Each stands for a
// key of the saver's section of control.ini; the session answers that key
// from the command line instead of from the file, which is never written.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "win16/session.h"

// A setting given on the command line: its key in [Screen Saver.Gyrelle] and
// the number it stands for there.
struct SceneSetting {
    std::string_view key;
    unsigned value = 0;
};

// What a scene option (--gyrelles, --spasticity, --tail-length, --pen-width,
// --palette-duration, --effect, --shifted or --no-shifted) sets with its value, or the one line that says why the value
// is refused. --shifted and --no-shifted take no value.
struct SceneOptionResult {
    std::optional<SceneSetting> setting;
    std::string error;  // empty when setting is there
};
SceneOptionResult readSceneOption(std::string_view spelling, std::string_view value);

// The session's overlay of control.ini for these settings.
std::vector<win16::ProfileOverride> profileOverridesOf(std::span<const SceneSetting> settings);
