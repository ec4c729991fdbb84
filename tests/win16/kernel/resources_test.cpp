// The program's string table and the instance lock that one process of a
// program holds against a second.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "win16/kernel/resources.h"
#include "support/temporary_folder.h"

namespace win16 {
namespace {

// Tests two services a program uses when it starts: copying strings from a registered table into a
// caller's buffer, and finding out whether another process of the same program runs. The lock
// tests ask from forked children, because the answer concerns processes, and 0 means that there is
// no previous instance. A fixture first sends the lock files to a temporary folder; a second one
// derived from it removes the runtime folder, so that the fallback under TMPDIR is used. There a
// helper process holds locks on planted files, and the program must still be told 0.
const StringResource strings[] = {
    {1001, "control.ini"},
    {1007, "Screen Saver.Gyrelle"},
    {1010, ""},
};

TEST(LoadString, CopiesAtMostTheBufferSizeLessOneAndCountsTheCopiedBytes)
{
    registerStringTable(strings);
    // The text of 1007 has 20 characters, so a size of 21 just holds it with its zero and a size
    // of 20 cuts it to 19. An empty entry and an unknown number look the same to the caller:
    // length 0 and an empty buffer.
    const struct {
        UINT id;
        std::int16_t size;
        const char* text;
        std::int16_t length;
    } cases[] = {
        {1007, 40, "Screen Saver.Gyrelle", 20}, {1007, 21, "Screen Saver.Gyrelle", 20},
        {1007, 20, "Screen Saver.Gyrell", 19},  {1001, 13, "control.ini", 11},
        {1001, 1, "", 0},                       {1010, 8, "", 0},
        {4242, 8, "", 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::to_string(test.id) + "/" + std::to_string(test.size));
        // Larger than the biggest size in the table, 40, so the byte just past the stated size can
        // be checked in every case.
        char buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        EXPECT_EQ(LoadString(programInstance(), test.id, buffer, test.size), test.length);
        EXPECT_STREQ(buffer, test.text);
        EXPECT_EQ(buffer[test.size], 'x') << "nothing written past the buffer";
    }
    char untouched = 'x';
    EXPECT_EQ(LoadString(programInstance(), 1007, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
}

TEST(ProgramInstance, IsFixedAndNotZero)
{
    EXPECT_NE(programInstance(), 0);
    EXPECT_EQ(programInstance(), programInstance());
}

class InstanceLock : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1); }

