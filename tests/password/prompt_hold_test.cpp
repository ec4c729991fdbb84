// Tests of how the wake-up prompt and its notice hold on to the screen: their
// procedures' answers to deactivation and to the system commands, the keys
// and the menu item that would close the prompt or switch away doing nothing
// while moving it still works, the activation kept from other windows and
// passed to the notice, the pointer over saver and prompt, and a saver that
// is told to close while either is open.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "password/password_fixture.h"
#include "support/window_class.h"

namespace {

using namespace password_testing;
using win16::BOOL;
using win16::UINT;
using win16::WPARAM;

constexpr std::uint32_t wakeTick = 1400;
constexpr std::uint32_t openTick = 1500;

struct Answer {
    const char* name;
    win16::DLGPROC procedure;
    std::int16_t flag;  // noticeShowing for the prompt, noticeDismissed for the notice
    UINT message;
    WPARAM wParam;
    BOOL answer;
};

void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class ProcedureAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(ProcedureAnswers, AreThoseThatKeepThePromptAndTheNoticeInPlace)
{
    const Answer& answer = GetParam();
    noticeShowing = answer.procedure == &DLGGETPASSWORD ? answer.flag : 0;
    noticeDismissed = answer.procedure == &DLGINVALIDPASSWORD ? answer.flag : 0;
    const BOOL given = answer.procedure(0, answer.message, answer.wParam, 0);
    EXPECT_EQ(given != 0, answer.answer != 0);
    noticeShowing = 0;
    noticeDismissed = 0;
}

using namespace win16;

// The prompt refuses to be deactivated and to switch away unless the notice
// is showing; it always drops Close, the task list and hot keys; it lets every
// other command, Move among them, take its course. The notice drops the
// switching commands and the task list but lets Close end it.
INSTANTIATE_TEST_SUITE_P(
    Answers, ProcedureAnswers,
    ::testing::Values(Answer{"PromptActivateOff", DLGGETPASSWORD, 0, WM_ACTIVATE, 0, TRUE},
                      Answer{"PromptActivateAppOff", DLGGETPASSWORD, 0, WM_ACTIVATEAPP, 0, TRUE},
                      Answer{"PromptNcActivateOff", DLGGETPASSWORD, 0, WM_NCACTIVATE, 0, TRUE},
                      Answer{"PromptActivateOffUnderNotice", DLGGETPASSWORD, 1, WM_ACTIVATE, 0, FALSE},
                      Answer{"PromptActivateAppOffUnderNotice", DLGGETPASSWORD, 1, WM_ACTIVATEAPP, 0, FALSE},
                      Answer{"PromptNcActivateOffUnderNotice", DLGGETPASSWORD, 1, WM_NCACTIVATE, 0, FALSE},
                      Answer{"PromptActivateOn", DLGGETPASSWORD, 0, WM_ACTIVATE, 1, FALSE},
                      Answer{"PromptNcActivateOn", DLGGETPASSWORD, 0, WM_NCACTIVATE, 1, FALSE},
                      Answer{"PromptNextWindow", DLGGETPASSWORD, 0, WM_SYSCOMMAND, SC_NEXTWINDOW, TRUE},
                      Answer{"PromptPrevWindow", DLGGETPASSWORD, 0, WM_SYSCOMMAND, SC_PREVWINDOW, TRUE},
                      Answer{"PromptNextWindowUnderNotice", DLGGETPASSWORD, 1, WM_SYSCOMMAND, SC_NEXTWINDOW, FALSE},
                      Answer{"PromptPrevWindowUnderNotice", DLGGETPASSWORD, 1, WM_SYSCOMMAND, SC_PREVWINDOW, FALSE},
                      Answer{"PromptClose", DLGGETPASSWORD, 1, WM_SYSCOMMAND, SC_CLOSE, TRUE},
                      Answer{"PromptTaskList", DLGGETPASSWORD, 1, WM_SYSCOMMAND, SC_TASKLIST, TRUE},
                      Answer{"PromptHotKey", DLGGETPASSWORD, 0, WM_SYSCOMMAND, SC_HOTKEY, TRUE},
                      Answer{"PromptMove", DLGGETPASSWORD, 0, WM_SYSCOMMAND, SC_MOVE, FALSE},
                      Answer{"PromptMoveByCaption", DLGGETPASSWORD, 0, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, FALSE},
                      Answer{"PromptKeyMenu", DLGGETPASSWORD, 0, WM_SYSCOMMAND, SC_KEYMENU, FALSE},
                      Answer{"NoticeNcActivateOff", DLGINVALIDPASSWORD, 0, WM_NCACTIVATE, 0, TRUE},
                      Answer{"NoticeNcActivateOffDismissed", DLGINVALIDPASSWORD, 1, WM_NCACTIVATE, 0, FALSE},
                      Answer{"NoticeNcActivateOn", DLGINVALIDPASSWORD, 0, WM_NCACTIVATE, 1, FALSE},
                      Answer{"NoticeActivateOff", DLGINVALIDPASSWORD, 0, WM_ACTIVATE, 0, FALSE},
                      Answer{"NoticeNextWindow", DLGINVALIDPASSWORD, 0, WM_SYSCOMMAND, SC_NEXTWINDOW, TRUE},
                      Answer{"NoticePrevWindow", DLGINVALIDPASSWORD, 0, WM_SYSCOMMAND, SC_PREVWINDOW, TRUE},
                      Answer{"NoticeTaskList", DLGINVALIDPASSWORD, 0, WM_SYSCOMMAND, SC_TASKLIST, TRUE},
                      Answer{"NoticeHotKey", DLGINVALIDPASSWORD, 0, WM_SYSCOMMAND, SC_HOTKEY, TRUE},
                      Answer{"NoticeClose", DLGINVALIDPASSWORD, 0, WM_SYSCOMMAND, SC_CLOSE, FALSE},
                      Answer{"NoticeMove", DLGINVALIDPASSWORD, 0, WM_SYSCOMMAND, SC_MOVE, FALSE}),
    [](const auto& info) { return std::string(info.param.name); });

class PromptHold : public ProtectedSaver {
protected:
    // The prompt, looked at from inside its loop.
    win16::HWND prompt_ = 0;
    void findPrompt(std::uint32_t tick)
    {
        script_.at(tick, [this] { prompt_ = active(); });
    }
    // Checks at the tick that the prompt is still the active, visible window.
    void expectPromptHeld(std::uint32_t tick, const char* after)
    {
        script_.at(tick, [this, after] {
            EXPECT_NE(prompt_, saverWindow);
            EXPECT_TRUE(win16::IsWindowVisible(prompt_)) << after;
            EXPECT_EQ(active(), prompt_) << after;
        });
    }
};

// None of the keys and commands closes the prompt or takes the activation
// from it; the right password afterwards still unlocks.
TEST_F(PromptHold, TheKeysAndCommandsThatWouldCloseOrSwitchDoNothing)
{
    script_.type(wakeTick, "a");
    findPrompt(openTick);
    std::uint32_t t = openTick + 100;
    script_.type(t, "{Alt+F4}");
    expectPromptHeld(t += 100, "Alt+F4");
    script_.type(t, "{Ctrl+Escape}");
    expectPromptHeld(t += 100, "Ctrl+Esc");
    script_.type(t, "{Alt+Tab}");
    expectPromptHeld(t += 100, "Alt+Tab");
    script_.type(t, "{Shift+Alt+Tab}");
    expectPromptHeld(t += 100, "Alt+Shift+Tab");
    script_.type(t, "{Alt+Escape}");
    expectPromptHeld(t += 100, "Alt+Esc");
    script_.at(t, [this] { SendMessage(prompt_, WM_SYSCOMMAND, SC_HOTKEY, 0); });
    expectPromptHeld(t += 100, "a hot key");
    // The system menu's Close is greyed: choosing it does nothing, and
    // Escape then closes the menu alone.
    script_.type(t, "{Alt+Space}");
    script_.type(t + 100, "c");
    script_.type(t + 200, "{Escape}");
    expectPromptHeld(t += 300, "the system menu's Close");
    // A double click on the system-menu box is Close as well.
    script_.at(t, [this, t] {
        win16::RECT rect;
        win16::GetWindowRect(prompt_, &rect);
        script_.click(t + 10, rect.left + 10, rect.top + 10);
        script_.click(t + 40, rect.left + 10, rect.top + 10);
    });
    expectPromptHeld(t += 200, "a double click on the system-menu box");
    t = script_.type(t, "gyrelles");
    script_.type(t + 50, "{Enter}");
    EXPECT_FALSE(runUntil(t + 1000)) << "the prompt still took the password";
    EXPECT_EQ(run_.quitCode(), 0);
}

TEST_F(PromptHold, ItMovesByItsCaption)
{
    script_.type(wakeTick, "a");
    win16::RECT before{};
    win16::RECT after{};
    script_.at(openTick, [&] {
        win16::GetWindowRect(active(), &before);
        const int x = (before.left + before.right) / 2;
        const int y = before.top + 12;
        run_.host().scheduleButtonDown(openTick + 20, MouseButton::Left, x, y);
        for (int step = 1; step <= 4; ++step)
            run_.host().scheduleMouseMove(openTick + 20 + 40 * step, x - 10 * step, y + 8 * step);
        run_.host().scheduleButtonUp(openTick + 220, MouseButton::Left, x - 40, y + 32);
    });
    script_.at(openTick + 300, [&] { win16::GetWindowRect(active(), &after); });
    script_.type(openTick + 400, "{Escape}");
    EXPECT_TRUE(runUntil(openTick + 1000));
    EXPECT_EQ(after.left, before.left - 40);
    EXPECT_EQ(after.top, before.top + 32);
}

// Losing the focus to another program and another window asking for the
// activation leave the prompt active; the notice takes it, and gives it back.
TEST_F(PromptHold, ItKeepsTheActivationButPassesItToTheNotice)
{
    script_.type(wakeTick, "a");
    findPrompt(openTick);
    run_.host().scheduleFocusLoss(openTick + 100);
    expectPromptHeld(openTick + 200, "the focus lost to another program");
    script_.at(openTick + 200, [] {
        test_support::registerClass("Other", DefWindowProc);
        const HWND other = CreateWindow("Other", "Other", WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 100, 60, 0, 0,
                                        instanceHandle, nullptr);
        SetActiveWindow(other);
    });
    expectPromptHeld(openTick + 300, "another window activated");
    const std::uint32_t t = script_.type(openTick + 300, "wrong");
    script_.type(t + 50, "{Enter}");
    win16::HWND noticeOwner = 0;
    script_.at(t + 200, [&] { noticeOwner = win16::GetWindow(active(), GW_OWNER); });
    script_.type(t + 300, "{Enter}");
    EXPECT_TRUE(runUntil(t + 1000));
    EXPECT_EQ(noticeOwner, prompt_) << "the notice was active over the prompt";
}

TEST_F(PromptHold, TheNoticeDropsSwitchingButClosesOnAltF4)
{
    script_.type(wakeTick, "a");
    const std::uint32_t t = script_.type(openTick, "wrong");
    script_.type(t + 50, "{Enter}");
    win16::HWND notice = 0;
    script_.at(t + 150, [&] { notice = active(); });
    script_.type(t + 200, "{Ctrl+Escape}");
    script_.type(t + 300, "{Alt+Tab}");
    bool stillThere = false;
    script_.at(t + 400, [&] { stillThere = active() == notice && win16::IsWindowVisible(notice); });
    script_.type(t + 500, "{Alt+F4}");
    EXPECT_TRUE(runUntil(t + 1000));
    EXPECT_TRUE(stillThere);
    EXPECT_FALSE(win16::IsWindow(notice));
    EXPECT_EQ(active(), saverWindow) << "the notice's end is the prompt's";
    EXPECT_EQ(noticeDismissed, 1);
}

// The saver, disabled behind its prompt, still hides the pointer over
// itself, and a press on it only beeps; over the prompt the pointer is the
// arrow, over its field the I-beam.
TEST_F(PromptHold, ThePointerIsHiddenOverTheSaverAndShowsOverThePrompt)
{
    host::HeadlessHost& host = run_.host();
    script_.type(wakeTick, "a");
    std::vector<PointerShape> shapes;
    int beeps = 0;
    script_.at(openTick, [&] {
        const HWND prompt = active();
        win16::RECT rect;
        win16::GetWindowRect(prompt, &rect);
        host.scheduleMouseMove(openTick + 10, rect.left + 20, rect.bottom - 10);
        const POINT field = [&] {
            win16::RECT fieldRect;
            win16::GetWindowRect(GetDlgItem(prompt, IDC_PASSWORD), &fieldRect);
            return POINT{static_cast<std::int16_t>(fieldRect.left + 5), static_cast<std::int16_t>(fieldRect.top + 5)};
        }();
        host.scheduleMouseMove(openTick + 60, field.x, field.y);
        host.scheduleMouseMove(openTick + 110, 5, 5);
        host.scheduleButtonDown(openTick + 160, MouseButton::Left, 5, 5);
        host.scheduleButtonUp(openTick + 170, MouseButton::Left, 5, 5);
        beeps = host.beeps();
    });
    for (const std::uint32_t tick : {openTick + 50, openTick + 100, openTick + 150})
        script_.at(tick, [&] { shapes.push_back(host.cursorShape()); });
    script_.at(openTick + 200, [&] { beeps = host.beeps() - beeps; });
    script_.type(openTick + 300, "{Escape}");
    EXPECT_TRUE(runUntil(openTick + 1000));
    EXPECT_EQ(shapes, (std::vector<PointerShape>{PointerShape::Arrow, PointerShape::IBeam, PointerShape::Hidden}));
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(saverRunning()) << "the press did not reach the saver";
}

struct CloseWhile {
    const char* name;
    bool notice;
};

class ClosingSaver : public ProtectedSaver, public ::testing::WithParamInterface<CloseWhile> {};

// A close request (SIGTERM, the end of a recording) closes the saver with
// the prompt and the notice it owns; nothing is left over.
TEST_P(ClosingSaver, TakesAnOpenPromptAndNoticeWithIt)
{
    script_.type(wakeTick, "a");
    std::uint32_t t = openTick;
    if (GetParam().notice) {
        t = script_.type(t, "wrong");
        script_.type(t + 50, "{Enter}");
        t += 100;
    }
    run_.host().scheduleClose(t + 100);
    EXPECT_FALSE(runUntil(t + 2000));
    EXPECT_EQ(run_.quitCode(), 0);
    EXPECT_FALSE(saverRunning());
    EXPECT_EQ(active(), 0);
    EXPECT_EQ(run_.session().liveProcInstances(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ClosingSaver,
                         ::testing::Values(CloseWhile{"Prompt", false}, CloseWhile{"Notice", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
