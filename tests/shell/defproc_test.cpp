// Tests of the shell's default saver procedure: the 3-pixel rule measured from
// the recorded origin, the messages that close and those that do not, the
// cursor nudge, the refused activation and system commands, the refused close
// and the destruction that ends the loop.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "scene/saver_run.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "shell/saver.h"
#include "support/modal_script.h"

namespace {

using namespace saver_testing;
using win16::LPARAM;
using win16::UINT;
using win16::WPARAM;

// A saver window on a 320 x 200 screen, with no scene started: the messages
// are sent straight to the window's procedure.
class DefaultSaverProc : public ::testing::Test {
protected:
    explicit DefaultSaverProc(const std::string& profile = "") : run_(320, 200, 1000, profile) {}
    void SetUp() override { ASSERT_TRUE(run_.createWindow()); }

    win16::LRESULT send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return win16::SendMessage(saverWindow, message, wParam, lParam);
    }
    void moveCursor(int x, int y) { win16::SetCursorPos(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)); }
    win16::LRESULT mouseMove(int x, int y)
    {
        moveCursor(x, y);
        return send(win16::WM_MOUSEMOVE, 0, win16::MAKELPARAM(static_cast<win16::WORD>(x), static_cast<win16::WORD>(y)));
    }

    // Whether a WM_CLOSE waits for the saver window; it is taken out of the
    // queue, so each look sees only what came since the last.
    bool closePosted()
    {
        win16::MSG message;
        return win16::PeekMessage(&message, saverWindow, win16::WM_CLOSE, win16::WM_CLOSE, win16::PM_REMOVE) != 0;
    }

    SaverRun run_;
};

// With protection on, a close attempt opens the password prompt; the tests
// cancel it with Escape, so that every close is refused.
class ProtectedSaverProc : public DefaultSaverProc {
protected:
    ProtectedSaverProc() : DefaultSaverProc(saverProfile({"PWProtected=1"})) {}
    void cancelNextPrompt() { script_.type(win16::GetTickCount() + 50, "{Escape}"); }
    test_support::ModalScript script_{run_.host(), 60000, test_support::KeyTiming{.upAfter = 5, .apart = 20}};
};

struct Path {
    std::vector<std::pair<int, int>> positions;  // after the origin at (100, 100)
    bool closes;
};

void PrintTo(const Path& path, std::ostream* out)
{
    for (const auto& [x, y] : path.positions) *out << "(" << x << ", " << y << ") ";
}

class ThreePixelRule : public DefaultSaverProc, public ::testing::WithParamInterface<Path> {};