    // What a second process of the program is told, as its exit status.
    static int previousInstanceInChild(const char* programName)
    {
        pid_t child = fork();
        if (child == 0) _exit(acquireInstanceLock(programName) != 0 ? 1 : 0);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    test_support::SavedEnvironment environment{"XDG_RUNTIME_DIR", "TMPDIR"};
    test_support::TemporaryFolder folder;
};

TEST_F(InstanceLock, TellsASecondProcessThatTheFirstRuns)
{
    EXPECT_EQ(previousInstanceInChild("lockfirst"), 0) << "nobody holds it yet";
    EXPECT_EQ(acquireInstanceLock("lockfirst"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("lockfirst.lock")));
    // The child is a copy of the holder, memory and open descriptors included, and must still be
    // told that another process runs. Knowledge of being the holder therefore cannot rest on
    // copied memory alone.
    EXPECT_EQ(previousInstanceInChild("lockfirst"), 1) << "a second process sees the first";
    EXPECT_EQ(acquireInstanceLock("lockfirst"), 0) << "the holder asking again is not its own previous instance";
    EXPECT_EQ(previousInstanceInChild("lockother"), 0) << "another program's lock is its own";
}

TEST_F(InstanceLock, IsReleasedWhenTheHoldingProcessEnds)
{
    pid_t holder = fork();
    if (holder == 0) _exit(acquireInstanceLock("lockreleased") == 0 ? 0 : 1);
    int status = 0;
    waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(acquireInstanceLock("lockreleased"), 0);
}

// Holds a shared lock on a file from another process, as a user who planted
// the file would, until it goes.
class LockHolder {
public:
    // Two pipes join the processes: over one the child tells whether it has the lock, so the
    // constructor returns after the attempt is over, and on the other the child waits to be let
    // go. If a pipe or the fork fails, held() stays false.
    explicit LockHolder(const std::string& path)
    {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0) return;
        holder_ = fork();
        if (holder_ == 0) {
            // The child must drop its own copy of the write end, or its read below would never see
            // the end of the pipe.
            close(release_[1]);
            close(ready[0]);
            const int descriptor = open(path.c_str(), O_RDONLY | O_CREAT, 0644);
            const char held = descriptor >= 0 && flock(descriptor, LOCK_SH) == 0 ? 1 : 0;
            [[maybe_unused]] ssize_t written = write(ready[1], &held, 1);
            char byte;
            // Nothing is ever sent; the read returns when the write end is closed. The lock goes
            // with the descriptor when the child exits.
            [[maybe_unused]] ssize_t read_ = read(release_[0], &byte, 1);
            _exit(0);
        }
        char held = 0;
        // With this copy closed, a child that dies before it reports ends the read below instead
        // of leaving it blocked.
        close(ready[1]);
        if (read(ready[0], &held, 1) != 1) held = 0;
        close(ready[0]);
        held_ = held == 1;
    }
    ~LockHolder()
    {
        // Closing the write end is what lets the child go, so it has to come before the wait. A
        // holder created later inherits this end as well and keeps the pipe open, so holders must
        // be destroyed in reverse order of creation, as local variables are.
        close(release_[1]);
        close(release_[0]);
        if (holder_ > 0) waitpid(holder_, nullptr, 0);
    }
    bool held() const { return held_; }

private:
    int release_[2] = {-1, -1};
    pid_t holder_ = -1;
    bool held_ = false;
};

class PrivateLockFolder : public InstanceLock {
protected:
    // Replaces the base SetUp without calling it, so no runtime folder is set and the temporary
    // folder plays the part of the shared one.
    void SetUp() override
    {
        unsetenv("XDG_RUNTIME_DIR");
        setenv("TMPDIR", folder.path().c_str(), 1);
    }
    std::string privateFolder() const { return folder.file("gyrelles-" + std::to_string(geteuid())); }
    static bool root() { return geteuid() == 0; }
};

TEST_F(PrivateLockFolder, WithoutARuntimeFolderIsAFolderOfOurOwnThatOnlyWeMayEnter)
{
    EXPECT_EQ(acquireInstanceLock("lockprivate"), 0);
    struct stat status {};
    // lstat does not follow links, so a link to a suitable folder would not pass for the folder
    // itself.
    ASSERT_EQ(lstat(privateFolder().c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_TRUE(std::filesystem::exists(privateFolder() + "/lockprivate.lock"));
    EXPECT_EQ(previousInstanceInChild("lockprivate"), 1);

    // A runtime folder that is not private to the user, against the XDG rules,
    // is not used either.
    const std::string shared = folder.file("shared");
    std::filesystem::create_directory(shared);
    // Set by chmod because the mode of a newly made folder is narrowed by the umask.
    chmod(shared.c_str(), 0777);
    setenv("XDG_RUNTIME_DIR", shared.c_str(), 1);
    EXPECT_EQ(previousInstanceInChild("lockprivate"), 1) << "the lock in the private folder still counts";
    EXPECT_TRUE(std::filesystem::is_empty(shared));
}

TEST_F(PrivateLockFolder, AFolderOfOursThatOthersMayEnterIsClosedToThem)
{
    std::filesystem::create_directory(privateFolder());
    chmod(privateFolder().c_str(), 0755);
    EXPECT_EQ(acquireInstanceLock("lockopened"), 0);
    struct stat status {};
    ASSERT_EQ(stat(privateFolder().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(previousInstanceInChild("lockopened"), 1);
}

// Whatever another user plants in the shared temporary folder, the saver
// starts: there is no previous instance, and nothing is made where they chose.
TEST_F(PrivateLockFolder, WhatAnotherUserPlantsCannotStopTheSaver)
{
    // The old place of the lock, held by the planter.
    const std::string oldPlace = folder.file("lockplanted-" + std::to_string(geteuid()) + ".lock");
    LockHolder oldLock(oldPlace);
    ASSERT_TRUE(oldLock.held());
    if (root()) {
        ASSERT_EQ(chown(oldPlace.c_str(), 65534, 65534), 0);
    }
    EXPECT_EQ(previousInstanceInChild("lockplanted"), 0) << "a file in the old place";
    std::filesystem::remove_all(privateFolder());

    // Our folder's name as a link to a folder of the planter's.
    const std::string theirs = folder.file("theirs");
    std::filesystem::create_directory(theirs);
    LockHolder linkedLock(theirs + "/lockplanted.lock");
    ASSERT_TRUE(linkedLock.held());
    std::filesystem::create_symlink(theirs, privateFolder());
    EXPECT_EQ(previousInstanceInChild("lockplanted"), 0) << "a link in our folder's place";
    std::filesystem::remove(privateFolder());
}

// Only root can give a folder or a file to someone else: elsewhere the test
// cannot run, and fails under CI rather than pass by skipping.
TEST_F(PrivateLockFolder, AFolderOrALockFileOfAnotherUsersCannotStopTheSaver)
{
    if (!root()) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && *ci != '\0') FAIL() << "only root can plant another user's files (CI is set)";
        GTEST_SKIP() << "only root can plant another user's files";
    }
    const std::string theirs = folder.file("theirs");
    std::filesystem::create_directory(theirs);
    std::filesystem::create_directory(privateFolder(), theirs);
    chmod(privateFolder().c_str(), 0700);
    LockHolder folderLock(privateFolder() + "/lockplanted.lock");
    ASSERT_TRUE(folderLock.held());
    ASSERT_EQ(chown(privateFolder().c_str(), 65534, 65534), 0);
    EXPECT_EQ(previousInstanceInChild("lockplanted"), 0) << "a folder of theirs under our folder's name";

    ASSERT_EQ(chown(privateFolder().c_str(), geteuid(), getegid()), 0);
    ASSERT_EQ(chown((privateFolder() + "/lockplanted.lock").c_str(), 65534, 65534), 0);
    EXPECT_EQ(previousInstanceInChild("lockplanted"), 0) << "a lock file of theirs in our folder";
}

}  // namespace
}  // namespace win16
