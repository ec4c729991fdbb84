// How text is laid out: character placement with "&" prefixes and tabs, and
// DrawText's lines, word breaks, alignment, DT_CALCRECT and clipping, first on
// a made-up font of simple widths, then through the API with the 8-point Helv.
#include <algorithm>
#include <array>

#include "win16/gdi/text_fixture.h"
#include "win16/gdi/text_layout.h"

namespace win16::testing {
namespace {

using gdi::text::LineBreaker;
using gdi::text::Lines;
using gdi::text::LineStyle;
using gdi::text::Prefixes;
using gdi::text::Tabs;
using gdi::text::TextLine;
using gdi::text::Wrap;

// Every character 2 wide, the blank 1.
std::array<std::int16_t, 256> simpleWidths()
{
    std::array<std::int16_t, 256> widths{};
    widths.fill(2);
    widths[' '] = 1;
    return widths;
}

struct BreakCase {
    const char* text;
    Lines lines;
    Wrap wrap;
    Prefixes prefixes;
    Tabs tabs;
    std::int32_t width;
    std::vector<std::string> expected;  // each line's text, "|", its width
};

std::vector<std::string> breakLines(const BreakCase& test)
{
    const std::array<std::int16_t, 256> widths = simpleWidths();
    LineStyle style;
    style.prefixes = test.prefixes;
    style.tabs = test.tabs;
    style.tabWidth = 8;
    LineBreaker breaker(test.text, widths, style, test.lines, test.wrap, test.width);
    std::vector<std::string> lines;
    TextLine line;
    while (breaker.next(line)) lines.push_back(std::string(line.text) + "|" + std::to_string(line.width));
    return lines;
}

TEST(TextLayout, LinesBreakAtLineEndsAndAfterTheLastWordThatFits)
{
    constexpr Lines M = Lines::Multiple;
    constexpr Lines S = Lines::Single;
    constexpr Wrap W = Wrap::AtWords;
    constexpr Wrap N = Wrap::None;
    constexpr Prefixes P = Prefixes::Underline;
    constexpr Prefixes D = Prefixes::Drawn;
    constexpr Tabs T = Tabs::Drawn;
    constexpr Tabs X = Tabs::Expanded;
    const BreakCase cases[] = {
        {"one two three", M, W, D, T, 13, {"one two|13", "three|10"}},
        {"one two three", M, W, D, T, 12, {"one|6", "two|6", "three|10"}},
        {"one two three", M, W, D, T, 100, {"one two three|24"}},
        {"one two three", M, N, D, T, 5, {"one two three|24"}},  // no word breaks asked for
        {"a verylongword b", M, W, D, T, 6, {"a|2", "verylongword|24", "b|2"}},  // never cut inside a word
        {"ab   cd", M, W, D, T, 5, {"ab|4", "cd|4"}},      // the blanks at a break go
        {"  ab  cd", M, W, D, T, 100, {"  ab  cd|12"}},    // other blanks stay
        {"ab\tcd ef", M, W, D, T, 9, {"ab|4", "cd ef|9"}},  // a tab is a blank between words
        {"ab\ncd\r\nef\rgh", M, N, D, T, 100, {"ab|4", "cd|4", "ef|4", "gh|4"}},
        {"one two\nthree four", M, W, D, T, 13, {"one two|13", "three|10", "four|8"}},
        {"ab\n", M, N, D, T, 100, {"ab|4"}},             // a break at the end makes no line
        {"ab\n\n", M, N, D, T, 100, {"ab|4", "|0"}},
        {"\n", M, N, D, T, 100, {"|0"}},
        {"", M, W, D, T, 100, {}},
        {"ab\ncd", S, W, D, T, 3, {"ab\ncd|10"}},        // one line: line ends are characters
        {"&Save &&x", M, N, P, T, 100, {"&Save &&x|13"}},  // prefixes take no room
        {"&File &Edit", M, W, P, T, 8, {"&File|8", "&Edit|8"}},
        {"&&&", M, N, P, T, 100, {"&&&|2"}},             // a lone "&" at the end is nothing
        {"&File", M, N, D, T, 100, {"&File|10"}},
        {"a\tb", M, N, D, X, 100, {"a\tb|10"}},          // to the next stop of 8
        {"abcd\tb", M, N, D, X, 100, {"abcd\tb|18"}},    // from 8 exactly to 16
        {"a\tb", M, N, D, T, 100, {"a\tb|6"}},           // a tab as a character
    };
    for (const BreakCase& test : cases) {
        SCOPED_TRACE(test.text);
        EXPECT_EQ(breakLines(test), test.expected);
    }
}

TEST(TextLayout, APrefixUnderlinesTheCharacterAfterItOnly)
{
    const std::array<std::int16_t, 256> widths = simpleWidths();
    LineStyle style;
    style.prefixes = Prefixes::Underline;
    gdi::text::CharacterWalker walker("a&bc&&d&", widths, style);
    std::string drawn;
    std::string underlined;
    std::vector<std::int32_t> positions;
    gdi::text::PlacedCharacter character;
    while (walker.next(character)) {
        drawn += static_cast<char>(character.byte);
        underlined += character.underlined ? '_' : ' ';
        positions.push_back(character.x);
    }
    EXPECT_EQ(drawn, "abc&d");
    EXPECT_EQ(underlined, " _   ");
    EXPECT_EQ(positions, (std::vector<std::int32_t>{0, 2, 4, 6, 8}));
    EXPECT_EQ(walker.x(), 10);
}

// The 8-point Helv: "one" 17 pixels, "two" 18, "three" 24, a blank 3, "OK" 15,
// "Cancel" 31; lines 12 high.
using DrawTextLayout = BitmapTextTest<80, 50>;

struct CalcCase {
    const char* text;
    std::int16_t count;
    UINT format;
    std::int16_t height;  // what DrawText returns
    RECT rect;            // what it leaves in the rectangle
};

TEST_F(DrawTextLayout, CalcRectSetsTheRightEdgeToTheWidestLineAndTheBottomToTheHeight)
{
    SelectObject(dc, font("Helv", -11));
    const CalcCase cases[] = {
        {"one two three", -1, DT_WORDBREAK, 24, {10, 5, 48, 29}},
        {"one two three", -1, 0, 12, {10, 5, 75, 17}},
        {"one threethreethree two", -1, DT_WORDBREAK, 36, {10, 5, 82, 41}},  // wider than the box
        {"one\ntwo", -1, 0, 24, {10, 5, 28, 29}},
        {"one\r\ntwo\n", -1, 0, 24, {10, 5, 28, 29}},
        {"one\ntwo", -1, DT_SINGLELINE, 12, {10, 5, 53, 17}},  // the line feed is a character
        {"one two", 3, 0, 12, {10, 5, 27, 17}},
        {"&OK", -1, 0, 12, {10, 5, 25, 17}},
        {"&OK", -1, DT_NOPREFIX, 12, {10, 5, 33, 17}},
        {"OK", -1, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 12, {10, 5, 25, 17}},
        {"", -1, DT_WORDBREAK, 0, {10, 5, 10, 5}},
    };
    for (const CalcCase& test : cases) {
        SCOPED_TRACE(test.text);
        RECT rect{10, 5, 60, 45};
        EXPECT_EQ(DrawText(dc, test.text, test.count, &rect, test.format | DT_CALCRECT), test.height);
        EXPECT_EQ(rect.left, test.rect.left);
        EXPECT_EQ(rect.top, test.rect.top);
        EXPECT_EQ(rect.right, test.rect.right);
        EXPECT_EQ(rect.bottom, test.rect.bottom);
    }
    EXPECT_EQ(picture(), std::vector<std::string>(50, std::string(80, '.')));
}

// The columns of one row that the opaque background and the text cover.
std::pair<int, int> coveredColumns(const TextBench& bench, int row)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < bench.host.screenWidth(); ++x) {
        if (bench.pixel(x, row) == 0) continue;
        if (first < 0) first = x;
        last = x;
    }
    return {first, last + 1};
}

