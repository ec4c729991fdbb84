// Writing a file without a name beside its final one and renaming it into place.
#include "base/replacing_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <system_error>

namespace base {
namespace {

std::atomic<unsigned> temporaryCounter{0};

// Enough tries to step past the leftovers of earlier processes of the same id.
constexpr int creationAttempts = 100;

// A temporary file untouched for this long, whose writer is gone, is nobody's.
// A live writer touches its file with every write, and a writer in another pid
// namespace, whose process we cannot see, still has to have stalled this long.
constexpr std::time_t staleAfterSeconds = 60;

std::string describe(const char* what, const std::filesystem::path& path, int error)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// The hidden names of the temporary files of path: ".name.tmp-<pid>-<n>".
std::string temporaryPrefix(const std::filesystem::path& path) { return "." + path.filename().string() + ".tmp-"; }

// A hidden name in the given folder, which lies on the final path's file
// system, so the rename never crosses file systems.
std::filesystem::path temporaryName(const std::filesystem::path& path, const std::filesystem::path& folder)
{
    return folder / (temporaryPrefix(path) + std::to_string(::getpid()) + "-" + std::to_string(temporaryCounter++));
}

std::string folderName(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.parent_path();
    return folder.empty() ? "." : folder.string();
}

void syncFolder(const std::filesystem::path& path)
{
    const int descriptor = ::open(folderName(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// An unnamed file is given its name through its /proc link; without /proc
// (a chroot, an early boot) there would be no way to name it, so it is not made.
bool unnamedFilesCanBeNamed()
{
    static const bool canBeNamed = ::access("/proc/self/fd", X_OK) == 0;
    return canBeNamed;
}

// Errors of O_TMPFILE that mean the file system or the kernel has no unnamed
// files, rather than that no file can be made there.
bool unnamedFilesUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

// The writer's process id in a temporary name of the prefix, when the rest of
// the name is exactly "<pid>-<n>".
std::optional<pid_t> writerOf(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix)) return std::nullopt;
    name.remove_prefix(prefix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return std::nullopt;
    pid_t pid = 0;
    const auto [pidEnd, pidError] = std::from_chars(name.data(), name.data() + dash, pid);
    unsigned counter = 0;
    const auto [counterEnd, counterError] = std::from_chars(name.data() + dash + 1, name.data() + name.size(), counter);
    if (pidError != std::errc() || pidEnd != name.data() + dash || counterError != std::errc() ||
        counterEnd != name.data() + name.size() || pid <= 0) {
        return std::nullopt;
    }
    return pid;
}

}  // namespace

int removeStaleTemporaries(const std::filesystem::path& path)
{
    const std::string prefix = temporaryPrefix(path);
    const std::time_t now = std::time(nullptr);
    int removed = 0;
    std::error_code code;
    for (std::filesystem::directory_iterator entries(folderName(path), code), end; !code && entries != end;
         entries.increment(code)) {
        const std::filesystem::path& candidate = entries->path();
        const std::optional<pid_t> writer = writerOf(candidate.filename().string(), prefix);
        if (!writer || *writer == ::getpid()) continue;
        struct stat status {};
        if (::lstat(candidate.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
            now - status.st_mtime < staleAfterSeconds) {
            continue;
        }
        if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;
        if (::unlink(candidate.c_str()) == 0) ++removed;
    }
    return removed;
}

ReplacingFile::ReplacingFile(std::filesystem::path path, std::filesystem::path temporaryFolder)
    : path_(std::move(path)), temporaryFolder_(std::move(temporaryFolder))
{
    if (temporaryFolder_.empty()) temporaryFolder_ = folderName(path_);
}

ReplacingFile::~ReplacingFile() { discard(); }

int ReplacingFile::descriptor() const { return stream_ != nullptr ? ::fileno(stream_) : -1; }

void ReplacingFile::discard()
{
    if (stream_ != nullptr) std::fclose(stream_);
    stream_ = nullptr;
    // An unnamed file vanishes with its last descriptor; a named one is removed.
    if (created_ && !committed_ && !temporaryPath_.empty()) ::unlink(temporaryPath_.c_str());
    temporaryPath_.clear();
    created_ = false;
}

bool ReplacingFile::open(std::optional<mode_t> permissions)
{
    if (path_.filename().empty()) {
        error_ = "cannot create " + path_.string() + ": not a file name";
        return false;
    }
    std::error_code code;
    if (std::filesystem::is_directory(path_, code)) {
        error_ = describe("cannot create", path_, EISDIR);
        return false;
    }
    error_.clear();
    removeStaleTemporaries(path_);
    const mode_t mode = permissions.value_or(0666);
    bool opened = false;
    if (unnamedFilesCanBeNamed()) {
        opened = openUnnamed(mode);
        if (!opened && !error_.empty()) return false;
    }
    if (!opened && !openNamed(mode)) return false;
    created_ = true;
    // The umask has had its say at creation; given bits are set as they are.
    if (permissions && ::fchmod(descriptor(), *permissions) != 0) {
        error_ = describe("cannot create", path_, errno);
        discard();
        return false;
    }
    return true;
}

// False with error_ empty when the file system has no unnamed files.
bool ReplacingFile::openUnnamed(mode_t mode)
{
    const int descriptor = ::open(temporaryFolder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (descriptor < 0) {
        if (!unnamedFilesUnsupported(errno)) error_ = describe("cannot create", path_, errno);
        return false;
    }
    stream_ = ::fdopen(descriptor, "wb");
    if (stream_ == nullptr) {
        error_ = describe("cannot create", path_, errno);
        ::close(descriptor);
        return false;
    }
    return true;
}

bool ReplacingFile::openNamed(mode_t mode)
{
    int descriptor = -1;
    for (int attempt = 0; attempt < creationAttempts && descriptor < 0; ++attempt) {
        temporaryPath_ = temporaryName(path_, temporaryFolder_);
        descriptor = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) {
        error_ = describe("cannot create", path_, errno);
        temporaryPath_.clear();
        return false;
    }
    stream_ = ::fdopen(descriptor, "wb");
    if (stream_ == nullptr) {
        error_ = describe("cannot create", path_, errno);
        ::close(descriptor);
        ::unlink(temporaryPath_.c_str());
        temporaryPath_.clear();
        return false;
    }
    return true;
}

// Links the complete unnamed file under a temporary name, which the rename
// then moves over the final one: a file cannot be linked over another.
bool ReplacingFile::nameUnnamedFile(int& failure)
{
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor());
    for (int attempt = 0; attempt < creationAttempts; ++attempt) {
        const std::filesystem::path name = temporaryName(path_, temporaryFolder_);
        if (::linkat(AT_FDCWD, link.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporaryPath_ = name;
            return true;
        }
        if (errno != EEXIST) break;
    }
    failure = errno;
    return false;
}

bool ReplacingFile::commit()
{
    if (!created_) {
        if (error_.empty()) error_ = "cannot write " + path_.string() + ": not opened";
        return false;
    }
    int failure = 0;
    if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) failure = errno != 0 ? errno : EIO;
    if (failure == 0 && ::fsync(descriptor()) != 0) failure = errno;
    if (failure == 0 && temporaryPath_.empty()) nameUnnamedFile(failure);
    if (std::fclose(stream_) != 0 && failure == 0) failure = errno;
    stream_ = nullptr;
    if (failure == 0 && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) failure = errno;
    if (failure != 0) {
        error_ = describe("cannot write", path_, failure);
        discard();
        return false;
    }
    committed_ = true;
    syncFolder(path_);
    return true;
}

}  // namespace base
