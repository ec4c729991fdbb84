// The keys a session answers in place of the profile file: what the reads
// see with them, that only the named file, section and key are answered, and
// that neither writes nor the end of the session are touched by them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/fake_host.h"
#include "support/temporary_folder.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16 {
namespace {

using test_support::readBytes;
using test_support::writeBytes;

class ProfileOverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("GYRELLES_HOME", folder.path().c_str(), 1);
        writeBytes(folder.file("control.ini"), fileText);
        settings.profileOverrides = {
            {"control.ini", "Screen Saver.Gyrelle", "Gyrelles", "9"},
            {"control.ini", "Screen Saver.Gyrelle", "Shifted", "0"},
            // Only the first of two entries for one key counts.
            {"control.ini", "Screen Saver.Gyrelle", "gyrelles", "50"},
        };
    }

    std::string readString(const char* section, const char* key, const char* fileName = "control.ini") const
    {
        char buffer[64];
        GetPrivateProfileString(section, key, "<default>", buffer, sizeof buffer, fileName);
        return buffer;
    }

    const std::string fileText = "[Screen Saver.Gyrelle]\nGyrelles=3\nSpasticity=7\n[Other]\nGyrelles=5\n";
    test_support::SavedEnvironment environment{"GYRELLES_HOME", "XDG_CONFIG_HOME", "HOME"};
    test_support::TemporaryFolder folder;
    test_support::FakeHost host;
    SessionSettings settings;
};

struct OverlayCase {
    const char* fileName;
    const char* section;
    const char* key;
    const char* text;  // what GetPrivateProfileString reads
    UINT number;       // what GetPrivateProfileInt reads, with the default 77
};

TEST_F(ProfileOverlayTest, AnswersTheGivenKeysAndLeavesEveryOtherToTheFile)
{
    const OverlayCase cases[] = {
        {"control.ini", "Screen Saver.Gyrelle", "Gyrelles", "9", 9},
        {"CONTROL.INI", "screen saver.gyrelle", "GYRELLES", "9", 9},
        // A key the file lacks is answered as well.
        {"control.ini", "Screen Saver.Gyrelle", "Shifted", "0", 0},
        {"control.ini", "Screen Saver.Gyrelle", "Spasticity", "7", 7},
        {"control.ini", "Screen Saver.Gyrelle", "Tweak", "<default>", 77},
        {"control.ini", "Other", "Gyrelles", "5", 5},
        {"other.ini", "Screen Saver.Gyrelle", "Gyrelles", "<default>", 77},
    };
    Session session(host, settings);
    for (const OverlayCase& c : cases) {
        const std::string where = std::string(c.fileName) + " [" + c.section + "] " + c.key;
        EXPECT_EQ(readString(c.section, c.key, c.fileName), c.text) << where;
        EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, 77, c.fileName), c.number) << where;
    }
    // The list of the section's keys stays the file's.
    char names[64];
    const std::int16_t length =
        GetPrivateProfileString("Screen Saver.Gyrelle", nullptr, "", names, sizeof names, "control.ini");
    EXPECT_EQ(std::string(names, static_cast<std::size_t>(length)), std::string("Gyrelles\0Spasticity\0", 20));
}

TEST_F(ProfileOverlayTest, WritesGoToTheFileAndTheGivenValueStillAnswers)
{
    {
        Session session(host, settings);
        EXPECT_TRUE(WritePrivateProfileString("Screen Saver.Gyrelle", "Gyrelles", "12", "control.ini"));
        EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Gyrelle", "Gyrelles", 4, "control.ini"), 9u);
        EXPECT_EQ(readBytes(folder.file("control.ini")),
                  "[Screen Saver.Gyrelle]\nGyrelles=12\nSpasticity=7\n[Other]\nGyrelles=5\n");
    }
    // Reading never writes: a session that only reads leaves the file as it was.
    writeBytes(folder.file("control.ini"), fileText);
    {
        Session session(host, settings);
        EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Gyrelle", "Gyrelles", 4, "control.ini"), 9u);
    }
    EXPECT_EQ(readBytes(folder.file("control.ini")), fileText);
    // The values belong to their session: the next one reads the file.
    Session plain(host);
    EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Gyrelle", "Gyrelles", 4, "control.ini"), 3u);
}

TEST_F(ProfileOverlayTest, AGivenKeyNeedsNoReadableFile)
{
    std::filesystem::remove(folder.file("control.ini"));
    std::filesystem::create_directory(folder.file("control.ini"));
    int failures = 0;
    settings.unreadableProfile = [&](const ProfileFailure&) { ++failures; };
    Session session(host, settings);
    EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Gyrelle", "Gyrelles", 4, "control.ini"), 9u);
    EXPECT_EQ(readString("Screen Saver.Gyrelle", "Shifted"), "0");
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(GetPrivateProfileInt("Screen Saver.Gyrelle", "Spasticity", 25, "control.ini"), 25u);
    EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace win16
