// Window classes, creation, destruction and the attributes of windows.
#include "win16/user/fixture.h"

namespace win16::testing {
namespace {

using Names = std::vector<std::string>;

// Tests drive the win16 user calls and then compare what the fixture recorded, either as names
// through takeMessages() or entry by entry from received. Taking the messages starts a fresh log,
// so each comparison covers just the calls since the last one. An entry in answers sets what the
// window procedure returns for that message, and pump() must run before a WM_PAINT can be
// expected.
class Windows : public UserFixture {};

TEST_F(Windows, CreationOfAVisiblePopupSendsTheMessagesInWindowsOrder)
{
    const HWND window = popup(0, 0, 64, 48, WS_EX_TOPMOST);
    ASSERT_NE(window, 0);
    // The whole list is compared, so an extra message fails as well as a missing one. All of these
    // arrive during the creation call itself, since nothing has been pumped yet.
    EXPECT_EQ(takeMessages(), (Names{"WM_NCCREATE", "WM_NCCALCSIZE", "WM_CREATE", "WM_SIZE", "WM_MOVE",
                                     "WM_SHOWWINDOW", "WM_ACTIVATEAPP", "WM_NCACTIVATE", "WM_ACTIVATE",
                                     "WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    // The background is erased when the window first paints, not before.
    pump();
    EXPECT_EQ(takeMessages(), (Names{"WM_PAINT", "WM_ERASEBKGND"}));
    // A second pump finds nothing to do, because painting has left no invalid area behind;
    // otherwise WM_PAINT would come again.
    pump();
    EXPECT_EQ(takeMessages(), Names{});
}

TEST_F(Windows, AWindowThatRefusesWmCreateIsDestroyedAndNotReturned)
{
    // WM_NCCREATE has already succeeded when -1 refuses the window, so the teardown must still
    // send WM_DESTROY and WM_NCDESTROY. WM_SIZE and WM_SHOWWINDOW are never reached, and the
    // window never becomes active.
    answers[WM_CREATE] = -1;
    const HWND window = popup(0, 0, 64, 48);
    EXPECT_EQ(window, 0);
    EXPECT_EQ(takeMessages(), (Names{"WM_NCCREATE", "WM_NCCALCSIZE", "WM_CREATE", "WM_DESTROY", "WM_NCDESTROY"}));
    EXPECT_EQ(GetActiveWindow(), 0);
    pump();
    EXPECT_EQ(takeMessages(), Names{});
}

TEST_F(Windows, ClassNamesAreCaseInsensitiveAndRegisterOnlyOnce)
{
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.lpszClassName = "RECORDER";
    // Differs only in case from the "Recorder" class that the other tests create windows of, so
    // the registration is refused with 0.
    EXPECT_EQ(RegisterClass(&windowClass), 0);
    // This window stays alive on purpose: it is what makes UnregisterClass("recorder") fail below.
    EXPECT_NE(CreateWindow("rEcOrDeR", "", WS_POPUP, 0, 0, 4, 4, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(CreateWindow("Missing", "", WS_POPUP, 0, 0, 4, 4, 0, 0, 0, nullptr), 0);
    // A class with windows stays; without them it goes and can come back.
    EXPECT_FALSE(UnregisterClass("recorder", 0));
    windowClass.lpszClassName = "Other";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    EXPECT_TRUE(UnregisterClass("OTHER", 0));
    EXPECT_NE(RegisterClass(&windowClass), 0);
}

TEST_F(Windows, APopupWithoutFrameHasItsWholeRectangleAsClientArea)
{
    // The arguments are x, y, width and height, so the window rectangle ends at 5 + 20 = 25 and 6
    // + 10 = 16, while the client rectangle starts at 0, 0.
    const HWND window = popup(5, 6, 20, 10);
    RECT rect;
    GetClientRect(window, &rect);
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<int>{0, 0, 20, 10}));
    GetWindowRect(window, &rect);
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<int>{5, 6, 25, 16}));
    // Screen point (7, 8) less the client origin (5, 6) gives (2, 2), and ClientToScreen must undo
    // exactly that.
    POINT point{7, 8};
    ScreenToClient(window, &point);
    EXPECT_EQ(point.x, 2);
    EXPECT_EQ(point.y, 2);
    ClientToScreen(window, &point);
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, 8);
    GetWindowRect(GetDesktopWindow(), &rect);
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}), (std::vector<int>{0, 0, 64, 48}));
}

