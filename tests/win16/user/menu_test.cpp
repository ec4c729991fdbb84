// The system menu: the copy GetSystemMenu gives and the calls that grey and
// read its items, and the popup driven by the mouse and the keys, with its
// messages to the window, the hook code of its loop, and its look pinned by
// golden pictures.
#include <algorithm>

#include "golden_picture.h"
#include "win16/gdi/text_fixture.h"
#include "win16/user/nonclient_fixture.h"

namespace win16::testing {
namespace {

using Names = std::vector<std::string>;

// System menus are driven by queued clicks and keys and judged by the messages the window records,
// the codes the hook sees and a picture of the frame. An open menu runs a loop of its own inside
// deliver, so a test cannot act while it is open: everything up to the input that ends the menu is
// queued first, and the hook is the view from inside. The hook is a plain function and so keeps
// its results in static members, which expectPicture and the tests read after deliver returns.
class SystemMenu : public NonClientFixture {
protected:
    explicit SystemMenu(int width = 240, int height = 120) : NonClientFixture(width, height) {}
    // The static records would carry over from the test before, so they are cleared before the
    // hook is set and can receive a call.
    void SetUp() override
    {
        current = this;
        hookCodes.clear();
        picture.clear();
        SetWindowsHook(WH_MSGFILTER, hook);
    }
    // gtest runs TearDown before the fixture is destroyed, so the hook goes while the session
    // still exists.
    void TearDown() override { UnhookWindowsHook(WH_MSGFILTER, hook); }

    // Records the code of every call and, at the Escape that ends a menu,
    // keeps the frame as it is then, the menu still open.
    static LRESULT hook(std::int16_t code, WPARAM, MSG* message)
    {
        hookCodes.push_back(code);
        if (code == MSGF_MENU && message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
            const FrameView frame = current->session.frame();
            // Copied, because the frame changes as soon as the menu closes, long before the test
            // compares it.
            picture.assign(frame.pixels.begin(), frame.pixels.end());
        }
        // Zero leaves the message to the menu's loop, so the Escape still closes the menu after
        // the picture is taken.
        return 0;
    }

    // Keeps wParam whole, with the part of the window in its low bits: a click on the box shows as
    // SC_MOUSEMENU | HTSYSMENU, not as SC_MOUSEMENU alone.
    std::vector<UINT> commandsOf(HWND window) const
    {
        std::vector<UINT> commands;
        for (const Received& entry : received) {
            if (entry.window == window && entry.message == WM_SYSCOMMAND) commands.push_back(entry.wParam);
        }
        return commands;
    }

    // Leaves out painting, activation and cursor messages, so that a test can compare the exact
    // order of the four that belong to a menu.
    std::vector<std::string> menuMessagesOf(HWND window) const
    {
        std::vector<std::string> names;
        for (const Received& entry : received) {
            if (entry.window != window) continue;
            const UINT message = entry.message;
            if (message == WM_INITMENU || message == WM_INITMENUPOPUP || message == WM_MENUSELECT ||
                message == WM_SYSCOMMAND) {
                names.emplace_back(trace::messageName(message));
            }
        }
        return names;
    }

    void expectPicture(const std::string& golden)
    {
        const int width = host.screenWidth();
        const int height = host.screenHeight();
        // Stops here on a wrong size, because the view built below claims width times height
        // pixels.
        ASSERT_EQ(picture.size(), static_cast<std::size_t>(width * height)) << "the menu was never open at the Escape";
        golden::expectFrameMatches(FrameView{picture, width, height}, session.systemColours(), golden);
    }

    // Separate from the pointer of the same name in UserFixture, which the recording procedure
    // reads; this one serves the hook and is set in SetUp.
    static inline SystemMenu* current = nullptr;
    static inline std::vector<std::int16_t> hookCodes;
    static inline std::vector<std::uint8_t> picture;
};

TEST_F(SystemMenu, ADialogsMenuHasMoveAndCloseAndAnotherWindowsHasEveryCommand)
{
    const HWND dialogWindow = dialog(10, 10, 100, 60, "");
    const HWND window = dialog(10, 10, 100, 60, "", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0);
    const HMENU dialogMenu = GetSystemMenu(dialogWindow, FALSE);
    ASSERT_EQ(GetMenuItemCount(dialogMenu), 2);
    EXPECT_EQ(GetMenuItemID(dialogMenu, 0), SC_MOVE);
    EXPECT_EQ(GetMenuItemID(dialogMenu, 1), SC_CLOSE);
    const HMENU menu = GetSystemMenu(window, FALSE);
    const UINT ids[] = {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE, 0, SC_TASKLIST};
    // Restore is grey because the window is in its normal state, Size because it has no sizing
    // border, and Maximize because it has no maximize box. A separator has the id 0.
    const UINT states[] = {MF_GRAYED, 0, MF_GRAYED, 0, MF_GRAYED, MF_SEPARATOR, 0, MF_SEPARATOR, 0};
    ASSERT_EQ(GetMenuItemCount(menu), 9);
    for (std::int16_t position = 0; position < 9; ++position) {
        EXPECT_EQ(GetMenuItemID(menu, position), ids[position]) << position;
        EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION), states[position]) << position;
    }
    // Positions run from 0 to 8, so 9 and -1 are just outside; their answer differs from the 0 of
    // a separator.
    EXPECT_EQ(GetMenuItemID(menu, 9), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(menu, -1), static_cast<UINT>(-1));
    EXPECT_EQ(GetSystemMenu(popup(0, 0, 10, 10), FALSE), 0) << "no WS_SYSMENU, no system menu";
}

