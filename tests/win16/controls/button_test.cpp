// The BUTTON class: what a click, Space, BM_CLICK and a press dragged off the
// button do to each kind, as a table; the pressed look and the capture while
// the mouse holds it; the button messages; and a disabled button that takes
// no click.
#include <gtest/gtest.h>

#include <ostream>

#include "support/picture.h"
#include "win16/user/dialog_fixture.h"

namespace win16::testing {
namespace {

// Drives the buttons of a small dialog with scripted mouse and key input or direct messages, then
// compares their state with the commands the dialog heard. Tests that need the dialog call open
// with a button kind first; it lays out two buttons of that kind and a push button in a group of
// its own, which also serves as the place a press is dragged to. Scheduled input is followed by a
// pump before the state is read.
constexpr std::int16_t first = 10;
constexpr std::int16_t second = 11;

class Buttons : public DialogFixture {
protected:
    void SetUp() override { endOn.clear(); }

    // A dialog with two buttons of one kind, side by side in one group.
    void open(DWORD kind)
    {
        // WS_GROUP here and on Other makes First and Second one group, which decides what an
        // automatic radio button unchecks.
        items_[0] = DialogItem{"BUTTON", "&First", first, 4, 4, 60, 14, kind | WS_VISIBLE | WS_TABSTOP | WS_GROUP};
        items_[1] = DialogItem{"BUTTON", "&Second", second, 70, 4, 60, 14, kind | WS_VISIBLE | WS_TABSTOP};
        items_[2] = DialogItem{"BUTTON", "Other", 12, 4, 24, 60, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_GROUP};
        template_ = DialogTemplate{
            WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 10, 10, 140, 44, "Buttons", 8, "Helv", items_};
        openModeless(0, template_);
        // Drops what was heard while the dialog opened, so that clicks counts only what the test
        // causes.
        heard.clear();
    }
    // Counts by the 16-bit packing of WM_COMMAND: the id is in wParam, the notification code in
    // the high word of lParam and the control's handle in the low word. Notifications other than
    // BN_CLICKED do not count.
    std::size_t clicks(std::int16_t id) const
    {
        return static_cast<std::size_t>(std::count_if(heard.begin(), heard.end(), [&](const Heard& entry) {
            return entry.window == dialog && entry.message == WM_COMMAND && entry.wParam == static_cast<WPARAM>(id) &&
                   HIWORD(entry.lParam) == BN_CLICKED && LOWORD(entry.lParam) == GetDlgItem(dialog, id);
        }));
    }

private:
    DialogItem items_[3]{};
    DialogTemplate template_{};
};

enum class Action { Click, Space, DraggedOff, ClickMessage };

// One row of the table. The action is done twice and the first button's check is read after each:
// an automatic three-state box clicked twice gives 1, then 2, with 2 clicks heard. The output
// operator makes a failure show the row's name.
struct ButtonCase {
    const char* name;
    DWORD kind;
    Action action;
    UINT checkAfterOne;
    UINT checkAfterTwo;
    std::size_t clicks;  // after both
    UINT otherCheck;     // the second button's check after the two
    friend std::ostream& operator<<(std::ostream& out, const ButtonCase& entry) { return out << entry.name; }
};

const ButtonCase buttonCases[] = {
    {"a push button clicked sends its command", BS_PUSHBUTTON, Action::Click, 0, 0, 2, 0},
    {"a default push button by Space", BS_DEFPUSHBUTTON, Action::Space, 0, 0, 2, 0},
    {"a check box is the program's to check", BS_CHECKBOX, Action::Click, 0, 0, 2, 0},
    {"an automatic check box toggles", BS_AUTOCHECKBOX, Action::Click, 1, 0, 2, 0},
    {"an automatic check box toggles by Space", BS_AUTOCHECKBOX, Action::Space, 1, 0, 2, 0},
    {"an automatic three-state box goes round", BS_AUTO3STATE, Action::Click, 1, 2, 2, 0},
    {"a radio button is the program's to check", BS_RADIOBUTTON, Action::Click, 0, 0, 2, 0},
    {"an automatic radio button checks itself alone", BS_AUTORADIOBUTTON, Action::Click, 1, 1, 2, 0},
    {"a press dragged off a push button is no click", BS_PUSHBUTTON, Action::DraggedOff, 0, 0, 0, 0},
    {"a press dragged off a check box changes nothing", BS_AUTOCHECKBOX, Action::DraggedOff, 0, 0, 0, 0},
    {"a group box takes no clicks", BS_GROUPBOX, Action::Click, 0, 0, 0, 0},
    // BM_CLICK, the dialog manager's click for a mnemonic or an arrow key.
    {"BM_CLICK on a push button sends its command", BS_PUSHBUTTON, Action::ClickMessage, 0, 0, 2, 0},
    {"BM_CLICK toggles an automatic check box", BS_AUTOCHECKBOX, Action::ClickMessage, 1, 0, 2, 0},
    {"BM_CLICK checks an automatic radio button alone", BS_AUTORADIOBUTTON, Action::ClickMessage, 1, 1, 2, 0},
    {"BM_CLICK does nothing to a group box", BS_GROUPBOX, Action::ClickMessage, 0, 0, 0, 0},
};

class ButtonTable : public Buttons, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonTable, ChangeTheirCheckAndTellTheParent)
{
    const ButtonCase& entry = GetParam();
    open(entry.kind);
    const HWND button = item(first);
    if (entry.kind == BS_AUTORADIOBUTTON) CheckDlgButton(dialog, second, BST_CHECKED);
    auto act = [&] {
        if (entry.action == Action::Click) click(button);
        if (entry.action == Action::Space) {
            SetFocus(button);
            type("{Space}");
        }
        if (entry.action == Action::DraggedOff) {
            const POINT at = centreOf(button);
            const POINT away = centreOf(item(12));
            host.scheduleButtonDown(host.tickCount(), MouseButton::Left, at.x, at.y);
            host.scheduleMouseMove(host.tickCount(), away.x, away.y);
            host.scheduleButtonUp(host.tickCount(), MouseButton::Left, away.x, away.y);
            pump();
        }
        if (entry.action == Action::ClickMessage) SendMessage(button, BM_CLICK, 0, 0);
    };
    act();
    EXPECT_EQ(IsDlgButtonChecked(dialog, first), entry.checkAfterOne);
    host.schedule(host.tickCount() + 600, HostEvent{.kind = HostEventKind::MouseMove, .x = 0, .y = 0});
    MSG message;
    GetMessage(&message, 0, 0, 0);  // past the double-click time
    DispatchMessage(&message);
    act();
    EXPECT_EQ(IsDlgButtonChecked(dialog, first), entry.checkAfterTwo);
    EXPECT_EQ(clicks(first), entry.clicks);
    EXPECT_EQ(IsDlgButtonChecked(dialog, second), entry.otherCheck);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ButtonTable, ::testing::ValuesIn(buttonCases));

// Follows one press off the button and back again. The whole state is compared, so a stray check
// bit would fail too.
TEST_F(Buttons, LookPressedWhileHeldAndThePointerOnThem)
{
    open(BS_PUSHBUTTON);
    const HWND button = item(first);
    const POINT at = centreOf(button);
    const POINT away = centreOf(item(12));
    host.scheduleButtonDown(host.tickCount(), MouseButton::Left, at.x, at.y);
    pump();
    EXPECT_EQ(GetCapture(), button);
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
    host.scheduleMouseMove(host.tickCount(), away.x, away.y);
    pump();
    // Only the pushed bit goes while the pointer is away. The capture still brings the button the
    // mouse moves, so coming back presses it again.
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), BST_FOCUS);
    host.scheduleMouseMove(host.tickCount(), at.x, at.y);
    pump();
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), BST_PUSHED | BST_FOCUS);
    host.scheduleButtonUp(host.tickCount(), MouseButton::Left, at.x, at.y);
    pump();
    EXPECT_EQ(clicks(first), 1u) << "back on the button, the release clicks it";
}