TEST_F(Windows, WindowWordsNameTheOwnerOfAPopupAndTheParentOfAChild)
{
    const HWND owner = popup(0, 0, 30, 30);
    const HWND dialog = CreateWindowEx(WS_EX_DLGMODALFRAME, "Recorder", "Title", WS_POPUP | WS_CAPTION, 2, 2, 20, 20,
                                       owner, 0, 7, nullptr);
    // For a child window the menu argument carries the control id, here 42, which GWW_ID reads
    // back. The 7 after it is the instance.
    const HWND control = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 1, 1, 5, 5, dialog, 42, 7, nullptr);
    ASSERT_NE(control, 0);
    EXPECT_EQ(GetParent(dialog), owner);
    EXPECT_EQ(GetWindowWord(dialog, GWW_HWNDPARENT), owner);
    EXPECT_EQ(GetWindowWord(control, GWW_HWNDPARENT), dialog);
    EXPECT_EQ(GetWindowWord(control, GWW_ID), 42);
    EXPECT_EQ(GetWindowWord(control, GWW_HINSTANCE), 7);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(control, GWL_STYLE)), WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(dialog, GWL_EXSTYLE)), WS_EX_DLGMODALFRAME);
    // Room for three characters and the terminator: "Title" is cut to "Tit", and the returned
    // length leaves the terminator out.
    char text[4];
    EXPECT_EQ(GetWindowText(dialog, text, sizeof text), 3);
    EXPECT_STREQ(text, "Tit");
    SetWindowText(dialog, "New");
    EXPECT_EQ(GetWindowText(dialog, text, sizeof text), 3);
    EXPECT_STREQ(text, "New");
    // A framed window's client area lies inside its frame and caption.
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_LT(client.right, 20);
    // The client rectangle starts at 0, so bottom is the client height; it may be at most 20 less
    // the caption height.
    EXPECT_LT(client.bottom, 20 - GetSystemMetrics(SM_CYCAPTION) + 1);
}

TEST_F(Windows, DestroyingAWindowDestroysItsOwnedWindowsFirstAndItsChildrenAfterItsWmDestroy)
{
    const HWND owner = popup(0, 0, 30, 30);
    const HWND owned = popup(2, 2, 10, 10, 0, owner);
    const HWND child = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 1, 1, 5, 5, owner, 1, 0, nullptr);
    // Drops the creation messages, so that the log holds the destruction alone.
    received.clear();
    EXPECT_TRUE(DestroyWindow(owner));
    std::vector<std::pair<HWND, std::string>> order;
    for (const Received& entry : received) {
        // Only the two destruction messages are kept, with their windows, so activation and focus
        // messages sent in between do not disturb the comparison.
        if (entry.message == WM_DESTROY || entry.message == WM_NCDESTROY) {
            order.emplace_back(entry.window, trace::messageName(entry.message));
        }
    }
    // The child's two messages lie between the owner's two: a window handling WM_DESTROY still has
    // its children, and by its WM_NCDESTROY they are gone. The owned popup is finished before its
    // owner hears anything.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, std::string>>{{owned, "WM_DESTROY"},
                                                                 {owned, "WM_NCDESTROY"},
                                                                 {owner, "WM_DESTROY"},
                                                                 {child, "WM_DESTROY"},
                                                                 {child, "WM_NCDESTROY"},
                                                                 {owner, "WM_NCDESTROY"}}));
    for (HWND window : {owner, owned, child}) EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(DestroyWindow(owner));
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(Windows, TheActivationLeavingADestroyedWindowPassesOverTheWindowsItOwns)
{
    const HWND other = popup(40, 0, 20, 20);
    const HWND owner = popup(0, 0, 30, 30);
    const HWND owned = popup(2, 2, 10, 10, 0, owner);
    // Makes the owner itself the active window, so that destroying it forces a choice of successor
    // between other and owned.
    SetActiveWindow(owner);
    received.clear();
    EXPECT_TRUE(DestroyWindow(owner));
    EXPECT_EQ(GetActiveWindow(), other);
    for (const Received& entry : received) {
        // A nonzero wParam in WM_ACTIVATE means the window is being activated; zero, a
        // deactivation, is allowed here.
        EXPECT_FALSE(entry.window == owned && entry.message == WM_ACTIVATE && entry.wParam != 0)
            << "the owned window, going too, was activated";
    }
    // Hidden, not destroyed, the owner hands the activation to what it owns.
    const HWND second = popup(0, 0, 30, 30);
    const HWND secondOwned = popup(2, 2, 10, 10, 0, second);
    SetActiveWindow(second);
    // The window other still exists at this point, so the owned popup is preferred to another
    // candidate, not merely the last one left.
    ShowWindow(second, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), secondOwned);
}

