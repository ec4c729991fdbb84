// A file that is written without a name of its own and put in place by a
// rename only when it is complete, so that readers see either the old file or
// the whole new one, and a crash, a kill or a full disk never leaves a
// half-written file, nor a stray full copy. It knows nothing of what is written.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace base {

class ReplacingFile {
public:
    // The temporary file is made in temporaryFolder, which must exist on the
    // final path's file system, or beside the final file when it is empty. A
    // private folder keeps the copy that a kill between naming the file and
    // renaming it leaves behind out of other users' reach.
    explicit ReplacingFile(std::filesystem::path path, std::filesystem::path temporaryFolder = {});
    // Removes the temporary file unless commit succeeded.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file in its folder, which must exist: an unnamed
    // one where the file system has them (O_TMPFILE), else one under a hidden
    // name. Either way, stale temporary files of this naming that a writer
    // which is gone left behind in the final path's folder are removed first. With
    // permissions the file gets exactly those bits (a replaced file can so keep
    // its own); without, those of any new file (0666 less the umask). On
    // failure returns false and error() says why.
    bool open(std::optional<mode_t> permissions = std::nullopt);
    const std::filesystem::path& path() const { return path_; }
    std::FILE* stream() const { return stream_; }
    // The temporary file's descriptor while it is open, for writers that bring
    // their own stream (they write through a duplicate of it); -1 otherwise.
    int descriptor() const;

    // Flushes, syncs and closes the temporary file, gives it its final name and
    // syncs the folder, so the new name survives a crash too. Returns false
    // (and removes the temporary file) when any of that fails, including an
    // earlier write error on the stream.
    bool commit();

    // Closes and removes the temporary file now; the final path stays as it was.
    void discard();

    const std::string& error() const { return error_; }

private:
    bool openUnnamed(mode_t mode);
    bool openNamed(mode_t mode);
    bool nameUnnamedFile(int& failure);

    std::filesystem::path path_;
    std::filesystem::path temporaryFolder_;
    std::filesystem::path temporaryPath_;  // empty while the file has no name
    std::FILE* stream_ = nullptr;
    bool created_ = false;
    bool committed_ = false;
    std::string error_;
};

// The temporary files of path's naming that are stale: left in path's folder
// by a process that is gone, at least a minute ago, and owned by this user.
// Removes them and returns how many went; ReplacingFile::open calls it.
int removeStaleTemporaries(const std::filesystem::path& path);

}  // namespace base
