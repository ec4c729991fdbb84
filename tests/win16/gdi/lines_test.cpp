// Lines and wide-pen capsules: the pixels of small strokes checked whole, the
// tie rule of the one-pixel walk, the disc rule and its symmetry, clipping, and
// coordinates at the ends of the 16-bit range.
#include <random>

#include "win16/gdi/fixture.h"
#include "win16/gdi/raster.h"

namespace win16::testing {
namespace {

using Picture = std::vector<std::string>;

const Picture blank(12, std::string(16, '.'));

struct StrokeCase {
    const char* name;
    std::int16_t width;
    POINT from;
    POINT to;
    Picture expected;
};

class Strokes : public GdiFixture, public ::testing::WithParamInterface<StrokeCase> {};

TEST_P(Strokes, CoverExactlyTheirPixels)
{
    const StrokeCase& stroke = GetParam();
    GdiFixture::stroke(stroke.width, RGB(255, 255, 255), stroke.from, stroke.to);
    // Only the rows that hold pixels are written out; the rest must stay black.
    Picture expected = blank;
    for (std::size_t row = 0; row < stroke.expected.size(); ++row) expected[row] = stroke.expected[row];
    EXPECT_EQ(picture(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Strokes,
    ::testing::Values(
        // A one-pixel line leaves out its end point.
        StrokeCase{"Horizontal", 1, {2, 1}, {6, 1}, {"................", "..####.........."}},
        StrokeCase{"Vertical", 0, {1, 0}, {1, 3}, {".#..............", ".#..............", ".#.............."}},
        StrokeCase{"Diagonal", 1, {0, 0}, {3, 3}, {"#...............", ".#..............", "..#............."}},
        // Half-way cases take the pixel with the smaller minor coordinate.
        StrokeCase{"ShallowTieGoesUp", 1, {1, 1}, {5, 3}, {"................", ".##.............", "...##..........."}},
        StrokeCase{"ShallowTieGoesUpWhenReversed", 1, {5, 3}, {1, 1},
                   {"................", "..#.............", "...##...........", ".....#.........."}},
        StrokeCase{"QuarterSlope", 1, {0, 0}, {4, 1}, {"###.............", "...#............"}},
        StrokeCase{"SteepTieGoesLeft", 1, {3, 0}, {1, 4}, {"...#............", "..#.............", "..#.............", ".#.............."}},
        StrokeCase{"ZeroLength", 1, {4, 4}, {4, 4}, {}},
        // Wide pens sweep a disc, both ends included.
        StrokeCase{"OddDiscOnAPoint", 3, {4, 5}, {4, 5},
                   {"................", "................", "................", "................", "...###..........",
                    "...###..........", "...###.........."}},
        StrokeCase{"EvenDiscOnAPoint", 2, {4, 5}, {4, 5},
                   {"................", "................", "................", "................", "...##...........",
                    "...##..........."}},
        StrokeCase{"WidthFourDisc", 4, {4, 5}, {4, 5},
                   {"................", "................", "................", "...##...........", "..####..........",
                    "..####..........", "...##..........."}},
        StrokeCase{"WidthFiveDisc", 5, {4, 5}, {4, 5},
                   {"................", "................", "................", "...###..........", "..#####.........",
                    "..#####.........", "..#####.........", "...###.........."}},
        StrokeCase{"OddCapsule", 3, {2, 3}, {10, 6},
                   {"................", "................", ".###............", ".######.........", ".########.......",
                    "....########....", "......######....", ".........###...."}},
        StrokeCase{"EvenCapsule", 4, {2, 3}, {10, 6},
                   {"................", ".###............", "######..........", "#########.......", ".##########.....",
                    "...#########....", "......######....", "........###....."}},
        StrokeCase{"HorizontalCapsule", 3, {3, 1}, {8, 1}, {"..########......", "..########......", "..########......"}}),
    [](const ::testing::TestParamInfo<StrokeCase>& info) { return std::string(info.param.name); });

TEST_F(GdiFixture, MoveToReturnsThePreviousPositionAndLineToMakesTheEndCurrent)
{
    EXPECT_EQ(MoveTo(dc, 3, -2), static_cast<DWORD>(MAKELONG(0, 0)));
    LineTo(dc, 7, 9);
    EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(7, 9)));
    EXPECT_EQ(MoveTo(dc, 1, 1), static_cast<DWORD>(MAKELONG(0, 0)));
    MoveTo(dc, -5, -300);
    EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(static_cast<WORD>(-5), static_cast<WORD>(-300))));
}

TEST_F(GdiFixture, ANullPenDrawsNothingButMovesTheCurrentPosition)
{
    for (std::int16_t width : {0, 1, 20}) {
        const HPEN pen = CreatePen(PS_NULL, width, RGB(255, 255, 255));
        const HGDIOBJ previous = SelectObject(dc, pen);
        MoveTo(dc, 1, 1);
        EXPECT_TRUE(LineTo(dc, 9, 7));
        EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(9, 7)));
        SelectObject(dc, previous);
        DeleteObject(pen);
    }
    EXPECT_EQ(picture(), blank);
}

