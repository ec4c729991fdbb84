// A profile shared by several writers and met in bad states: two processes
// writing at once lose nothing, a writer killed at any moment leaves nothing
// that others can read and nothing that outlives the next read or write,
// stale temporary files of writers that are gone are cleared,
// and a profile that exists but cannot be read is reported to the session
// while its calls still answer with the defaults.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/temporary_folder.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16 {
namespace {

using test_support::readBytes;
using test_support::writeBytes;

class SharedProfile : public test_support::ProfileFolderTest {
protected:
    std::vector<std::string> namesInFolder() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SharedProfile, TwoProcessesWritingDifferentKeysAtOnceLoseNoUpdate)
{
    constexpr int writes = 150;
    writeBytes(profile(), "[Screen Saver.Gyrelle]\nGyrelles=3\n");
    std::vector<pid_t> writers;
    for (const char* prefix : {"a", "b"}) {
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        // The child leaves through _exit on both paths, so it never runs on into the next fork or
        // the parent's checks.
        if (writer == 0) {
            for (int index = 0; index < writes; ++index) {
                // One writer uses a0 to a149 and the other b0 to b149, with the key as its own
                // value, so 300 distinct lines must survive. A writer that saved an older copy of
                // the file over the other's work would show up as missing keys.
                const std::string key = prefix + std::to_string(index);
                if (WritePrivateProfileString("Screen Saver.Gyrelle", key.c_str(), key.c_str(), "control.ini") != TRUE)
                    _exit(1);
            }
            _exit(0);
        }
        // Waiting is left to a second loop; a wait here would make the writers take turns.
        writers.push_back(writer);
    }
    for (const pid_t writer : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    int lost = 0;
    for (const char* prefix : {"a", "b"}) {
        for (int index = 0; index < writes; ++index) {
            const std::string key = prefix + std::to_string(index);
            char value[16];
            GetPrivateProfileString("Screen Saver.Gyrelle", key.c_str(), "", value, sizeof value, "control.ini");
            if (key != value) ++lost;
        }
    }
    EXPECT_EQ(lost, 0) << "of " << 2 * writes << " writes";
    EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Gyrelle", "Gyrelles", 0, "control.ini"), 3u);
}

// A write makes its new copy in the private ".control.ini.writing" folder
// and renames it from there, so a kill can leave that folder behind, with at
// most the one copy in it, but nothing that another user could read; the next
// program of ours to read the profile, or the next write, clears it.
TEST_F(SharedProfile, AWriterKilledAtAnyMomentLeavesOnlyTheProfileAndItsLock)
{
    const std::string scratch = ".control.ini.writing";
    writeBytes(profile(), "[ScreenSaver]\nPassword=OLD\n");
    for (int kill = 0; kill < 10; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (unsigned count = 0;; ++count)
                WritePrivateProfileString("ScreenSaver", "Password", std::to_string(count).c_str(), "control.ini");
        }
        // Until the writer is well into its writes, so that the kill finds it
        // anywhere in one.
        char value[16] = "";
        while (GetPrivateProfileInt("ScreenSaver", "Password", 0, "control.ini") < 3) {
        }
        ::kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        std::vector<std::string> left = namesInFolder();
        if (std::find(left.begin(), left.end(), scratch) != left.end()) {
            struct stat status {};
            ASSERT_EQ(lstat(folder.file(scratch).c_str(), &status), 0);
            EXPECT_TRUE(S_ISDIR(status.st_mode));
            EXPECT_EQ(status.st_mode & 07777, 0700u) << "the scratch folder is private";
            std::size_t copies = 0;
            for (const auto& entry : std::filesystem::directory_iterator(folder.file(scratch))) {
                ASSERT_EQ(lstat(entry.path().c_str(), &status), 0);
                EXPECT_TRUE(S_ISREG(status.st_mode)) << entry.path();
                EXPECT_EQ(status.st_mode & 07777, 0600u) << entry.path();
                ++copies;
            }
            EXPECT_LE(copies, 1u);
            left.erase(std::find(left.begin(), left.end(), scratch));
        }
        EXPECT_EQ(left, (std::vector<std::string>{".control.ini.lock", "control.ini"}));
        GetPrivateProfileString("ScreenSaver", "Password", "", value, sizeof value, "control.ini");
        EXPECT_NE(std::string(value), "") << "the profile is whole";

        // The next touch clears what the kill left: a read by a program that
        // starts now, or a write.
        if (kill % 2 == 0) {
            const pid_t reader = fork();
            ASSERT_GE(reader, 0);
            if (reader == 0) _exit(GetPrivateProfileInt("ScreenSaver", "Password", 0, "control.ini") != 0 ? 0 : 1);
            int status = 0;
            ASSERT_EQ(waitpid(reader, &status, 0), reader);
        } else {
            ASSERT_EQ(WritePrivateProfileString("ScreenSaver", "Other", "1", "control.ini"), TRUE);
        }
        EXPECT_EQ(namesInFolder(), (std::vector<std::string>{".control.ini.lock", "control.ini"}));
        writeBytes(profile(), "[ScreenSaver]\nPassword=0\n");
    }
}

TEST_F(SharedProfile, StaleTemporaryFilesOfAGoneWriterGoAtTheNextWrite)
{
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    waitpid(gone, nullptr, 0);
    const std::string stale = ".control.ini.tmp-" + std::to_string(gone) + "-0";
    // Carries the same process number as the stale file, so age alone tells the two apart.
    const std::string fresh = ".control.ini.tmp-" + std::to_string(gone) + "-1";
    writeBytes(folder.file(stale), "[ScreenSaver]\nPassword=SECRET\n");
    writeBytes(folder.file(fresh), "[ScreenSaver]\nPassword=SECRET\n");
    const std::time_t twoMinutesAgo = std::time(nullptr) - 120;
    const timespec times[2] = {{twoMinutesAgo, 0}, {twoMinutesAgo, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.file(stale).c_str(), times, 0), 0);

    ASSERT_EQ(WritePrivateProfileString("s", "k", "v", "control.ini"), TRUE);
    EXPECT_EQ(namesInFolder(), (std::vector<std::string>{".control.ini.lock", fresh, "control.ini"}))
        << "only the one untouched for a minute goes";
}

TEST_F(SharedProfile, AProfileThatCannotBeReadIsReportedAndReadsAsTheDefaults)
{
    std::vector<ProfileFailure> reported;
    test_support::FakeHost host;
    Session session(host, SessionSettings{.unreadableProfile = [&](const ProfileFailure& failure) {
                                              reported.push_back(failure);
                                          }});
    struct Case {
        const char* name;
        void (*make)(const std::string& path);
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "Is a directory"},
        {"a dangling link", [](const std::string& path) { std::filesystem::create_symlink("nowhere.ini", path); },
         "a symbolic link to nothing"},
        {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "not a regular file"},
    };
    // A file without permissions has a test of its own: root reads it.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::filesystem::remove_all(profile());
        test.make(profile());
        reported.clear();
        EXPECT_EQ(GetPrivateProfileInt("s", "k", 7, "control.ini"), 7u);
        char value[16];
        GetPrivateProfileString("s", "k", "dflt", value, sizeof value, "control.ini");
        EXPECT_STREQ(value, "dflt");
        ASSERT_EQ(reported.size(), 2u) << "each failed read is told";
        EXPECT_EQ(reported[0].path, profile());
        EXPECT_EQ(reported[0].reason, test.reason);
        EXPECT_EQ(WritePrivateProfileString("s", "k", "2", "control.ini"), FALSE) << "it is not replaced";
    }
    std::filesystem::remove_all(profile());
    reported.clear();
    EXPECT_EQ(GetPrivateProfileInt("s", "k", 7, "control.ini"), 7u);
    EXPECT_TRUE(reported.empty()) << "a missing profile is no failure";
}

