// The profile cache: the writes held for a file change nothing on disk but
// what the reads see, and its flush puts them all into the file with one
// replacement, or none of them when the disk fills on the way.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/fake_host.h"
#include "support/temporary_folder.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16 {
namespace {

using test_support::readBytes;
using test_support::writeBytes;

class ProfileCache : public test_support::ProfileFolderTest {
protected:
    std::string read(const char* section, const char* key) const
    {
        char buffer[64];
        GetPrivateProfileString(section, key, "<none>", buffer, sizeof buffer, "control.ini");
        return buffer;
    }

    test_support::FakeHost host;
    Session session{host};
};

// Sets, replaces and deletes keys and sections of the file, in an order
// where later writes build on earlier ones.
void writeInTurn(const char* fileName)
{
    EXPECT_EQ(WritePrivateProfileString("s", "a", "1", fileName), TRUE);
    EXPECT_EQ(WritePrivateProfileString("s", "b", "2", fileName), TRUE);
    EXPECT_EQ(WritePrivateProfileString("t", nullptr, nullptr, fileName), TRUE);
    EXPECT_EQ(WritePrivateProfileString("s", "a", "3", fileName), TRUE);
    EXPECT_EQ(WritePrivateProfileString("u", "k", "v", fileName), TRUE);
    EXPECT_EQ(WritePrivateProfileString("u", "gone", nullptr, fileName), TRUE);
}

TEST_F(ProfileCache, HeldWritesAreReadBackAndReachTheFileTogetherAtTheFlush)
{
    const std::string before = "; kept\n[s]\nb=old\n[t]\nx=1\n[u]\ngone=1\n";
    writeBytes(folder.file("direct.ini"), before);
    writeInTurn("direct.ini");
    writeBytes(profile(), before);
    HoldPrivateProfileWrites("control.ini");
    writeInTurn("control.ini");
    EXPECT_EQ(readBytes(profile()), before) << "nothing is written before the flush";
    EXPECT_EQ(read("s", "a"), "3");
    EXPECT_EQ(read("s", "b"), "2");
    EXPECT_EQ(read("t", "x"), "<none>");
    EXPECT_EQ(read("u", "gone"), "<none>");
    EXPECT_EQ(GetPrivateProfileInt("s", "a", 7, "control.ini"), 3u);
    EXPECT_EQ(WritePrivateProfileString("s", "bad\nkey", "1", "control.ini"), FALSE) << "names are checked at once";

    EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini"), TRUE);
    EXPECT_EQ(readBytes(profile()), readBytes(folder.file("direct.ini"))) << "each write as it is made alone";
    EXPECT_EQ(readBytes(profile()), "; kept\n[s]\nb=2\na=3\n[u]\nk=v\n");
    // After the flush a write goes straight to the file again.
    EXPECT_EQ(WritePrivateProfileString("s", "b", "4", "control.ini"), TRUE);
    EXPECT_EQ(readBytes(profile()), "; kept\n[s]\nb=4\na=3\n[u]\nk=v\n");
}

TEST_F(ProfileCache, AFlushWithNothingHeldSucceedsAndWritesNothing)
{
    struct Case {
        const char* name;
        bool hold;
        const char* fileName;
    };
    const Case cases[] = {
        {"nothing held", false, "control.ini"},
        {"held without a write", true, "control.ini"},
        {"every file", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.hold) HoldPrivateProfileWrites("control.ini");
        EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, c.fileName), TRUE);
        EXPECT_FALSE(std::filesystem::exists(profile()));
    }
}

// The disk fills after the first few writes would have been made one by one:
// the file may grow to what holds two of the three, so the flush, one
// replacement with all three, fails, and the file keeps none of them.
TEST_F(ProfileCache, ADiskThatFillsOnTheWayKeepsNoneOfTheHeldWrites)
{
    const std::string before = "[s]\na=old\n";
    writeBytes(profile(), before);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{.rlim_cur = 40, .rlim_max = 40};
        setrlimit(RLIMIT_FSIZE, &limit);
        HoldPrivateProfileWrites("control.ini");
        const bool held = WritePrivateProfileString("s", "a", "new", "control.ini") == TRUE &&
                          WritePrivateProfileString("s", "second", "0123456789", "control.ini") == TRUE &&
                          WritePrivateProfileString("s", "third", "0123456789", "control.ini") == TRUE;
        _exit(held && WritePrivateProfileString(nullptr, nullptr, nullptr, "control.ini") == FALSE ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the writes were held and the flush reported its failure";
    EXPECT_EQ(readBytes(profile()), before);
}

TEST_F(ProfileCache, OnlyTheHeldFileWaitsAndAFlushOfEveryFileWritesThemAll)
{
    HoldPrivateProfileWrites("control.ini");
    EXPECT_EQ(WritePrivateProfileString("s", "k", "held", "control.ini"), TRUE);
    EXPECT_EQ(WritePrivateProfileString("s", "k", "direct", "other.ini"), TRUE);
    EXPECT_EQ(readBytes(folder.file("other.ini")), "[s]\nk=direct\n");
    EXPECT_FALSE(std::filesystem::exists(profile()));
    EXPECT_EQ(WritePrivateProfileString(nullptr, nullptr, nullptr, nullptr), TRUE);
    EXPECT_EQ(readBytes(profile()), "[s]\nk=held\n");
}

}  // namespace
}  // namespace win16
