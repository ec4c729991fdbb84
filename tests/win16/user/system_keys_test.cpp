// The keys the system turns into WM_SYSCOMMAND for the active window, and what
// DefWindowProc does with each unless the window answers it first.
#include "win16/user/nonclient_fixture.h"

namespace win16::testing {
namespace {

using SystemKeys = NonClientFixture;

TEST_F(SystemKeys, TheSwitchingKeysComeAsCommandsToTheActiveWindowAndDoNothing)
{
    struct Case {
        const char* keys;
        WPARAM command;
    };
    const Case cases[] = {
        {"{Ctrl+Escape}", SC_TASKLIST},        {"{Alt+Tab}", SC_NEXTWINDOW}, {"{Shift+Alt+Tab}", SC_PREVWINDOW},
        {"{Alt+Escape}", SC_NEXTWINDOW},       {"{Shift+Alt+Escape}", SC_PREVWINDOW},
    };
    const HWND window = dialog(10, 10, 100, 60, "");
    const HWND child = CreateWindow("Framed", "", WS_CHILD | WS_VISIBLE, 5, 5, 30, 12, window, 1, 0, nullptr);
    pump();
    SetFocus(child);
    for (const Case& entry : cases) {
        received.clear();
        type(entry.keys);
        deliver();
        ASSERT_EQ(received.size(), 1u) << "neither the key nor its release reaches a window";
        EXPECT_EQ(received[0].window, window);
        EXPECT_EQ(received[0].message, WM_SYSCOMMAND);
        EXPECT_EQ(received[0].wParam, entry.command);
        EXPECT_TRUE(IsWindow(window));
        EXPECT_EQ(GetActiveWindow(), window);
    }
    // Without the modifiers Escape and Tab are keys like any other.
    received.clear();
    type("{Escape}");
    deliver();
    EXPECT_EQ(messagesOf(child), (std::vector<std::string>{"WM_KEYDOWN", "WM_KEYUP"}));
}

TEST_F(SystemKeys, AltF4ClosesTheTopLevelWindowUnlessItAnswersTheCommandItself)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    const HWND child = CreateWindow("Framed", "", WS_CHILD | WS_VISIBLE, 5, 5, 30, 12, window, 1, 0, nullptr);
    pump();
    SetFocus(child);
    answers[WM_SYSCOMMAND] = TRUE;
    type("{Alt+F4}");
    deliver();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindow(child));
    answers.clear();
    type("{Alt+F4}");
    deliver();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(SystemKeys, AWindowWithoutASystemMenuHasNoneToOpen)
{
    const HWND window = popup(0, 0, 100, 60);
    pump();
    received.clear();
    type("{Alt+Space}");
    deliver();
    EXPECT_EQ(messagesOf(window), (std::vector<std::string>{"WM_SYSKEYDOWN", "WM_SYSCHAR", "WM_SYSCOMMAND",
                                                            "WM_SYSKEYUP"}));
    EXPECT_EQ(GetCapture(), 0);
}

}  // namespace
}  // namespace win16::testing