// Moving the focus in the middle of a press gives it up: the capture and the pushed look go at
// once, and the later release, though over the button, sends no click.
TEST_F(Buttons, LetGoOfAPressWhenTheFocusOrTheCaptureGoes)
{
    open(BS_PUSHBUTTON);
    const HWND button = item(first);
    const POINT at = centreOf(button);
    host.scheduleButtonDown(host.tickCount(), MouseButton::Left, at.x, at.y);
    pump();
    SetFocus(item(second));
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0), 0);
    host.scheduleButtonUp(host.tickCount(), MouseButton::Left, at.x, at.y);
    pump();
    EXPECT_EQ(clicks(first), 0u);
}

TEST_F(Buttons, AnswerTheButtonMessages)
{
    open(BS_AUTOCHECKBOX);
    const HWND button = item(first);
    SendMessage(button, BM_SETCHECK, 2, 0);
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), 1) << "only a three-state box is grey";
    SendMessage(button, BM_SETSTATE, TRUE, 0);
    // Checked and pushed are separate bits, 1 and 4, so together they read 5. The focus bit is
    // masked out, as it is not what is tested here.
    EXPECT_EQ(SendMessage(button, BM_GETSTATE, 0, 0) & ~BST_FOCUS, BST_CHECKED | BST_PUSHED);
    SendMessage(button, BM_SETSTATE, FALSE, 0);
    SendMessage(button, BM_SETSTYLE, BS_AUTO3STATE, TRUE);
    SendMessage(button, BM_SETCHECK, 2, 0);
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), 2);
    // BM_SETSTYLE replaces only the button kind in the low word. The high word keeps the bits
    // given in open, and WS_CHILD, which a dialog's controls have.
    EXPECT_EQ(GetWindowLong(button, GWL_STYLE) & 0xFFFF0000, WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_CHILD);
    SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(SendMessage(button, BM_GETCHECK, 0, 0), 0) << "a push button has no check";
}

