// The frame and caption as they are drawn: the looks of an active and an
// inactive dialog pinned by a golden picture, what WM_NCACTIVATE and
// WM_SETTEXT redraw, WM_NCPAINT only for windows that have a frame, and the
// window DC that covers the whole window.
#include "golden_picture.h"
#include "win16/gdi/text_fixture.h"
#include "win16/user/nonclient_fixture.h"

namespace win16::testing {
namespace {

using NonClientPaint = NonClientFixture;

constexpr std::uint8_t black = 0;
constexpr std::uint8_t navy = 4;
constexpr std::uint8_t grey = 7;
constexpr std::uint8_t white = 255;

int countMessages(const std::vector<Received>& received, HWND window, UINT message)
{
    int count = 0;
    for (const Received& entry : received) count += entry.window == window && entry.message == message ? 1 : 0;
    return count;
}

// Two dialogs, the second active: the active one outlined and captioned in
// navy with white text, the inactive one white with black text, both with the
// grey system-menu box.
TEST_F(NonClientPaint, ActiveAndInactiveDialogsLookAsTheGoldenPictureShows)
{
    requireBitmapFonts();
    if (HasFatalFailure() || IsSkipped()) return;
    dialog(8, 8, 110, 64, "Inactive");
    dialog(122, 40, 110, 64, "Active");
    pump();
    golden::expectFrameMatches(session.frame(), session.systemColours(), "win16/user/golden/captions.png");
}

TEST_F(NonClientPaint, TheFramesOfEachStyleHaveTheirWidths)
{
    struct Case {
        DWORD style;
        DWORD exStyle;
        std::vector<std::uint8_t> leftEdge;  // the first pixels of the row through the middle
    };
    const Case cases[] = {
        {WS_POPUP | WS_VISIBLE | WS_BORDER, 0, {black, white}},
        {WS_POPUP | WS_VISIBLE | WS_DLGFRAME, 0, {black, navy, navy, black, white}},
        {WS_POPUP | WS_VISIBLE | WS_BORDER, WS_EX_DLGMODALFRAME, {black, navy, navy, black, white}},
        {WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, {black, white}},
    };
    for (const Case& entry : cases) {
        const HWND window = dialog(10, 10, 40, 40, "", entry.style, entry.exStyle);
        pump();
        for (std::size_t x = 0; x < entry.leftEdge.size(); ++x) {
            EXPECT_EQ(pixel(10 + static_cast<int>(x), 45), entry.leftEdge[x]) << std::hex << entry.style << " x " << x;
        }
        DestroyWindow(window);
        pump();
    }
}

TEST_F(NonClientPaint, ActivationRepaintsTheCaptionAndOnlyFramedWindowsGetWmNcPaint)
{
    const HWND framed = dialog(10, 10, 100, 60, "");
    const HWND plain = popup(120, 10, 60, 60);
    pump();
    EXPECT_EQ(countMessages(received, framed, WM_NCPAINT), 1);
    EXPECT_EQ(countMessages(received, plain, WM_NCPAINT), 0);
    // The caption's band, right of the system-menu box: navy while active.
    EXPECT_EQ(pixel(60, 20), white) << "the plain window took the activation";
    SetActiveWindow(framed);
    EXPECT_EQ(pixel(60, 14), navy);
    EXPECT_EQ(pixel(10 + 2, 40), navy) << "the frame's band takes the caption's colour";
    SetActiveWindow(plain);
    EXPECT_EQ(pixel(60, 14), white);
    EXPECT_EQ(pixel(10 + 2, 40), white);
    EXPECT_EQ(pixel(10 + 3, 40), black);
    EXPECT_EQ(pixel(16, 20), grey) << "the system-menu box keeps its grey";
}

TEST_F(NonClientPaint, ARefusedDeactivationKeepsTheActiveLook)
{
    const HWND framed = dialog(10, 10, 100, 60, "");
    pump();
    answers[WM_NCACTIVATE] = 0;
    popup(120, 10, 60, 60);
    pump();
    EXPECT_EQ(GetActiveWindow(), framed);
    EXPECT_EQ(pixel(60, 14), navy);
}

TEST_F(NonClientPaint, NewTextRedrawsTheCaption)
{
    requireBitmapFonts();
    if (HasFatalFailure() || IsSkipped()) return;
    const HWND window = dialog(10, 10, 120, 60, "");
    pump();
    auto captionPixels = [&] {
        int text = 0;
        for (int y = 14; y < 32; ++y) {
            for (int x = 40; x < 126; ++x) text += pixel(x, y) == white ? 1 : 0;
        }
        return text;
    };
    EXPECT_EQ(captionPixels(), 0);
    SetWindowText(window, "Generate");
    EXPECT_GT(captionPixels(), 20);
}

TEST_F(NonClientPaint, TheWindowDcDrawsOnTheFrameAndIsClippedByWindowsAbove)
{
    const HWND below = dialog(10, 10, 60, 40, "");
    const HWND above = popup(40, 10, 60, 40);
    pump();
    const HDC dc = GetWindowDC(below);
    ASSERT_NE(dc, 0);
    const RECT all{0, 0, 60, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(pixel(10, 10), white) << "the window's own top-left corner";
    EXPECT_EQ(pixel(45, 20), black) << "the window above is left alone";
    // Moving the window above away reclips the context handed out.
    MoveWindow(above, 150, 10, 60, 40, TRUE);
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(pixel(45, 20), white);
    EXPECT_EQ(ReleaseDC(below, dc), 1);
    EXPECT_EQ(GetWindowDC(0x7000), 0);
}

}  // namespace
}  // namespace win16::testing
