// A file that is written under a temporary name beside its final one and put in
// place by a rename only when it is complete, so that readers see either the
// old file or the whole new one. It knows nothing of what is written.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace host {

class ReplacingFile {
public:
    explicit ReplacingFile(std::filesystem::path path);
    // Removes the temporary file unless commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file; on failure returns false and error() says why.
    bool open();
    const std::filesystem::path& path() const { return path_; }
    std::FILE* stream() const { return stream_; }
    const std::filesystem::path& temporaryPath() const { return temporaryPath_; }

    // Closes the stream if it is still open, for writers that open the
    // temporary file by name themselves.
    void closeStream();

    // Flushes, syncs and closes the temporary file and renames it over the
    // final path. Returns false (and removes the temporary file) when any of
    // that fails, including an earlier write error on the stream.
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

}  // namespace host
