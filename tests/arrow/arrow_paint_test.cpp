// How the spin arrow looks: its two arrows and divider on the button face, a
// pressed half shown inverted, a repaint while a half is held, and
// padArrowWidth giving the control an odd width.
#include "arrow/arrow_fixture.h"

namespace arrow_testing {
namespace {

using Picture = std::vector<std::string>;

const Picture atRest = {
    "---------------", "-------.-------", "------...------", "-----.....-----", "----.......----",
    "---.........---", "---------------", "...............", "---------------", "---.........---",
    "----.......----", "-----.....-----", "------...------", "-------.-------", "---------------",
};

// The upper half, rows 0 to 6, inverted: the face turns grey and the arrow white.
const Picture upperPressed = {
    "ggggggggggggggg", "ggggggg#ggggggg", "gggggg###gggggg", "ggggg#####ggggg", "gggg#######gggg",
    "ggg#########ggg", "ggggggggggggggg", "...............", "---------------", "---.........---",
    "----.......----", "-----.....-----", "------...------", "-------.-------", "---------------",
};

class ArrowPaint : public ArrowFixture {};

TEST_F(ArrowPaint, ShowsTwoArrowsAndADividerOnTheButtonFace)
{
    EXPECT_EQ(arrowPicture(), atRest);
    EXPECT_EQ(session.liveGdiObjects(), 0u) << "the painting's brushes and pen are deleted";
}

TEST_F(ArrowPaint, ShowsTheHeldHalfInvertedUntilTheRelease)
{
    buttonDown(1000, MouseButton::Left, middleX(), upperY());
    buttonUp(1100, MouseButton::Left, middleX(), upperY());
    runUntil(1050);
    EXPECT_EQ(arrowPicture(), upperPressed);
    runUntil(1200);
    EXPECT_EQ(arrowPicture(), atRest);
}

// A window that covered the control and went away has it repainted; the held
// half must still look held, and look released after the release.
TEST_F(ArrowPaint, ARepaintWhileHeldKeepsTheHalfPressed)
{
    buttonDown(1000, MouseButton::Left, middleX(), upperY());
    buttonUp(1300, MouseButton::Left, middleX(), upperY());
    runUntil(1050);
    InvalidateRect(arrow, nullptr, TRUE);
    runUntil(1100);
    EXPECT_EQ(arrowPicture(), upperPressed);
    runUntil(1400);
    EXPECT_EQ(arrowPicture(), atRest);
}

class PadArrowWidth : public ArrowFixture, public ::testing::WithParamInterface<std::int16_t> {
protected:
    PadArrowWidth() : ArrowFixture(GetParam(), 30) {}
};

TEST_P(PadArrowWidth, MakesTheWidthOddAndKeepsThePlace)
{
    const std::int16_t width = GetParam();
    const bool odd = width % 2 != 0;
    EXPECT_EQ(padArrowWidth(arrow), odd ? 1 : 0);
    RECT rect;
    GetWindowRect(arrow, &rect);
    EXPECT_EQ(rect.left, arrowLeft());
    EXPECT_EQ(rect.top, arrowTop());
    EXPECT_EQ(rect.right - rect.left, odd ? width : width + 1);
    EXPECT_EQ(rect.bottom - rect.top, 30);
    EXPECT_EQ(padArrowWidth(arrow), 1) << "an odd width is left alone";
}

INSTANTIATE_TEST_SUITE_P(Widths, PadArrowWidth, ::testing::Values(16, 17));

}  // namespace
}  // namespace arrow_testing
