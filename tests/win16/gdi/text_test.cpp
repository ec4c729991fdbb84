// Text on the screen: glyphs of the 8-point Helvetica where TextOut puts them,
// the opaque cell box, clipping, "&" underlines, colours like a pen's, the text
// and background settings of a DC, and presenting what text drew.
#include <set>

#include "win16/gdi/text_fixture.h"

namespace win16::testing {
namespace {

using Picture = std::vector<std::string>;
using SmallText = BitmapTextTest<16, 14>;

TEST_F(SmallText, TextOutDrawsTheGlyphsFromTheTopLeftCornerOfTheFirstCell)
{
    SelectObject(dc, font("Helv", -11));
    EXPECT_TRUE(TextOut(dc, 1, 1, "Ag", 2));
    // The cell starts at (1, 1) and the ascent is 10, so the baseline is row 10, where the A ends;
    // the g goes on into the two descent rows, 11 and 12. The A advances 7 columns, so the cell of
    // the g starts at column 8.
    EXPECT_EQ(picture(), (Picture{
                             "................",
                             "................",
                             "................",
                             "....#...........",
                             "....#...........",
                             "...#.#...##.#...",
                             "...#.#..#..##...",
                             "..#...#.#...#...",
                             "..#####.#...#...",
                             ".#.....##..##...",
                             ".#.....#.##.#...",
                             "............#...",
                             ".........###....",
                             "................",
                         }));
}

TEST_F(SmallText, OpaqueModeFillsTheCellsWithTheBackgroundColourUnderTheGlyphs)
{
    SelectObject(dc, font("Helv", -11));
    EXPECT_EQ(SetBkMode(dc, OPAQUE), TRANSPARENT);
    SetBkColor(dc, RGB(255, 0, 0));
    TextOut(dc, 1, 1, "Ag", 2);
    // The box is the extent of the text, 13 by 12, placed at (1, 1): columns 1 to 13 and rows 1 to
    // 12. It covers the blank rows above the letters too.
    EXPECT_EQ(picture(), (Picture{
                             "................",
                             ".RRRRRRRRRRRRR..",
                             ".RRRRRRRRRRRRR..",
                             ".RRR#RRRRRRRRR..",
                             ".RRR#RRRRRRRRR..",
                             ".RR#R#RRR##R#R..",
                             ".RR#R#RR#RR##R..",
                             ".R#RRR#R#RRR#R..",
                             ".R#####R#RRR#R..",
                             ".#RRRRR##RR##R..",
                             ".#RRRRR#R##R#R..",
                             ".RRRRRRRRRRR#R..",
                             ".RRRRRRRR###RR..",
                             "................",
                         }));
}

TEST_F(SmallText, TextAndItsBackgroundAreClippedToTheVisibleBoxes)
{
    // Right and bottom edges are exclusive, so the boxes show columns 0 to 4 of rows 0 to 5 and
    // columns 9 to 15 of rows 8 to 13. Cut with the cell box, columns 1 to 4 of rows 1 to 5 and
    // columns 9 to 13 of rows 8 to 12 remain.
    const RECT parts[] = {{0, 0, 5, 6}, {9, 8, 16, 14}};
    const HDC clipped = detail::createWindowDC(1, POINT{0, 0}, parts);
    SelectObject(clipped, font("Helv", -11));
    SetTextColor(clipped, RGB(255, 255, 255));
    SetBkColor(clipped, RGB(0, 0, 255));
    TextOut(clipped, 1, 1, "Ag", 2);
    EXPECT_EQ(picture(), (Picture{
                             "................",
                             ".BBBB...........",
                             ".BBBB...........",
                             ".BBB#...........",
                             ".BBB#...........",
                             ".BB#B...........",
                             "................",
                             "................",
                             ".........BBB#B..",
                             ".........BB##B..",
                             ".........##B#B..",
                             ".........BBB#B..",
                             ".........###BB..",
                             "................",
                         }));
    // The context lets go of the font before it is destroyed, as a selected font cannot be
    // deleted.
    SelectObject(clipped, GetStockObject(SYSTEM_FONT));
    detail::destroyWindowDC(clipped);
}

TEST_F(SmallText, TextOffTheScreenOrWithNothingVisibleDrawsNothing)
{
    SelectObject(dc, font("Helv", -11));
    // The text is 13 pixels wide, so from -20 it ends left of column 0. Being out of sight is no
    // failure.
    EXPECT_TRUE(TextOut(dc, -20, 3, "Ag", 2));
    EXPECT_TRUE(TextOut(dc, 3, 20, "Ag", 2));
    EXPECT_TRUE(TextOut(dc, 30000, -30000, "Ag", 2));
    // A count of 0 succeeds with nothing to draw, while a null text, a negative count or a zero
    // context fails. TextOut does not take -1 for a null-terminated text as DrawText does.
    EXPECT_TRUE(TextOut(dc, 1, 1, "Ag", 0));
    EXPECT_FALSE(TextOut(dc, 1, 1, nullptr, 2));
    EXPECT_FALSE(TextOut(dc, 1, 1, "Ag", -1));
    EXPECT_FALSE(TextOut(0, 1, 1, "Ag", 2));
    const HDC hidden = detail::createWindowDC(1, POINT{0, 0}, std::span<const RECT>());
    EXPECT_TRUE(TextOut(hidden, 1, 1, "Ag", 2));
    detail::destroyWindowDC(hidden);
    EXPECT_EQ(picture(), Picture(14, std::string(16, '.')));
}

using PrefixText = BitmapTextTest<24, 13>;

TEST_F(PrefixText, DrawTextUnderlinesThePrefixedLetterAndDrawsADoubledAmpersandOnce)
{
    SelectObject(dc, font("Helv", -11));
    RECT rect{0, 0, 24, 13};
    // The result is the height of the text, one line of 12. Row 10, the first under the baseline,
    // holds the underline, which runs from column 0 to 7, up to the k.
    EXPECT_EQ(DrawText(dc, "&Ok&&", -1, &rect, DT_LEFT), 12);
    EXPECT_EQ(picture(), (Picture{
                             "........................",
                             "........................",
                             "..####..#......##.......",
                             ".#....#.#.....#..#......",
                             ".#....#.#..#..#..#......",
                             ".#....#.#.#....##.......",
                             ".#....#.##....#..#.#....",
                             ".#....#.#.#...#...#.....",
                             ".#....#.#..#..#..##.....",
                             "..####..#..#...##..#....",
                             "########................",
                             "........................",
                             "........................",
                         }));
}

TEST_F(PrefixText, WithoutPrefixesEveryAmpersandIsDrawnAndNothingUnderlined)
{
    SelectObject(dc, font("Helv", -11));
    RECT rect{0, 0, 24, 13};
    DrawText(dc, "&&", -1, &rect, DT_NOPREFIX);
    const Picture prefixed = picture();
    // Without this the first drawing would still be there, and the comparison would hold even if
    // TextOut drew nothing.
    clear();
    TextOut(dc, 0, 0, "&&", 2);
    EXPECT_EQ(picture(), prefixed);
    for (int x = 0; x < 24; ++x) EXPECT_EQ(pixel(x, 10), 0) << x;
}

// Two dots on the baseline between a line through the small letters, a third
// of the em up, and one on the row under the baseline, both as long as the text.
TEST_F(SmallText, UnderlinedAndStruckOutFontsDrawALineUnderAndThroughTheWholeText)
{
    SelectObject(dc, font("Helv", -11, FW_NORMAL, 1, 1));
    TextOut(dc, 1, 0, "..", 2);
    // Starts from a blank picture, so a mark in a row other than these three fails. The line
    // through the text is 11 / 3 = 3 rows above row 10, at row 7; both lines are 6 columns long,
    // two dots of 3 each.
    Picture expected(14, std::string(16, '.'));
    expected[7] = ".######.........";
    expected[9] = "..#..#..........";
    expected[10] = ".######.........";
    EXPECT_EQ(picture(), expected);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    EXPECT_EQ(metrics.tmUnderlined, 1);
    EXPECT_EQ(metrics.tmStruckOut, 1);
}

TEST_F(SmallText, TextColoursMapToTheNearestStaticColourOrThroughTheSelectedPalette)
{
    SelectObject(dc, font("Helv", -11));
    SetBkMode(dc, OPAQUE);
    // Gathers the distinct colours in the cell of the W. The box is opaque, so exactly two are
    // expected; a pixel left unpainted would add the cleared colour.
    const auto drawnColours = [&] {
        clear();
        TextOut(dc, 0, 0, "W", 1);
        std::set<int> colours;
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < LOWORD(GetTextExtent(dc, "W", 1)); ++x) colours.insert(pixel(x, y));
        }
        return colours;
    };
    SetTextColor(dc, RGB(120, 130, 125));  // nearest is 808080
    SetBkColor(dc, RGB(250, 248, 238));    // nearest is FFFBF0
    // Among the static colours 246 is FFFBF0 and 248 is 808080. The set does not tell which of
    // them is the text.
    EXPECT_EQ(drawnColours(), (std::set<int>{246, 248}));

