// The dialog manager's keys on the test dialog: Tab and Shift+Tab, the arrows
// round a group, Enter and Escape, Alt+letter and plain-letter mnemonics, each
// as a table of one key from one focus; then what WM_GETDLGCODE asks for, the
// default button and its look, WM_NEXTDLGCTL, WM_CLOSE and the focus kept
// across deactivation.
#include <gtest/gtest.h>

#include <ostream>

#include "win16/user/dialog_fixture.h"

namespace win16::testing {
namespace {

class DialogKeys : public DialogFixture {
protected:
    void SetUp() override
    {
        // Without ids in endOn no command ends the dialog, so a test can press Enter or Escape and
        // look at what is left.
        endOn.clear();
        openModeless();
        heard.clear();
    }
    void focus(std::int16_t id)
    {
        // Moving the focus makes messages of its own; they are handled and forgotten here, so a
        // test counts from its first key.
        SetFocus(item(id));
        pump();
        heard.clear();
    }
    std::int16_t focused() const { return GetDlgCtrlID(GetFocus()); }
};

struct KeyCase {
    const char* name;
    std::int16_t from;
    const char* keys;
    std::int16_t to;
    std::vector<std::int16_t> commands;
    // googletest prints a parameter through this when a row fails, so the row's name is shown.
    friend std::ostream& operator<<(std::ostream& out, const KeyCase& entry) { return out << entry.name; }
};

// Tab order: field, OK, Cancel, Shifted, Bugify, Help. The radio buttons and
// the group box share one group, OK and Cancel another.
const KeyCase keyCases[] = {
    {"Tab from the field to OK", nameField, "{Tab}", IDOK, {}},
    {"Shift+Tab back from OK to the field", IDOK, "{Shift+Tab}", nameField, {}},
    {"Tab past the radio buttons that are no tab stops", bugifyRadio, "{Tab}", helpButton, {}},
    {"Tab round from Help to the field", helpButton, "{Tab}", nameField, {}},
    {"Shift+Tab round from the field to Help", nameField, "{Shift+Tab}", helpButton, {}},
    {"Down to the next radio button checks it", bugifyRadio, "{Down}", stripedRadio, {stripedRadio}},
    {"Up round the group past the group box", bugifyRadio, "{Up}", smoothRadio, {smoothRadio}},
    {"Down round the group past the group box", smoothRadio, "{Down}", bugifyRadio, {bugifyRadio}},
    {"Down from OK to Cancel, no click", IDOK, "{Down}", IDCANCEL, {}},
    {"Right on a check box alone in its group stays", shiftedBox, "{Right}", shiftedBox, {}},
    {"Right in the field is the field's", nameField, "{Right}", nameField, {}},
    {"Enter in the field is the default button", nameField, "{Enter}", nameField, {IDOK}},
    {"Enter on a check box is the default button", shiftedBox, "{Enter}", shiftedBox, {IDOK}},
    {"Enter on Cancel is Cancel", IDCANCEL, "{Enter}", IDCANCEL, {IDCANCEL}},
    {"Enter on Help is Help", helpButton, "{Enter}", helpButton, {helpButton}},
    {"Escape is Cancel", shiftedBox, "{Escape}", shiftedBox, {IDCANCEL}},
    {"Alt+S from the field clicks the check box", nameField, "{Alt+s}", shiftedBox, {shiftedBox}},
    {"A plain letter in the field is typed", nameField, "s", nameField, {}},
    {"A plain letter on a button is a mnemonic", IDOK, "h", helpButton, {helpButton}},
    {"An upper-case letter finds the mnemonic too", IDOK, "H", helpButton, {helpButton}},
    {"A static's mnemonic passes the focus on", IDOK, "{Alt+n}", nameField, {}},
    {"A group box's mnemonic passes the focus on", IDOK, "{Alt+e}", bugifyRadio, {}},
    {"A shared mnemonic takes the first after the focus", IDOK, "{Alt+t}", stripedRadio, {stripedRadio}},
    {"The same mnemonic again takes the next", stripedRadio, "{Alt+t}", smoothRadio, {smoothRadio}},
    {"An unknown letter changes nothing", IDOK, "{Alt+q}", IDOK, {}},
};

class DialogKeyTable : public DialogKeys, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(DialogKeyTable, MoveTheFocusAndSendTheCommands)
{
    const KeyCase& entry = GetParam();
    focus(entry.from);
    type(entry.keys);
    EXPECT_EQ(focused(), entry.to);
    EXPECT_EQ(commands(), entry.commands);
}

// Each row runs as a test of its own with a new session and dialog, so no row depends on the focus
// or checks another left.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeyTable, ::testing::ValuesIn(keyCases));

TEST_F(DialogKeys, FindTheNextTabStopAndGroupItemRoundTheDialog)
{
    // A start of 0 stands for no control: forward gives the first tab stop, backward the last.
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dialog, 0, FALSE)), nameField);
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dialog, 0, TRUE)), helpButton);
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(dialog, item(IDOK), TRUE)), IDCANCEL) << "round the group of two";
    // Effects opens the group with WS_GROUP and Bugify follows it in the template; going back from
    // Bugify reaches the frame again.
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(dialog, item(effectsFrame), FALSE)), bugifyRadio);
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(dialog, item(bugifyRadio), TRUE)), effectsFrame)
        << "static controls count in a group; the arrow keys pass over them";
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgGroupItem(dialog, item(shiftedBox), FALSE)), shiftedBox) << "alone in its group";
    // These are all the tab stops but Shifted, so the search comes round to where it began.
    for (const std::int16_t id : {nameField, IDOK, IDCANCEL, bugifyRadio, helpButton}) EnableWindow(item(id), FALSE);
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dialog, item(shiftedBox), FALSE)), shiftedBox) << "no other tab stop";
    EXPECT_EQ(GetNextDlgGroupItem(dialog, makeOwner(), FALSE), 0) << "not a control of the dialog";
}

