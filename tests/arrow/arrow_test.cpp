// The spin-arrow control driven by scripted mouse events on the virtual clock:
// the reports of each button and half, with and without Shift, the auto-repeat
// schedule, dragging off and back, the other button, the middle row, what is
// left behind after a release, and a control that goes away or loses the
// capture while held.
#include <functional>
#include <ostream>

#include "arrow/arrow_fixture.h"

namespace arrow_testing {
namespace {

using Reports = std::vector<Report>;

class SpinArrow : public ArrowFixture {};

TEST_F(SpinArrow, HeldLeftButtonReportsAtOnceAfter200MsThenEvery50AndEndsAtTheRelease)
{
    buttonDown(1000, MouseButton::Left, middleX(), upperY());
    buttonUp(1400, MouseButton::Left, middleX(), upperY());
    runUntil(2000);
    EXPECT_EQ(reports, (Reports{{1000, SB_LINEUP}, {1200, SB_LINEUP}, {1250, SB_LINEUP}, {1300, SB_LINEUP},
                                {1350, SB_LINEUP}, {1400, SB_ENDSCROLL}}));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(session.liveProcInstances(), 0u) << "the repeat procedure's instance is freed at the release";
}

struct PressCase {
    const char* name;
    MouseButton button;
    bool shift;
    char half;  // 'u' upper, 'l' lower, 'm' the middle row
    std::vector<WPARAM> atPress;
    std::vector<WPARAM> repeated;  // at 200 and 250 ms
    std::vector<WPARAM> atRelease;
};

void PrintTo(const PressCase& c, std::ostream* out) { *out << c.name; }

class SpinArrowPress : public ArrowFixture, public ::testing::WithParamInterface<PressCase> {};

// Each press held for 300 ms.
TEST_P(SpinArrowPress, ReportsItsCodes)
{
    const PressCase& c = GetParam();
    const int y = c.half == 'u' ? upperY() : c.half == 'l' ? lowerY() : middleRowY();
    buttonDown(1000, c.button, middleX(), y, c.shift);
    buttonUp(1300, c.button, middleX(), y);
    runUntil(1600);
    Reports expected;
    for (WPARAM code : c.atPress) expected.push_back({1000, code});
    for (WPARAM code : c.repeated) expected.push_back({1200, code});
    for (WPARAM code : c.repeated) expected.push_back({1250, code});
    for (WPARAM code : c.atRelease) expected.push_back({1300, code});
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(session.liveProcInstances(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, SpinArrowPress,
    ::testing::Values(PressCase{"LeftUpper", MouseButton::Left, false, 'u', {0}, {0}, {8}},
                      PressCase{"LeftLower", MouseButton::Left, false, 'l', {1}, {1}, {8}},
                      PressCase{"RightUpper", MouseButton::Right, false, 'u', {2}, {2}, {8}},
                      PressCase{"RightLower", MouseButton::Right, false, 'l', {3}, {3}, {8}},
                      PressCase{"ShiftLeftUpper", MouseButton::Left, true, 'u', {6, 8}, {}, {}},
                      PressCase{"ShiftLeftLower", MouseButton::Left, true, 'l', {7, 8}, {}, {}},
                      PressCase{"ShiftRightUpper", MouseButton::Right, true, 'u', {4, 8}, {}, {}},
                      PressCase{"ShiftRightLower", MouseButton::Right, true, 'l', {5, 8}, {}, {}},
                      // The middle row starts the timer all the same, so its release ends a scroll.
                      PressCase{"LeftMiddleRow", MouseButton::Left, false, 'm', {}, {}, {8}},
                      PressCase{"ShiftLeftMiddleRow", MouseButton::Left, true, 'm', {}, {}, {}},
                      PressCase{"MiddleButton", MouseButton::Middle, false, 'u', {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Windows 3.1's timers tick every 55 ms, so the repeat comes after 220 ms and
// then every 55.
class SpinArrowCoarseTimer : public ArrowFixture {
protected:
    SpinArrowCoarseTimer() : ArrowFixture(15, 15, 55) {}
};

TEST_F(SpinArrowCoarseTimer, RepeatsOnTheSystemsTimerTicks)
{
    buttonDown(1000, MouseButton::Right, middleX(), lowerY());
    buttonUp(1340, MouseButton::Right, middleX(), lowerY());
    runUntil(1600);
    EXPECT_EQ(reports, (Reports{{1000, SB_PAGEDOWN}, {1220, SB_PAGEDOWN}, {1275, SB_PAGEDOWN}, {1330, SB_PAGEDOWN},
                                {1340, SB_ENDSCROLL}}));
}

TEST_F(SpinArrow, DraggingOffPausesTheReportsAndDraggingBackOntoAHalfResumesThem)
{
    buttonDown(1000, MouseButton::Left, middleX(), upperY());
    host.scheduleMouseMove(1100, 70, 55);  // off the control and its parent
    host.scheduleMouseMove(1400, middleX(), lowerY());
    buttonUp(1500, MouseButton::Left, 70, 55);  // released off the control: still its release
    runUntil(1099);
    EXPECT_EQ(pixel(arrowLeft() + 1, upperY()), 248) << "the upper half is shown pressed";
    runUntil(1399);
    EXPECT_EQ(pixel(arrowLeft() + 1, upperY()), 7) << "off the control nothing is pressed";
    EXPECT_EQ(pixel(arrowLeft() + 1, lowerY()), 7);
    runUntil(1499);
    EXPECT_EQ(pixel(arrowLeft() + 1, upperY()), 7);
    EXPECT_EQ(pixel(arrowLeft() + 1, lowerY()), 248) << "the half under the pointer is pressed";
    runUntil(1600);
    EXPECT_EQ(pixel(arrowLeft() + 1, lowerY()), 7);
    EXPECT_EQ(reports, (Reports{{1000, SB_LINEUP}, {1400, SB_LINEDOWN}, {1450, SB_LINEDOWN}, {1500, SB_ENDSCROLL}}));
}

TEST_F(SpinArrow, AMiddleRowPressReportsOnceThePointerMovesOntoAHalf)
{
    buttonDown(1000, MouseButton::Left, middleX(), middleRowY());
    host.scheduleMouseMove(1220, middleX(), upperY());
    buttonUp(1300, MouseButton::Left, middleX(), upperY());
    runUntil(1210);
    EXPECT_EQ(pixel(arrowLeft() + 1, upperY()), 7);
    EXPECT_EQ(pixel(arrowLeft() + 1, lowerY()), 7);
    runUntil(1600);
    EXPECT_EQ(reports, (Reports{{1250, SB_LINEUP}, {1300, SB_ENDSCROLL}}));
}

TEST_F(SpinArrow, TheOtherButtonDoesNothingWhileOneIsHeld)
{
    buttonDown(1000, MouseButton::Left, middleX(), upperY());
    buttonDown(1100, MouseButton::Right, middleX(), lowerY());
    buttonUp(1150, MouseButton::Right, middleX(), lowerY());
    host.scheduleMouseMove(1160, middleX(), upperY());
    buttonUp(1260, MouseButton::Left, middleX(), upperY());
    runUntil(1600);
    EXPECT_EQ(reports, (Reports{{1000, SB_LINEUP}, {1200, SB_LINEUP}, {1250, SB_LINEUP}, {1260, SB_ENDSCROLL}}));
}

TEST_F(SpinArrow, AShiftPressReportsNothingAtItsRelease)
{
    buttonDown(1000, MouseButton::Left, middleX(), lowerY(), true);
    runUntil(1100);
    EXPECT_EQ(reports, (Reports{{1000, SB_BOTTOM}, {1000, SB_ENDSCROLL}}));
    EXPECT_EQ(GetCapture(), arrow) << "tracking lasts until the release";
    EXPECT_EQ(pixel(arrowLeft() + 1, lowerY()), 248);
    buttonUp(1200, MouseButton::Left, middleX(), lowerY());
    runUntil(1600);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(pixel(arrowLeft() + 1, lowerY()), 7);
    EXPECT_EQ(GetCapture(), 0);
}

// A parent that destroys the control on a report (a dialog that closes) must
// not leave the tracking behind, or no spin arrow would take a press again.
TEST_F(SpinArrow, AControlDestroyedWhileHeldLeavesNoTrackingBehind)
{
    onReport = [this](WPARAM code) {
        if (code == SB_LINEUP && reports.size() == 2) DestroyWindow(arrow);
    };
    buttonDown(1000, MouseButton::Left, middleX(), upperY());
    runUntil(1400);
    EXPECT_EQ(reports, (Reports{{1000, SB_LINEUP}, {1200, SB_LINEUP}}));
    EXPECT_EQ(session.liveProcInstances(), 0u);
    EXPECT_EQ(GetCapture(), 0);
    buttonUp(1400, MouseButton::Left, middleX(), upperY());
    runUntil(1500);

    onReport = nullptr;
    arrow = CreateWindow(ARROW_CLASS_NAME, "", WS_CHILD | WS_VISIBLE, ARROW_X, ARROW_Y, 15, 15, parent, ARROW_ID,
                         instanceHandle, nullptr);
    reports.clear();
    buttonDown(1600, MouseButton::Left, middleX(), lowerY());
    buttonUp(1700, MouseButton::Left, middleX(), lowerY());
    runUntil(1800);
    EXPECT_EQ(reports, (Reports{{1600, SB_LINEDOWN}, {1700, SB_ENDSCROLL}}));
}

// A parent that is disabled while the button is held (as when it opens a
// message box on a report) takes the capture from the control, which will
// never see the release: its next tick ends the scroll instead of repeating
// for ever.
TEST_F(SpinArrow, LosingTheCaptureWhileHeldEndsTheScroll)
{
    onReport = [this](WPARAM code) {
        if (code == SB_LINEUP) EnableWindow(parent, FALSE);
    };
    buttonDown(1000, MouseButton::Left, middleX(), upperY());
    runUntil(1500);
    EXPECT_EQ(reports, (Reports{{1000, SB_LINEUP}, {1200, SB_ENDSCROLL}}));
    EXPECT_EQ(pixel(arrowLeft() + 1, upperY()), 7);
    EXPECT_EQ(session.liveProcInstances(), 0u);

    onReport = nullptr;
    EnableWindow(parent, TRUE);
    buttonUp(1500, MouseButton::Left, middleX(), upperY());
    buttonDown(1600, MouseButton::Right, middleX(), upperY());
    buttonUp(1700, MouseButton::Right, middleX(), upperY());
    runUntil(1800);
    EXPECT_EQ(reports, (Reports{{1000, SB_LINEUP}, {1200, SB_ENDSCROLL}, {1600, SB_PAGEUP}, {1700, SB_ENDSCROLL}}));
}

}  // namespace
}  // namespace arrow_testing
