// A file that is written under a temporary name beside its final one and put in
// place by a rename only when it is complete, so that readers see either the
// old file or the whole new one, and a crash or a full disk never leaves a
// half-written file. It knows nothing of what is written.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace base {

class ReplacingFile {
public:
    explicit ReplacingFile(std::filesystem::path path);
    // Removes the temporary file unless commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file in the final path's folder, which must exist.
    // With permissions the file gets exactly those bits (a replaced file can so
    // keep its own); without, those of any new file (0666 less the umask). On
    // failure returns false and error() says why.
    bool open(std::optional<mode_t> permissions = std::nullopt);
    const std::filesystem::path& path() const { return path_; }
    std::FILE* stream() const { return stream_; }
    // Known once open succeeded.
    const std::filesystem::path& temporaryPath() const { return temporaryPath_; }

    // Closes the stream if it is still open, for writers that open the
    // temporary file by name themselves.
    void closeStream();

    // Flushes, syncs and closes the temporary file, renames it over the final
    // path and syncs the folder, so the new name survives a crash too. Returns
    // false (and removes the temporary file) when any of that fails, including
    // an earlier write error on the stream.
    bool commit();

    // Closes and removes the temporary file now; the final path stays as it was.
    void discard();

    const std::string& error() const { return error_; }

private:
    std::filesystem::path path_;
    std::filesystem::path temporaryPath_;
    std::FILE* stream_ = nullptr;
    bool created_ = false;
    bool committed_ = false;
    bool streamFailed_ = false;
    std::string error_;
};

}  // namespace base