TEST_F(SystemMenu, EnableMenuItemGreysByCommandOrPositionAndGetSystemMenuTrueRestoresTheDefault)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    const HMENU menu = GetSystemMenu(window, FALSE);
    EXPECT_EQ(GetSystemMenu(window, FALSE), menu) << "the window keeps its one copy";
    // The return value is the state before the call, so each expected value below is what an
    // earlier call on the same item left behind.
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED | MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND), MF_DISABLED | MF_GRAYED);
    // Position 1 is Close, so this takes back the greying done by command above.
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_ENABLED), MF_DISABLED | MF_GRAYED);
    EXPECT_EQ(EnableMenuItem(menu, 0, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
    EXPECT_EQ(GetMenuState(menu, SC_MOVE, MF_BYCOMMAND), MF_DISABLED);
    // MF_BYCOMMAND is 0, so without either flag the item is looked up by its command.
    EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, MF_GRAYED), MF_ENABLED);
    EXPECT_EQ(EnableMenuItem(menu, SC_SIZE, MF_GRAYED), -1) << "a dialog's menu has no Size";
    // The dialog's menu has two items, so position 2 is the first one past the end.
    EXPECT_EQ(EnableMenuItem(menu, 2, MF_BYPOSITION | MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(menu, SC_SIZE, MF_BYCOMMAND), static_cast<UINT>(-1));

    // TRUE throws the window's copy away and returns no handle; a program has to ask again with
    // FALSE, as done below for fresh.
    EXPECT_EQ(GetSystemMenu(window, TRUE), 0);
    EXPECT_EQ(GetMenuItemCount(menu), -1) << "the copy is gone";
    const HMENU fresh = GetSystemMenu(window, FALSE);
    EXPECT_EQ(GetMenuState(fresh, SC_CLOSE, MF_BYCOMMAND), MF_ENABLED);
    EXPECT_EQ(GetMenuState(fresh, SC_MOVE, MF_BYCOMMAND), MF_ENABLED);
    DestroyWindow(window);
    EXPECT_EQ(GetMenuItemCount(fresh), -1) << "the copy goes with its window";
    EXPECT_EQ(EnableMenuItem(0, SC_CLOSE, MF_GRAYED), -1);
}

TEST_F(SystemMenu, AClickOnTheBoxOpensItAndAClickOnAnItemSendsItsCommand)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    pump();
    received.clear();
    // Both clicks are queued before deliver, since the second one has to be taken by the loop of
    // the menu the first one opens.
    click(20, 20);
    // The menu's top lies under the caption's line, its first item below its border.
    click(40, 33 + 1 + 25);
    deliver();
    // The first WM_MENUSELECT is for the item under the pointer, the second for the closing of the
    // menu; the chosen command follows only after that.
    EXPECT_EQ(menuMessagesOf(window),
              (Names{"WM_SYSCOMMAND", "WM_INITMENU", "WM_INITMENUPOPUP", "WM_MENUSELECT", "WM_MENUSELECT",
                     "WM_SYSCOMMAND"}));
    // The second click is at y = 33 + 1 + 25 = 59, which falls on the second item, Close.
    EXPECT_EQ(commandsOf(window), (std::vector<UINT>{SC_MOUSEMENU | HTSYSMENU, SC_CLOSE}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(std::count(hookCodes.begin(), hookCodes.end(), MSGF_MENU), static_cast<long>(hookCodes.size()));
    // The count above would also match for an empty list, so this check is needed to show that the
    // hook ran at all.
    EXPECT_FALSE(hookCodes.empty());
}

// Alt+Space opens the menu on its first item. A chosen Move starts the move by
// the keys, which the Escape after it ends.
TEST_F(SystemMenu, TheKeysMoveTheHighlightAndEnterOrALetterChoosesButNeverAGreyedItem)
{
    struct Case {
        const char* keys;
        std::vector<UINT> commands;
    };
    const Case cases[] = {
        {"{Enter}{Escape}", {SC_KEYMENU, SC_MOVE}},
        {"{Down}{Enter}{Escape}", {SC_KEYMENU}},
        {"{Down}{Down}{Enter}{Escape}", {SC_KEYMENU, SC_MOVE}},
        {"{Up}{Up}{Enter}{Escape}", {SC_KEYMENU, SC_MOVE}},
        {"c{Enter}{Escape}", {SC_KEYMENU}},
        {"m{Escape}", {SC_KEYMENU, SC_MOVE}},
        {"{Escape}", {SC_KEYMENU}},
        {"{Left}", {SC_KEYMENU}},
    };
    for (const Case& entry : cases) {
        const HWND window = dialog(10, 10, 100, 60, "");
        EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_GRAYED | MF_DISABLED);
        pump();
        type("{Alt+Space}");
        type(entry.keys);
        received.clear();
        deliver();
        EXPECT_EQ(commandsOf(window), entry.commands) << entry.keys;
        EXPECT_TRUE(IsWindow(window));
        DestroyWindow(window);
        pump();
    }
}

