// Z-order, visible regions and what covering and uncovering a window does: the
// clipping of long-held DCs, saved screen bits and the invalidation of what a
// window uncovers.
#include "win16/user/fixture.h"

namespace win16::testing {
namespace {

// Stacking and clipping are judged by what ends up in the frame: a test lays popups over each
// other, draws through a DC with fill and compares a small area, where 255 is white and 0 black.
// The class brush is black, so after pump has dispatched the pending paints the new windows are
// black, and white marks what the test drew. Invalidation is checked apart, through paintPending,
// which needs a pump beforehand so that older paints do not count.
class Layout : public UserFixture {
protected:
    // The frame as '#' for white and '.' for anything else, one row per line.
    std::string whiteArea(int left, int top, int right, int bottom) const
    {
        // Right and bottom are exclusive: (0, 0, 8, 4) gives four rows of eight characters.
        std::string rows;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) rows += pixel(x, y) == 255 ? '#' : '.';
            rows += '\n';
        }
        return rows;
    }

    // From -100 to 200 on both axes the rectangle overlaps the whole 64 by 48 screen from any
    // window origin on it, so only the DC's clipping limits the drawing.
    static void fill(HDC dc, DWORD rop) { PatBlt(dc, -100, -100, 300, 300, rop); }

    // PM_NOREMOVE and the filter on one window and one message keep this a pure question, which
    // can be repeated.
    bool paintPending(HWND window)
    {
        MSG message;
        return PeekMessage(&message, window, WM_PAINT, WM_PAINT, PM_NOREMOVE) != 0;
    }
};

TEST_F(Layout, AHeldDCIsClippedWhileAnotherWindowCoversPartOfItsWindow)
{
    const HWND saver = popup(0, 0, 64, 48, WS_EX_TOPMOST);
    pump();
    const HDC dc = GetDC(saver);
    ASSERT_NE(dc, 0);
    // Owned by the top-most window, the dialog lies above it; the DC was taken earlier, so its
    // clipping has to follow the change.
    const HWND dialog = popup(2, 1, 4, 2, 0, saver);
    pump();
    fill(dc, WHITENESS);
    EXPECT_EQ(whiteArea(0, 0, 8, 4),
              "########\n"
              "##....##\n"
              "##....##\n"
              "########\n");
    DestroyWindow(dialog);
    // Black first, so that a white area can come only from the fill after it and not from the
    // earlier one.
    fill(dc, BLACKNESS);
    fill(dc, WHITENESS);
    EXPECT_EQ(whiteArea(0, 0, 8, 4), "########\n########\n########\n########\n");
    EXPECT_EQ(ReleaseDC(saver, dc), 1);
    EXPECT_EQ(ReleaseDC(saver, dc), 0);
}

TEST_F(Layout, UncoveringAWindowInvalidatesWhatWasUncovered)
{
    const HWND below = popup(0, 0, 64, 48);
    const HWND above = popup(10, 20, 5, 6);
    pump();
    EXPECT_FALSE(paintPending(below));
    received.clear();
    DestroyWindow(above);
    ASSERT_TRUE(paintPending(below));
    PAINTSTRUCT paint;
    BeginPaint(below, &paint);
    // The popup at (10, 20) of 5 by 6 ends at 15 and 26, so exactly its rectangle is to be
    // painted.
    EXPECT_EQ((std::vector<int>{paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right, paint.rcPaint.bottom}),
              (std::vector<int>{10, 20, 15, 26}));
    EXPECT_EQ(messagesOf(below).back(), "WM_ERASEBKGND");
    // The paint DC draws only into what was uncovered.
    fill(paint.hdc, WHITENESS);
    EndPaint(below, &paint);
    EXPECT_EQ(whiteArea(9, 19, 16, 21), ".......\n.#####.\n");
    EXPECT_FALSE(paintPending(below));
}

TEST_F(Layout, ASaveBitsWindowPutsBackTheScreenAndSparesTheWindowsBelow)
{
    const HWND below = popup(0, 0, 64, 48);
    pump();
    const HDC dc = GetDC(below);
    fill(dc, WHITENESS);
    const HWND dialog = popup(2, 1, 4, 2, 0, below, "Saving");
    pump();  // the dialog erases itself black
    EXPECT_EQ(whiteArea(0, 0, 8, 4), "########\n##....##\n##....##\n########\n");
    DestroyWindow(dialog);
    EXPECT_EQ(whiteArea(0, 0, 8, 4), "########\n########\n########\n########\n");
    // Putting the saved bits back replaces the repaint; without them this window would have a
    // paint pending, as in the test above.
    EXPECT_FALSE(paintPending(below));
    ReleaseDC(below, dc);
}

