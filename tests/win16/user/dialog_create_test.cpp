// Making dialogs from templates: the layout in dialog units of the template's
// font, the place by the owner, the controls in template order with the
// dialog's font, WM_INITDIALOG and the first focus, showing, and the failures
// that leave nothing behind.
#include <gtest/gtest.h>

#include <array>

#include "win16/user/dialog_fixture.h"

namespace win16::testing {
namespace {

using Dialogs = DialogFixture;

RECT windowRect(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

// Helv 8 is drawn in the bold helvB08, whose 52 letters are 337 pixels wide
// and whose cell is 12 high, so a dialog unit is 337 / 208 pixels across
// (about 1.62) and 1.5 down; the frame of a modal dialog with a caption is 4 pixels at the
// sides and bottom and 23 at the top.
TEST_F(Dialogs, LayOutTheTemplateInDialogUnitsOfItsFontByTheOwnersClientArea)
{
    const HWND owner = CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 20, 400, 300, 0, 0, 0, nullptr);
    const HWND made = openModeless(owner);
    RECT client;
    GetClientRect(made, &client);
    EXPECT_EQ(client.right, 311);
    EXPECT_EQ(client.bottom, 150);
    POINT origin{0, 0};
    ClientToScreen(made, &origin);
    EXPECT_EQ(origin.x, 10 + 1 + 32) << "the owner's border, then 20 units";
    EXPECT_EQ(origin.y, 20 + 1 + 15);
    const RECT rect = windowRect(made);
    EXPECT_EQ(rect.left, origin.x - 4);
    EXPECT_EQ(rect.top, origin.y - 23);
    EXPECT_EQ(rect.right, origin.x + 311 + 4);
    EXPECT_EQ(rect.bottom, origin.y + 150 + 4);
    const RECT ok = windowRect(item(IDOK));
    EXPECT_EQ(ok.left - origin.x, 227);
    EXPECT_EQ(ok.top - origin.y, 9);
    EXPECT_EQ(ok.right - ok.left, 75);
    EXPECT_EQ(ok.bottom - ok.top, 21);
}

TEST_F(Dialogs, WithoutAFontUseTheSystemFontsUnitsAndSendNoFont)
{
    static constexpr DialogItem items[] = {{"BUTTON", "OK", IDOK, 4, 8, 40, 16, BS_PUSHBUTTON | WS_VISIBLE}};
    // The style lacks DS_SETFONT, so the dialog makes no font and the units come from the System
    // font: 100 * 10 / 4 = 250 across and 40 * 18 / 8 = 90 down.
    const DialogTemplate plain{WS_POPUP | WS_BORDER, 0, 0, 100, 40, "", 0, nullptr, items};
    const HWND made = openModeless(0, plain);
    RECT client;
    GetClientRect(made, &client);
    EXPECT_EQ(client.right, 250) << "System has base units of 10 x 18";
    EXPECT_EQ(client.bottom, 90);
    // WM_GETFONT answers 0 for a window that draws with the System font, so neither the dialog nor
    // its button may have been sent another.
    EXPECT_EQ(SendMessage(made, WM_GETFONT, 0, 0), 0);
    EXPECT_EQ(count(made, WM_SETFONT), 0u);
    EXPECT_EQ(SendMessage(item(IDOK), WM_GETFONT, 0, 0), 0);
}

TEST_F(Dialogs, GiveEveryControlTheDialogsFontAndKeepTheTemplateOrder)
{
    const HWND made = openModeless();
    const LRESULT font = SendMessage(made, WM_GETFONT, 0, 0);
    ASSERT_NE(font, 0);
    TEXTMETRIC metrics{};
    const HDC dc = GetDC(made);
    SelectObject(dc, static_cast<HFONT>(font));
    GetTextMetrics(dc, &metrics);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    ReleaseDC(made, dc);
    EXPECT_EQ(metrics.tmHeight, 12) << "8 points at 96 dpi is the 8-point bitmap face";
    std::vector<std::int16_t> order;
    // The stand-in field keeps no font; the system's controls all have the dialog's.
    for (HWND control = GetWindow(made, GW_CHILD); control != 0; control = GetWindow(control, GW_HWNDNEXT)) {
        order.push_back(GetDlgCtrlID(control));
        if (GetDlgCtrlID(control) != nameField) {
            EXPECT_EQ(SendMessage(control, WM_GETFONT, 0, 0), font);
        }
    }
    // Top of the z-order first: the template's order, with the group box put
    // under the controls it frames.
    const std::vector<std::int16_t> expected{nameLabel,   nameField,    IDOK,        IDCANCEL,   shiftedBox,
                                             bugifyRadio, stripedRadio, smoothRadio, helpButton, effectsFrame};
    EXPECT_EQ(order, expected);
}

TEST_F(Dialogs, TellTheProcedureTheFirstTabStopAndTheParameterAndFocusIt)
{
    static const DialogResource table[] = {{2003, &testTemplate}};
    registerDialogTemplates(table);
    std::int16_t first = 0;
    LPARAM parameter = 0;
    onInit = [&](HWND) {
        first = GetDlgCtrlID(static_cast<HWND>(heard.back().wParam));
        parameter = heard.back().lParam;
    };
    std::int16_t focused = 0;
    onIdle = [&](HWND) {
        if (focused == 0) focused = GetDlgCtrlID(GetFocus());
    };
    typeAt(2000, "{Escape}");
    EXPECT_EQ(DialogBoxParam(programInstance(), MAKEINTRESOURCE(2003), makeOwner(), dialogProcedure, 0x12345),
              IDCANCEL);
    EXPECT_EQ(first, nameField);
    EXPECT_EQ(parameter, 0x12345);
    EXPECT_EQ(focused, nameField);
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](const Heard& entry) { return entry.message == EM_SETSEL; }),
              1)
        << "the first tab stop, a field, got all its text selected";
}

