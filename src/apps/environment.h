// What the front ends take from the environment for a session: the settings
// that our Windows layer leaves to them, so that it reads none itself.
#pragma once

#include <cstdint>
#include <optional>

#include "win16/session.h"

// GYRELLES_TIMER_MS when it holds a whole number of milliseconds from 1 to
// 60000; nothing when it is unset or holds anything else.
std::optional<unsigned> timerGranularityFromEnvironment();

// The settings of a session as the environment asks for them.
win16::SessionSettings sessionSettingsFromEnvironment();

// GYRELLES_TEST_MIRRORING, a switch for measurements that no page documents:
// "1" mirrors every scene, "0" none; anything else leaves it to each scene.
// Returns one of the shell's MIRRORING_ rules.
std::int16_t mirroringRuleFromEnvironment();
