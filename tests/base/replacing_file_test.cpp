// The file replaced by rename: the old file stays whole until the commit, the
// new one has no name while it is written, nothing is left behind by an
// abandoned write or a killed writer, stale temporary files of writers that are
// gone are cleared away, and a failed commit says which file failed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/replacing_file.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

using ReplacingFile = test_support::TemporaryFolderTest;

// Gives the first line without its newline, or an empty string when the file is missing or empty.
std::string firstLine(const fs::path& path)
{
    std::string text;
    std::getline(std::ifstream(path), text);
    return text;
}

TEST_F(ReplacingFile, KeepsTheOldFileUntilCommitAndShowsNoOtherNameOnTheWay)
{
    const fs::path path = folder / "out.txt";
    std::ofstream(path) << "old";
    {
        // The file goes out of scope uncommitted, so its destructor must discard what was written.
        base::ReplacingFile file(path);
        ASSERT_TRUE(file.open());
        std::fputs("new but abandoned", file.stream());
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
    EXPECT_EQ(firstLine(path), "old");

    base::ReplacingFile file(path);
    ASSERT_TRUE(file.open());
    std::fputs("new", file.stream());
    // The flush moves the text out of the stdio buffer, so the checks below see the state with
    // data really written and not merely pending in memory.
    std::fflush(file.stream());
    EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"}) << "the file being written has no name yet";
    EXPECT_EQ(firstLine(path), "old");
    ASSERT_TRUE(file.commit()) << file.error();
    EXPECT_EQ(firstLine(path), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(ReplacingFile, AWriterKilledBeforeItsCommitLeavesNoCopyBehind)
{
    const fs::path path = folder / "control.ini";
    std::ofstream(path) << "[s]\nPassword=old\n";
    // The writer is a separate process because it must die without running any of its own cleanup.
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        base::ReplacingFile file(path);
        // If the open fails the child exits normally, and the parent's check for death by a signal
        // then fails.
        if (!file.open(0600)) _exit(1);
        std::fputs("[s]\nPassword=secret\n", file.stream());
        // SIGKILL runs no destructors and flushes no buffers. The text is pushed out first, so
        // there really is a written copy that could be left behind.
        std::fflush(file.stream());
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer was to die mid-write";
    EXPECT_EQ(entries(), std::vector<std::string>{"control.ini"});
    EXPECT_EQ(firstLine(path), "[s]");
}

TEST_F(ReplacingFile, FailsToCommitWhenTheFolderVanishedAndSaysWhere)
{
    const fs::path sub = folder / "sub";
    fs::create_directory(sub);
    base::ReplacingFile file(sub / "out.txt");
    ASSERT_TRUE(file.open());
    std::fputs("text", file.stream());
    // The folder goes while the file is open, so the failure can only show at the commit, when the
    // file has to get its name.
    fs::remove_all(sub);
    EXPECT_FALSE(file.commit());
    EXPECT_NE(file.error().find("out.txt"), std::string::npos) << file.error();
}

// The id of a process that has just ended.
pid_t goneProcess()
{
    // Waiting for the child matters: until it is reaped, an ended process keeps its id and still
    // looks present to a probe by signal.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(ReplacingFile, RemovesOnlyStaleTemporariesOfItsNameWhoseWriterIsGone)
{
    const std::string gone = std::to_string(goneProcess());
    // A planted file's old flag sets its time two minutes back, and removed says whether it is
    // expected to be gone afterwards.
    struct Planted {
        std::string name;
        bool old;
        bool removed;
    };
    // The first two rows meet every condition, and each row after them breaks one: age, a living
    // writer, the file's name or the form of the suffix.
    std::vector<Planted> planted = {
        {".out.txt.tmp-" + gone + "-0", true, true},
        {".out.txt.tmp-" + gone + "-17", true, true},
        {".out.txt.tmp-" + gone + "-1", false, false},  // touched within the minute
        {".out.txt.tmp-1-0", true, false},              // its writer (init) still runs
        {".other.txt.tmp-" + gone + "-0", true, false}, // another file's
        {".out.txt.tmp-" + gone + "-x", true, false},   // not our naming
        {".out.txt.tmp-" + gone, true, false},
        {"out.txt.tmp-" + gone + "-0", true, false},
    };
    // Giving a file to another user needs root, so this row exists only then. It has to stay last,
    // because the change of owner below picks it with back().
    const bool root = ::geteuid() == 0;
    if (root) planted.push_back({".out.txt.tmp-" + gone + "-2", true, false});  // someone else's, below
    const std::time_t twoMinutesAgo = std::time(nullptr) - 120;
    for (const Planted& file : planted) {
        std::ofstream(folder / file.name) << "a whole copy";
        // Files not marked old keep the time of their writing just now, which puts them inside the
        // minute.
        if (!file.old) continue;
        const timespec times[2] = {{twoMinutesAgo, 0}, {twoMinutesAgo, 0}};
        // Both the access and the modification time are set, in that order.
        ASSERT_EQ(::utimensat(AT_FDCWD, (folder / file.name).c_str(), times, 0), 0);
    }
    if (root) {
        ASSERT_EQ(::chown((folder / planted.back().name).c_str(), 65534, 65534), 0);
    }

    // A whole open and commit is run before looking, so the test does not depend on which of the
    // two clears the stale files.
    base::ReplacingFile file(folder / "out.txt");
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.commit()) << file.error();
    const std::vector<std::string> left = entries();
    // Each planted name is looked up by itself, so the freshly committed out.txt in the listing
    // does not disturb the result. For example, the suffix -17 must be absent while -1 must still
    // be there.
    for (const Planted& stale : planted) {
        const bool kept = std::find(left.begin(), left.end(), stale.name) != left.end();
        EXPECT_EQ(kept, !stale.removed) << stale.name;
    }
}

}  // namespace
