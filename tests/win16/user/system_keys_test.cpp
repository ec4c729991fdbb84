// The keys the system turns into WM_SYSCOMMAND for the active window, and what
// DefWindowProc does with each unless the window answers it first.
#include "win16/user/nonclient_fixture.h"

namespace win16::testing {
namespace {

using SystemKeys = NonClientFixture;

// Presses system key combinations and checks which window receives which message. The tests create
// their windows, let creation settle with pump(), then use press() to enter a key and deliver() to
// run it through the loop before they look at received or at the windows. An entry in answers
// replies to a message in place of the default handling, and this is how a window's own answer is
// told apart from what DefWindowProc does.
TEST_F(SystemKeys, TheSwitchingKeysComeAsCommandsToTheActiveWindowAndDoNothing)
{
    struct Case {
        WORD key;
        bool alt;
        bool shift;
        bool control;
        WPARAM command;
    };
    // Shift turns the direction round, and Alt+Tab and Alt+Escape lead to the same pair of
    // commands.
    const Case cases[] = {
        {VK_ESCAPE, false, false, true, SC_TASKLIST}, {VK_TAB, true, false, false, SC_NEXTWINDOW},
        {VK_TAB, true, true, false, SC_PREVWINDOW},   {VK_ESCAPE, true, false, false, SC_NEXTWINDOW},
        {VK_ESCAPE, true, true, false, SC_PREVWINDOW},
    };
    const HWND window = dialog(10, 10, 100, 60, "");
    const HWND child = CreateWindow("Framed", "", WS_CHILD | WS_VISIBLE, 5, 5, 30, 12, window, 1, 0, nullptr);
    pump();
    // The focus is on the child, so a command that followed the focus as ordinary keys do would
    // arrive at the wrong window.
    SetFocus(child);
    for (const Case& entry : cases) {
        received.clear();
        press(entry.key, entry.alt, entry.shift, entry.control);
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
    press(VK_ESCAPE);
    deliver();
    // Plain Escape goes to the focus, not to the active window that got the commands above.
    EXPECT_EQ(messagesOf(child), (std::vector<std::string>{"WM_KEYDOWN", "WM_KEYUP"}));
}

TEST_F(SystemKeys, AltF4ClosesTheTopLevelWindowUnlessItAnswersTheCommandItself)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    const HWND child = CreateWindow("Framed", "", WS_CHILD | WS_VISIBLE, 5, 5, 30, 12, window, 1, 0, nullptr);
    pump();
    SetFocus(child);
    // A reply to WM_SYSCOMMAND keeps DefWindowProc from closing the window; once answers is
    // cleared, the same key destroys it.
    answers[WM_SYSCOMMAND] = TRUE;
    press(VK_F4, true);
    deliver();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindow(child));
    answers.clear();
    press(VK_F4, true);
    deliver();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(SystemKeys, AWindowWithoutASystemMenuHasNoneToOpen)
{
    const HWND window = popup(0, 0, 100, 60);
    pump();
    received.clear();
    press(VK_SPACE, true);
    deliver();
    // The command arises from WM_SYSCHAR, so it arrives after that and before the release of the
    // key.
    EXPECT_EQ(messagesOf(window), (std::vector<std::string>{"WM_SYSKEYDOWN", "WM_SYSCHAR", "WM_SYSCOMMAND",
                                                            "WM_SYSKEYUP"}));
    // No capture is held afterwards, so the command has not left the mouse tied to a menu.
    EXPECT_EQ(GetCapture(), 0);
}

}  // namespace
}  // namespace win16::testing