TEST_F(DialogKeys, ArrowsMoveTheCheckOfAutomaticRadioButtons)
{
    focus(bugifyRadio);
    type("{Down}");
    type("{Down}");
    EXPECT_EQ(IsDlgButtonChecked(dialog, bugifyRadio), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, stripedRadio), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, smoothRadio), 1u);
    EnableWindow(item(bugifyRadio), FALSE);
    type("{Down}");
    EXPECT_EQ(focused(), stripedRadio) << "a disabled radio button is passed over";
}

TEST_F(DialogKeys, TabIntoAFieldSelectsAllItsText)
{
    focus(helpButton);
    type("{Tab}");
    const auto selection =
        std::find_if(heard.begin(), heard.end(), [](const Heard& entry) { return entry.message == EM_SETSEL; });
    ASSERT_NE(selection, heard.end());
    EXPECT_EQ(selection->lParam, MAKELONG(0, 0x7FFF));
}

TEST_F(DialogKeys, LeaveTheKeysAControlAsksForToIt)
{
    struct Asked {
        LRESULT code;
        std::uint16_t key;
        const char* keys;
    };
    for (const Asked asked :
         {Asked{DLGC_WANTTAB, VK_TAB, "{Tab}"}, Asked{DLGC_WANTARROWS, VK_UP, "{Up}"},
          Asked{DLGC_WANTALLKEYS, VK_RETURN, "{Enter}"}, Asked{DLGC_WANTMESSAGE, VK_ESCAPE, "{Escape}"},
          Asked{DLGC_WANTMESSAGE, VK_TAB, "{Tab}"}}) {
        fieldCode = asked.code;
        focus(nameField);
        type(asked.keys);
        EXPECT_EQ(focused(), nameField) << asked.key;
        EXPECT_EQ(commands(), std::vector<std::int16_t>{}) << asked.key;
        EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [&](const Heard& entry) {
            return entry.message == WM_KEYDOWN && entry.wParam == asked.key;
        })) << asked.key;
    }
}

TEST_F(DialogKeys, RefuseADisabledDefaultOrCancelWithABeep)
{
    EnableWindow(item(IDOK), FALSE);
    EnableWindow(item(IDCANCEL), FALSE);
    focus(nameField);
    type("{Enter}");
    type("{Escape}");
    PostMessage(dialog, WM_CLOSE, 0, 0);
    pump();
    EXPECT_EQ(commands(), std::vector<std::int16_t>{});
    EXPECT_EQ(host.beeps(), 3);
}

TEST_F(DialogKeys, SkipTheMnemonicsOfDisabledControls)
{
    EnableWindow(item(shiftedBox), FALSE);
    focus(nameField);
    type("{Alt+s}");
    EXPECT_EQ(focused(), nameField);
    EXPECT_EQ(commands(), std::vector<std::int16_t>{});
}

// The kind of a button sits in the low bits of its style, so BS_TYPEMASK removes WS_VISIBLE and
// the other flags before comparing.
DWORD kindOf(HWND button) { return static_cast<DWORD>(GetWindowLong(button, GWL_STYLE)) & BS_TYPEMASK; }

