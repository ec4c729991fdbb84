// Area operations and mapping modes: PatBlt's raster operations, FillRect,
// InvertRect, Rectangle and Polygon pictures, and drawing on a logical grid.
#include "win16/gdi/fixture.h"

namespace win16::testing {
namespace {

using Picture = std::vector<std::string>;

TEST_F(GdiFixture, PatBltAppliesEachRasterOperationToItsRectangle)
{
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, red);
    EXPECT_TRUE(PatBlt(dc, 0, 0, 10, 4, WHITENESS));
    EXPECT_TRUE(PatBlt(dc, 1, 1, 3, 2, BLACKNESS));
    EXPECT_TRUE(PatBlt(dc, 8, 2, 4, 3, DSTINVERT));
    EXPECT_TRUE(PatBlt(dc, 14, 6, -3, -2, PATCOPY));  // negative sizes reach back from the corner
    EXPECT_FALSE(PatBlt(dc, 0, 0, 16, 12, 0x00CC0020));  // copies from a source are not offered
    EXPECT_EQ(picture(), (Picture{"##########......", "#...######......", "#...####..##....", "########..##....",
                                  "........###RRR..", "...........RRR..", "................", "................",
                                  "................", "................", "................", "................"}));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    PatBlt(dc, 0, 0, 16, 12, PATCOPY);
    EXPECT_EQ(pixel(14, 11), 0);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST_F(GdiFixture, FillRectUsesItsOwnBrushAndLeavesTheSelectedOne)
{
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    const RECT rect{2, 1, 5, 3};
    EXPECT_NE(FillRect(dc, &rect, blue), 0);
    EXPECT_NE(FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH))), 0);
    EXPECT_EQ(FillRect(dc, &rect, 0), 0);
    EXPECT_EQ(FillRect(dc, nullptr, blue), 0);
    PatBlt(dc, 0, 5, 1, 1, PATCOPY);  // the selected brush is still the white one
    Picture expected(12, std::string(16, '.'));
    expected[1] = "..BBB...........";
    expected[2] = "..BBB...........";
    expected[5] = "#...............";
    EXPECT_EQ(picture(), expected);
    DeleteObject(blue);
}

TEST_F(GdiFixture, InvertRectFlipsEveryIndexToItsComplementAndBack)
{
    // Every index, sixteen at a time, written straight into the top row.
    std::vector<std::uint8_t> all(256);
    for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    const RECT row{0, 0, 16, 1};
    for (int start = 0; start < 256; start += 16) {
        detail::restoreScreenBits(row, std::span<const std::uint8_t>(all).subspan(static_cast<std::size_t>(start), 16));
        InvertRect(dc, &row);
        for (int x = 0; x < 16; ++x) EXPECT_EQ(pixel(x, 0), (start + x) ^ 0xFF);
        InvertRect(dc, &row);
        for (int x = 0; x < 16; ++x) EXPECT_EQ(pixel(x, 0), start + x);
    }
}

TEST_F(GdiFixture, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, red);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    EXPECT_TRUE(Rectangle(dc, 1, 1, 7, 5));
    SelectObject(dc, GetStockObject(NULL_PEN));
    EXPECT_TRUE(Rectangle(dc, 9, 1, 13, 5));
    SelectObject(dc, GetStockObject(WHITE_PEN));
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    EXPECT_TRUE(Rectangle(dc, 12, 10, 2, 7));  // corners in either order
    EXPECT_EQ(picture(), (Picture{"................", ".######..RRR....", ".#RRRR#..RRR....", ".#RRRR#..RRR....",
                                  ".######.........", "................", "................", "..##########....",
                                  "..#........#....", "..##########....", "................", "................"}));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST_F(GdiFixture, PolygonFillsByTheEvenOddRule)
{
    SelectObject(dc, GetStockObject(NULL_PEN));
    // A square with a square hole, both traced in one outline.
    const POINT points[] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}, {0, 0}, {2, 2}, {2, 6}, {6, 6}, {6, 2}, {2, 2}};
    EXPECT_TRUE(Polygon(dc, points, 10));
    // A bow tie: its halves meet in the middle. A point exactly on an edge
    // belongs to the span that starts there, so the halves mirror each other
    // and the row where they meet is one span; the top row holds only the
    // two vertices, which the fill leaves to the outline.
    const POINT bow[] = {{10, 0}, {16, 6}, {16, 0}, {10, 6}};
    EXPECT_TRUE(Polygon(dc, bow, 4));
    EXPECT_FALSE(Polygon(dc, points, 1));
    EXPECT_EQ(picture(), (Picture{"########........", "########..#....#", "##....##..##..##", "##....##..######",
                                  "##....##..##..##", "##....##..#....#", "########........", "########........",
                                  "................", "................", "................", "................"}));
}