// A long chain of one-pixel segments, as a curve draws them, leaves no gap and
// draws every joint once: the end point left out of one segment is the first
// pixel of the next.
TEST_F(GdiFixture, AChainOfThinSegmentsClosesOverItsJoints)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    SelectObject(dc, pen);
    MoveTo(dc, 1, 1);
    LineTo(dc, 5, 1);
    LineTo(dc, 5, 4);
    LineTo(dc, 1, 4);
    LineTo(dc, 1, 1);
    EXPECT_EQ(picture(), (Picture{"................", ".#####..........", ".#...#..........", ".#...#..........",
                                  ".#####..........", "................", "................", "................",
                                  "................", "................", "................", "................"}));
}

std::vector<gdi::DevicePoint> capsulePixels(gdi::DevicePoint from, gdi::DevicePoint to, std::int32_t width,
                                            const gdi::Box& bounds)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(bounds.right * bounds.bottom), 0);
    const gdi::Surface surface{pixels.data(), bounds.right, bounds.bottom};
    gdi::CapsuleFill fill;
    const gdi::CapsuleSegment segment{from, to};
    fill.fill(surface, std::span<const gdi::Box>(&bounds, 1), std::span<const gdi::CapsuleSegment>(&segment, 1), width,
              1);
    std::vector<gdi::DevicePoint> covered;
    for (std::int32_t y = 0; y < bounds.bottom; ++y) {
        for (std::int32_t x = 0; x < bounds.right; ++x) {
            if (pixels[static_cast<std::size_t>(y * bounds.right + x)] != 0) covered.push_back({x, y});
        }
    }
    return covered;
}

// The span fill must agree pixel for pixel with the exact rule, including the
// many exact ties that integer end points and radii produce.
TEST(Capsule, SpansAgreeWithTheExactDiscRuleEverywhere)
{
    std::mt19937 random(7);
    // Short strokes on the surface, and long ones that cross it from far away.
    std::uniform_int_distribution<int> near(10, 70);
    std::uniform_int_distribution<int> far(-3000, 3000);
    std::uniform_int_distribution<int> narrow(2, 40);
    std::uniform_int_distribution<int> wide(2, 400);
    const gdi::Box bounds{0, 0, 80, 80};
    for (int round = 0; round < 600; ++round) {
        const bool distant = round >= 300;
        auto& coordinate = distant ? far : near;
        const gdi::DevicePoint from{coordinate(random), coordinate(random)};
        gdi::DevicePoint to = round % 5 == 0 ? from : gdi::DevicePoint{coordinate(random), coordinate(random)};
        if (distant && round % 3 == 0) to = gdi::DevicePoint{80 - from.x, 80 - from.y};
        const int width = distant ? wide(random) : narrow(random);
        const auto covered = capsulePixels(from, to, width, bounds);
        std::size_t next = 0;
        for (std::int32_t y = 0; y < bounds.bottom; ++y) {
            for (std::int32_t x = 0; x < bounds.right; ++x) {
                const bool drawn = next < covered.size() && covered[next].x == x && covered[next].y == y;
                if (drawn) ++next;
                ASSERT_EQ(drawn, gdi::capsuleContains(from, to, width, {x, y}))
                    << "capsule (" << from.x << "," << from.y << ")-(" << to.x << "," << to.y << ") width " << width
                    << " at (" << x << "," << y << ")";
            }
        }
    }
}

TEST(Capsule, IncludesBothEndPointsForEveryWidth)
{
    for (int width = 2; width <= 9; ++width) {
        for (const auto& [from, to] : {std::pair{gdi::DevicePoint{3, 4}, gdi::DevicePoint{17, 9}},
                                       std::pair{gdi::DevicePoint{12, 2}, gdi::DevicePoint{12, 15}},
                                       std::pair{gdi::DevicePoint{5, 5}, gdi::DevicePoint{6, 6}}}) {
            EXPECT_TRUE(gdi::capsuleContains(from, to, width, from)) << width;
            EXPECT_TRUE(gdi::capsuleContains(from, to, width, to)) << width;
            const auto covered = capsulePixels(from, to, width, gdi::Box{0, 0, 30, 30});
            const auto has = [&](gdi::DevicePoint point) {
                return std::any_of(covered.begin(), covered.end(),
                                   [&](gdi::DevicePoint p) { return p.x == point.x && p.y == point.y; });
            };
            EXPECT_TRUE(has(from) && has(to)) << width;
        }
    }
}