// The dialog manager asks for these codes to tell which button can be the default and which are
// radio buttons. A group box answers as static text does.
TEST_F(Buttons, TellTheDialogManagerWhatTheyAre)
{
    const HWND owner = makeOwner();
    struct Code {
        DWORD kind;
        LRESULT code;
    };
    for (const Code expected :
         {Code{BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON},
          Code{BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON}, Code{BS_AUTOCHECKBOX, DLGC_BUTTON},
          Code{BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
          Code{BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON}, Code{BS_GROUPBOX, DLGC_STATIC}}) {
        // Outside a dialog, where no focus restyles a push button.
        const HWND button = CreateWindow("BUTTON", "", expected.kind | WS_CHILD, 0, 0, 20, 10, owner, 0, 0, nullptr);
        EXPECT_EQ(SendMessage(button, WM_GETDLGCODE, 0, 0), expected.code) << expected.kind;
    }
}

// The same click is made again once the button is enabled; that it counts then shows the first one
// was aimed rightly and failed only because the button was disabled.
TEST_F(Buttons, TakeNoClickWhileDisabled)
{
    open(BS_AUTOCHECKBOX);
    EnableWindow(item(first), FALSE);
    click(item(first));
    EXPECT_EQ(clicks(first), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, first), 0u);
    EnableWindow(item(first), TRUE);
    click(item(first));
    EXPECT_EQ(clicks(first), 1u);
}

TEST_F(Buttons, RepaintWhenDisabledOrGivenNewTextOrAFont)
{
    open(BS_PUSHBUTTON);
    const HWND button = item(second);
    auto count = [&](std::uint8_t colour) {
        RECT rect;
        GetWindowRect(button, &rect);
        const FrameView frame = session.frame();
        std::size_t found = 0;
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                found += test_support::pixelAt(frame, x, y) == colour;
            }
        }
        return found;
    };
    constexpr std::uint8_t grey = 248;  // COLOR_GRAYTEXT and COLOR_BTNSHADOW
    const std::size_t shadow = count(grey);
    EnableWindow(button, FALSE);
    pump();
    EXPECT_GT(count(grey), shadow) << "grey text";
    EnableWindow(button, TRUE);
    pump();
    EXPECT_EQ(count(grey), shadow);
    const std::size_t black = count(0);
    SetWindowText(button, "Much longer");
    pump();
    EXPECT_GT(count(0), black);
    const std::size_t inHelv = count(0);
    SendMessage(button, WM_SETFONT, 0, TRUE);
    pump();
    EXPECT_GT(count(0), inHelv) << "the bold System font";
}

}  // namespace
}  // namespace win16::testing