    LOGPALETTE logical{0x300, 2, {}};
    // PC_RESERVED gives each entry a system slot of its own instead of matching it to a colour
    // already there. The first ten slots are static, so the two entries go to 10 and 11.
    logical.palPalEntry[0] = PALETTEENTRY{10, 20, 30, PC_RESERVED};
    logical.palPalEntry[1] = PALETTEENTRY{40, 50, 60, PC_RESERVED};
    const HPALETTE palette = CreatePalette(&logical);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    SetTextColor(dc, PALETTEINDEX(1));
    SetBkColor(dc, PALETTEINDEX(0));
    EXPECT_EQ(drawnColours(), (std::set<int>{10, 11}));
    SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    RealizePalette(dc);
    DeleteObject(palette);
}

TEST(TextSettings, ADeviceContextStartsWithBlackTextOnWhiteOpaqueAndHandsBackWhatItHad)
{
    // Built without the text fixture, whose context is already transparent, so the starting values
    // can be seen.
    FakeHost host;
    Session session(host);
    const RECT all{0, 0, 16, 12};
    const HDC dc = detail::createWindowDC(1, POINT{0, 0}, std::span<const RECT>(&all, 1));
    EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(SetTextColor(dc, PALETTEINDEX(3)), RGB(0, 0, 0));
    // The old colour comes back as the PALETTEINDEX it was given, not as an RGB value.
    EXPECT_EQ(SetTextColor(dc, RGB(1, 2, 3)), PALETTEINDEX(3));
    EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dc, RGB(4, 5, 6)), RGB(255, 255, 255));
    EXPECT_EQ(GetBkColor(dc), RGB(4, 5, 6));
    EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
    EXPECT_EQ(SetBkMode(dc, 3), 0);  // no such mode; the old one stays
    // 0 can stand for failure because the two modes are 1 and 2.
    EXPECT_EQ(SetBkMode(dc, 0), 0);
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    // 0 is also RGB(0, 0, 0), so this result alone does not tell a failure from an old black.
    EXPECT_EQ(SetTextColor(0, RGB(1, 1, 1)), 0u);
    EXPECT_EQ(GetBkMode(0), 0);
    detail::destroyWindowDC(dc);
}

TEST_F(SmallText, TextMarksTheScreenChangedSoTheNextLoopPresentsIt)
{
    // Presents whatever the set-up left, so the count starts from an unchanged screen; the second
    // call shows that an idle one adds nothing.
    session.presentIfChanged();
    const int presents = host.presents();
    session.presentIfChanged();
    EXPECT_EQ(host.presents(), presents);
    TextOut(dc, 0, 0, "x", 1);
    session.presentIfChanged();
    EXPECT_EQ(host.presents(), presents + 1);
    RECT rect{0, 0, 16, 14};
    DrawText(dc, "x", 1, &rect, DT_LEFT);
    session.presentIfChanged();
    EXPECT_EQ(host.presents(), presents + 2);
    DrawText(dc, "x", 1, &rect, DT_CALCRECT);  // measures, draws nothing
    session.presentIfChanged();
    EXPECT_EQ(host.presents(), presents + 2);
}

}  // namespace
}  // namespace win16::testing