TEST_F(DialogKeys, SetTheDefaultIdAndRestyleBothButtons)
{
    focus(nameField);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID));
    EXPECT_TRUE(SendMessage(dialog, DM_SETDEFID, IDCANCEL, 0));
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    EXPECT_EQ(kindOf(item(IDOK)), BS_PUSHBUTTON);
    EXPECT_EQ(kindOf(item(IDCANCEL)), BS_DEFPUSHBUTTON);
    type("{Enter}");
    EXPECT_EQ(commands(), std::vector<std::int16_t>{IDCANCEL});
}

TEST_F(DialogKeys, GiveTheDefaultLookToThePushButtonWithTheFocus)
{
    focus(nameField);
    type("{Tab}");
    type("{Tab}");
    EXPECT_EQ(focused(), IDCANCEL);
    EXPECT_EQ(kindOf(item(IDOK)), BS_PUSHBUTTON);
    EXPECT_EQ(kindOf(item(IDCANCEL)), BS_DEFPUSHBUTTON);
    type("{Tab}");
    EXPECT_EQ(focused(), shiftedBox);
    EXPECT_EQ(kindOf(item(IDOK)), BS_DEFPUSHBUTTON) << "away from the push buttons the default has it again";
    EXPECT_EQ(kindOf(item(IDCANCEL)), BS_PUSHBUTTON);
    click(item(helpButton));
    EXPECT_EQ(kindOf(item(helpButton)), BS_DEFPUSHBUTTON) << "a click gives the focus too";
    EXPECT_EQ(kindOf(item(IDOK)), BS_PUSHBUTTON);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELONG(IDOK, DC_HASDEFID)) << "the default id stays";
}

TEST_F(DialogKeys, MoveTheFocusByWmNextDlgCtl)
{
    focus(IDOK);
    // With lParam 0, wParam is a direction, 0 for the next tab stop and nonzero for the previous;
    // with lParam TRUE it is the window to focus.
    SendMessage(dialog, WM_NEXTDLGCTL, 0, 0);
    EXPECT_EQ(focused(), IDCANCEL);
    SendMessage(dialog, WM_NEXTDLGCTL, 1, 0);
    EXPECT_EQ(focused(), IDOK);
    SendMessage(dialog, WM_NEXTDLGCTL, item(nameField), TRUE);
    EXPECT_EQ(focused(), nameField);
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const Heard& entry) { return entry.message == EM_SETSEL; }));
    const HWND outside = makeOwner(0, 0, 10, 10);
    // The new window is visible and takes the activation, so the dialog is made active again,
    // which brings the focus back to the field.
    SetActiveWindow(dialog);
    SendMessage(dialog, WM_NEXTDLGCTL, outside, TRUE);
    EXPECT_EQ(GetFocus(), item(nameField)) << "a window outside the dialog is not taken";
}

TEST_F(DialogKeys, TurnCloseIntoCancel)
{
    PostMessage(dialog, WM_CLOSE, 0, 0);
    pump();
    EXPECT_EQ(commands(), std::vector<std::int16_t>{IDCANCEL});
    const auto command = std::find_if(heard.begin(), heard.end(), [&](const Heard& entry) {
        return entry.window == dialog && entry.message == WM_COMMAND;
    });
    // The command looks like a click on the Cancel button: its handle in the low word, BN_CLICKED
    // in the high word.
    EXPECT_EQ(command->lParam, MAKELONG(item(IDCANCEL), BN_CLICKED));
}

TEST_F(DialogKeys, KeepTheFocusAcrossDeactivation)
{
    focus(IDCANCEL);
    const HWND other = CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, 500, 400, 20, 20, 0, 0, 0, nullptr);
    pump();
    EXPECT_EQ(GetActiveWindow(), other);
    EXPECT_NE(GetFocus(), item(IDCANCEL));
    SetActiveWindow(dialog);
    EXPECT_EQ(focused(), IDCANCEL);
}

TEST_F(DialogKeys, LetOtherWindowsMessagesPass)
{
    const HWND other = makeOwner(0, 0, 10, 10);
    // A Tab press made by hand for a window outside the dialog. FALSE tells the caller to dispatch
    // it itself; with TRUE, as for OK below, it is already dealt with.
    MSG message{other, WM_KEYDOWN, VK_TAB, 1, 0, POINT{0, 0}};
    EXPECT_FALSE(IsDialogMessage(dialog, &message));
    message.hwnd = item(IDOK);
    EXPECT_TRUE(IsDialogMessage(dialog, &message));
}

}  // namespace
}  // namespace win16::testing
