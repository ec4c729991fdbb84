// A running instance of our Windows layer on one host. Its constructor brings up
// the screen, the system palette, the object tables and the window manager; its
// destructor tears all of them down, so each test can start from a clean system.
// One session runs at a time; a Windows call made while none runs fails the way
// Windows fails it (0, NULL or FALSE) and changes nothing.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "win16/host.h"

namespace win16 {

enum class PaletteCapability { Palette, NoPalette };
enum class ProcInstances { Available, Refused };

namespace detail {
struct SessionState;
}

// A profile file that exists but could not be read: a folder or a FIFO in its
// place, no permission, a dangling link, a read error. The profile calls then
// answer as Windows does for a missing file, with the defaults; what to tell
// the user is the front end's to decide.
struct ProfileFailure {
    std::string path;
    std::string reason;  // such as "Permission denied"
};
using ProfileFailureObserver = std::function<void(const ProfileFailure&)>;

// A key of a profile that the session answers from the value given here
// instead of from the file, so that a front end can set a setting for one run
// without writing it: GetPrivateProfileInt and GetPrivateProfileString with
// this file, section and key (the names compared as Windows compares them)
// read value as if the file held it. Writes still go to the file and do not
// change the answer; the list of a section's keys is the file's.
struct ProfileOverride {
    std::string fileName;  // as the program names the file, such as "control.ini"
    std::string section;
    std::string key;
    std::string value;
};

// What a front end chooses for a session before it starts.
struct SessionSettings {
    // The timer granularity in milliseconds: 55 as on Windows 3.1, whose pace
    // the saver was made for.
    unsigned timerGranularityMs = 55;
    // The folder that holds the system's help pages, which WinHelp shows;
    // empty when the program has none, and WinHelp then fails.
    std::filesystem::path helpFolder = {};
    // The folder of the 100-dpi bitmap fonts, and then the only one GDI looks
    // in; empty to look in the usual X11 font folders and fontconfig's.
    std::filesystem::path fontFolder = {};
    // Told of every profile read that failed while the session runs, each time.
    ProfileFailureObserver unreadableProfile = {};
    // Keys answered for this session without the file; empty for none.
    std::vector<ProfileOverride> profileOverrides = {};
};

class Session {
public:
    explicit Session(Host& host, const SessionSettings& settings = {});
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // What a test or a recorder observes of the system.
    FrameView frame() const;
    const SystemColours& systemColours() const;
    std::size_t liveGdiObjects() const;
    std::size_t liveGlobalBlocks() const;
    std::size_t liveProcInstances() const;
    // How many times GDI has filled a batch of waiting wide lines: once per
    // message that drew them, unless something in between made it fill early.
    std::size_t wideLineFills() const;

    // Test switches.
    void setPaletteCapability(PaletteCapability capability);
    void setProcInstances(ProcInstances availability);

    // Changes the timer granularity of the running session.
    void setTimerGranularity(unsigned milliseconds);

    // Tells the host of the visible top-level windows if they changed, then
    // draws the frame to the host if it or the palette changed since the last
    // present. The message loop does the same before it waits.
    void presentIfChanged();

private:
    std::unique_ptr<detail::SessionState> state_;
};

namespace detail {
// The host of the running session, or nullptr while none runs.
Host* host();
}  // namespace detail

}  // namespace win16
