// Tests of help in the change-password dialog, with the F1 hook installed as
// the start-up installs it: the Help button, its mnemonic and F1 in every
// field open the same topic; help that cannot start says so; and every close
// after help was started ends it, in later openings too, until a help
// request fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "password/password_fixture.h"

namespace {

using namespace password_testing;

class ChangePasswordHelp : public ChangePasswordRun {
protected:
    ChangePasswordHelp()
    {
        const char* source = std::getenv("GYRELLES_SOURCE_DIR");
        helpFolder_ = std::filesystem::path(source != nullptr ? source : ".") / "src/resources/help";
        win16::detail::setHelpFolder(helpFolder_);
        run_.host().setHelpAnswer(host::HelpAnswer::Shown);
        helpMessage = win16::RegisterWindowMessage(settingsSectionName);
        hook_ = win16::MakeProcInstance(&HELPMESSAGEFILTERHOOKFUNCTION, instanceHandle);
        previousHook = win16::SetWindowsHook(win16::WH_MSGFILTER, hook_);
        // The F1 hook passes on nothing of a message box's loop, so the script
        // goes before it, and nothing is left after it.
        script_.hookFirst();
        previousHook = nullptr;
    }
    ~ChangePasswordHelp() override
    {
        win16::UnhookWindowsHook(win16::WH_MSGFILTER, hook_);
        win16::FreeProcInstance(hook_);
        previousHook = nullptr;
    }

    // The WinHelp calls of the trace: "command data answer".
    std::vector<std::string> helpCalls()
    {
        std::vector<std::string> calls;
        for (const TraceLine& line : run_.trace().lines()) {
            if (line.name == "WinHelp") calls.push_back(line.fields[0] + " " + line.fields[1] + " " + line.fields[2]);
        }
        return calls;
    }

    void pressHelp(std::uint32_t t) { script_.type(t, "{Alt+h}"); }

    std::filesystem::path helpFolder_;
    win16::HOOKPROC hook_ = nullptr;
};

TEST_F(ChangePasswordHelp, TheHelpButtonAndF1InEveryFieldOpenTheSameTopic)
{
    ASSERT_TRUE(std::filesystem::exists(helpFolder_ / "control.html")) << helpFolder_;
    std::vector<std::string> captions;
    auto look = [&] { captions.push_back(windowText(active())); };
    std::uint32_t t = now() + 100;
    script_.type(t, "{F1}");
    t = script_.type(t + 50, "x");
    script_.type(t, "{Tab}");
    script_.type(t + 40, "{F1}");
    script_.type(t + 80, "{Tab}");
    script_.type(t + 120, "{F1}");
    pressHelp(t + 160);
    script_.at(t + 200, look);
    script_.type(t + 250, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    const host::HelpRequest topic{helpFolder_ / "control.html", "password"};
    EXPECT_EQ(run_.host().helpRequests(), (std::vector<host::HelpRequest>(4, topic)));
    EXPECT_EQ(captions, (std::vector<std::string>{"Change Password"})) << "no message came up";
    EXPECT_EQ(helpStarted, 1);
}

TEST_F(ChangePasswordHelp, HelpThatCannotStartSaysSoUnderThePromptsTitle)
{
    run_.host().setHelpAnswer(host::HelpAnswer::Refused);
    const std::uint32_t t = now() + 100;
    pressHelp(t);
    std::string box;
    script_.at(t + 100, [&] { box = windowText(active()) + "|" + staticTexts(active()); });
    script_.type(t + 150, "{Enter}");
    std::string after;
    script_.at(t + 250, [&] { after = windowText(active()); });
    script_.type(t + 300, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    EXPECT_EQ(box, "Generate Gyrelles|Not enough memory to start Help.\n\nQuit one or more applications to increase "
                   "available memory, and then try again.");
    EXPECT_EQ(after, "Change Password") << "the dialog stays open";
    EXPECT_EQ(helpStarted, 0);
    EXPECT_EQ(helpCalls(), (std::vector<std::string>{"1 9000 0"})) << "no HELP_QUIT without help";
}

// HELP_QUIT is command 2; the topic is context 9000 of command 1.
TEST_F(ChangePasswordHelp, EveryCloseAfterHelpStartedEndsItUntilAHelpRequestFails)
{
    pressHelp(now() + 100);
    script_.type(now() + 200, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    EXPECT_EQ(helpCalls(), (std::vector<std::string>{"1 9000 1", "2 0 1"}));

    std::uint32_t t = script_.type(now() + 100, "gyrelles");
    script_.type(t, "{Tab}");
    t = script_.type(t + 40, "abc");
    script_.type(t, "{Tab}");
    t = script_.type(t + 40, "abc");
    script_.type(t + 50, "{Enter}");
    EXPECT_EQ(runDialog(), 1) << "a later opening, ended by OK";
    EXPECT_EQ(helpCalls().size(), 3u);
    EXPECT_EQ(helpCalls().back(), "2 0 1");

    run_.host().setHelpAnswer(host::HelpAnswer::Refused);
    pressHelp(now() + 100);
    script_.type(now() + 200, "{Enter}");
    script_.type(now() + 300, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    script_.type(now() + 100, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    EXPECT_EQ(helpCalls(), (std::vector<std::string>{"1 9000 1", "2 0 1", "2 0 1", "1 9000 0"}));
}

}  // namespace