TEST_F(SystemMenu, TheWindowHearsWhichItemIsHighlightedAndWhenTheMenuCloses)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    const HMENU menu = GetSystemMenu(window, FALSE);
    pump();
    type("{Alt+Space}");
    type("{Down}");
    type("{Escape}");
    received.clear();
    deliver();
    std::vector<std::pair<WPARAM, LPARAM>> selections;
    for (const Received& entry : received) {
        if (entry.window != window) continue;
        if (entry.message == WM_MENUSELECT) selections.emplace_back(entry.wParam, entry.lParam);
        if (entry.message == WM_INITMENU) {
            EXPECT_EQ(entry.wParam, menu);
        }
        if (entry.message == WM_INITMENUPOPUP) {
            EXPECT_EQ(entry.wParam, menu);
            EXPECT_EQ(entry.lParam, MAKELONG(0, TRUE)) << "the system menu's popup";
        }
    }
    const LPARAM highlighted = MAKELONG(MF_HILITE | MF_SYSMENU, menu);
    EXPECT_EQ(selections, (std::vector<std::pair<WPARAM, LPARAM>>{
                              {SC_MOVE, highlighted}, {SC_CLOSE, highlighted}, {0, MAKELONG(0xFFFF, 0)}}));
}

TEST_F(SystemMenu, APressOutsideClosesTheMenuAndGoesNoFurther)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    const HWND other = popup(150, 10, 60, 60);
    // The popup created last took the activation, so it is given back before the menu is opened.
    SetActiveWindow(window);
    pump();
    click(20, 20);
    // This point lies in the other window, which covers 150 to 210 across and 10 to 70 down, so a
    // press let through would activate it.
    click(170, 40);
    received.clear();
    deliver();
    EXPECT_EQ(commandsOf(window), (std::vector<UINT>{SC_MOUSEMENU | HTSYSMENU})) << "and no command chosen";
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetCapture(), 0);
    for (const Received& entry : received) EXPECT_NE(entry.message, WM_LBUTTONDOWN) << "the press was eaten";
    EXPECT_TRUE(IsWindow(other));
    // With the menu closed, the next press reaches the window beneath.
    click(170, 40);
    deliver();
    EXPECT_EQ(GetActiveWindow(), other);
}

TEST_F(SystemMenu, ADoubleClickOnTheBoxClosesTheWindow)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    pump();
    click(20, 20);
    // Same spot and no clock step in between, so the pair counts as a double click, although the
    // first click already opens the menu.
    click(20, 20);
    deliver();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(SystemMenu, OfADialogWithCloseGreyedLooksAsTheGoldenPictureShows)
{
    requireBitmapFonts();
    if (HasFatalFailure() || IsSkipped()) return;
    const HWND window = dialog(10, 10, 210, 90, "Generate Gyrelles");
    EnableMenuItem(GetSystemMenu(window, FALSE), SC_CLOSE, MF_GRAYED | MF_DISABLED);
    pump();
    type("{Alt+Space}");
    type("{Escape}");
    deliver();
    expectPicture("win16/user/golden/system_menu_dialog.png");
    EXPECT_TRUE(IsWindow(window));
}

class TallSystemMenu : public SystemMenu {
protected:
    TallSystemMenu() : SystemMenu(240, 200) {}
};

TEST_F(TallSystemMenu, OfAWindowWithEveryCommandLooksAsTheGoldenPictureShows)
{
    requireBitmapFonts();
    if (HasFatalFailure() || IsSkipped()) return;
    dialog(10, 10, 220, 180, "Program", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | WS_MINIMIZEBOX, 0);
    pump();
    type("{Alt+Space}");
    type("{Down}");
    type("{Escape}");
    deliver();
    expectPicture("win16/user/golden/system_menu_window.png");
}

}  // namespace
}  // namespace win16::testing
