// Tests of the F1 message-filter hook: the help message goes to the first
// window up the parent chain that is not a child, F1 is consumed, and other
// codes and messages are left alone.
#include <gtest/gtest.h>

#include <cstdint>

#include "scene/saver_run.h"
#include "settings/settings.h"
#include "shell/saver.h"
#include "support/window_class.h"

namespace {

using namespace saver_testing;

// A popup standing in for a dialog, a child in it and a grandchild in that,
// with the help message registered as the start-up registers it.
class HelpHook : public ::testing::Test {
protected:
    HelpHook() : run_(320, 200, 0) {}
    void SetUp() override
    {
        instanceHandle = win16::programInstance();
        helpMessage = win16::RegisterWindowMessage("Screen Saver.Gyrelle");
        ASSERT_NE(helpMessage, 0);
        ASSERT_NE(test_support::registerClass("HelpHookTestClass", win16::DefWindowProc,
                {.instance = instanceHandle}), 0);
        dialog_ = win16::CreateWindow("HelpHookTestClass", "dialog", win16::WS_POPUP | win16::WS_VISIBLE, 10, 10, 200,
                                      100, 0, 0, instanceHandle, nullptr);
        child_ = win16::CreateWindow("HelpHookTestClass", "", win16::WS_CHILD | win16::WS_VISIBLE, 5, 5, 100, 50,
                                     dialog_, 0, instanceHandle, nullptr);
        grandchild_ = win16::CreateWindow("HelpHookTestClass", "", win16::WS_CHILD | win16::WS_VISIBLE, 1, 1, 20, 20,
                                          child_, 0, instanceHandle, nullptr);
        ASSERT_NE(dialog_, 0);
        ASSERT_NE(child_, 0);
        ASSERT_NE(grandchild_, 0);
        run_.drainQueue();
    }

    win16::LRESULT hook(std::int16_t code, win16::HWND window, win16::UINT message, win16::WPARAM wParam)
    {
        win16::MSG record{};
        record.hwnd = window;
        record.message = message;
        record.wParam = wParam;
        return HELPMESSAGEFILTERHOOKFUNCTION(code, 0, &record);
    }

    // The window that the help message was posted to, 0 when none was.
    win16::HWND helpPostedTo()
    {
        win16::MSG message;
        if (!win16::PeekMessage(&message, 0, helpMessage, helpMessage, win16::PM_REMOVE)) return 0;
        return message.hwnd;
    }

    SaverRun run_;
    win16::HWND dialog_ = 0;
    win16::HWND child_ = 0;
    win16::HWND grandchild_ = 0;
};

TEST_F(HelpHook, PostsTheHelpMessageToTheDialogOfTheFocusedControlAndConsumesTheKey)
{
    for (win16::HWND window : {grandchild_, child_, dialog_}) {
        EXPECT_EQ(hook(win16::MSGF_DIALOGBOX, window, win16::WM_KEYDOWN, win16::VK_F1), 1);
        EXPECT_EQ(helpPostedTo(), dialog_);
        EXPECT_EQ(helpPostedTo(), 0) << "one message per key";
    }
}

TEST_F(HelpHook, ConsumesAnF1WithoutAWindowAndPostsNothing)
{
    EXPECT_EQ(hook(win16::MSGF_DIALOGBOX, 0, win16::WM_KEYDOWN, win16::VK_F1), 1);
    EXPECT_EQ(helpPostedTo(), 0);
}

TEST_F(HelpHook, LeavesOtherKeysOtherMessagesAndOtherFiltersAlone)
{
    struct Case {
        std::int16_t code;
        win16::UINT message;
        win16::WPARAM wParam;
    };
    const Case cases[] = {{win16::MSGF_DIALOGBOX, win16::WM_KEYDOWN, win16::VK_F1 + 1},
                          {win16::MSGF_DIALOGBOX, win16::WM_KEYUP, win16::VK_F1},
                          {win16::MSGF_DIALOGBOX, win16::WM_CHAR, win16::VK_F1},
                          {2, win16::WM_KEYDOWN, win16::VK_F1},
                          {-1, win16::WM_KEYDOWN, win16::VK_F1}};
    for (const Case& c : cases) {
        EXPECT_EQ(hook(c.code, child_, c.message, c.wParam), 0) << "code " << c.code << " message " << c.message;
        EXPECT_EQ(helpPostedTo(), 0);
    }
}

}  // namespace
