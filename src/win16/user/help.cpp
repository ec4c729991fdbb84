// WinHelp: the system's help files as HTML pages in the session's help folder,
// shown by the host in the desktop's browser. It is not a help engine: no help
// window of ours exists, so there is nothing to close or to keep track of.
#include <filesystem>
#include <span>
#include <string_view>
#include <system_error>

#include "win16/session.h"
#include "win16/trace.h"
#include "win16/user/state.h"

namespace win16 {
namespace {

struct HelpTopic {
    DWORD context;
    std::string_view anchor;
};

// A help file a program may name, and the page in the help folder that holds
// its topics, each at an anchor of its own.
struct HelpFile {
    LPCSTR name;
    LPCSTR page;
    std::span<const HelpTopic> topics;
};

// The Control Panel's help file, whose topic 9000 tells how the screen-saver
// password works.
constexpr HelpTopic controlTopics[] = {{9000, "password"}};

// Only the pages of this table reach the file system: a name from a program,
// however it is made ("../x", "/etc/passwd", "a;b"), is only compared with
// these names and never joined to a path.
constexpr HelpFile helpFiles[] = {{"control.hlp", "control.html", controlTopics}};

const HelpFile* findHelpFile(LPCSTR name)
{
    for (const HelpFile& file : helpFiles) {
        // File names compare as Windows compares them, without regard to case.
        if (lstrcmpi(file.name, name) == 0) return &file;
    }
    return nullptr;
}

// A context number that the file does not know shows the page from its top,
// which serves the reader better than no help at all.
std::string_view anchorOf(const HelpFile& file, DWORD context)
{
    for (const HelpTopic& topic : file.topics) {
        if (topic.context == context) return topic.anchor;
    }
    return {};
}

BOOL showHelp(LPCSTR helpFile, UINT command, DWORD data)
{
    const user::UserState* user = user::state();
    Host* host = detail::host();
    if (user == nullptr || host == nullptr) return FALSE;
    if (command == HELP_QUIT) return TRUE;
    if (command != HELP_CONTEXT && command != HELP_INDEX) return FALSE;
    if (helpFile == nullptr || IS_INTRESOURCE(helpFile) || user->helpFolder.empty()) return FALSE;
    const HelpFile* file = findHelpFile(helpFile);
    if (file == nullptr) return FALSE;

    std::error_code error;
    const std::filesystem::path page = std::filesystem::absolute(user->helpFolder / file->page, error);
    if (error || !std::filesystem::is_regular_file(page, error)) return FALSE;
    const std::string_view anchor = command == HELP_CONTEXT ? anchorOf(*file, data) : std::string_view{};
    return host->openHelp(page, anchor) ? TRUE : FALSE;
}

}  // namespace

namespace detail {

void setHelpFolder(const std::filesystem::path& folder)
{
    if (user::UserState* user = user::state()) user->helpFolder = folder;
}

}  // namespace detail

// Traced with its command, data and answer, so a run shows what a program
// asked of help, HELP_QUIT included, which reaches no host.
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data)
{
    (void)window;  // no help window of ours keeps track of who asked
    const BOOL result = showHelp(helpFile, command, data);
    if (trace::enabled()) {
        trace::line("WinHelp %u %lu %d", static_cast<unsigned>(command), static_cast<unsigned long>(data), result);
    }
    return result;
}

}  // namespace win16
