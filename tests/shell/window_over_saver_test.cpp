// The running saver under a window of its own task that is dragged by its
// caption and whose system menu opens, as the password prompt is: the saver's
// timers keep coming through both loops, the screen under the window is
// carried along so the saver never repaints, it gets no non-client messages,
// and the pointer is hidden over the saver and an arrow over the window.
#include <gtest/gtest.h>

#include <string>

#include "scene/saver_run.h"
#include "shell/saver.h"
#include "support/window_class.h"

namespace {

using namespace saver_testing;

class WindowOverTheSaver : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(run_.createWindow());
        ASSERT_TRUE(run_.runFor(300));
        ASSERT_NE(test_support::registerClass("Over", win16::DefWindowProc,
                {.style = win16::CS_SAVEBITS, .background = static_cast<win16::HBRUSH>(win16::COLOR_WINDOW + 1),
                 .cursor = win16::LoadCursor(0, win16::IDC_ARROW)}), 0);
        // While the prompt is open the saver lets the activation go to it.
        closeInProgress = 1;
        window_ = win16::CreateWindowEx(win16::WS_EX_DLGMODALFRAME, "Over", "Over",
                                        win16::WS_POPUP | win16::WS_CAPTION | win16::WS_SYSMENU | win16::WS_VISIBLE,
                                        100, 60, 120, 80, saverWindow, 0, instanceHandle, nullptr);
        ASSERT_NE(window_, 0);
        ASSERT_TRUE(run_.runFor(100));
        mark_ = run_.trace().mark();
    }

    std::uint32_t now() const { return win16::GetTickCount(); }

    int saverMessages(const std::string& name)
    {
        int count = 0;
        for (const TraceLine& line : run_.trace().linesSince(mark_)) {
            count += line.name == "msg" && line.fields.size() == 2 && line.fields[1] == name ? 1 : 0;
        }
        return count;
    }

    void expectTheSaverWentOnUnrepainted()
    {
        EXPECT_GT(saverMessages("WM_TIMER"), 3);
        EXPECT_EQ(saverMessages("WM_ERASEBKGND"), 0);
        EXPECT_EQ(saverMessages("WM_PAINT"), 0);
        EXPECT_EQ(saverMessages("WM_NCHITTEST"), 0);
        EXPECT_EQ(saverMessages("WM_NCPAINT"), 0);
    }

    SaverRun run_{320, 200, 1000};
    win16::HWND window_ = 0;
    std::size_t mark_ = 0;
};

TEST_F(WindowOverTheSaver, ThePointerIsHiddenOverTheSaverAndAnArrowOverTheWindow)
{
    host::HeadlessHost& host = run_.host();
    host.scheduleMouseMove(now() + 10, 20, 20);
    ASSERT_TRUE(run_.runFor(30));
    EXPECT_EQ(host.cursorShape(), win16::PointerShape::Hidden);
    host.scheduleMouseMove(now() + 10, 150, 70);
    ASSERT_TRUE(run_.runFor(30));
    EXPECT_EQ(host.cursorShape(), win16::PointerShape::Arrow);
    host.scheduleMouseMove(now() + 10, 300, 190);
    ASSERT_TRUE(run_.runFor(30));
    EXPECT_EQ(host.cursorShape(), win16::PointerShape::Hidden);
}

TEST_F(WindowOverTheSaver, DraggingTheWindowLetsTheSaverGoOnWithoutRepainting)
{
    host::HeadlessHost& host = run_.host();
    const std::uint32_t start = now();
    host.scheduleButtonDown(start + 10, win16::MouseButton::Left, 150, 70);
    for (int step = 1; step <= 5; ++step) host.scheduleMouseMove(start + 10 + 60 * step, 150 - 10 * step, 70 + 8 * step);
    host.scheduleButtonUp(start + 400, win16::MouseButton::Left, 100, 110);
    ASSERT_TRUE(run_.runFor(500));
    win16::RECT rect;
    win16::GetWindowRect(window_, &rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.top, 100);
    expectTheSaverWentOnUnrepainted();
}

TEST_F(WindowOverTheSaver, TheSystemMenuOpensAndClosesWithoutTheSaverRepainting)
{
    host::HeadlessHost& host = run_.host();
    const std::uint32_t start = now();
    host.scheduleButtonDown(start + 10, win16::MouseButton::Left, 110, 70);
    host.scheduleButtonUp(start + 20, win16::MouseButton::Left, 110, 70);
    host.scheduleKeyPress(start + 400, win16::VK_ESCAPE, 0x1B);
    ASSERT_TRUE(run_.runFor(500));
    EXPECT_TRUE(win16::IsWindow(window_));
    EXPECT_EQ(win16::GetCapture(), 0);
    expectTheSaverWentOnUnrepainted();
}

}  // namespace
