// Choosing how an output is written from what stands at its path.
#include "base/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <variant>

namespace base {
namespace {

// As many links as the kernel itself follows before it gives up with ELOOP.
constexpr int longestLinkChain = 40;

struct Replace {
    std::filesystem::path target;
};
struct WriteAtPath {
    std::filesystem::path target;
};
struct WriteToDescriptor {
    int descriptor;
};
struct Refuse {
    int error;
};
using Destination = std::variant<Replace, WriteAtPath, WriteToDescriptor, Refuse>;

// A link in a /proc/<pid>/fd folder (where /dev/stdout, /dev/stderr and
// /dev/fd/N lead) stands for an open file, and names no path that a rename
// could replace: a pipe's reads "pipe:[1234]".
struct DescriptorLink {
    bool ours;       // in this process's own folder
    int descriptor;  // its number there
};

std::optional<DescriptorLink> descriptorLink(const std::filesystem::path& link)
{
    char folder[PATH_MAX];
    if (::realpath(link.parent_path().empty() ? "." : link.parent_path().c_str(), folder) == nullptr) {
        return std::nullopt;
    }
    const std::string_view real(folder);
    if (!real.starts_with("/proc/") || !real.ends_with("/fd")) return std::nullopt;
    const std::string name = link.filename().string();
    int descriptor = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), descriptor);
    if (error != std::errc() || end != name.data() + name.size() || descriptor < 0) return std::nullopt;
    return DescriptorLink{real == "/proc/" + std::to_string(::getpid()) + "/fd", descriptor};
}

// Follows the links from path one at a time to what finally stands there.
Destination destinationOf(const std::filesystem::path& path)
{
    if (path == "-") return WriteToDescriptor{STDOUT_FILENO};
    std::filesystem::path current = path;
    for (int hop = 0; hop <= longestLinkChain; ++hop) {
        struct stat status {};
        if (::lstat(current.c_str(), &status) != 0) {
            // Nothing there yet (a dangling link's target included): a new file.
            if (errno == ENOENT) return Replace{current};
            return Refuse{errno};
        }
        if (S_ISREG(status.st_mode)) return Replace{current};
        if (S_ISDIR(status.st_mode)) return Refuse{EISDIR};
        if (!S_ISLNK(status.st_mode)) return WriteAtPath{current};
        // Writing to a duplicate of our own descriptor keeps its offset and
        // its O_APPEND, as the shell set them up.
        if (const std::optional<DescriptorLink> open = descriptorLink(current)) {
            if (open->ours) return WriteToDescriptor{open->descriptor};
            return WriteAtPath{current};
        }
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof target - 1);
        if (length < 0) return Refuse{errno};
        const std::filesystem::path next(std::string(target, static_cast<std::size_t>(length)));
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return Refuse{ELOOP};
}

}  // namespace

OutputFile::OutputFile(std::filesystem::path path) : path_(std::move(path)) {}

OutputFile::~OutputFile() { discard(); }

std::FILE* OutputFile::stream() const { return replacing_ ? replacing_->stream() : inPlace_; }

int OutputFile::descriptor() const
{
    if (replacing_) return replacing_->descriptor();
    return inPlace_ != nullptr ? ::fileno(inPlace_) : -1;
}

bool OutputFile::open()
{
    const Destination destination = destinationOf(path_);
    if (const auto* refused = std::get_if<Refuse>(&destination)) {
        error_ = "cannot create " + path_.string() + ": " + std::strerror(refused->error);
        return false;
    }
    if (const auto* replace = std::get_if<Replace>(&destination)) {
        replacing_.emplace(replace->target);
        if (replacing_->open()) return true;
        error_ = replacing_->error();
        replacing_.reset();
        return false;
    }
    int descriptor = -1;
    if (const auto* atPath = std::get_if<WriteAtPath>(&destination)) {
        descriptor = ::open(atPath->target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } else {
        descriptor = ::fcntl(std::get<WriteToDescriptor>(destination).descriptor, F_DUPFD_CLOEXEC, 0);
    }
    if (descriptor >= 0) inPlace_ = ::fdopen(descriptor, "wb");
    if (inPlace_ == nullptr) {
        error_ = "cannot write " + path_.string() + ": " + std::strerror(errno);
        if (descriptor >= 0) ::close(descriptor);
        return false;
    }
    return true;
}

bool OutputFile::commit()
{
    if (replacing_) {
        committed_ = replacing_->commit();
        if (!committed_) error_ = replacing_->error();
        return committed_;
    }
    if (inPlace_ == nullptr) {
        if (error_.empty()) error_ = "cannot write " + path_.string() + ": not opened";
        return false;
    }
    int failure = 0;
    if (std::fflush(inPlace_) != 0 || std::ferror(inPlace_) != 0) failure = errno != 0 ? errno : EIO;
    if (std::fclose(inPlace_) != 0 && failure == 0) failure = errno;
    inPlace_ = nullptr;
    if (failure != 0) {
        error_ = "cannot write " + path_.string() + ": " + std::strerror(failure);
        return false;
    }
    committed_ = true;
    return true;
}

void OutputFile::discard()
{
    if (replacing_ && !committed_) replacing_->discard();
    if (inPlace_ != nullptr) std::fclose(inPlace_);
    inPlace_ = nullptr;
}

}  // namespace base
