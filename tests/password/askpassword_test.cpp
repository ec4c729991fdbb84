// Tests of the wake-up check: the protection flag read afresh from the profile
// at every call, the prompt shown only when it is on, the refusal while the
// prompt cannot be made or its procedure instance cannot be made, and the
// procedure instance freed every time.
#include <gtest/gtest.h>

#include <ostream>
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
    DialogScript script(run.host(), 60000);
    std::string caption = "<no prompt>";
    script.at(100, [&] { caption = windowText(win16::GetActiveWindow()); });
    script.key(200, win16::VK_ESCAPE);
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

TEST(AskPasswordProfile, IsReadAfreshAtEveryCall)
{
    SaverRun run(320, 200, 0, saverProfile({"PWProtected=1"}));
    ASSERT_TRUE(run.createWindow());
    loadSettingStrings();
    readSettings();
    closeInProgress = 1;
    DialogScript script(run.host(), 60000);
    script.key(100, win16::VK_ESCAPE);
    EXPECT_EQ(askPassword(saverWindow), 0);
    run.writeProfile(saverProfile({"PWProtected=0"}));
    EXPECT_EQ(askPassword(saverWindow), 1);
    EXPECT_EQ(saverSettings.passwordProtected, 1) << "the settings in memory are not what counts";
    run.writeProfile(saverProfile({"PWProtected=1"}));
    script.key(win16::GetTickCount() + 100, win16::VK_ESCAPE);
    EXPECT_EQ(askPassword(saverWindow), 0);
}

TEST(AskPasswordProfile, RefusesWhenThePromptsProcedureInstanceCannotBeMade)
{
    SaverRun run(320, 200, 0, saverProfile({"PWProtected=1"}));
    ASSERT_TRUE(run.createWindow());
    loadSettingStrings();
    run.session().setProcInstances(win16::ProcInstances::Refused);
    EXPECT_EQ(askPassword(saverWindow), 0);
    run.writeProfile(saverProfile({"PWProtected=0"}));
    EXPECT_EQ(askPassword(saverWindow), 1) << "without protection no instance is needed";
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
    DialogScript script(run.host(), 60000);
    script.key(100, win16::VK_ESCAPE);
    EXPECT_EQ(askPassword(0), 0);
}

}  // namespace
