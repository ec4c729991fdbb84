// The advisory lock of a profile's writers, with flock on a file of its own.
#include "win16/kernel/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace win16::kernel {
namespace {

std::string lockPathOf(const std::string& profilePath)
{
    const std::size_t slash = profilePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : profilePath.substr(0, slash);
    const std::string name = slash == std::string::npos ? profilePath : profilePath.substr(slash + 1);
    return folder + "/." + name + ".lock";
}

}  // namespace

ProfileLock::ProfileLock(const std::string& profilePath, LockWait wait)
{
    const std::string path = lockPathOf(profilePath);
    const int creation = wait == LockWait::Wait ? O_CREAT : 0;
    int descriptor = open(path.c_str(), O_RDWR | creation | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Another user's lock file beside a shared profile can still be locked
    // through a descriptor that only reads.
    if (descriptor < 0 && errno == EACCES) descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) return;
    int result;
    do {
        result = flock(descriptor, wait == LockWait::Wait ? LOCK_EX : LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        close(descriptor);
        return;
    }
    descriptor_ = descriptor;
}

ProfileLock::~ProfileLock()
{
    // Closing the descriptor releases the lock.
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace win16::kernel
