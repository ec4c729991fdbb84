// What the front ends read of the environment for a session: the timer
// granularity from GYRELLES_TIMER_MS, where a value that is no whole number of
// milliseconds from 1 up keeps the 55 ms of Windows 3.1; and the help folder,
// beside the program in its build tree before the installed one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "apps/environment.h"
#include "install_paths.h"
#include "support/fake_host.h"
#include "support/temporary_folder.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16::testing {

using test_support::FakeHost;

using test_support::TemporaryFolder;
using test_support::writeBytes;
namespace {

TEST(TimerGranularity, ComesFromGyrellesTimerMsWhenTheSessionStarts)
{
    struct Case {
        const char* value;
        std::uint32_t firstTick;
    };
    const Case cases[] = {{"10", 10}, {"1", 1}, {"0", 55}, {"ten", 55}, {"", 55}};
    for (const Case& entry : cases) {
        setenv("GYRELLES_TIMER_MS", entry.value, 1);
        FakeHost host;
        Session session(host, sessionSettingsFromEnvironment());
        SetTimer(0, 0, 1, nullptr);
        MSG message;
        ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
        EXPECT_EQ(message.message, WM_TIMER);
        EXPECT_EQ(host.tickCount(), entry.firstTick) << entry.value;
    }
    unsetenv("GYRELLES_TIMER_MS");
}

TEST(FontFolder, ComesFromGyrellesFontDirAndEmptyMeansTheUsualFolders)
{
    setenv("GYRELLES_FONT_DIR", "/somewhere/100dpi", 1);
    EXPECT_EQ(sessionSettingsFromEnvironment().fontFolder, std::filesystem::path("/somewhere/100dpi"));
    setenv("GYRELLES_FONT_DIR", "", 1);
    EXPECT_TRUE(sessionSettingsFromEnvironment().fontFolder.empty());
    unsetenv("GYRELLES_FONT_DIR");
    EXPECT_TRUE(sessionSettingsFromEnvironment().fontFolder.empty());
}

TEST(HelpFolder, BesideTheProgramWinsOverTheInstalledOneAndNeitherGivesNone)
{
    TemporaryFolder folder;
    const std::filesystem::path program = folder.path() / "bin";
    const std::filesystem::path beside = program / GYRELLES_BUILD_HELP_DIR;
    const std::filesystem::path installed = folder.path() / "share/gyrelles/help";
    std::filesystem::create_directories(program);
    EXPECT_EQ(findHelpFolder(program, installed), std::filesystem::path());
    std::filesystem::create_directories(installed);
    EXPECT_EQ(findHelpFolder(program, installed), installed);
    EXPECT_EQ(findHelpFolder({}, installed), installed);
    std::filesystem::create_directories(beside.parent_path());
    writeBytes(beside.string(), "not a folder");
    EXPECT_EQ(findHelpFolder(program, installed), installed);
    std::filesystem::remove(beside);
    std::filesystem::create_directories(beside);
    EXPECT_EQ(findHelpFolder(program, installed), beside);
}

// The programs of the build tree lie in its top folder, one above this test's
// own, where the build links the help folder to the sources.
TEST(HelpFolder, TheBuildTreesProgramsFindThePasswordPage)
{
    const std::filesystem::path build = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    ASSERT_TRUE(std::filesystem::exists(build / "gyr")) << build;
    const std::filesystem::path folder = findHelpFolder(build, "/nonexistent");
    EXPECT_EQ(folder, build / GYRELLES_BUILD_HELP_DIR);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "control.html"));
}

}  // namespace
}  // namespace win16::testing
