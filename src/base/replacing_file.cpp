// Writing a file beside its final name and renaming it into place.
#include "base/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace base {
namespace {

std::atomic<unsigned> temporaryCounter{0};

// Enough tries to step past the leftovers of earlier processes of the same id.
constexpr int creationAttempts = 100;

std::string describe(const char* what, const std::filesystem::path& path, int error)
{
    return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// A hidden name in the same folder, so the rename never crosses file systems.
std::filesystem::path temporaryName(const std::filesystem::path& path)
{
    return path.parent_path() / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(temporaryCounter++));
}

void syncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

ReplacingFile::ReplacingFile(std::filesystem::path path) : path_(std::move(path)) {}

ReplacingFile::~ReplacingFile() { discard(); }

void ReplacingFile::discard()
{
    if (stream_ != nullptr) std::fclose(stream_);
    stream_ = nullptr;
    if (created_ && !committed_) ::unlink(temporaryPath_.c_str());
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
    int descriptor = -1;
    for (int attempt = 0; attempt < creationAttempts && descriptor < 0; ++attempt) {
        temporaryPath_ = temporaryName(path_);
        descriptor = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions.value_or(0666));
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) {
        error_ = describe("cannot create", path_, errno);
        return false;
    }
    created_ = true;
    // The umask has had its say at creation; given bits are set as they are.
    if (permissions && ::fchmod(descriptor, *permissions) != 0) {
        error_ = describe("cannot create", path_, errno);
        ::close(descriptor);
        discard();
        return false;
    }
    stream_ = ::fdopen(descriptor, "wb");
    if (stream_ == nullptr) {
        error_ = describe("cannot create", path_, errno);
        ::close(descriptor);
        discard();
        return false;
    }
    return true;
}

void ReplacingFile::closeStream()
{
    if (stream_ == nullptr) return;
    if (std::ferror(stream_) != 0 || std::fclose(stream_) != 0) streamFailed_ = true;
    stream_ = nullptr;
}

bool ReplacingFile::commit()
{
    if (!created_) {
        if (error_.empty()) error_ = "cannot write " + path_.string() + ": not opened";
        return false;
    }
    int failure = 0;
    if (stream_ != nullptr) {
        if (std::fflush(stream_) != 0 || std::ferror(stream_) != 0) failure = errno != 0 ? errno : EIO;
        if (failure == 0 && ::fsync(::fileno(stream_)) != 0) failure = errno;
        if (std::fclose(stream_) != 0 && failure == 0) failure = errno;
        stream_ = nullptr;
    } else if (streamFailed_) {
        failure = EIO;
    } else {
        // Someone else wrote the file by name: make sure its bytes are on disk
        // before the rename makes them the file.
        const int descriptor = ::open(temporaryPath_.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0 || ::fsync(descriptor) != 0) failure = errno;
        if (descriptor >= 0) ::close(descriptor);
    }
    if (failure == 0 && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) failure = errno;
    if (failure != 0) {
        error_ = describe("cannot write", path_, failure);
        discard();
        return false;
    }
    committed_ = true;
    syncFolder(path_.parent_path());
    return true;
}

}  // namespace base
