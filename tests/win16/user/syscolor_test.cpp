// System colours and the rectangle helpers: the default scheme in static
// colours, a class background given as a system colour + 1, and PtInRect's
// edges.
#include "support/window_class.h"
#include "win16/user/fixture.h"

namespace win16::testing {
namespace {

// Checks GetSysColor against a fixed table, class backgrounds by reading pixels back, and PtInRect
// at its borders. The colour and rectangle tests call the functions directly, whereas
// ClassBackground builds on UserFixture because it creates windows, paints them through pump() and
// looks at the resulting frame. Backgrounds given as a system colour, as a stock brush and as
// nothing at all are compared side by side in that one frame.
TEST(SystemColours, AreTheDefaultSchemeInStaticColours)
{
    struct Expected {
        std::int16_t index;
        COLORREF colour;
    };
    const Expected scheme[] = {
        {COLOR_WINDOW, RGB(255, 255, 255)},       {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
        {COLOR_BTNFACE, RGB(192, 192, 192)},      {COLOR_BTNSHADOW, RGB(128, 128, 128)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_GRAYTEXT, RGB(128, 128, 128)},     {COLOR_ACTIVECAPTION, RGB(0, 0, 128)},
        {COLOR_CAPTIONTEXT, RGB(255, 255, 255)},  {COLOR_INACTIVECAPTION, RGB(255, 255, 255)},
        {COLOR_INACTIVECAPTIONTEXT, RGB(0, 0, 0)}, {COLOR_WINDOWFRAME, RGB(0, 0, 0)},
        {COLOR_SCROLLBAR, RGB(192, 192, 192)},    {COLOR_HIGHLIGHT, RGB(0, 0, 128)},
        {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    };
    for (const Expected& entry : scheme) EXPECT_EQ(GetSysColor(entry.index), entry.colour) << entry.index;
    // An index outside the range on either side gives 0, which can't be told from a colour that
    // really is black.
    EXPECT_EQ(GetSysColor(-1), 0u);
    EXPECT_EQ(GetSysColor(COLOR_ENDCOLORS + 1), 0u);
}

class ClassBackground : public UserFixture {
protected:
    static LRESULT plain(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return DefWindowProc(window, message, wParam, lParam);
    }
    HWND windowWithBackground(const char* name, HBRUSH background, std::int16_t x)
    {
        EXPECT_NE(test_support::registerClass(name, plain, {.background = background}), 0);
        return CreateWindow(name, "", WS_POPUP | WS_VISIBLE, x, 0, 8, 8, 0, 0, 0, nullptr);
    }
};

// Every system colour is one of the static colours, so the erase draws it
// exactly, and the brush made for it is gone again afterwards.
TEST_F(ClassBackground, ASystemColourPlusOneErasesWithThatColour)
{
    // Counted before the first window exists and compared while all six are still alive, so a
    // brush kept for a class or window would show.
    const std::size_t objects = session.liveGdiObjects();
    // The added one keeps colour index 0 apart from a null brush, which stands for no background.
    windowWithBackground("Window", static_cast<HBRUSH>(COLOR_WINDOW + 1), 0);
    windowWithBackground("Face", static_cast<HBRUSH>(COLOR_BTNFACE + 1), 8);
    windowWithBackground("Caption", static_cast<HBRUSH>(COLOR_ACTIVECAPTION + 1), 16);
    windowWithBackground("Shadow", static_cast<HBRUSH>(COLOR_BTNSHADOW + 1), 24);
    windowWithBackground("Brush", static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)), 32);
    windowWithBackground("Nothing", 0, 40);
    pump();
    // Each sample lies 3 pixels into its window, such as 19 = 16 + 3 for "Caption". The values are
    // palette indexes: COLOR_BTNSHADOW and GRAY_BRUSH are the same grey and so both give 248.
    EXPECT_EQ(pixel(3, 3), 255);
    EXPECT_EQ(pixel(11, 3), 7);
    EXPECT_EQ(pixel(19, 3), 4);
    EXPECT_EQ(pixel(27, 3), 248);
    EXPECT_EQ(pixel(35, 3), 248);
    // With no background nothing is erased, and the pixel keeps the 0 it had.
    EXPECT_EQ(pixel(43, 3), 0);
    EXPECT_EQ(session.liveGdiObjects(), objects);
}

TEST(Rectangles, PtInRectIncludesTheTopLeftEdgesOnly)
{
    // The points inside have x from 2 to 5 and y from 3 to 7; right and bottom are already
    // outside.
    const RECT rect{2, 3, 6, 8};
    EXPECT_TRUE(PtInRect(&rect, POINT{2, 3}));
    EXPECT_TRUE(PtInRect(&rect, POINT{5, 7}));
    EXPECT_FALSE(PtInRect(&rect, POINT{6, 7}));
    EXPECT_FALSE(PtInRect(&rect, POINT{5, 8}));
    EXPECT_FALSE(PtInRect(&rect, POINT{1, 4}));
    EXPECT_FALSE(PtInRect(&rect, POINT{3, 2}));
    // Left equals right, so no x can be at least 4 and also below 4.
    const RECT empty{4, 4, 4, 9};
    EXPECT_FALSE(PtInRect(&empty, POINT{4, 5}));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

}  // namespace
}  // namespace win16::testing
