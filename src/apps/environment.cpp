// Reading the session's settings from the environment of gyr and gyrelles,
// and finding the help pages that our Windows layer shows.
#include "apps/environment.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "apps/options.h"
#include "install_paths.h"
#include "shell/shell.h"

std::optional<unsigned> timerGranularityFromEnvironment()
{
    const char* text = std::getenv("GYRELLES_TIMER_MS");
    if (text == nullptr || *text == '\0') return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // Trailing text such as "55ms" leaves end on the "m" and is refused. A number too large for
    // long comes back as the largest or smallest long, which the range test refuses too.
    if (*end != '\0' || value < 1 || value > static_cast<long>(longestTimerMs)) return std::nullopt;
    return static_cast<unsigned>(value);
}

std::filesystem::path fontFolderFromEnvironment()
{
    const char* folder = std::getenv("GYRELLES_FONT_DIR");
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path();
}

std::filesystem::path findHelpFolder(const std::filesystem::path& programFolder,
                                     const std::filesystem::path& installedFolder)
{
    // Passing an error code makes is_directory answer false for a folder it cannot examine, where
    // the other overload would throw.
    std::error_code error;
    // Joined to an empty path, a relative help folder would be looked up in the current directory.
    if (!programFolder.empty()) {
        const std::filesystem::path beside = programFolder / GYRELLES_BUILD_HELP_DIR;
        if (std::filesystem::is_directory(beside, error)) return beside;
    }
    if (std::filesystem::is_directory(installedFolder, error)) return installedFolder;
    return {};
}

std::filesystem::path helpFolderOfThisProgram()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    // If the link cannot be read, the empty path leaves only the installed folder to try.
    return findHelpFolder(error ? std::filesystem::path() : program.parent_path(), GYRELLES_HELP_DIR);
}

win16::SessionSettings sessionSettingsFromEnvironment()
{
    win16::SessionSettings settings;
    if (const std::optional<unsigned> timer = timerGranularityFromEnvironment()) settings.timerGranularityMs = *timer;
    settings.helpFolder = helpFolderOfThisProgram();
    settings.fontFolder = fontFolderFromEnvironment();
    return settings;
}

std::int16_t mirroringRuleFromEnvironment()
{
    const char* text = std::getenv("GYRELLES_TEST_MIRRORING");
    if (text == nullptr) return MIRRORING_DRAWN;
    const std::string_view value(text);
    // The whole text must match, so "01" or "yes" falls through to MIRRORING_DRAWN, as an unset
    // variable does.
    if (value == "1") return MIRRORING_ALWAYS;
    if (value == "0") return MIRRORING_NEVER;
    return MIRRORING_DRAWN;
}
