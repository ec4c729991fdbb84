// DefDlgProc: what a dialog procedure's answer means (TRUE handles the
// message and the dialog answers 0, so a deactivation answered TRUE is
// refused; WM_CTLCOLOR's answer is the brush itself), the colours a dialog
// gives its controls by default, and the system menu's Close.
#include <gtest/gtest.h>

#include "win16/user/dialog_fixture.h"

namespace win16::testing {
namespace {

// What holdingProcedure answers to a button's WM_CTLCOLOR; 0 leaves the colours to the dialog's
// default.
HBRUSH answeredBrush = 0;
bool holdActivation = false;

// The two messages answered here do not reach dialogProcedure, so `heard` has no entry for them.
BOOL holdingProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // wParam 0 means the dialog is about to lose its active look; an activation still goes
    // through.
    if (message == WM_NCACTIVATE && wParam == 0 && holdActivation) return TRUE;
    if (message == WM_CTLCOLOR && answeredBrush != 0 && HIWORD(static_cast<DWORD>(lParam)) == CTLCOLOR_BTN) {
        return static_cast<BOOL>(answeredBrush);
    }
    return DialogFixture::dialogProcedure(dialog, message, wParam, lParam);
}

class DialogDefaults : public DialogFixture {
protected:
    void SetUp() override
    {
        // These globals outlive a test, so they are reset at the start of each one, before a
        // dialog exists that could read them.
        holdActivation = false;
        answeredBrush = 0;
        dialog = CreateDialogIndirect(programInstance(), &testTemplate, 0, holdingProcedure);
        ShowWindow(dialog, SW_SHOWNORMAL);
        pump();
        heard.clear();
    }
};

TEST_F(DialogDefaults, KeepTheDialogActiveWhenItsProcedureAnswersTheDeactivation)
{
    const HWND other = CreateWindow("Owner", "", WS_POPUP, 600, 400, 20, 20, 0, 0, 0, nullptr);
    holdActivation = true;
    SetActiveWindow(other);
    EXPECT_EQ(GetActiveWindow(), dialog);
    holdActivation = false;
    SetActiveWindow(other);
    EXPECT_EQ(GetActiveWindow(), other);
}

TEST_F(DialogDefaults, GiveControlsBlackTextOnTheWindowColour)
{
    const HDC dc = GetDC(item(IDOK));
    // Odd colours are set first, so the checks below pass only if WM_CTLCOLOR really changed the
    // DC.
    SetTextColor(dc, RGB(255, 0, 0));
    SetBkColor(dc, RGB(0, 0, 255));
    const auto brush = static_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLOR, dc, MAKELONG(item(IDOK), CTLCOLOR_STATIC)));
    ASSERT_NE(brush, 0);
    EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_WINDOW));
    // The handle does not tell the brush's colour, so a 4 x 4 patch is painted and its top-left
    // pixel read from the frame, at y * 640 + x.
    const RECT all{0, 0, 4, 4};
    FillRect(dc, &all, brush);
    POINT corner{0, 0};
    ClientToScreen(item(IDOK), &corner);
    EXPECT_EQ(session.frame().pixels[static_cast<std::size_t>(corner.y * 640 + corner.x)], 255) << "white";
    ReleaseDC(item(IDOK), dc);
}

TEST_F(DialogDefaults, PaintControlsWithTheBrushTheProcedureAnswers)
{
    answeredBrush = CreateSolidBrush(RGB(0, 128, 0));
    InvalidateRect(item(shiftedBox), nullptr, TRUE);
    pump();
    POINT corner{0, 0};
    ClientToScreen(item(shiftedBox), &corner);
    RECT rect;
    GetClientRect(item(shiftedBox), &rect);
    // The box's right end, past the text, shows the background.
    EXPECT_EQ(session.frame().pixels[static_cast<std::size_t>((corner.y + 1) * 640 + corner.x + rect.right - 2)], 2);
    // The window goes before the brush, so no repaint can ask for a deleted brush.
    DestroyWindow(dialog);
    DeleteObject(answeredBrush);
}

TEST_F(DialogDefaults, TurnTheSystemMenusCloseIntoCancel)
{
    SendMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    pump();
    EXPECT_EQ(takeCommands(), std::vector<std::int16_t>{IDCANCEL});
}

TEST_F(DialogDefaults, DeleteTheirFontWithThem)
{
    const std::size_t withDialog = session.liveGdiObjects();
    DestroyWindow(dialog);
    // testTemplate has DS_SETFONT, so the dialog owns one font, and the count falls by exactly
    // that.
    EXPECT_EQ(session.liveGdiObjects(), withDialog - 1);
}

}  // namespace
}  // namespace win16::testing