TEST_F(Layout, SavedBitsAreDroppedWhenAWindowBeneathThemMoves)
{
    const HWND below = popup(0, 0, 64, 48);
    const HWND middle = popup(0, 0, 10, 10);
    const HWND dialog = popup(2, 2, 4, 4, 0, 0, "Saving");
    pump();
    // The saved bits show this window at its old place, so putting them back after the move would
    // draw it where it no longer is.
    MoveWindow(middle, 20, 20, 10, 10, TRUE);
    // Uses up the paints the move caused, so that the one found below comes from destroying the
    // dialog.
    pump();
    DestroyWindow(dialog);
    EXPECT_TRUE(paintPending(below));
}

TEST_F(Layout, TopMostWindowsStayAboveAndOwnedWindowsAboveTheirOwner)
{
    const HWND topMost = popup(0, 0, 8, 8, WS_EX_TOPMOST);
    const HWND ordinary = popup(0, 0, 16, 16);
    pump();
    const HDC ordinaryDC = GetDC(ordinary);
    fill(ordinaryDC, WHITENESS);
    // The later, ordinary window lies below the top-most one.
    EXPECT_EQ(pixel(4, 4), 0);
    EXPECT_EQ(pixel(12, 12), 255);
    // A window owned by the top-most one comes above it, without the style.
    const HWND owned = popup(2, 2, 2, 2, 0, topMost);
    const HDC ownedDC = GetDC(owned);
    fill(ownedDC, WHITENESS);
    EXPECT_EQ(pixel(2, 2), 255);
    EXPECT_EQ(pixel(5, 5), 0);
    // Activating the ordinary window does not lift it above the top-most band.
    SetActiveWindow(ordinary);
    fill(ordinaryDC, BLACKNESS);
    fill(ordinaryDC, WHITENESS);
    EXPECT_EQ(pixel(2, 2), 255);
    // This pixel lies in the top-most window but outside the owned one, so it would be white had
    // the ordinary window risen.
    EXPECT_EQ(pixel(5, 5), 0);
    EXPECT_EQ(pixel(12, 12), 255);
    ReleaseDC(owned, ownedDC);
    ReleaseDC(ordinary, ordinaryDC);
}

TEST_F(Layout, ChildrenDrawOnlyInsideTheirParent)
{
    const HWND parent = popup(10, 10, 10, 10);
    const HWND child = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 5, 5, 20, 20, parent, 1, 0, nullptr);
    pump();
    RECT rect;
    GetWindowRect(child, &rect);
    EXPECT_EQ(rect.left, 15);
    const HDC dc = GetDC(child);
    fill(dc, WHITENESS);
    // The child starts at 10 + 5 = 15 and would reach 35, but the parent ends at 20, so only
    // columns 15 to 19 turn white.
    EXPECT_EQ(whiteArea(14, 14, 22, 16), "........\n.#####..\n");
    ReleaseDC(child, dc);
}

TEST_F(Layout, TheDesktopDCDrawsOnTheWholeScreenAndUncoveredDesktopTurnsBlack)
{
    const HWND window = popup(0, 0, 8, 8);
    pump();
    const HDC dc = GetDC(GetDesktopWindow());
    fill(dc, WHITENESS);
    EXPECT_EQ(pixel(4, 4), 255);
    EXPECT_EQ(pixel(40, 40), 255);
    ReleaseDC(GetDesktopWindow(), dc);
    ShowWindow(window, SW_HIDE);
    EXPECT_EQ(pixel(4, 4), 0);
    // Only the area the window had covered is blackened; the rest of the desktop keeps its white.
    EXPECT_EQ(pixel(40, 40), 255);
}

TEST_F(Layout, AResizedScreenResizesTheWindowsThatCoveredItAndRepaintsThem)
{
    const HWND full = popup(0, 0, 64, 48);
    const HWND small = popup(1, 1, 4, 4);
    pump();
    received.clear();
    host.queueEvent(HostEvent{.kind = HostEventKind::ScreenResized, .x = 80, .y = 60});
    MSG message;
    // Takes in the resize; the message fetched is not dispatched, so the paints are still pending
    // for the checks below.
    ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
    RECT rect;
    GetClientRect(full, &rect);
    EXPECT_EQ(rect.right, 80);
    EXPECT_EQ(rect.bottom, 60);
    GetClientRect(small, &rect);
    EXPECT_EQ(rect.right, 4);
    EXPECT_EQ(messagesOf(full), (std::vector<std::string>{"WM_SIZE"}));
    EXPECT_TRUE(paintPending(full));
    EXPECT_TRUE(paintPending(small));
    EXPECT_EQ(session.frame().width, 80);
}

}  // namespace
}  // namespace win16::testing