TEST_F(Dialogs, FocusTheFirstTabStopOnlyWhenTheProcedureAnswersTrue)
{
    for (const BOOL answer : {TRUE, FALSE}) {
        initAnswer = answer;
        HWND first = 0;
        HWND focusAfterInit = 0;
        // The lambda holds this pass's `first` by reference, so it is set anew in each pass.
        onInit = [&](HWND made) { first = GetNextDlgTabItem(made, 0, FALSE); };
        // Made directly and not through openModeless, which would show the dialog and spoil the
        // visibility check.
        const HWND made = CreateDialogIndirect(programInstance(), &testTemplate, 0, dialogProcedure);
        focusAfterInit = GetFocus();
        EXPECT_EQ(GetDlgCtrlID(first), nameField);
        EXPECT_EQ(focusAfterInit == first, answer == TRUE);
        EXPECT_FALSE(IsWindowVisible(made)) << "the template has no WS_VISIBLE";
        DestroyWindow(made);
    }
}

TEST_F(Dialogs, ShowAModelessDialogWhoseTemplateIsVisible)
{
    DialogTemplate visible = testTemplate;
    visible.style |= WS_VISIBLE;
    const HWND made = CreateDialogIndirect(programInstance(), &visible, 0, dialogProcedure);
    EXPECT_TRUE(IsWindowVisible(made));
    EXPECT_EQ(GetActiveWindow(), made);
}

TEST_F(Dialogs, StayOnTheScreen)
{
    DialogTemplate far = testTemplate;
    // 1000 units are 1500 pixels either way, far off the 640 x 480 screen; the dialog is expected
    // to be pushed back until its right and bottom edges meet the screen's.
    far.x = 1000;
    far.y = 1000;
    const HWND made = CreateDialogIndirect(programInstance(), &far, 0, dialogProcedure);
    const RECT rect = windowRect(made);
    EXPECT_EQ(rect.right, 640);
    EXPECT_EQ(rect.bottom, 480);
}

TEST_F(Dialogs, FailWholeWhenAControlCannotBeMadeOrTheTemplateIsMissing)
{
    // The button can be made and the second control cannot, so the failure comes when the dialog,
    // its font and a control may already exist and have to be undone.
    static constexpr DialogItem items[] = {
        {"BUTTON", "OK", IDOK, 4, 4, 40, 14, BS_PUSHBUTTON | WS_VISIBLE},
        {"NoSuchClass", "", 5, 4, 20, 40, 14, WS_VISIBLE},
    };
    const DialogTemplate broken{WS_POPUP | DS_SETFONT, 0, 0, 100, 40, "", 8, "Helv", items};
    const HWND owner = makeOwner();
    // Counted after the owner is made, so a difference later can come from the failed dialogs
    // alone.
    const std::size_t objects = session.liveGdiObjects();
    // The modal calls report failure as -1, since 0 could be a result given to EndDialog; the
    // modeless ones return a null handle.
    EXPECT_EQ(DialogBoxIndirect(programInstance(), &broken, owner, dialogProcedure), -1);
    EXPECT_EQ(CreateDialogIndirect(programInstance(), &broken, owner, dialogProcedure), 0);
    EXPECT_EQ(DialogBox(programInstance(), MAKEINTRESOURCE(4711), owner, dialogProcedure), -1);
    EXPECT_EQ(CreateDialog(programInstance(), MAKEINTRESOURCE(4711), owner, dialogProcedure), 0);
    EXPECT_EQ(DialogBox(programInstance(), "named", owner, dialogProcedure), -1) << "templates have numbers only";
    EXPECT_EQ(DialogBoxIndirect(programInstance(), nullptr, owner, dialogProcedure), -1);
    EXPECT_EQ(GetWindow(owner, GW_HWNDNEXT), 0) << "no dialog is left";
    EXPECT_EQ(session.liveGdiObjects(), objects) << "the dialog's font went with it";
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(count(0, WM_INITDIALOG), 0u);
}

TEST_F(Dialogs, MapDialogUnitsWithTheDialogsFont)
{
    const HWND made = openModeless();
    RECT rect{4, 8, 10, 16};
    MapDialogRect(made, &rect);
    EXPECT_EQ(rect.left, 6);
    EXPECT_EQ(rect.top, 12);
    EXPECT_EQ(rect.right, 16);
    EXPECT_EQ(rect.bottom, 24);
}

TEST_F(Dialogs, NameAnIconInTheTextOfAnIconStatic)
{
    static const DialogItem items[] = {
        {"STATIC", MAKEINTRESOURCE(102), 7, 4, 4, 40, 40, SS_ICON | WS_VISIBLE},
    };
    const DialogTemplate withIcon{WS_POPUP, 0, 0, 100, 60, "", 0, nullptr, items};
    const HWND made = openModeless(0, withIcon);
    char text[16];
    // A static made with a resource number for its text keeps it as '#' and the decimal digits, so
    // 102 reads back as a string.
    GetDlgItemText(made, 7, text, sizeof text);
    EXPECT_STREQ(text, "#102");
}

}  // namespace
}  // namespace win16::testing
