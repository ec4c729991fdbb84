// Where this system keeps its files: the Windows directory that bare profile
// names resolve to, and the folder of the instance locks. As Windows found its
// own directory where it was installed, ours follows the user's environment;
// these are the only environment variables that win16 reads. Settings of how
// the system behaves (the timer granularity) are the front ends' to read.
// GetWindowsDirectory tells a program the folder, so that it can name a
// profile file it failed to write.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "win16/kernel/kernel.h"
#include "win16/windows.h"

namespace win16::detail {

std::optional<std::string> windowsDirectory()
{
    const char* home = std::getenv("GYRELLES_HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home);
    // As the XDG rules say, a relative XDG_CONFIG_HOME is ignored.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/gyrelles";
    const char* user = std::getenv("HOME");
    if (user != nullptr && user[0] != '\0') return std::string(user) + "/.config/gyrelles";
    return std::nullopt;
}

namespace {

enum class Openness { LeaveAsItIs, CloseToOthers };

// A folder fit to hold the instance locks: a real folder (not a link), owned
// by this user, that nobody else may enter. A folder of our own making that
// others may enter can be closed to them; anything else is never used.
bool isPrivateFolder(const std::string& folder, Openness openness)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    bool usable = fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
    if (usable && (status.st_mode & 077) != 0) {
        usable = openness == Openness::CloseToOthers && fchmod(descriptor, status.st_mode & 07700) == 0;
    }
    close(descriptor);
    return usable;
}

}  // namespace

// $XDG_RUNTIME_DIR is the user's own by the XDG rules; when it is unset (or is
// not what those rules promise), a folder of our own in the shared temporary
// folder takes its place, so that a file another user plants there cannot
// stand for a running saver.
std::optional<std::string> instanceLockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/' && isPrivateFolder(runtime, Openness::LeaveAsItIs)) return std::string(runtime);
    const char* temporary = std::getenv("TMPDIR");
    const std::string shared = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
    const std::string folder = shared + "/gyrelles-" + std::to_string(geteuid());
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!isPrivateFolder(folder, Openness::CloseToOthers)) return std::nullopt;
    return folder;
}

}  // namespace win16::detail

namespace win16 {

// As on Windows: the length copied without the closing zero, or, when the
// buffer is too small, the size it would need, leaving the buffer alone.
UINT GetWindowsDirectory(LPSTR buffer, UINT size)
{
    const std::optional<std::string> folder = detail::windowsDirectory();
    if (!folder || folder->size() >= 0xFFFF) return 0;
    const auto length = static_cast<UINT>(folder->size());
    if (buffer == nullptr || length >= size) return static_cast<UINT>(length + 1);
    std::memcpy(buffer, folder->c_str(), length + 1);
    return length;
}

}  // namespace win16
