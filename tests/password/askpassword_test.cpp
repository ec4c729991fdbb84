// Tests of the wake-up check: the protection flag and the password read once
// when the saver starts and kept whatever becomes of the profile, the prompt
// shown only when it is on, the refusal while the
// prompt cannot be made or its procedure instance cannot be made, and the
// procedure instance freed every time.
#include <gtest/gtest.h>

#include <ostream>
#include <filesystem>
#include <string>

#include "password/password_fixture.h"

namespace {

using namespace password_testing;

struct ProfileCase {
    const char* profile;
    std::int16_t granted;
};

void PrintTo(const ProfileCase& c, std::ostream* out) { *out << ::testing::PrintToString(std::string(c.profile)); }

class AskPassword : public ::testing::TestWithParam<ProfileCase> {};

// Where protection is on the prompt opens, and Escape leaves the saver
// running; elsewhere the close is granted without a prompt.
TEST_P(AskPassword, PromptsOnlyWhenProtectionIsOn)
{
    SaverRun run(320, 200, 0, GetParam().profile);
    ASSERT_TRUE(run.createWindow());
    loadSettingStrings();
    // As the default saver procedure does before it asks: with no close under
    // way the saver would refuse to let the prompt take the activation.
    closeInProgress = 1;
    ModalScript script(run.host(), 60000, typing);
    std::string caption = "<no prompt>";
    script.at(100, [&] { caption = windowText(win16::GetActiveWindow()); });
    script.type(200, "{Escape}");
    EXPECT_EQ(askPassword(saverWindow), GetParam().granted);
    EXPECT_EQ(caption, GetParam().granted ? "<no prompt>" : "Generate Gyrelles");
    EXPECT_EQ(run.session().liveProcInstances(), 0u);
    EXPECT_TRUE(win16::IsWindow(saverWindow));
}

INSTANTIATE_TEST_SUITE_P(
    Profiles, AskPassword,
    ::testing::Values(ProfileCase{"", 1}, ProfileCase{"[Screen Saver.Gyrelle]\nGyrelles=5\n", 1},
                      ProfileCase{"[Screen Saver.Gyrelle]\nPWProtected=0\n", 1},
                      ProfileCase{"[Screen Saver.Gyrelle]\nPWProtected=abc\n", 1},
                      ProfileCase{"[screen saver.gyrelle]\npwprotected=1\n", 0},
                      ProfileCase{"[Screen Saver.Gyrelle]\nPWProtected=1\n", 0},
                      ProfileCase{"[Screen Saver.Gyrelle]\nPWProtected=65535\n", 0},
                      ProfileCase{"[Other]\nPWProtected=1\n", 1}),
    [](const auto& info) { return "Profile" + std::to_string(info.index) + nameOf(info.param.profile); });

// The protection and the password are those of the saver's start; the
// profile's later value does not count, nor do the settings in memory.
TEST(AskPasswordProfile, IsReadOnceWhenTheSaverStarts)
{
    for (const char* later : {"PWProtected=0", "PWProtected=1"}) {
        SCOPED_TRACE(later);
        const bool startsProtected = std::string(later) == "PWProtected=0";
        SaverRun run(320, 200, 0, saverProfile({startsProtected ? "PWProtected=1" : "PWProtected=0"}));
        ASSERT_TRUE(run.createWindow());
        run.writeProfile(saverProfile({later}));
        loadSettingStrings();
        readSettings();
        closeInProgress = 1;
        ModalScript script(run.host(), 60000, typing);
        script.type(100, "{Escape}");
        EXPECT_EQ(askPassword(saverWindow), startsProtected ? 0 : 1);
        EXPECT_EQ(saverSettings.passwordProtected, startsProtected ? 0 : 1) << "the settings read the file again";
        script.type(win16::GetTickCount() + 100, "{Escape}");
        EXPECT_EQ(askPassword(saverWindow), startsProtected ? 0 : 1);
    }
}

struct ProfileDamage {
    const char* name;
    void (*apply)(SaverRun& run);
};

void PrintTo(const ProfileDamage& damage, std::ostream* out) { *out << damage.name; }

const ProfileDamage profileDamages[] = {
    {"Moved", [](SaverRun& run) { fs::rename(run.profilePath(), run.profilePath() + ".moved"); }},
    {"Emptied", [](SaverRun& run) { run.writeProfile(""); }},
    {"Truncated", [](SaverRun& run) { fs::resize_file(run.profilePath(), 25); }},
    {"ReplacedByAFolder",
     [](SaverRun& run) {
         fs::remove(run.profilePath());
         fs::create_directory(run.profilePath());
     }},
    {"ReplacedByADanglingLink",
     [](SaverRun& run) {
         fs::remove(run.profilePath());
         fs::create_symlink("nowhere.ini", run.profilePath());
     }},
    {"GrownPastTheReadersLimit", [](SaverRun& run) { fs::resize_file(run.profilePath(), 300u << 20); }},
    {"FolderGone", [](SaverRun& run) { fs::remove_all(fs::path(run.profilePath()).parent_path()); }},
    {"RewrittenUnprotectedWithAnotherPassword",
     [](SaverRun& run) { run.writeProfile(protectedProfile("other", "0")); }},
};

class KeptProtection : public ::testing::TestWithParam<ProfileDamage> {};

// Whatever became of the profile after the start, input still asks, another
// password (here the one a rewritten profile holds) is refused, and the
// password of the start opens.
TEST_P(KeptProtection, HoldsWhateverBecomesOfTheProfile)
{
    SaverRun run(320, 200, 0, protectedProfile("gyrelles"));
    ASSERT_TRUE(run.createWindow());
    loadSettingStrings();
    GetParam().apply(run);
    closeInProgress = 1;
    ModalScript script(run.host(), 60000, typing);
    std::string caption = "<no prompt>";
    std::uint32_t t = win16::GetTickCount();
    script.at(t + 100, [&] { caption = windowText(win16::GetActiveWindow()); });
    t = script.type(t + 200, "other");
    script.type(t + 50, "{Enter}");
    script.type(t + 400, "{Enter}");
    EXPECT_EQ(askPassword(saverWindow), 0);
    EXPECT_EQ(caption, "Generate Gyrelles");

    t = script.type(win16::GetTickCount() + 200, "GYRELLES");
    script.type(t + 50, "{Enter}");
    EXPECT_EQ(askPassword(saverWindow), 1);
    EXPECT_TRUE(script.finished());
}

INSTANTIATE_TEST_SUITE_P(Damages, KeptProtection, ::testing::ValuesIn(profileDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// The kept password lives as long as the saver: its window's end clears it.
TEST(AskPasswordProfile, TheKeptPasswordIsClearedWhenTheSaverEnds)
{
    SaverRun run(320, 200, 0, protectedProfile("gyrelles"));
    ASSERT_TRUE(run.createWindow());
    EXPECT_EQ(std::string(keptPassword), encoded("gyrelles"));
    win16::DestroyWindow(saverWindow);
    EXPECT_EQ(std::string(keptPassword, sizeof keptPassword), std::string(sizeof keptPassword, '\0'));
}

TEST(AskPasswordProfile, RefusesWhenThePromptsProcedureInstanceCannotBeMade)
{
    for (const char* protection : {"PWProtected=1", "PWProtected=0"}) {
        SCOPED_TRACE(protection);
        SaverRun run(320, 200, 0, saverProfile({protection}));
        ASSERT_TRUE(run.createWindow());
        loadSettingStrings();
        run.session().setProcInstances(win16::ProcInstances::Refused);
        EXPECT_EQ(askPassword(saverWindow), std::string(protection) == "PWProtected=1" ? 0 : 1)
            << "without protection no instance is needed";
    }
}

TEST(AskPasswordProfile, RefusesWhenThePromptCannotBeMade)
{
    SaverRun run(320, 200, 0, saverProfile({"PWProtected=1"}));
    ASSERT_TRUE(run.createWindow());
    loadSettingStrings();
    win16::registerDialogTemplates({});
    EXPECT_EQ(askPassword(saverWindow), 0);
    EXPECT_EQ(run.session().liveProcInstances(), 0u);
}

// Before the scene's first start has loaded the names, the check loads them
// itself rather than reading a profile with empty names.
TEST(AskPasswordProfile, HoldsProtectionBeforeTheNamesWereLoaded)
{
    SaverRun run(320, 200, 0, saverProfile({"PWProtected=1"}));
    instanceHandle = win16::programInstance();
    ASSERT_EQ(protectedKeyName[0], '\0');
    ModalScript script(run.host(), 60000, typing);
    script.type(100, "{Escape}");
    EXPECT_EQ(askPassword(0), 0);
}

}  // namespace