TEST_F(Windows, DefWindowProcAnswersAsWindowsDoes)
{
    const HWND window = popup(0, 0, 10, 10);
    struct Case {
        UINT message;
        WPARAM wParam;
        LRESULT expected;
    };
    const Case cases[] = {
        {WM_NCACTIVATE, 0, TRUE}, {WM_MOUSEACTIVATE, 0, 1}, {WM_SETCURSOR, 0, FALSE}, {WM_TIMER, 0, 0},
        {WM_KEYDOWN, VK_ESCAPE, 0}, {WM_NCCREATE, 0, TRUE},
    };
    // One lParam serves every case: hit-test code 1, the client area, in the low word and the
    // mouse message in the high word, the layout WM_SETCURSOR and WM_MOUSEACTIVATE use.
    for (const Case& entry : cases) {
        EXPECT_EQ(DefWindowProc(window, entry.message, entry.wParam, MAKELONG(1, WM_MOUSEMOVE)), entry.expected)
            << trace::messageName(entry.message);
    }
    EXPECT_TRUE(IsWindow(window));
    DefWindowProc(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(window));
    const HWND second = popup(0, 0, 10, 10);
    // Unlike the direct DefWindowProc calls above, this goes through the window's own procedure,
    // which must pass WM_CLOSE on for the window to be destroyed.
    SendMessage(second, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(second));
}

TEST_F(Windows, TheClassCursorIsSetOnWmSetCursorOverTheClientArea)
{
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = DefWindowProc;
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    windowClass.lpszClassName = "Pointed";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    const HWND window = CreateWindow("Pointed", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, 0, 0, 0, nullptr);
    // Hides the pointer first, so that the arrow seen afterwards can only come from the
    // WM_SETCURSOR message.
    SetCursor(0);
    EXPECT_EQ(host.cursorShape(), PointerShape::Hidden);
    EXPECT_EQ(SendMessage(window, WM_SETCURSOR, window, MAKELONG(1, WM_MOUSEMOVE)), TRUE);
    EXPECT_EQ(host.cursorShape(), PointerShape::Arrow);
}

TEST_F(Windows, SystemResourcesHaveHandlesAndTheScreenHasItsSize)
{
    EXPECT_NE(LoadCursor(0, IDC_ARROW), 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 64);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 48);
    EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
}

TEST_F(Windows, DialogBoxReportsThatItCannotCreateTheDialog)
{
    // -1 tells a dialog that could not be created from one that ran and returned a result.
    EXPECT_EQ(DialogBox(0, MAKEINTRESOURCE(2003), 0, nullptr), -1);
    const HWND window = popup(0, 0, 10, 10);
    // An ordinary popup is not a dialog, so ending it as one is refused.
    EXPECT_FALSE(EndDialog(window, 1));
}

}  // namespace
}  // namespace win16::testing
