// The program's string table and instance handles: LoadString, the fixed
// instance handle, and the lock file that tells a second process of the same
// program that a first one is running. Dialog templates are USER's concern.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "win16/kernel/kernel.h"
#include "win16/kernel/resources.h"

namespace win16 {
namespace {

std::span<const StringResource> stringTable;

// Windows 3.1 instance handles were data-segment selectors; any fixed non-zero
// value serves, as long as it is the same in every call.
constexpr HINSTANCE theInstance = 0x1F17;
// What a second process is told about the first: non-zero, and not our own.
constexpr HINSTANCE otherInstance = 0x2F27;

// Lock files this process holds, by program name. Each stays open until the
// process ends, which is what releases the lock, even after a crash. A child
// made by fork inherits the table but is a process of its own, so each entry
// records which process took it.
struct HeldLock {
    int descriptor;
    pid_t holder;
};
std::map<std::string, HeldLock, std::less<>> heldLocks;

}  // namespace

void registerStringTable(std::span<const StringResource> strings) { stringTable = strings; }

HINSTANCE programInstance() { return theInstance; }

// The instance handle is not checked: this layer runs one program, and every
// resource belongs to it.
std::int16_t LoadString(HINSTANCE, UINT id, LPSTR buffer, std::int16_t bufferSize)
{
    if (buffer == nullptr || bufferSize <= 0) return 0;
    buffer[0] = '\0';
    for (const StringResource& resource : stringTable) {
        if (resource.id == id && resource.text != nullptr) {
            return detail::copyToBuffer(resource.text, buffer, bufferSize);
        }
    }
    return 0;
}

HINSTANCE acquireInstanceLock(const char* programName)
{
    if (programName == nullptr || programName[0] == '\0' || std::strchr(programName, '/') != nullptr) return 0;
    auto held = heldLocks.find(programName);
    if (held != heldLocks.end() && held->second.holder == getpid()) return 0;

    // A lock that cannot be taken at all must not stop the saver from running.
    const std::optional<std::string> folder = detail::instanceLockFolder();
    if (!folder) return 0;
    const std::string path = *folder + "/" + programName + ".lock";
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) return 0;
    // Only a lock file of our own counts: one that someone else owns, however
    // it got there, must not be able to stand for a running saver.
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid()) {
        close(descriptor);
        return 0;
    }
    int result;
    do {
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        heldLocks.insert_or_assign(programName, HeldLock{descriptor, getpid()});
        return 0;
    }
    int error = errno;
    close(descriptor);
    return error == EWOULDBLOCK ? otherInstance : 0;
}

}  // namespace win16