TEST_F(GdiFixture, PolygonOutlinesWithThePenAndKeepsTheCurrentPosition)
{
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    MoveTo(dc, 3, 3);
    const POINT triangle[] = {{1, 1}, {9, 1}, {1, 6}};
    Polygon(dc, triangle, 3);
    EXPECT_EQ(MoveTo(dc, 0, 0), static_cast<DWORD>(MAKELONG(3, 3)));
    EXPECT_EQ(picture(), (Picture{"................", ".RRRRRRRRR......", ".R.....RR.......", ".R...RR.........",
                                  ".R..R...........", ".RRR............", ".R..............", "................",
                                  "................", "................", "................", "................"}));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

// The fill and the outline use the same pixels for the same points, so the
// outline closes the fill with no gap between them and a symmetric figure
// stays symmetric.
TEST_F(GdiFixture, PolygonFillMeetsItsOutline)
{
    const HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, red);
    SelectObject(dc, blue);
    const POINT down[] = {{7, 6}, {2, 1}, {12, 1}};
    Polygon(dc, down, 3);
    EXPECT_EQ(picture(), (Picture{"................", "..RRRRRRRRRRR...", "...RBBBBBBBR....", "....RBBBBBR.....",
                                  ".....RBBBR......", "......RBR.......", ".......R........", "................",
                                  "................", "................", "................", "................"}));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    DeleteObject(blue);
}

// The arrow control paints on a 15 x 15 logical grid stretched over its client
// area, here 15 x 12 pixels.
TEST_F(GdiFixture, AnAnisotropicMappingStretchesTheLogicalGrid)
{
    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    SetViewportOrg(dc, 0, 0);
    SetViewportExt(dc, 15, 12);
    SetWindowOrg(dc, 0, 0);
    EXPECT_EQ(SetWindowExt(dc, 15, 15), static_cast<DWORD>(MAKELONG(1, 1)));
    PatBlt(dc, 0, 0, 15, 15, WHITENESS);
    MoveTo(dc, 0, 7);
    LineTo(dc, 15, 7);
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, red);
    SelectObject(dc, pen);
    const POINT up[] = {{7, 1}, {3, 5}, {11, 5}};
    const POINT down[] = {{7, 13}, {3, 9}, {11, 9}};
    Polygon(dc, up, 3);
    Polygon(dc, down, 3);
    EXPECT_EQ(picture(), (Picture{"###############.", "#######R#######.", "#####RRRRR#####.", "####RRRRRRR####.",
                                  "###RRRRRRRRR###.", "###############.", "................", "###RRRRRRRRR###.",
                                  "####RRRRRRR####.", "######RRR######.", "#######R#######.", "###############."}));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    DeleteObject(pen);
}

TEST_F(GdiFixture, OriginsMoveTheTextModeAndExtentsAreIgnoredThere)
{
    EXPECT_EQ(SetWindowExt(dc, 2, 2), static_cast<DWORD>(MAKELONG(1, 1)));
    EXPECT_EQ(SetViewportExt(dc, 8, 8), static_cast<DWORD>(MAKELONG(1, 1)));
    EXPECT_EQ(SetViewportOrg(dc, 5, 3), 0u);
    EXPECT_EQ(SetWindowOrg(dc, 1, 1), 0u);
    PatBlt(dc, 1, 1, 2, 1, WHITENESS);  // lands at (5, 3)
    EXPECT_EQ(SetViewportOrg(dc, 0, 0), static_cast<DWORD>(MAKELONG(5, 3)));
    EXPECT_EQ(SetMapMode(dc, 4), 0);  // modes not offered are refused
    EXPECT_EQ(SetMapMode(dc, MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(SetWindowExt(dc, 0, 5), 0u);  // a zero extent is refused
    SetWindowExt(dc, 1, 1);
    SetViewportExt(dc, 2, 3);
    EXPECT_EQ(SetWindowOrg(dc, 0, 0), static_cast<DWORD>(MAKELONG(1, 1)));
    PatBlt(dc, 5, 1, 1, 1, WHITENESS);  // lands on (10, 3) .. (11, 5)
    EXPECT_EQ(SetMapMode(dc, MM_TEXT), MM_ANISOTROPIC);
    Picture expected(12, std::string(16, '.'));
    expected[3] = ".....##...##....";
    expected[4] = "..........##....";
    expected[5] = "..........##....";
    EXPECT_EQ(picture(), expected);
}

}  // namespace
}  // namespace win16::testing