std::pair<int, int> coveredRows(const TextBench& bench)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < bench.host.screenHeight(); ++y) {
        if (coveredColumns(bench, y).first < 0) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last + 1};
}

struct PlaceCase {
    UINT format;
    std::pair<int, int> columns;
    std::pair<int, int> rows;
};

TEST_F(DrawTextLayout, AlignmentPutsTheCellsLeftCentredOrRightAndSingleLinesTopMiddleOrBottom)
{
    SelectObject(dc, font("Helv", -11));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    const PlaceCase cases[] = {
        {DT_LEFT, {10, 25}, {5, 17}},
        {DT_CENTER, {27, 42}, {5, 17}},  // (50 - 15) / 2 in from the left
        {DT_RIGHT, {45, 60}, {5, 17}},
        {DT_VCENTER | DT_SINGLELINE, {10, 25}, {19, 31}},
        {DT_BOTTOM | DT_SINGLELINE, {10, 25}, {33, 45}},
        {DT_VCENTER, {10, 25}, {5, 17}},  // only a single line is moved down
    };
    for (const PlaceCase& test : cases) {
        SCOPED_TRACE(test.format);
        clear();
        RECT rect{10, 5, 60, 45};
        EXPECT_EQ(DrawText(dc, "OK", -1, &rect, test.format), 12);
        const std::pair<int, int> rows = coveredRows(*this);
        EXPECT_EQ(rows, test.rows);
        EXPECT_EQ(coveredColumns(*this, rows.first), test.columns);
    }
}

