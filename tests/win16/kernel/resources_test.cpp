// The program's string table and the instance lock that one process of a
// program holds against a second.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "win16/kernel/resources.h"
#include "win16/kernel/temporary_folder.h"

namespace win16 {
namespace {

const StringResource strings[] = {
    {1001, "control.ini"},
    {1007, "Screen Saver.Gyrelle"},
    {1010, ""},
};

TEST(LoadString, CopiesAtMostTheBufferSizeLessOneAndCountsTheCopiedBytes)
{
    registerStringTable(strings);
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

    testing::SavedEnvironment environment{"XDG_RUNTIME_DIR", "TMPDIR"};
    testing::TemporaryFolder folder;
};

TEST_F(InstanceLock, TellsASecondProcessThatTheFirstRuns)
{
    EXPECT_EQ(previousInstanceInChild("lockfirst"), 0) << "nobody holds it yet";
    EXPECT_EQ(acquireInstanceLock("lockfirst"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("lockfirst.lock")));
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

TEST_F(InstanceLock, FallsBackToTheTemporaryFolderWithTheUsersId)
{
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", folder.path().c_str(), 1);
    EXPECT_EQ(acquireInstanceLock("locktemporary"), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.file("locktemporary-" + std::to_string(getuid()) + ".lock")));
    EXPECT_EQ(previousInstanceInChild("locktemporary"), 1);
}

}  // namespace
}  // namespace win16
