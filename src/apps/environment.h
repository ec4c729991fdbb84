// What the front ends take from the environment for a session: the settings
// that our Windows layer leaves to them, so that it reads none itself, and
// the folder of the help pages, found from where the program lies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "win16/session.h"

// GYRELLES_TIMER_MS when it holds a whole number of milliseconds from 1 to
// 60000; nothing when it is unset or holds anything else.
std::optional<unsigned> timerGranularityFromEnvironment();

// GYRELLES_FONT_DIR, the folder of the bitmap fonts; empty when it is unset
// or empty, and GDI then looks in the usual folders.
std::filesystem::path fontFolderFromEnvironment();

// The help folder of a program in programFolder: the build tree's link beside
// it (GYRELLES_BUILD_HELP_DIR) when that exists, so a program run from its
// build tree shows the pages it was built with, else installedFolder when
// that exists; empty when neither does.
std::filesystem::path findHelpFolder(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& installedFolder);

// The help folder of the running program, from /proc/self/exe and the
// installed folder GYRELLES_HELP_DIR.
std::filesystem::path helpFolderOfThisProgram();

// The settings of a session as the environment asks for them (the timer
// granularity and the font folder), with the program's help folder.
win16::SessionSettings sessionSettingsFromEnvironment();

// GYRELLES_TEST_MIRRORING, a switch for measurements that no page documents:
// "1" mirrors every scene, "0" none; anything else leaves it to each scene.
// Returns one of the shell's MIRRORING_ rules.
std::int16_t mirroringRuleFromEnvironment();
