// The spin-arrow control inside a modal dialog made from a template, driven
// by scripted mouse events on the virtual clock: each button with and without
// Shift, the repeat after 200 ms and then every 50 ms, dragging off the
// control and back, and the number the dialog makes of the reports with
// stepSpinValue. The dialog widens the control to an odd width as it opens.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "arrow/spin_dialog.h"
#include "host/headless/headless_host.h"
#include "support/session_test.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"

namespace spin_testing {

void PrintTo(const SpinReport& report, std::ostream* out)
{
    *out << report.code << "->" << report.value << "@" << report.tick;
}

namespace {

using Reports = std::vector<SpinReport>;

constexpr std::uint32_t PRESS = 2000;

struct Gesture {
    const char* name;
    MouseButton button;
    bool shift;
    char half;                 // 'u' the upper half, 'l' the lower
    std::uint32_t releaseAt;   // after the press
    std::uint32_t offAt;       // the pointer leaves the control then, 0 for never
    std::uint32_t backAt;      // and comes back onto the other half then
    Reports expected;          // ticks after the press
};

void PrintTo(const Gesture& gesture, std::ostream* out) { *out << gesture.name; }

class SpinArrowDialog : public test_support::SessionTest<host::HeadlessHost, ::testing::TestWithParam<Gesture>> {
protected:
    SpinArrowDialog() : SessionTest(640, 480, 1000) { session.setTimerGranularity(1); }
    ~SpinArrowDialog() override { instanceHandle = 0; }

};

TEST_P(SpinArrowDialog, ReportsToTheDialogWhichStepsItsNumber)
{
    const Gesture& gesture = GetParam();
    SpinDialog spin;
    Reports reports;
    HWND shown = 0;
    spin.onReport = [&](const SpinReport& report) {
        reports.push_back(SpinReport{report.tick - PRESS, report.code, report.value});
        char text[16] = "";
        GetDlgItemText(shown, SPIN_VALUE_FIELD, text, sizeof text);
        EXPECT_EQ(std::string(text), std::to_string(report.value)) << "the field shows the new number";
    };
    spin.onOpen = [&](HWND dialog) {
        shown = dialog;
        RECT rect;
        GetWindowRect(GetDlgItem(dialog, SPIN_ARROW_ID), &rect);
        const int x = (rect.left + rect.right) / 2;
        const int upper = rect.top + 3;
        const int lower = rect.bottom - 3;
        const int y = gesture.half == 'u' ? upper : lower;
        HostEvent down{.kind = HostEventKind::ButtonDown, .shiftDown = gesture.shift, .button = gesture.button, .x = x,
                       .y = y};
        host.schedule(PRESS, down);
        int releaseY = y;
        if (gesture.offAt != 0) {
            host.scheduleMouseMove(PRESS + gesture.offAt, rect.right + 30, y);
            releaseY = gesture.half == 'u' ? lower : upper;
            host.scheduleMouseMove(PRESS + gesture.backAt, x, releaseY);
        }
        host.scheduleButtonUp(PRESS + gesture.releaseAt, gesture.button, x, releaseY);
        host.scheduleKeyPress(PRESS + 1000, VK_RETURN);
    };

    EXPECT_EQ(runSpinDialog(spin), IDOK);
    EXPECT_EQ(reports, gesture.expected);
    EXPECT_EQ(spin.padAnswer, 0) << "18 pixels wide, widened by one";
    EXPECT_EQ(spin.arrowWidth, 19);
    EXPECT_EQ(session.liveProcInstances(), 0u) << "the repeat's procedure instance is freed at the release";
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, SpinArrowDialog,
    ::testing::Values(
        Gesture{"LeftHeldOnTheUpperHalf", MouseButton::Left, false, 'u', 400, 0, 0,
                {{0, SB_LINEUP, 21}, {200, SB_LINEUP, 22}, {250, SB_LINEUP, 23}, {300, SB_LINEUP, 24},
                 {350, SB_LINEUP, 25}, {400, SB_ENDSCROLL, 25}}},
        Gesture{"RightHeldOnTheLowerHalfStopsAtTheMinimum", MouseButton::Right, false, 'l', 300, 0, 0,
                {{0, SB_PAGEDOWN, 10}, {200, SB_PAGEDOWN, 1}, {250, SB_PAGEDOWN, 1}, {300, SB_ENDSCROLL, 1}}},
        Gesture{"ShiftLeftOnTheUpperHalfJumpsToTheMaximum", MouseButton::Left, true, 'u', 300, 0, 0,
                {{0, SB_TOP, 99}, {0, SB_ENDSCROLL, 99}}},
        Gesture{"ShiftRightOnTheLowerHalfJumpsToItsPreset", MouseButton::Right, true, 'l', 300, 0, 0,
                {{0, SPIN_LOWER_PRESET, 10}, {0, SB_ENDSCROLL, 10}}},
        // Off the control from 100 ms to 400 ms: the ticks at 200 to 350 report nothing.
        Gesture{"DraggedOffAndBackOntoTheOtherHalf", MouseButton::Left, false, 'u', 500, 100, 400,
                {{0, SB_LINEUP, 21}, {400, SB_LINEDOWN, 20}, {450, SB_LINEDOWN, 19}, {500, SB_ENDSCROLL, 19}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace spin_testing