// An odd-width capsule is symmetric about the midpoint of its end pixels'
// centres; an even-width one about the midpoint of their top-left corners, so
// the reflection of pixel p is (a + b - p) for odd and (a + b - 1 - p) for even.
// Drawn either way round it covers the same pixels.
TEST(Capsule, IsPointSymmetricAndIndependentOfDirection)
{
    const gdi::Box bounds{0, 0, 60, 60};
    for (int width : {2, 3, 6, 7, 12, 13}) {
        for (const auto& [from, to] : {std::pair{gdi::DevicePoint{20, 22}, gdi::DevicePoint{37, 31}},
                                       std::pair{gdi::DevicePoint{30, 20}, gdi::DevicePoint{29, 40}},
                                       std::pair{gdi::DevicePoint{25, 25}, gdi::DevicePoint{25, 25}}}) {
            const auto forward = capsulePixels(from, to, width, bounds);
            EXPECT_EQ(forward.size(), capsulePixels(to, from, width, bounds).size());
            const int shift = width % 2 == 0 ? 1 : 0;
            for (const gdi::DevicePoint& p : forward) {
                const gdi::DevicePoint mirrored{from.x + to.x - shift - p.x, from.y + to.y - shift - p.y};
                ASSERT_TRUE(gdi::capsuleContains(from, to, width, mirrored)) << width;
                ASSERT_TRUE(gdi::capsuleContains(to, from, width, p)) << width;
            }
        }
    }
}

TEST(Capsule, CoversTheExpectedAreaOfAWidePen)
{
    // A disc of diameter 200 covers about pi * 100^2 pixels; a 30-pixel sweep
    // adds a band of about 30 * 200.
    const gdi::Box bounds{0, 0, 1000, 1000};
    const std::int64_t disc = gdi::countCapsulePixels(bounds, {500, 500}, {500, 500}, 200);
    EXPECT_NEAR(static_cast<double>(disc), 31416.0, 300.0);
    const std::int64_t swept = gdi::countCapsulePixels(bounds, {500, 500}, {530, 500}, 200);
    EXPECT_EQ(swept - disc, 30 * 200);
}

class TwoRectangles : public GdiFixture {
protected:
    TwoRectangles()
    {
        const RECT parts[] = {{0, 0, 5, 12}, {9, 2, 16, 6}};
        detail::setWindowDCVisible(dc, POINT{0, 0}, parts);
    }
};

TEST_F(TwoRectangles, StrokesAndFillsReachOnlyTheVisibleParts)
{
    stroke(3, RGB(255, 255, 255), POINT{-2, 4}, POINT{20, 4});
    stroke(1, RGB(255, 0, 0), POINT{0, 8}, POINT{16, 8});
    const RECT area{3, 0, 12, 2};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(picture(), (Picture{"...##...........", "...##...........", "................", "#####....#######",
                                  "#####....#######", "#####....#######", "................", "................",
                                  "RRRRR...........", "................", "................", "................"}));
}

TEST_F(GdiFixture, TheClientOriginOffsetsDrawing)
{
    const RECT part{4, 4, 12, 10};
    detail::setWindowDCVisible(dc, POINT{4, 4}, std::span<const RECT>(&part, 1));
    stroke(1, RGB(255, 255, 255), POINT{-1, 0}, POINT{20, 0});
    stroke(1, RGB(255, 255, 255), POINT{0, 1}, POINT{0, 20});
    Picture expected = blank;
    expected[4] = "....########....";
    for (int row = 5; row < 10; ++row) expected[static_cast<std::size_t>(row)][4] = '#';
    EXPECT_EQ(picture(), expected);
}

// Segments spanning the whole 16-bit range, wide and thin, reach the screen at
// the right pixels with nothing overflowing on the way.
TEST_F(GdiFixture, CoordinatesAtTheEndsOfTheSixteenBitRangeAreClippedNotWrapped)
{
    stroke(1, RGB(0, 255, 0), POINT{-32768, -32768}, POINT{32767, 32767});
    stroke(1, RGB(255, 255, 255), POINT{-32768, 2}, POINT{32767, 2});
    stroke(3, RGB(255, 0, 0), POINT{-32768, 7}, POINT{32767, 7});
    // Width 200 about the corner x = 110 covers the columns 10 .. 209.
    stroke(200, RGB(0, 0, 255), POINT{110, 32767}, POINT{110, -32768});
    stroke(200, RGB(0, 0, 255), POINT{32767, 32767}, POINT{-32768, 32767});
    Picture expected = blank;
    for (std::size_t row = 0; row < 12; ++row) {
        expected[row][row] = 'G';
        if (row == 2) expected[row] = std::string(16, '#');
        if (row >= 6 && row <= 8) expected[row] = std::string(16, 'R');
        expected[row].replace(10, 6, "BBBBBB");
    }
    EXPECT_EQ(picture(), expected);
}

}  // namespace
}  // namespace win16::testing
