// What the host hears of the top-level windows: the visible ones, top first,
// with their screen rectangles and the active one, told only when that changes
// and always before the frame that shows the change.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "support/message_loop.h"
#include "support/session_test.h"
#include "support/window_class.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16 {
void PrintTo(const TopLevelWindow& window, std::ostream* out)
{
    *out << std::hex << "0x" << window.handle << std::dec << " (" << window.left << ", " << window.top << ")-("
         << window.right << ", " << window.bottom << ")" << (window.active ? " active" : "");
    if (window.owner != 0) *out << std::hex << " owned by 0x" << window.owner << std::dec;
    if (window.modal) *out << " modal";
    if (window.kind == TopLevelKind::Dialog) *out << " dialog";
    if (!window.enabled) *out << " disabled";
    if (!window.title.empty()) *out << " \"" << window.title << "\"";
}
}  // namespace win16

namespace win16::testing {
namespace {

using Windows = std::vector<TopLevelWindow>;

class TopLevelReport : public test_support::HeadlessSessionTest {
protected:
    TopLevelReport() : SessionTest(320, 240)
    {
        test_support::registerClass("Plain", DefWindowProc,
                {.background = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))});
    }

    // A style of 0 in place of the default makes a hidden window.
    static HWND popup(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, HWND owner = 0,
                      DWORD style = WS_VISIBLE)
    {
        return CreateWindow("Plain", "", WS_POPUP | style, x, y, width, height, owner, 0, 0, nullptr);
    }

    static TopLevelWindow entry(HWND handle, int left, int top, int right, int bottom, bool active = false,
                                HWND owner = 0)
    {
        return TopLevelWindow{handle, left, top, right, bottom, active, owner};
    }

    // The loop's look at the host without waiting, so scripted events due now arrive.
    static void pump() { test_support::pump(); }
};

TEST_F(TopLevelReport, OnlyVisibleTopLevelWindowsAreToldTopFirstWithTheActiveOne)
{
    const HWND main = popup(10, 20, 100, 80);
    const HWND owned = popup(50, 40, 60, 30, main);
    popup(0, 0, 5, 5, 0, 0);  // hidden
    CreateWindow("Plain", "", WS_CHILD | WS_VISIBLE, 1, 1, 10, 10, main, 0, 0, nullptr);
    // A framed window is told by its whole rectangle, frame and caption included.
    const HWND framed = CreateWindow("Plain", "", WS_POPUP | WS_CAPTION | WS_VISIBLE, 200, 100, 90, 70, 0, 0, 0, nullptr);
    // Activating the owned window lifts it above the framed one; its owner stays where it was.
    SetActiveWindow(owned);
    EXPECT_EQ(host.topLevelReports(), 0) << "the host hears of the windows when the frame is presented";
    session.presentIfChanged();
    EXPECT_EQ(host.topLevelReports(), 1);
    EXPECT_EQ(host.topLevelWindows(), (Windows{entry(owned, 50, 40, 110, 70, true, main), entry(framed, 200, 100, 290, 170),
                                                entry(main, 10, 20, 110, 100)}));
}

