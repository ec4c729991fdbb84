// The caret on the virtual clock: a solid block that blinks by inverting the
// screen, its hide count, and that it never leaves an inverted bar behind when
// its window paints, is covered, hidden or destroyed, with no timer or message
// for any window.
#include <gtest/gtest.h>

#include "win16/controls/fixture.h"

namespace win16::testing {
namespace {

class Caret : public ControlTest {
protected:
    // The caret's pixels: true where every one is inverted (black on the
    // white window), false where every one is white; anything else fails.
    bool caretShown(int x = 10, int y = 4, int width = 2, int height = 8)
    {
        int black = 0;
        int white = 0;
        for (int row = y; row < y + height; ++row) {
            for (int column = x; column < x + width; ++column) {
                if (pixel(column, row) == 0) ++black;
                if (pixel(column, row) == 255) ++white;
            }
        }
        EXPECT_TRUE(black == width * height || white == width * height) << black << " black, " << white << " white";
        return black == width * height;
    }

    void makeCaret(HWND window = 0)
    {
        CreateCaret(window != 0 ? window : parent, 0, 2, 8);
        SetCaretPos(10, 4);
        ShowCaret(window != 0 ? window : parent);
    }
};

TEST_F(Caret, IsASolidBlockThatBlinksAtTheBlinkTimeWithoutAnyMessage)
{
    EXPECT_EQ(GetCaretBlinkTime(), 530u);
    CreateCaret(parent, 0, 2, 8);
    SetCaretPos(10, 4);
    EXPECT_FALSE(caretShown()) << "a new caret is hidden";
    ShowCaret(parent);
    EXPECT_TRUE(caretShown());
    EXPECT_EQ(pixel(9, 4), 255);
    EXPECT_EQ(pixel(12, 4), 255);
    EXPECT_EQ(pixel(10, 3), 255);
    EXPECT_EQ(pixel(10, 12), 255);
    POINT position;
    GetCaretPos(&position);
    EXPECT_EQ(position.x, 10);
    EXPECT_EQ(position.y, 4);

    const struct {
        std::uint32_t tick;
        bool shown;
    } phases[] = {{1529, true}, {1530, false}, {2059, false}, {2060, true}, {2590, false}};
    for (const auto& phase : phases) {
        EXPECT_TRUE(runUntil(phase.tick).empty()) << "the blink makes no message";
        EXPECT_EQ(caretShown(), phase.shown) << phase.tick;
    }
    SetCaretBlinkTime(100);
    EXPECT_EQ(GetCaretBlinkTime(), 100u);
    runUntil(2690);
    EXPECT_TRUE(caretShown());
    runUntil(2790);
    EXPECT_FALSE(caretShown());
}

TEST_F(Caret, MovesSolidAndRestartsItsBlink)
{
    makeCaret();
    runUntil(1400);
    SetCaretPos(20, 4);
    EXPECT_FALSE(caretShown(10, 4)) << "nothing stays at the old place";
    EXPECT_TRUE(caretShown(20, 4));
    runUntil(1929);
    EXPECT_TRUE(caretShown(20, 4)) << "a full blink time from the move";
    runUntil(1930);
    EXPECT_FALSE(caretShown(20, 4));
    SetCaretPos(30, 4);
    EXPECT_TRUE(caretShown(30, 4)) << "a move in the off phase shows it";
}

TEST_F(Caret, ShowsOnlyWhenEveryHideIsTakenBack)
{
    makeCaret();
    HideCaret(parent);
    HideCaret(0);
    EXPECT_FALSE(caretShown());
    ShowCaret(parent);
    EXPECT_FALSE(caretShown());
    ShowCaret(parent);
    EXPECT_TRUE(caretShown());
    ShowCaret(parent);
    HideCaret(parent);
    EXPECT_FALSE(caretShown()) << "a show too many is not kept";

    const HWND other = child("ControlParent", "", 0, 100, 0, 20, 20);
    ShowCaret(parent);
    HideCaret(other);
    EXPECT_TRUE(caretShown()) << "another window's hide leaves the caret alone";
    DestroyCaret();
    EXPECT_FALSE(caretShown());
    ShowCaret(parent);
    EXPECT_FALSE(caretShown()) << "no caret, nothing to show";
}

TEST_F(Caret, IsOffWhileItsWindowPaintsSoPaintingLeavesNoBar)
{
    makeCaret();
    InvalidateRect(parent, nullptr, TRUE);
    pump();
    EXPECT_TRUE(caretShown()) << "shown again after the paint";
    runUntil(1530);
    EXPECT_FALSE(caretShown()) << "and what the paint drew is back in the off phase";
    InvalidateRect(parent, nullptr, TRUE);
    pump();
    EXPECT_TRUE(caretShown());
}

// A window over part of the caret: the caret draws only in what is visible of
// its window, and the covered pixels come back right when the cover goes,
// whether the screen under the cover was saved or is painted again.
TEST_F(Caret, DrawsOnlyInTheVisiblePartAndSurvivesACover)
{
    WNDCLASS coverClass{};
    coverClass.lpfnWndProc = DefWindowProc;
    coverClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    for (const char* name : {"Cover", "SavingCover"}) {
        coverClass.lpszClassName = name;
        coverClass.style = std::string(name) == "SavingCover" ? CS_SAVEBITS : 0;
        ASSERT_NE(RegisterClass(&coverClass), 0);
    }
    makeCaret();
    for (const char* name : {"Cover", "SavingCover"}) {
        const HWND cover = CreateWindowEx(WS_EX_TOPMOST, name, "", WS_POPUP | WS_VISIBLE, 0, 0, 11, 30, 0, 0, 0,
                                          nullptr);
        pump();
        const std::uint8_t coverColour = pixel(0, 0);
        EXPECT_NE(coverColour, 255);
        EXPECT_EQ(pixel(10, 6), coverColour) << name << ": the caret does not draw on the cover";
        for (std::uint32_t tick = host.tickCount() + 530, blinks = 0; blinks < 3; ++blinks, tick += 530) {
            runUntil(tick);
            EXPECT_EQ(pixel(10, 6), coverColour) << name;
        }
        DestroyWindow(cover);
        pump();
        const bool shown = caretShown();  // the whole caret in one phase
        runUntil(host.tickCount() + 530);
        EXPECT_EQ(caretShown(), !shown) << name;
    }
}

TEST_F(Caret, GoesWithItsWindowAndHidesWithIt)
{
    const HWND window = child("ControlParent", "", 0, 0, 0, 60, 30);
    makeCaret(window);
    EXPECT_TRUE(caretShown());
    ShowWindow(window, SW_HIDE);
    pump();
    EXPECT_FALSE(caretShown());
    for (std::uint32_t tick = 1530; tick < 3000; tick += 530) {
        runUntil(tick);
        EXPECT_FALSE(caretShown()) << "no blink on the window underneath, " << tick;
    }
    ShowWindow(window, SW_SHOW);
    pump();
    runUntil(host.tickCount() + 530);
    const bool shown = caretShown();
    runUntil(host.tickCount() + 530);
    EXPECT_NE(caretShown(), shown) << "blinking again";
    DestroyWindow(window);
    pump();
    EXPECT_FALSE(caretShown());
    ShowCaret(0);
    EXPECT_FALSE(caretShown()) << "the caret went with its window";
}

TEST_F(Caret, DoesNotKeepARunThatHasNothingLeftToDoGoing)
{
    makeCaret();
    MSG message;
    ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
    EXPECT_EQ(message.message, WM_CLOSE) << "the script has run out, so the run is over";
    EXPECT_EQ(host.tickCount(), 1000u);
}

}  // namespace
}  // namespace win16::testing
