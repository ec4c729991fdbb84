// Tests of the settings store: the texts loaded from the string table, the
// defaults of a profile without the saver's section, values read as they
// stand, and what writeSetting puts into a real control.ini.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "resources/resources.h"
#include "settings/settings.h"
#include "shell/module.h"
#include "support/fake_host.h"
#include "support/temporary_folder.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"

namespace {

namespace fs = std::filesystem;

// A session whose Windows directory is a fresh temporary folder, with the
// program's strings registered and loaded.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("GYRELLES_HOME", home_.path().c_str(), 1);
        session_ = std::make_unique<win16::Session>(host_);
        registerProgramResources();
        instanceHandle = win16::programInstance();
        loadSettingStrings();
    }

    void TearDown() override
    {
        session_.reset();
        unsetenv("GYRELLES_HOME");
    }

    fs::path profilePath() const { return home_.path() / "control.ini"; }

    // Opening the stream truncates the file, so each call replaces the whole profile. The stream
    // closes on return, before a caller goes on to read the settings.
    void writeProfile(const std::string& text)
    {
        std::ofstream out(profilePath(), std::ios::binary);
        out << text;
    }

    // A missing file gives an empty string.
    std::string readProfile() const
    {
        std::ifstream in(profilePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Fetches the text itself, since a number read back into 16 bits could not tell 65535 from -1.
    // The fallback text sets an absent key apart from an empty value.
    std::string storedText(const char* key)
    {
        char buffer[80];
        win16::GetPrivateProfileString(settingsSectionName, key, "<missing>", buffer, sizeof buffer, profileFileName);
        return buffer;
    }

    test_support::FakeHost host_;
    std::unique_ptr<win16::Session> session_;
    // Memory-backed when the system has it: every write of a profile is
    // flushed to its disk, and the round trip below writes 32768 times.
    test_support::TemporaryFolder home_{"gyrelles-settings",
                                        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()};
};

TEST_F(SettingsStore, LoadsEveryTextOfTheStringTable)
{
    struct Case {
        const char* buffer;
        const char* text;
    };
    const Case cases[] = {
        {protectedKeyName, "PWProtected"},
        {profileFileName, "control.ini"},
        {passwordSectionName, "ScreenSaver"},
        {passwordKeyName, "Password"},
        {mismatchText, "The values for New Password and Retype New Password do not match.\n\nTry again."},
        {changePasswordCaption, "Change Password"},
        {wrongOldPasswordText,
         "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again."},
        {settingsSectionName, "Screen Saver.Gyrelle"},
        {noHelpMemoryText, "Not enough memory to start Help.\n\nQuit one or more applications to increase "
                           "available memory, and then try again."},
        {helpFileName, "control.hlp"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.buffer, c.text);
}

TEST_F(SettingsStore, GivesTheDefaultsWhenTheProfileHasNoSection)
{
    struct Profile {
        const char* text;
    };
    // The null entry means no file at all and must stay first: the loop never deletes a profile,
    // so later rounds always find one. The last entry has a Gyrelles key in a foreign section,
    // which must not be picked up.
    const Profile profiles[] = {{nullptr}, {""}, {"[ScreenSaver]\nPassword=ABC\n[Other]\nGyrelles=50\n"}};
    for (const Profile& profile : profiles) {
        if (profile.text != nullptr)
            writeProfile(profile.text);
        // Clears what the previous round or test left, which could otherwise pass for defaults.
        saverSettings = SaverSettings{};
        readSettings();
        EXPECT_EQ(saverSettings.count, 4);
        EXPECT_EQ(saverSettings.spasticity, 25);
        EXPECT_EQ(saverSettings.tailLength, 100);
        EXPECT_EQ(saverSettings.penWidth, 100);
        EXPECT_EQ(saverSettings.tweak, 15);
        EXPECT_EQ(saverSettings.effect, 4);
        EXPECT_EQ(saverSettings.passwordProtected, 0);
        EXPECT_EQ(saverSettings.shifted, 1);
    }
}

TEST_F(SettingsStore, ReadsEveryKeyIntoItsOwnFieldAndLeavesTheScreenSizeAlone)
{
    // The eight values differ from each other and from their defaults, so a swapped or unread key
    // shows up.
    writeProfile("[Screen Saver.Gyrelle]\nGyrelles=7\nSpasticity=8\nTailLength=9\nPenWidth=10\n"
                 "Tweak=11\nEffect=2\nPWProtected=1\nShifted=0\n");
    saverSettings.screenWidth = 640;
    saverSettings.screenHeight = 480;
    readSettings();
    EXPECT_EQ(saverSettings.screenWidth, 640);
    EXPECT_EQ(saverSettings.screenHeight, 480);
    EXPECT_EQ(saverSettings.count, 7);
    EXPECT_EQ(saverSettings.spasticity, 8);
    EXPECT_EQ(saverSettings.tailLength, 9);
    EXPECT_EQ(saverSettings.penWidth, 10);
    EXPECT_EQ(saverSettings.tweak, 11);
    EXPECT_EQ(saverSettings.effect, 2);
    EXPECT_EQ(saverSettings.passwordProtected, 1);
    EXPECT_EQ(saverSettings.shifted, 0);
}

TEST_F(SettingsStore, ReadsHandEditedValuesUnchecked)
{
    struct Case {
        const char* line;
        std::int16_t SaverSettings::*field;
        std::int16_t expected;
    };
    // Numbers wrap to signed 16 bits: 65535 - 65536 = -1 and 40000 - 65536 = -25536. Text without
    // digits gives 0, not the default of 1 for Shifted.
    const Case cases[] = {
        {"Gyrelles=150", &SaverSettings::count, 150},
        {"Gyrelles=0", &SaverSettings::count, 0},
        {"Spasticity=51", &SaverSettings::spasticity, 51},
        {"PenWidth=  300", &SaverSettings::penWidth, 300},
        {"Tweak=65535", &SaverSettings::tweak, -1},
        {"Effect=9", &SaverSettings::effect, 9},
        {"Shifted=abc", &SaverSettings::shifted, 0},
        {"TailLength=40000", &SaverSettings::tailLength, -25536},
    };
    for (const Case& c : cases) {
        writeProfile(std::string("[Screen Saver.Gyrelle]\n") + c.line + "\n");
        readSettings();
        EXPECT_EQ(saverSettings.*c.field, c.expected) << c.line;
    }
}

TEST_F(SettingsStore, WritesValuesAsUnsignedDecimalText)
{
    struct Case {
        std::int16_t value;
        const char* text;
    };
    // A negative value is written as its 16-bit pattern read unsigned: -32768 + 65536 = 32768. The
    // value 100 comes last because the check after the loop looks for it in the file.
    const Case cases[] = {{-1, "65535"}, {0, "0"}, {1, "1"}, {32767, "32767"}, {-32768, "32768"}, {100, "100"}};
    for (const Case& c : cases) {
        writeSetting(settingsSectionName, "Tweak", c.value);
        EXPECT_EQ(storedText("Tweak"), c.text);
    }
    EXPECT_NE(readProfile().find("Tweak=100"), std::string::npos);
}

TEST_F(SettingsStore, ReadsBackEveryValueFromZeroTo32767AsWritten)
{
    // The counter is an int because a 16-bit one could not pass 32767 to end the loop. ASSERT_EQ
    // stops at the first mismatch instead of reporting thousands.
    for (int value = 0; value <= 32767; value++) {
        writeSetting(settingsSectionName, "Gyrelles", static_cast<std::int16_t>(value));
        readSettings();
        ASSERT_EQ(saverSettings.count, value);
    }
}

TEST_F(SettingsStore, WritesIntoTheNamedSectionAndKeyOnly)
{
    writeProfile("[ScreenSaver]\nPassword=XYZ\n");
    // 1 and 0 are the opposites of the defaults of these two keys, so the final checks pass only
    // if both were stored and read back.
    writeSetting(settingsSectionName, protectedKeyName, 1);
    writeSetting(settingsSectionName, "Shifted", 0);
    std::string text = readProfile();
    EXPECT_NE(text.find("Password=XYZ"), std::string::npos);
    readSettings();
    EXPECT_EQ(saverSettings.passwordProtected, 1);
    EXPECT_EQ(saverSettings.shifted, 0);
}

TEST_F(SettingsStore, RegistersNoClassesForTheSetupDialog)
{
    EXPECT_EQ(registerSetupClasses(instanceHandle), 1);
}

}  // namespace
