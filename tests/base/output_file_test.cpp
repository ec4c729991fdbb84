// Where an output goes: a regular file is replaced whole (at the target of a
// symbolic link), a device or a FIFO is written in place and stays what it
// was, "-" and /dev/stdout write to standard output, and nothing else is ever
// created or replaced on the way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/output_file.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

using OutputFile = test_support::TemporaryFolderTest;

// Reads the raw bytes up to end of file. A path that cannot be opened gives an empty string, so a
// missing file and an empty one look the same here. On a FIFO the open waits for a writer, and the
// read ends once the last writer has closed.
std::string contentOf(const fs::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

// Runs one output through open, write and commit. A failed open or commit is recorded with the
// file's own error text before false comes back. After a failed open the caller's placement is
// left untouched, so callers assert on the result before they look at it.
bool writeWhole(const fs::path& path, const std::string& text, base::OutputFile::Placement& placement)
{
    base::OutputFile file(path);
    if (!file.open()) {
        ADD_FAILURE() << file.error();
        return false;
    }
    placement = file.placement();
    std::fputs(text.c_str(), file.stream());
    const bool committed = file.commit();
    EXPECT_TRUE(committed) << file.error();
    return committed;
}

TEST_F(OutputFile, ReplacesRegularFilesAndTheTargetsOfLinksToThem)
{
    using Placement = base::OutputFile::Placement;
    Placement placement{};
    ASSERT_TRUE(writeWhole(folder / "new.txt", "fresh", placement));
    EXPECT_EQ(placement, Placement::Replaced);
    EXPECT_EQ(contentOf(folder / "new.txt"), "fresh");

    // The unnamed stream closes at the end of the statement, so the old text is in the file before
    // the next step.
    std::ofstream(folder / "target.txt") << "old";
    // The link's target is relative, so it has to be resolved against the folder of the link and
    // not the working directory of the test.
    fs::create_symlink("target.txt", folder / "link.txt");
    ASSERT_TRUE(writeWhole(folder / "link.txt", "through the link", placement));
    EXPECT_EQ(placement, Placement::Replaced);
    // symlink_status looks at the link itself. A rename onto link.txt would have put a regular
    // file there and fail this check, even though reading the path would still give the new text.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "link.txt"))) << "the link stays a link";
    EXPECT_EQ(contentOf(folder / "target.txt"), "through the link");

    // Nothing named made.txt exists yet, so the write has to create it through the link.
    fs::create_symlink("made.txt", folder / "dangling.txt");
    ASSERT_TRUE(writeWhole(folder / "dangling.txt", "made", placement));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "dangling.txt")));
    EXPECT_EQ(contentOf(folder / "made.txt"), "made") << "a dangling link's target is created";
}

TEST_F(OutputFile, WritesADeviceInPlaceAndLeavesItADevice)
{
    // Where it can (as root) the test makes a null device of its own, and a
    // link to it; elsewhere it writes the system's, which it could not replace.
    fs::path device = folder / "null";
    fs::path link = folder / "to-null";
    // Making a device node needs privilege, so the result of mknod itself decides which variant
    // runs.
    const bool own = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (own) {
        fs::create_symlink("null", link);
    } else {
        // Both names become the same path here, and the loop below just writes it twice.
        device = link = "/dev/null";
    }
    for (const fs::path& path : {device, link}) {
        base::OutputFile::Placement placement{};
        ASSERT_TRUE(writeWhole(path, "into the void", placement)) << path;
        EXPECT_EQ(placement, base::OutputFile::Placement::InPlace) << path;
        // The status is taken of the device, also on the round that wrote through the link. Had
        // the output been replaced by a rename, a regular file would now stand there.
        struct stat status {};
        ASSERT_EQ(::stat(device.c_str(), &status), 0);
        EXPECT_TRUE(S_ISCHR(status.st_mode)) << device << " is no longer a device";
        EXPECT_EQ(status.st_rdev, makedev(1, 3));
    }
    // With the system's device the folder stays empty, so the count of two holds only for the
    // test's own node and link.
    if (own) {
        EXPECT_EQ(entries().size(), 2u) << "nothing beside the device and its link";
    }
}

