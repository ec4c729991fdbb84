// The STATIC class: icons set and named, the colours its parent gives it
// through WM_CTLCOLOR, grey text while disabled, a repaint when its text
// changes, what it tells the dialog manager, and text that wraps within the
// part of it that its parent shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "resources/resources.h"
#include "support/picture.h"
#include "support/window_class.h"
#include "win16/user/dialog_fixture.h"

namespace win16::testing {
namespace {

constexpr std::uint8_t grey = 248;  // COLOR_GRAYTEXT, 808080
constexpr std::uint8_t red = 249;

// The brush tintedProcedure returns. It is global because a window procedure is a plain function
// and cannot reach the fixture.
HBRUSH tint = 0;

LRESULT tintedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The high word of lParam tells the kind of control and wParam is its device context. The text
    // colour is set on that context, while the returned brush fills the background. Messages for
    // other kinds of control get the default answer.
    if (message == WM_CTLCOLOR && HIWORD(static_cast<DWORD>(lParam)) == CTLCOLOR_STATIC) {
        SetTextColor(static_cast<HDC>(wParam), RGB(0, 0, 255));
        return tint;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class Statics : public DialogFixture {
protected:
    Statics()
    {
        registerSystemIcons(std::span<const IconPicture>(systemIconPictures, systemIconCount));
        owner = makeOwner();
    }
    HWND make(DWORD style, const char* text, HWND parent = 0)
    {
        return CreateWindow("STATIC", text, style | WS_CHILD | WS_VISIBLE, 10, 10, 80, 40, parent != 0 ? parent : owner,
                            0, 0, nullptr);
    }
    std::size_t pixelsOf(HWND control, std::uint8_t colour) const
    {
        RECT rect;
        GetWindowRect(control, &rect);
        const FrameView frame = session.frame();
        std::size_t found = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (test_support::pixelAt(frame, x, y) == colour) ++found;
            }
        }
        return found;
    }
    HWND owner = 0;
};

TEST_F(Statics, TakeAnIconAndBecomeItsSize)
{
    const HWND control = make(SS_ICON, "");
    EXPECT_EQ(SendMessage(control, STM_GETICON, 0, 0), 0);
    const HICON exclamation = LoadIcon(0, IDI_EXCLAMATION);
    ASSERT_NE(exclamation, 0);
    EXPECT_EQ(SendMessage(control, STM_SETICON, exclamation, 0), 0);
    const HICON hand = LoadIcon(0, IDI_HAND);
    // STM_SETICON returns the icon it replaces: 0 the first time, the exclamation mark now. The
    // control shrinks from 80 x 40 to the icon's 32 x 32 and its left edge stays.
    EXPECT_EQ(SendMessage(control, STM_SETICON, hand, 0), exclamation);
    EXPECT_EQ(SendMessage(control, STM_GETICON, 0, 0), hand);
    RECT rect;
    GetWindowRect(control, &rect);
    EXPECT_EQ(rect.right - rect.left, 32);
    EXPECT_EQ(rect.bottom - rect.top, 32);
    EXPECT_EQ(rect.left, 10);
    pump();
    EXPECT_GT(pixelsOf(control, red), 0u) << "the stop sign is drawn";
}

TEST_F(Statics, LoadTheIconTheirTextNames)
{
    // A # followed by a decimal number names a resource by its integer identifier, and 32515 is
    // IDI_EXCLAMATION.
    const HWND control = make(SS_ICON, "#32515");
    EXPECT_EQ(SendMessage(control, STM_GETICON, 0, 0), LoadIcon(0, IDI_EXCLAMATION));
    const HWND text = make(SS_LEFT, "Text");
    EXPECT_EQ(SendMessage(text, STM_SETICON, LoadIcon(0, IDI_HAND), 0), 0);
    EXPECT_EQ(SendMessage(text, STM_GETICON, 0, 0), 0) << "only an icon static keeps one";
}

TEST_F(Statics, TellTheDialogManagerTheyAreStatic)
{
    const HWND control = make(SS_LEFT, "Text");
    EXPECT_EQ(SendMessage(control, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    // HTTRANSPARENT is -1, so the answer is compared as a signed 16-bit value. It passes mouse
    // hits on to the window beneath.
    EXPECT_EQ(static_cast<std::int16_t>(SendMessage(control, WM_NCHITTEST, 0, 0)), HTTRANSPARENT);
}

TEST_F(Statics, PaintInTheColoursTheirParentGives)
{
    test_support::registerClass("Tinted", tintedProcedure);
    tint = CreateSolidBrush(RGB(255, 0, 0));
    const HWND parent = CreateWindow("Tinted", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 100, 0, 0, 0, nullptr);
    const HWND control = make(SS_LEFT, "Blue on red", parent);
    pump();
    EXPECT_GT(pixelsOf(control, red), 2000u);
    EXPECT_GT(pixelsOf(control, 252), 0u) << "blue text";
    DestroyWindow(parent);
    DeleteObject(tint);
}

TEST_F(Statics, GreyTheirTextWhileDisabledAndRepaintNewText)
{
    const HWND control = make(SS_CENTER, "Grey");
    pump();
    EXPECT_EQ(pixelsOf(control, grey), 0u);
    // The black pixels of the short text are the measure for the longer one at the end, which must
    // leave more of them once the control is enabled again.
    const std::size_t black = pixelsOf(control, 0);
    EnableWindow(control, FALSE);
    pump();
    EXPECT_GT(pixelsOf(control, grey), 0u);
    EXPECT_EQ(pixelsOf(control, 0), 0u);
    EnableWindow(control, TRUE);
    SetWindowText(control, "A longer text, broken");
    pump();
    EXPECT_GT(pixelsOf(control, 0), black);
}

// A static that reaches past its parent's client area lays its text out in
// the part that shows: its lines wrap there, and right or centred text lines
// up with the parent's edge, so that no letter is cut by it.
struct Alignment {
    const char* name;
    DWORD style;
    friend std::ostream& operator<<(std::ostream& out, const Alignment& entry) { return out << entry.name; }
};

class StaticsPastTheEdge : public Statics, public ::testing::WithParamInterface<Alignment> {};

TEST_P(StaticsPastTheEdge, WrapAndAlignWithinThePartThatShows)
{
    const HWND parent = CreateWindow("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 60, owner, 0, 0, nullptr);
    const char* text = "Wide words";
    const HDC dc = GetDC(parent);
    const int first = LOWORD(GetTextExtent(dc, "Wide", 4));
    const int whole = LOWORD(GetTextExtent(dc, text, 10));
    ReleaseDC(parent, dc);
    ASSERT_LT(whole, 130) << "one line in the whole control";
    ASSERT_GT(whole, 90) << "two in the part that shows";
    ASSERT_LT(first, 90);
    CreateWindow("STATIC", text, GetParam().style | WS_CHILD | WS_VISIBLE, 10, 0, 130, 40, parent, 0, 0, nullptr);
    pump();
    const FrameView frame = session.frame();
    int lowest = -1;
    int rightmost = -1;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (test_support::pixelAt(frame, x, y) != 0) continue;
            lowest = std::max(lowest, y);
            rightmost = std::max(rightmost, x);
        }
    }
    EXPECT_GE(lowest, 18) << "the second word is on a second line";
    if (GetParam().style == SS_RIGHT) {
        EXPECT_GE(rightmost, 95) << "right-aligned to the parent's edge";
    }
    EXPECT_LT(rightmost, 100);
}

INSTANTIATE_TEST_SUITE_P(Alignments, StaticsPastTheEdge,
                         ::testing::Values(Alignment{"Left", SS_LEFT}, Alignment{"Centred", SS_CENTER},
                                           Alignment{"Right", SS_RIGHT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace win16::testing
