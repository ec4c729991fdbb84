// MessageBox: the button each key gives for each set of buttons, as a table;
// the caption, the beep, the hook's code, the box sized to its text and
// centred on the screen or over its owner, and the owner disabled meanwhile.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "win16/user/dialog_fixture.h"

namespace win16::testing {
namespace {

// One keystroke of a case. Enter, Escape and Tab leave `character` at 0, so their events carry no
// character; a letter gives both, as {'N', 'n', true} does for Alt+N.
struct Key {
    std::uint16_t key;
    char character = 0;
    bool alt = false;
};

class MessageBoxes : public DialogFixture {
protected:
    // Schedules the keys 100 ms apart from now on.
    void type(const std::vector<Key>& keys)
    {
        // MessageBox does not return until it is answered, so the keys must be scheduled before
        // the call. From a tick count of 1000, two keys go down at 1100 and 1200.
        std::uint32_t tick = host.tickCount();
        for (const Key& entry : keys) {
            tick += 100;
            host.schedule(tick, HostEvent{.kind = HostEventKind::KeyDown,
                                          .virtualKey = entry.key,
                                          .character = static_cast<std::uint8_t>(entry.character),
                                          .altDown = entry.alt});
            host.schedule(tick, HostEvent{.kind = HostEventKind::KeyUp, .virtualKey = entry.key, .altDown = entry.alt});
        }
    }
    // What the box is like once it has been painted and waits.
    struct Seen {
        // Zero doubles as the mark that no box has been recorded yet.
        HWND box = 0;
        RECT rect{};
        std::string caption;
        // Starts out true so that a callback that never ran fails the check for a disabled owner
        // instead of passing it.
        bool ownerEnabled = true;
    };
    Seen seen;
    // Installs an idle callback that records the box while MessageBox is still running, since the
    // window is gone once the call returns. The owner is captured by value because the callback
    // outlives this call.
    void watch(HWND owner)
    {
        onIdle = [this, owner](HWND box) {
            // Only the first idle call records. A test that opens several boxes must reset `seen`
            // before each, or it keeps reading the first one.
            if (seen.box != 0) return;
            seen.box = box;
            GetWindowRect(box, &seen.rect);
            char text[64];
            GetWindowText(box, text, sizeof text);
            seen.caption = text;
            seen.ownerEnabled = IsWindowEnabled(owner) != FALSE;
        };
    }
};

struct BoxCase {
    const char* name;
    UINT style;
    std::vector<Key> keys;
    std::int16_t result;
    // GoogleTest prints parameters through this operator, so a failing case shows its name.
    friend std::ostream& operator<<(std::ostream& out, const BoxCase& entry) { return out << entry.name; }
};

// Where Escape should do nothing, an Enter follows it: the box must still be open to take the
// Enter, which gives the default Yes. The last case asks for a third button where there is only
// one and still expects IDOK.
const BoxCase boxCases[] = {
    {"Enter on a lone OK", MB_OK, {{VK_RETURN}}, IDOK},
    {"Escape on a lone OK is OK", MB_OK | MB_ICONHAND, {{VK_ESCAPE}}, IDOK},
    {"Escape with a Cancel button is Cancel", MB_OKCANCEL, {{VK_ESCAPE}}, IDCANCEL},
    {"Enter with the second button the default", MB_OKCANCEL | MB_DEFBUTTON2, {{VK_RETURN}}, IDCANCEL},
    {"a plain Y is Yes", MB_YESNO | MB_ICONQUESTION, {{'Y', 'y'}}, IDYES},
    {"Alt+N is No", MB_YESNO, {{'N', 'n', true}}, IDNO},
    {"Escape does nothing without Cancel", MB_YESNO, {{VK_ESCAPE}, {VK_RETURN}}, IDYES},
    {"Tab moves to No", MB_YESNO, {{VK_TAB}, {VK_RETURN}}, IDNO},
    {"the third button the default", MB_YESNOCANCEL | MB_DEFBUTTON3, {{VK_RETURN}}, IDCANCEL},
    {"I for Ignore", MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION, {{'I', 'i'}}, IDIGNORE},
    {"Escape with Retry and Cancel", MB_RETRYCANCEL | MB_ICONASTERISK, {{VK_ESCAPE}}, IDCANCEL},
    {"a default past the last button is the last", MB_OK | MB_DEFBUTTON3, {{VK_RETURN}}, IDOK},
};

class MessageBoxTable : public MessageBoxes, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTable, AnswerWithTheButtonChosen)
{
    const BoxCase& entry = GetParam();
    type(entry.keys);
    EXPECT_EQ(MessageBox(makeOwner(), "Is this the box?", "Question", entry.style), entry.result);
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxTable, ::testing::ValuesIn(boxCases));

TEST_F(MessageBoxes, CallTheBoxErrorWithoutACaptionAndBeepAsItOpens)
{
    const HWND owner = makeOwner();
    watch(owner);
    type({{VK_RETURN}});
    EXPECT_EQ(MessageBox(owner, "Text", nullptr, MB_OK | MB_ICONHAND), IDOK);
    EXPECT_EQ(seen.caption, "Error");
    // This was recorded while the box was open; the next check reads the owner after the call, so
    // the pair shows it disabled and then enabled again.
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(host.beeps(), 1);
    EXPECT_FALSE(IsWindow(seen.box));
}

// The hook is a plain function and can't capture a test's locals, so it leaves its results at
// namespace scope. They outlast a test, hence the clear before use.
std::vector<std::int16_t> codes;
RECT boxRect{};

LRESULT codeFilter(std::int16_t code, WPARAM, MSG*)
{
    codes.push_back(code);
    // While the box runs it is the active window. Each call overwrites the rectangle, so the last
    // message's value remains.
    GetWindowRect(GetActiveWindow(), &boxRect);
    // Zero lets the message go on to the box; a nonzero answer would swallow the Enter that ends
    // it.
    return 0;
}

TEST_F(MessageBoxes, HandTheirMessagesToTheFilterAndCentreOnTheScreen)
{
    codes.clear();
    SetWindowsHook(WH_MSGFILTER, codeFilter);
    type({{VK_RETURN}});
    EXPECT_EQ(MessageBox(0, "Centred", "Box", MB_OK), IDOK);
    // Unhooked ahead of the ASSERT, which returns from the test on failure and would leave the
    // hook installed.
    UnhookWindowsHook(WH_MSGFILTER, codeFilter);
    ASSERT_FALSE(codes.empty());
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](std::int16_t code) { return code == MSGF_MESSAGEBOX; }));
    // The middle of a 640 by 480 screen. The tolerance of 1 allows for halving an odd sum: edges
    // 220 and 421 give 641 / 2 = 320.
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, 320, 1);
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, 240, 1);
}

