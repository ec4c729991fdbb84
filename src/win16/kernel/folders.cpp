// Where this system keeps its files: the Windows directory that bare profile
// names resolve to, and the folder of the instance locks. As Windows found its
// own directory where it was installed, ours follows the user's environment;
// these are the only environment variables that win16 reads. Settings of how
// the system behaves (the timer granularity) are the front ends' to read.
// GetWindowsDirectory tells a program the folder, so that it can name a
// profile file it failed to write.
#include <unistd.h>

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

// Without $XDG_RUNTIME_DIR the lock lives in the shared temporary folder, where
// the user's id in its name keeps one user's saver from blocking another's.
std::string instanceLockPath(const char* programName)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') return std::string(runtime) + "/" + programName + ".lock";
    const char* temporary = std::getenv("TMPDIR");
    const std::string folder = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
    return folder + "/" + programName + "-" + std::to_string(getuid()) + ".lock";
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