TEST_F(DrawTextLayout, EachLineIsAlignedOnItsOwn)
{
    SelectObject(dc, font("Helv", -11));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    RECT rect{10, 5, 60, 45};
    EXPECT_EQ(DrawText(dc, "OK\nCancel", -1, &rect, DT_CENTER), 24);
    EXPECT_EQ(coveredColumns(*this, 5), (std::pair<int, int>{27, 42}));
    EXPECT_EQ(coveredColumns(*this, 17), (std::pair<int, int>{19, 50}));
    EXPECT_EQ(coveredRows(*this), (std::pair<int, int>{5, 29}));
}

TEST_F(DrawTextLayout, DrawTextIsClippedToItsRectangleUnlessToldNotTo)
{
    SelectObject(dc, font("Helv", -11));
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    RECT rect{10, 5, 30, 12};
    DrawText(dc, "Cancel", -1, &rect, DT_LEFT);
    EXPECT_EQ(coveredColumns(*this, 5), (std::pair<int, int>{10, 30}));
    EXPECT_EQ(coveredRows(*this), (std::pair<int, int>{5, 12}));
    clear();
    DrawText(dc, "Cancel", -1, &rect, DT_LEFT | DT_NOCLIP);
    EXPECT_EQ(coveredColumns(*this, 5), (std::pair<int, int>{10, 41}));
    EXPECT_EQ(coveredRows(*this), (std::pair<int, int>{5, 17}));
}

TEST_F(DrawTextLayout, DrawTextRefusesAMissingContextTextOrRectangle)
{
    RECT rect{0, 0, 80, 50};
    EXPECT_EQ(DrawText(0, "x", 1, &rect, 0), 0);
    EXPECT_EQ(DrawText(dc, nullptr, 1, &rect, 0), 0);
    EXPECT_EQ(DrawText(dc, "x", 1, nullptr, 0), 0);
    EXPECT_EQ(DrawText(dc, "x", -2, &rect, 0), 0);  // only -1 means "up to the zero"
    EXPECT_EQ(picture(), std::vector<std::string>(50, std::string(80, '.')));
}

}  // namespace
}  // namespace win16::testing
