// Showing a help page in the desktop's browser with xdg-open, started as a
// detached process of its own. It knows nothing of X beyond the display's
// name, which the page is to open on.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

// What xdg-open is given: the page's absolute path when there is no anchor,
// else a file: URL of it with the anchor, each as one argument.
std::string helpAddress(const std::filesystem::path& page, std::string_view anchor);

// The program of that name in the first folder of the search path that has it
// as an executable file. Empty and relative entries of the path are passed
// over: they would run whatever lies in the current folder.
std::optional<std::filesystem::path> findProgram(std::string_view name, std::string_view searchPath);

enum class Launch { Started, NotStarted };

// How a help page that could not be opened is told. With a program name, a
// detached watcher waits for xdg-open once it has started and, when it ends
// with an exit status other than 0 or by a signal, says so on standard
// error with the page's path: "NAME: cannot open help: xdg-open ended with
// exit status 3; the help page is PATH". When it does not start at all,
// failure (when given) receives why, in a few words.
struct HelpFailureReport {
    std::string_view programName = {};
    std::string* failure = nullptr;
};

// Runs `xdg-open address` from PATH with the display's name (when one is
// given) in DISPLAY, in a session of its own, with its standard streams on
// /dev/null and no other descriptor of ours, and returns as soon as it has
// started: no shell reads the address, and no child of ours is left to reap.
// NotStarted when PATH has no xdg-open or it could not be run.
Launch openInDesktop(const std::filesystem::path& page, std::string_view anchor, std::string_view displayName,
                     const HelpFailureReport& report = {});

}  // namespace host
