// An output of a run, written where its name says the way that name asks for:
// a regular file (or a new one) is replaced whole by ReplacingFile, through a
// symbolic link at the link's target; anything else that exists there (a
// device, a FIFO, an open file of the process such as /dev/stdout) is written
// in place and never replaced; "-" is standard output. It knows nothing of
// what is written.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "base/replacing_file.h"

namespace base {

class OutputFile {
public:
    enum class Placement {
        Replaced,  // a new file put in place by rename at commit
        InPlace,   // written straight into what is there
    };

    explicit OutputFile(std::filesystem::path path);
    // Abandons what was written unless commit succeeded.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Finds out where the output goes and opens it for writing; opening a FIFO
    // waits for its reader. False and error() on failure.
    bool open();
    std::FILE* stream() const;
    // The descriptor under stream(), for writers that bring their own stream
    // (they write through a duplicate of it); -1 while not open.
    int descriptor() const;
    // Known once open succeeded.
    Placement placement() const { return replacing_ ? Placement::Replaced : Placement::InPlace; }
    // The name as given, for messages.
    const std::filesystem::path& path() const { return path_; }

    // Completes the output: a replaced file is put in place, what is written
    // in place is flushed. False and error() when that or an earlier write failed.
    bool commit();
    // Removes an unfinished replacement, leaving the old file as it was; what
    // was written in place stays written.
    void discard();

    const std::string& error() const { return error_; }

private:
    std::filesystem::path path_;
    std::optional<ReplacingFile> replacing_;
    std::FILE* inPlace_ = nullptr;
    bool committed_ = false;
    std::string error_;
};

}  // namespace base