TEST_F(OutputFile, WritesAFifoInPlaceForItsReader)
{
    const fs::path fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Opening a FIFO for writing normally waits until somebody opens it for reading, so the reader
    // needs a thread of its own, started before the write.
    std::thread reader([&] { received = contentOf(fifo); });
    base::OutputFile::Placement placement{};
    const bool written = writeWhole(fifo, "line one\nline two\n", placement);
    // The join comes before any assertion that can leave the test: destroying a thread that is
    // still joinable ends the whole program. It also makes the received text complete before it is
    // compared.
    reader.join();
    ASSERT_TRUE(written);
    EXPECT_EQ(placement, base::OutputFile::Placement::InPlace);
    EXPECT_EQ(received, "line one\nline two\n");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(entries(), std::vector<std::string>{"pipe"});
}

// What a child process writes to its standard output, a pipe, when it runs
// the function in the folder.
std::string standardOutputOf(const fs::path& folder, const std::function<bool()>& write)
{
    // The child's standard output becomes the write end of this pipe, and the parent collects what
    // arrives at the read end.
    int ends[2];
    if (::pipe(ends) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[0]);
        ::close(ends[1]);
        // In the folder, a file wrongly created under the name "-" would show up in the fixture's
        // entries.
        if (::chdir(folder.c_str()) != 0) _exit(2);
        // _exit skips the stdio flush at exit, so output buffered before the fork is not repeated
        // into the pipe, and text the function left unflushed would be missing from the result.
        _exit(write() ? 0 : 1);
    }
    ::close(ends[1]);
    std::string text;
    char buffer[256];
    // read gives 0 only when no write end is open any more, which is why the parent closes its own
    // copy first. Draining before waitpid keeps a child with much to say from blocking on a full
    // pipe.
    for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;) text.append(buffer, count);
    ::close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The added text makes the caller's comparison fail even when the right bytes arrived before
    // the child failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) text += "[the child failed]";
    return text;
}

TEST_F(OutputFile, WritesDashAndTheLinksToOpenFilesToThoseFiles)
{
    for (const char* name : {"-", "/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        // This runs in the child, where a recorded test failure would never reach the parent. It
        // reports by its return value instead, which becomes the exit status.
        const std::string written = standardOutputOf(folder, [name] {
            base::OutputFile file(name);
            if (!file.open() || file.placement() != base::OutputFile::Placement::InPlace) return false;
            std::fputs("to standard output", file.stream());
            return file.commit();
        });
        EXPECT_EQ(written, "to standard output") << name;
    }
    EXPECT_TRUE(entries().empty()) << "no file named '-'";
}

TEST_F(OutputFile, RefusesAFolderAndAbandonsOnlyWhatItWouldHaveReplaced)
{
    base::OutputFile intoFolder(folder);
    EXPECT_FALSE(intoFolder.open());
    // rfind with position 0 tests for a prefix. Only the path and the fixed words are pinned, and
    // the reason after the colon may vary.
    EXPECT_EQ(intoFolder.error().rfind("cannot create " + folder.string() + ": ", 0), 0u) << intoFolder.error();

    std::ofstream(folder / "kept.txt") << "old";
    {
        // The inner block ends without a commit, so the destructor has to drop the new text and
        // leave the old file alone.
        base::OutputFile abandoned(folder / "kept.txt");
        ASSERT_TRUE(abandoned.open());
        std::fputs("never finished", abandoned.stream());
    }
    EXPECT_EQ(contentOf(folder / "kept.txt"), "old");
    EXPECT_EQ(entries(), std::vector<std::string>{"kept.txt"});
}

}  // namespace