TEST_F(TopLevelReport, EveryChangeOfPlaceOrderVisibilityOrActivationIsToldOnceAndNothingElse)
{
    const HWND first = popup(0, 0, 40, 30);
    const HWND second = popup(20, 10, 40, 30);
    session.presentIfChanged();
    // The window created last is on top and active.
    ASSERT_EQ(host.topLevelWindows(), (Windows{entry(second, 20, 10, 60, 40, true), entry(first, 0, 0, 40, 30)}));

    // The expected list is a function so that it is built when the step is checked. An empty one
    // marks a step that must cause no report.
    struct Step {
        const char* change;
        std::function<void()> make;
        std::function<Windows()> expected;  // nothing when the host must not hear of it
    };
    // The steps build on each other: each starts from the places, order and activation the one
    // before left behind. Moving or removing a step changes what the later ones must expect.
    const std::vector<Step> steps = {
        {"nothing", [] {}, nullptr},
        {"a paint only", [&] { InvalidateRect(first, nullptr, TRUE); pump(); }, nullptr},
        {"a move", [&] { MoveWindow(first, 5, 6, 40, 30, TRUE); },
         [&] { return Windows{entry(second, 20, 10, 60, 40, true), entry(first, 5, 6, 45, 36)}; }},
        {"a resize", [&] { MoveWindow(first, 5, 6, 50, 20, TRUE); },
         [&] { return Windows{entry(second, 20, 10, 60, 40, true), entry(first, 5, 6, 55, 26)}; }},
        {"a move undone before the present", [&] {
             // Both moves fall between two presents and cancel out. What counts is the difference
             // from the list last told, not the number of calls.
             MoveWindow(first, 100, 100, 50, 20, TRUE);
             MoveWindow(first, 5, 6, 50, 20, TRUE);
         }, nullptr},
        {"an activation", [&] { SetActiveWindow(first); },
         [&] { return Windows{entry(first, 5, 6, 55, 26, true), entry(second, 20, 10, 60, 40)}; }},
        {"a restacking without activation", [&] { BringWindowToTop(second); },
         [&] { return Windows{entry(second, 20, 10, 60, 40), entry(first, 5, 6, 55, 26, true)}; }},
        {"a hide", [&] { ShowWindow(second, SW_HIDE); }, [&] { return Windows{entry(first, 5, 6, 55, 26, true)}; }},
        {"a show", [&] { ShowWindow(second, SW_SHOWNORMAL); },
         [&] { return Windows{entry(second, 20, 10, 60, 40, true), entry(first, 5, 6, 55, 26)}; }},
        {"the focus going to another program", [&] { host.scheduleFocusLoss(host.tickCount()); pump(); },
         [&] { return Windows{entry(second, 20, 10, 60, 40), entry(first, 5, 6, 55, 26)}; }},
        {"a click activating", [&] {
             // The point (10, 10) lies in the first window, which covers 5, 6 to 55, 26, and left
             // of the second, which begins at x = 20. Both events are due at the current tick, so
             // the pump that follows takes them in without the clock moving.
             host.scheduleButtonDown(host.tickCount(), MouseButton::Left, 10, 10);
             host.scheduleButtonUp(host.tickCount(), MouseButton::Left, 10, 10);
             pump();
         }, [&] { return Windows{entry(first, 5, 6, 55, 26, true), entry(second, 20, 10, 60, 40)}; }},
        {"a destruction", [&] { DestroyWindow(first); },
         [&] { return Windows{entry(second, 20, 10, 60, 40, true)}; }},
    };
    for (const Step& step : steps) {
        // The count and the list are taken before the step, so a step that must stay silent can be
        // compared with both.
        const int before = host.topLevelReports();
        const Windows told = host.topLevelWindows();
        step.make();
        session.presentIfChanged();
        if (step.expected) {
            // One report covers the whole change, even where a step alters visibility, order and
            // activation together, as showing the second window does.
            EXPECT_EQ(host.topLevelReports(), before + 1) << step.change;
            EXPECT_EQ(host.topLevelWindows(), step.expected()) << step.change;
        } else {
            EXPECT_EQ(host.topLevelReports(), before) << step.change;
            EXPECT_EQ(host.topLevelWindows(), told) << step.change;
        }
    }
}

TEST_F(TopLevelReport, TheMessageLoopTellsTheWindowsBeforeItPresentsTheFrameThatShowsThem)
{
    const HWND window = popup(30, 30, 50, 50);
    std::vector<std::size_t> toldAtPresent;
    // The observer runs at the moment of presenting, so the size it stores shows whether the list
    // had already arrived by then.
    host.setPresentObserver([&](const FrameView&, const SystemColours&, std::uint32_t) {
        toldAtPresent.push_back(host.topLevelWindows().size());
    });
    // The timer gives GetMessage something to wait for. The loop presents before it waits, and
    // WM_TIMER then ends the loop below.
    SetTimer(window, 1, 55, nullptr);
    MSG message;
    do {
        ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
        DispatchMessage(&message);
    } while (message.message != WM_TIMER);
    // A single frame was presented and the host already knew of the one window; a list sent too
    // late would have left a 0 here.
    EXPECT_EQ(toldAtPresent, std::vector<std::size_t>{1});
    EXPECT_EQ(host.topLevelWindows(), (Windows{entry(window, 30, 30, 80, 80, true)}));

    // Gone, and the loop waits again: the host hears that nothing is left.
    DestroyWindow(window);
    // The timer of the destroyed window went with it, so a hidden window carries the new one.
    // Being hidden, it adds nothing to the list.
    const HWND other = popup(0, 0, 10, 10, 0, 0);
    SetTimer(other, 1, 55, nullptr);
    do {
        ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
        DispatchMessage(&message);
    } while (message.message != WM_TIMER);
    EXPECT_EQ(host.topLevelWindows(), Windows{});
    // The first report named the window and the second is the empty list.
    EXPECT_EQ(host.topLevelReports(), 2);
}

}  // namespace
}  // namespace win16::testing