// Root reads any file whatever its mode, so as root the reads are made by a
// child that has become nobody; the test checks the same thing for everyone.
TEST_F(SharedProfile, AProfileWithoutPermissionsIsReportedAndReadsAsTheDefaults)
{
    writeBytes(profile(), "[s]\nk=1\n");
    ASSERT_EQ(chmod(profile().c_str(), 0), 0);
    // Only the file keeps nobody out, not its folder.
    ASSERT_EQ(chmod(folder.path().c_str(), 0755), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        std::vector<ProfileFailure> reported;
        test_support::FakeHost host;
        Session session(host, SessionSettings{.unreadableProfile = [&](const ProfileFailure& failure) {
                                                  reported.push_back(failure);
                                              }});
        const bool defaults = GetPrivateProfileInt("s", "k", 7, "control.ini") == 7u;
        const bool told = reported.size() == 1 && reported[0].path == profile() &&
                          reported[0].reason == "Permission denied";
        const bool kept = WritePrivateProfileString("s", "k", "2", "control.ini") == FALSE;
        _exit(defaults && told ? (kept ? 0 : 4) : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(folder.path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "root could not become nobody";
    EXPECT_NE(WEXITSTATUS(status), 3) << "the read did not give the default and tell why";
    EXPECT_NE(WEXITSTATUS(status), 4) << "the file was replaced";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    chmod(profile().c_str(), 0600);
    EXPECT_EQ(readBytes(profile()), "[s]\nk=1\n");
}

}  // namespace
}  // namespace win16