// The first message only records the origin; the distance |dx| + |dy| is then
// measured from it, so a slow drift adds up.
TEST_P(ThreePixelRule, ClosesOnlyBeyondThreePixelsFromTheOrigin)
{
    const Path& path = GetParam();
    mouseMove(100, 100);
    ASSERT_FALSE(closePosted());
    EXPECT_EQ(cursorOriginSet, 1);
    EXPECT_EQ(cursorOrigin.x, 100);
    EXPECT_EQ(cursorOrigin.y, 100);
    for (const auto& [x, y] : path.positions) mouseMove(x, y);
    EXPECT_EQ(closePosted(), path.closes);
    EXPECT_EQ(closeInProgress, path.closes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, ThreePixelRule,
    ::testing::Values(Path{{{102, 101}}, false}, Path{{{102, 102}}, true}, Path{{{100, 104}}, true},
                      Path{{{97, 100}}, false}, Path{{{96, 100}}, true}, Path{{{99, 98}}, false},
                      Path{{{101, 100}, {102, 100}, {103, 100}}, false},
                      Path{{{101, 100}, {102, 100}, {103, 100}, {104, 100}}, true},
                      Path{{{103, 100}, {100, 100}, {98, 101}}, false}, Path{{{4000, 100}}, true}),
    [](const auto& info) {
        std::string name = "Path" + std::to_string(info.index);
        for (const auto& [x, y] : info.param.positions) name += "To" + std::to_string(x) + "_" + std::to_string(y);
        return name;
    });

TEST_F(DefaultSaverProc, ALossOfActivationFollowsTheMouseRule)
{
    for (UINT message : {win16::WM_ACTIVATE, win16::WM_ACTIVATEAPP}) {
        cursorOriginSet = 0;
        moveCursor(100, 100);
        send(message, 0);
        EXPECT_FALSE(closePosted()) << "the first loss only records the origin";
        EXPECT_EQ(cursorOriginSet, 1);
        moveCursor(102, 101);
        send(message, 0);
        EXPECT_FALSE(closePosted());
        moveCursor(150, 150);
        send(message, 1);
        EXPECT_FALSE(closePosted()) << "becoming active never closes";
    }
    send(win16::WM_ACTIVATEAPP, 0);
    EXPECT_TRUE(closePosted());
}

struct InputCase {
    UINT message;
    WPARAM wParam;
    bool closes;
};

void PrintTo(const InputCase& c, std::ostream* out) { *out << "message " << c.message << ", wParam " << c.wParam; }

class InputMessages : public DefaultSaverProc, public ::testing::WithParamInterface<InputCase> {};

TEST_P(InputMessages, KeysDownAndButtonsDownCloseAtOnceOthersDoNot)
{
    const InputCase& c = GetParam();
    moveCursor(100, 100);
    send(c.message, c.wParam, win16::MAKELPARAM(100, 100));
    EXPECT_EQ(closePosted(), c.closes);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, InputMessages,
    ::testing::Values(InputCase{win16::WM_KEYDOWN, win16::VK_SPACE, true},
                      InputCase{win16::WM_KEYDOWN, win16::VK_SHIFT, true},
                      InputCase{win16::WM_SYSKEYDOWN, win16::VK_MENU, true},
                      InputCase{win16::WM_LBUTTONDOWN, win16::MK_LBUTTON, true},
                      InputCase{win16::WM_RBUTTONDOWN, win16::MK_RBUTTON, true},
                      InputCase{win16::WM_MBUTTONDOWN, win16::MK_MBUTTON, true},
                      InputCase{win16::WM_KEYUP, win16::VK_SPACE, false},
                      InputCase{win16::WM_SYSKEYUP, win16::VK_MENU, false},
                      InputCase{win16::WM_CHAR, 'a', false}, InputCase{win16::WM_SYSCHAR, 'a', false},
                      InputCase{win16::WM_LBUTTONDBLCLK, 0, false}, InputCase{win16::WM_RBUTTONDBLCLK, 0, false},
                      InputCase{win16::WM_MBUTTONDBLCLK, 0, false}, InputCase{win16::WM_LBUTTONUP, 0, false},
                      InputCase{win16::WM_RBUTTONUP, 0, false}, InputCase{win16::WM_MBUTTONUP, 0, false},
                      InputCase{win16::WM_ACTIVATE, 1, false}),
    [](const auto& info) {
        return "Message" + std::to_string(info.param.message) + "Parameter" + std::to_string(info.param.wParam);
    });

TEST_F(DefaultSaverProc, InputDuringACloseIsAnsweredWithZeroAndStartsNoSecondClose)
{
    send(win16::WM_KEYDOWN, win16::VK_SPACE);
    ASSERT_TRUE(closePosted());
    for (UINT message : {win16::WM_KEYDOWN, win16::WM_SYSKEYDOWN, win16::WM_LBUTTONDOWN})
        EXPECT_EQ(send(message, win16::VK_SPACE), 0);
    mouseMove(0, 0);
    mouseMove(300, 190);
    EXPECT_FALSE(closePosted());
}

struct NudgeCase {
    int x, y;
    int expectedX, expectedY;
};

void PrintTo(const NudgeCase& c, std::ostream* out) { *out << "(" << c.x << ", " << c.y << ")"; }

class CursorNudge : public DefaultSaverProc, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(CursorNudge, MovesTheCursorOneUpAndOneAsideOnAButtonPress)
{
    const NudgeCase& c = GetParam();
    moveCursor(c.x, c.y);
    send(win16::WM_LBUTTONDOWN, win16::MK_LBUTTON);
    int x = -1, y = -1;
    run_.host().cursorPosition(x, y);
    EXPECT_EQ(x, c.expectedX);
    EXPECT_EQ(y, c.expectedY);
}

// Only where the first move changes neither coordinate does x go back by two;
// y always does.
INSTANTIATE_TEST_SUITE_P(Positions, CursorNudge,
                         ::testing::Values(NudgeCase{100, 100, 101, 99}, NudgeCase{319, 199, 318, 198},
                                           NudgeCase{319, 50, 319, 49}, NudgeCase{50, 199, 51, 198},
                                           NudgeCase{0, 0, 1, 0}),
                         [](const auto& info) {
                             return "At" + std::to_string(info.param.x) + "_" + std::to_string(info.param.y);
                         });

TEST_F(DefaultSaverProc, RefusesToBecomeInactiveOnlyWhileNoCloseIsUnderWay)
{
    win16::LRESULT byDefault = win16::DefWindowProc(saverWindow, win16::WM_NCACTIVATE, 0, 0);
    ASSERT_NE(byDefault, 0) << "the comparison needs a default answer other than the refusal";
    EXPECT_EQ(send(win16::WM_NCACTIVATE, 0), 0);
    EXPECT_EQ(send(win16::WM_NCACTIVATE, 1), win16::DefWindowProc(saverWindow, win16::WM_NCACTIVATE, 1, 0));
    closeInProgress = 1;
    EXPECT_EQ(send(win16::WM_NCACTIVATE, 0), byDefault);
}

TEST_F(DefaultSaverProc, SwallowsTheCommandsToStartASaverOrToClose)
{
    for (WPARAM command : {win16::SC_SCREENSAVE, win16::SC_CLOSE}) EXPECT_EQ(send(win16::WM_SYSCOMMAND, command), 0);
    run_.drainQueue();
    EXPECT_TRUE(win16::IsWindow(saverWindow));
    EXPECT_EQ(run_.quitCode(), -1);
}

TEST_F(DefaultSaverProc, HidesTheCursorOverTheWindow)
{
    run_.host().setCursorShape(win16::PointerShape::Arrow);
    send(win16::WM_SETCURSOR, saverWindow, 1);
    EXPECT_EQ(run_.host().cursorShape(), win16::PointerShape::Hidden);
}

TEST_F(DefaultSaverProc, DestroyingTheWindowEndsTheLoopWithZero)
{
    win16::DestroyWindow(saverWindow);
    win16::MSG message;
    ASSERT_TRUE(win16::PeekMessage(&message, 0, win16::WM_QUIT, win16::WM_QUIT, win16::PM_REMOVE));
    EXPECT_EQ(message.wParam, 0);
}

TEST_F(DefaultSaverProc, AGrantedCloseDestroysTheWindowAndEndsTheLoopWithZero)
{
    send(win16::WM_KEYDOWN, win16::VK_SPACE);
    EXPECT_FALSE(run_.runFor(1000));
    EXPECT_EQ(run_.quitCode(), 0);
    EXPECT_FALSE(win16::IsWindow(saverWindow));
}

// A refused close leaves the saver staying and watching again.
TEST_F(ProtectedSaverProc, ARefusedMouseCloseRecordsANewOriginAndARefusedKeyCloseKeepsTheOld)
{
    mouseMove(100, 100);
    cancelNextPrompt();
    mouseMove(110, 100);
    EXPECT_FALSE(closePosted());
    EXPECT_EQ(closeInProgress, 0);
    EXPECT_EQ(cursorOriginSet, 0);
    mouseMove(150, 150);
    EXPECT_EQ(cursorOrigin.x, 150);
    EXPECT_EQ(cursorOrigin.y, 150);

    cancelNextPrompt();
    send(win16::WM_KEYDOWN, win16::VK_SPACE);
    EXPECT_FALSE(closePosted());
    EXPECT_EQ(closeInProgress, 0);
    EXPECT_EQ(cursorOriginSet, 1);
    EXPECT_EQ(cursorOrigin.x, 150);

    // A movement of more than 3 pixels from the old origin asks again, even
    // with protection switched off in the profile since the saver started.
    run_.writeProfile(saverProfile({"PWProtected=0"}));
    std::string prompt;
    script_.at(win16::GetTickCount() + 20, [&] { prompt = test_support::windowText(win16::GetActiveWindow()); });
    cancelNextPrompt();
    mouseMove(152, 152);
    EXPECT_EQ(prompt, "Generate Gyrelles");
    EXPECT_FALSE(closePosted());
}

TEST_F(ProtectedSaverProc, ARefusedCloseTakesTheFocusBack)
{
    win16::SetFocus(0);
    cancelNextPrompt();
    send(win16::WM_LBUTTONDOWN, win16::MK_LBUTTON);
    EXPECT_FALSE(closePosted());
    EXPECT_EQ(win16::GetFocus(), saverWindow);
}

// The cursor moved while the saver did not see it (under the prompt, which
// held the mouse): the deactivation that the saver's own closing brings is
// no close attempt, so the closing saver asks nothing and ends.
TEST_F(ProtectedSaverProc, AClosingSaverAsksNoPasswordOnItsWayOut)
{
    mouseMove(100, 100);
    moveCursor(160, 160);
    std::string prompt;
    script_.at(0, [&] { prompt = test_support::windowText(win16::GetActiveWindow()); });
    send(win16::WM_CLOSE);
    EXPECT_FALSE(win16::IsWindow(saverWindow));
    EXPECT_EQ(prompt, "") << "no prompt opened";
    EXPECT_EQ(closeInProgress, 1);
    EXPECT_FALSE(run_.runFor(100));
    EXPECT_EQ(run_.quitCode(), 0);
}

// Input can reach the window before its background is first erased, when the
// scene starts; protection must hold all the same.
TEST_F(ProtectedSaverProc, InputBeforeTheFirstSceneStillAsksForThePassword)
{
    ASSERT_EQ(sceneState.hdc, 0) << "no scene has started";
    std::string caption;
    script_.at(win16::GetTickCount() + 20, [&] { caption = test_support::windowText(win16::GetActiveWindow()); });
    cancelNextPrompt();
    send(win16::WM_KEYDOWN, win16::VK_SPACE);
    EXPECT_EQ(caption, "Generate Gyrelles");
    EXPECT_FALSE(closePosted());
    EXPECT_TRUE(win16::IsWindow(saverWindow));
}

}  // namespace
