// Making, clearing and removing the private folder of a profile's new copies.
// Every writer holds the profile's lock from before it makes the folder until
// after it removes it, so whoever holds the lock finds in the folder only what
// writers that are gone left behind.
#include "win16/kernel/profile_scratch.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "win16/kernel/profile_lock.h"

namespace win16::kernel {
namespace {

enum class FolderState { Missing, Ours, Foreign };

FolderState stateOf(const std::string& folder)
{
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0) return errno == ENOENT ? FolderState::Missing : FolderState::Foreign;
    if (!S_ISDIR(status.st_mode) || status.st_uid != geteuid()) return FolderState::Foreign;
    return FolderState::Ours;
}

// Removes every entry but folders, which no writer makes; links are removed,
// never followed.
void clearFolder(const std::string& folder)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return;
    DIR* entries = fdopendir(descriptor);
    if (entries == nullptr) {
        close(descriptor);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        unlinkat(descriptor, name.c_str(), 0);
    }
    closedir(entries);
}

}  // namespace

std::string scratchFolderOf(const std::string& profilePath)
{
    const std::size_t slash = profilePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : profilePath.substr(0, slash);
    const std::string name = slash == std::string::npos ? profilePath : profilePath.substr(slash + 1);
    return folder + "/." + name + ".writing";
}

bool prepareScratchFolder(const std::string& profilePath)
{
    const std::string folder = scratchFolderOf(profilePath);
    switch (stateOf(folder)) {
    case FolderState::Foreign: return false;
    case FolderState::Ours: clearFolder(folder); break;
    case FolderState::Missing:
        if (mkdir(folder.c_str(), 0700) != 0) return false;
        break;
    }
    // The umask may have taken bits from a new folder, and an old one may have
    // been opened up since; it is ours, so it is made private again.
    return stateOf(folder) == FolderState::Ours && chmod(folder.c_str(), 0700) == 0;
}

void removeScratchFolder(const std::string& profilePath)
{
    const std::string folder = scratchFolderOf(profilePath);
    if (stateOf(folder) != FolderState::Ours) return;
    clearFolder(folder);
    rmdir(folder.c_str());
}

void clearLeftScratchFolder(const std::string& profilePath)
{
    if (stateOf(scratchFolderOf(profilePath)) != FolderState::Ours) return;
    const ProfileLock lock(profilePath, LockWait::IfFree);
    if (lock.held()) removeScratchFolder(profilePath);
}

}  // namespace win16::kernel
