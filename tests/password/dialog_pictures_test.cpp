// Golden pictures of the password dialogs just opened, drawn with the 100-dpi
// bitmap fonts: the prompt over the running saver, the notice over the
// prompt, and the change-password dialog in both of its states.
#include <gtest/gtest.h>

#include "golden_picture.h"
#include "password/password_fixture.h"
#include "win16/gdi/text_fixture.h"

namespace {

using namespace password_testing;

class PromptPictures : public ProtectedSaver {
protected:
    void SetUp() override
    {
        // Asked for first, before the base fixture creates the saver window and runs it to tick
        // 1300.
        win16::testing::requireBitmapFonts();
        ProtectedSaver::SetUp();
    }
};

TEST_F(PromptPictures, GoldenPromptOverTheSaver)
{
    script_.type(1400, "a");
    bool taken = false;
    script_.at(1500, [&] {
        taken = true;
        golden::expectWindowMatches(run_.session(), active(), "password/golden/prompt.png");
    });
    script_.type(1600, "{Escape}");
    EXPECT_TRUE(runUntil(2000));
    EXPECT_TRUE(taken);
}

TEST_F(PromptPictures, GoldenNoticeOverThePrompt)
{
    script_.type(1400, "a");
    const std::uint32_t typed = script_.type(1500, "wrong");
    script_.type(typed + 50, "{Enter}");
    bool taken = false;
    script_.at(typed + 150, [&] {
        taken = true;
        golden::expectWindowMatches(run_.session(), active(), "password/golden/notice.png");
    });
    script_.type(typed + 250, "{Enter}");
    EXPECT_TRUE(runUntil(typed + 1000));
    EXPECT_TRUE(taken);
}

struct State {
    // With nullptr the profile gets no Password key.
    const char* stored;
    const char* picture;
};

class ChangePasswordPictures : public ChangePasswordRun, public ::testing::WithParamInterface<State> {
protected:
    // GetParam is static, so it can be called here before its own base is constructed.
    ChangePasswordPictures() : ChangePasswordRun(protectedProfile(GetParam().stored)) {}
    void SetUp() override { win16::testing::requireBitmapFonts(); }
};

TEST_P(ChangePasswordPictures, GoldenChangePasswordJustOpened)
{
    bool taken = false;
    script_.at(now() + 100, [&] {
        taken = true;
        golden::expectWindowMatches(run_.session(), active(), GetParam().picture);
    });
    script_.type(now() + 200, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    EXPECT_TRUE(taken);
}

// Test names come from the index, so the state with a stored password must stay first.
INSTANTIATE_TEST_SUITE_P(States, ChangePasswordPictures,
                         ::testing::Values(State{"gyrelles", "password/golden/change_password.png"},
                                           State{nullptr, "password/golden/set_password.png"}),
                         [](const auto& info) { return info.index == 0 ? "PasswordStored" : "NoPassword"; });

}  // namespace