TEST_F(MessageBoxes, CentreOverTheirOwner)
{
    const HWND owner = makeOwner(20, 30, 300, 200);
    watch(owner);
    type({{VK_RETURN}});
    MessageBox(owner, "Over the owner", "Box", MB_OK);
    // The owner's middle: 20 + 300 / 2 = 170 across and 30 + 200 / 2 = 130 down.
    EXPECT_NEAR((seen.rect.left + seen.rect.right) / 2, 170, 1);
    EXPECT_NEAR((seen.rect.top + seen.rect.bottom) / 2, 130, 1);
}

TEST_F(MessageBoxes, SizeThemselvesToTheirText)
{
    const HWND owner = makeOwner();
    auto sizeOf = [&](const char* text) {
        // Without this reset the callback would take the earlier box as already seen and return
        // the old rectangle.
        seen = Seen{};
        watch(owner);
        type({{VK_RETURN}});
        MessageBox(owner, text, "Box", MB_OK | MB_ICONHAND);
        return seen.rect;
    };
    const RECT one = sizeOf("One line");
    const RECT three = sizeOf("One line\nand two\nand three");
    const RECT wide = sizeOf(
        "A text far too long for one line of a message box, which breaks it at its words so that the box stays "
        "within five eighths of the screen's width and grows in height instead.");
    // The icon is as tall as two lines of the System font, so three lines
    // make the box taller by one line and a little.
    const int taller = (three.bottom - three.top) - (one.bottom - one.top);
    EXPECT_GE(taller, 18);
    EXPECT_LT(taller, 36);
    EXPECT_GT(wide.bottom - wide.top, one.bottom - one.top);
    // At most 400 + 120 = 520 pixels, and by the next check more than 320, so the long text must
    // both wrap and widen the box.
    EXPECT_LE(wide.right - wide.left, 640 * 5 / 8 + 120);
    EXPECT_GT(wide.right - wide.left, 640 / 2);
}

TEST_F(MessageBoxes, GreyTheirCloseWhenNoButtonCancels)
{
    const HWND owner = makeOwner();
    for (const UINT style : {UINT{MB_YESNO}, UINT{MB_OKCANCEL}, UINT{MB_OK}}) {
        UINT closeState = 0;
        bool seenOnce = false;
        onIdle = [&](HWND box) {
            // The box may go idle more than once; the answer is posted just the first time.
            if (seenOnce) return;
            seenOnce = true;
            closeState = GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND);
            // No keys are scheduled here, so this command is what ends the box. A Yes/No box has
            // no OK button and is answered with No.
            PostMessage(box, WM_COMMAND, style == MB_YESNO ? IDNO : IDOK, 0);
        };
        MessageBox(owner, "Text", "Box", style);
        // A lone OK keeps its Close although it has no Cancel button, in line with Escape
        // answering OK in the table.
        EXPECT_EQ((closeState & MF_GRAYED) != 0, style == MB_YESNO) << style;
    }
}

// Zero is none of the button codes, so a caller can tell the failure from an answer.
TEST_F(MessageBoxes, FailWithAnOwnerThatIsNoWindow) { EXPECT_EQ(MessageBox(0x4FFF, "Text", "Box", MB_OK), 0); }

}  // namespace
}  // namespace win16::testing
