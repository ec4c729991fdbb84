// The single-line edit field driven as a user drives it, by scripted keys and
// clicks on the virtual clock, and as an application drives it, by messages:
// typing, deleting, selecting, the limits, the password mask, a disabled field,
// and what it tells its parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win16/controls/edit.h"
#include "win16/controls/fixture.h"

namespace win16::testing {
namespace {

// Differs from the default id of child(), 100, and from the 108 of the second field below, so a
// notification can be traced to its sender.
constexpr WORD fieldId = 107;

class Edit : public ControlTest {
protected:
    // The style is added to WS_CHILD | WS_VISIBLE by child(), which also sets the dialog font and
    // pumps, so the field comes back painted. Tests that work out mouse or caret positions rely on
    // that font.
    HWND field(DWORD style = WS_BORDER, const char* text = "", std::int16_t width = 120)
    {
        return child("EDIT", text, style, 10, 10, width, 21, fieldId);
    }

    // The selection as EM_GETSEL gives it: start, end.
    std::pair<int, int> selection(HWND window)
    {
        const DWORD packed = static_cast<DWORD>(SendMessage(window, EM_GETSEL, 0, 0));
        return {LOWORD(packed), HIWORD(packed)};
    }

    // Takes the notifications recorded since the last call and empties the record, so a test
    // checks one step at a time and an unexpected code left over from an earlier step fails the
    // next check. A WM_COMMAND carries the control's id in wParam, its window in the low word of
    // lParam and the code in the high word.
    std::vector<WORD> codesFrom(HWND window)
    {
        std::vector<WORD> codes;
        for (const Notification& note : takeNotifications()) {
            if (note.message != WM_COMMAND) continue;
            EXPECT_EQ(note.wParam, fieldId);
            EXPECT_EQ(LOWORD(static_cast<DWORD>(note.lParam)), window);
            codes.push_back(HIWORD(static_cast<DWORD>(note.lParam)));
        }
        return codes;
    }
};

struct KeyCase {
    // Also the source of the test's name, so it must stay unique once all but letters and digits
    // are dropped.
    const char* name;
    DWORD style;
    const char* start;  // the text set before the keys
    int limit;          // 0: the default
    const char* keys;
    const char* text;
    // Equal start and end mean a bare caret.
    int selectionStart;
    int selectionEnd;
    int beeps;
};

// Positions count characters from 0. In "one two  three" the words start at 0, 4 and 9, so two
// Ctrl+Left from the end, 14, go to 9 and then 4; in a password field one Ctrl+Left goes straight
// to 0, giving away no word boundary. With a limit of 3, "abcde" loses d and e with a beep for
// each, while typing d over the selected c makes "abd" in silence, as the length does not grow.
const KeyCase keyCases[] = {
    {"typing", 0, "", 0, "Gyr elles", "Gyr elles", 9, 9, 0},
    {"Backspace", 0, "", 0, "abc{Back}", "ab", 2, 2, 0},
    {"Backspace at the start", 0, "", 0, "abc{Home}{Back}", "abc", 0, 0, 0},
    {"Delete", 0, "", 0, "abc{Home}{Del}", "bc", 0, 0, 0},
    {"Delete at the end", 0, "", 0, "abc{Del}", "abc", 3, 3, 0},
    {"Left then typing", 0, "", 0, "ac{Left}b", "abc", 2, 2, 0},
    {"Right at the end", 0, "", 0, "ab{Right}", "ab", 2, 2, 0},
    {"Up and Down move as Left and Right", 0, "", 0, "abc{Up}{Up}{Down}", "abc", 2, 2, 0},
    {"Home and End", 0, "", 0, "abc{Home}x{End}y", "xabcy", 5, 5, 0},
    {"Shift+Left selects", 0, "", 0, "abcd{Shift+Left}{Shift+Left}", "abcd", 2, 4, 0},
    {"typing replaces the selection", 0, "", 0, "abcd{Shift+Left}{Shift+Left}X", "abX", 3, 3, 0},
    {"Shift+Home and Backspace", 0, "", 0, "abcd{Shift+Home}{Back}", "", 0, 0, 0},
    {"Shift+End from the start", 0, "", 0, "abcd{Home}{Shift+End}", "abcd", 0, 4, 0},
    {"Shift+Right then Shift+Left shrinks", 0, "", 0, "abcd{Home}{Shift+Right}{Shift+Right}{Shift+Left}",
     "abcd", 0, 1, 0},
    {"Left puts the caret at the selection's start", 0, "", 0, "abcd{Shift+Left}{Shift+Left}{Left}", "abcd", 2, 2,
     0},
    {"Right puts it at the end", 0, "", 0, "abcd{Home}{Shift+Right}{Shift+Right}{Right}", "abcd", 2, 2, 0},
    {"Delete takes the selection", 0, "", 0, "abcd{Shift+Left}{Shift+Left}{Del}", "ab", 2, 2, 0},
    {"Shift+Delete takes only a selection", 0, "", 0, "abcd{Home}{Shift+Del}", "abcd", 0, 0, 0},
    {"Ctrl+Left goes back a word", 0, "", 0, "one two  three{Ctrl+Left}{Ctrl+Left}", "one two  three", 4, 4, 0},
    {"Ctrl+Right goes on a word", 0, "", 0, "one two{Home}{Ctrl+Right}", "one two", 4, 4, 0},
    {"the limit refuses the keystroke past it", 0, "", 3, "abcde", "abc", 3, 3, 2},
    {"at the limit a selection can be typed over", 0, "", 3, "abc{Shift+Left}d", "abd", 3, 3, 0},
    {"a password field takes any text", ES_PASSWORD, "", 0, "Se cret", "Se cret", 7, 7, 0},
    {"a password field hides its words", ES_PASSWORD, "", 0, "one two{Ctrl+Left}", "one two", 0, 0, 0},
    {"a password field's limit of 20", ES_PASSWORD, "", 20, "abcdefghijklmnopqrstu", "abcdefghijklmnopqrst", 20,
     20, 1},
    {"a disabled field takes no keys", WS_DISABLED, "100", 0, "x{Back}{Home}{Del}", "100", 0, 0, 0},
    {"control characters type nothing", 0, "", 0, "a\tb\x1b", "ab", 2, 2, 0},
    {"ANSI letters", 0, "", 0, "\xe9t\xe9", "\xe9t\xe9", 3, 3, 0},
};

// The parameter comes in through WithParamInterface because Edit already derives from the test
// class; each row runs in a fresh session.
class EditKeys : public Edit, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeys, DoWhatTheUserExpects)
{
    const KeyCase& keyCase = GetParam();
    // ES_AUTOHSCROLL keeps the field's width from refusing keys, so a beep in the table comes from
    // the limit and not from the font.
    const HWND window = field(WS_BORDER | ES_AUTOHSCROLL | keyCase.style);
    SetWindowText(window, keyCase.start);
    if (keyCase.limit != 0) SendMessage(window, EM_LIMITTEXT, static_cast<WPARAM>(keyCase.limit), 0);
    // Keys are scripted on the host, not sent to a window, so the focus decides where they go.
    SetFocus(window);
    // Counted from here, so that a beep during the setup would not be charged to the keys.
    const int beepsBefore = host.beeps();
    type(keyCase.keys);
    EXPECT_EQ(textOf(window), keyCase.text);
    EXPECT_EQ(selection(window), std::make_pair(keyCase.selectionStart, keyCase.selectionEnd));
    EXPECT_EQ(host.beeps() - beepsBefore, keyCase.beeps);
}

INSTANTIATE_TEST_SUITE_P(Table, EditKeys, ::testing::ValuesIn(keyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             // A test name may hold letters, digits and underscores, so
                             // "Shift+Left selects" becomes "ShiftLeftselects".
                             std::string name;
                             for (const char* at = info.param.name; *at != '\0'; ++at) {
                                 if ((*at >= 'a' && *at <= 'z') || (*at >= 'A' && *at <= 'Z') ||
                                     (*at >= '0' && *at <= '9')) {
                                     name += *at;
                                 }
                             }
                             return name;
                         });

TEST_F(Edit, TellsItsParentOfEveryChangeTypedOrSetAfterTheFieldShowsIt)
{
    const HWND window = field();
    SetFocus(window);
    EXPECT_EQ(codesFrom(window), std::vector<WORD>{EN_SETFOCUS});

    std::vector<std::string> seen;
    // Runs inside the parent's window procedure while the field is still sending EN_CHANGE, so it
    // sees the text as a real handler would. Reading after type() would give "ab" for both
    // changes.
    onNotification = [&](const Notification& note) {
        if (HIWORD(static_cast<DWORD>(note.lParam)) == EN_CHANGE) seen.push_back(textOf(window));
    };
    type("ab");
    EXPECT_EQ(codesFrom(window), (std::vector<WORD>{EN_UPDATE, EN_CHANGE, EN_UPDATE, EN_CHANGE}));
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "ab"})) << "the handler reads the new text";

    // Backspace is pressed at the start, where there is nothing to delete, so it counts as no
    // change either.
    type("{Home}{Back}{Left}{Shift+End}");
    EXPECT_TRUE(codesFrom(window).empty()) << "moving and selecting change no text";

    SetDlgItemText(parent, static_cast<std::int16_t>(fieldId), "");
    EXPECT_EQ(codesFrom(window), (std::vector<WORD>{EN_UPDATE, EN_CHANGE})) << "emptied by the program";
    SetDlgItemInt(parent, static_cast<std::int16_t>(fieldId), 150, FALSE);
    EXPECT_EQ(codesFrom(window), (std::vector<WORD>{EN_UPDATE, EN_CHANGE}));
    BOOL translated = FALSE;
    EXPECT_EQ(GetDlgItemInt(parent, static_cast<std::int16_t>(fieldId), &translated, FALSE), 150u);
    EXPECT_TRUE(translated);

    // The text is "150", already three characters long, and nothing is selected, so one more digit
    // goes past the limit.
    SendMessage(window, EM_LIMITTEXT, 3, 0);
    type("4");
    EXPECT_EQ(codesFrom(window), std::vector<WORD>{EN_MAXTEXT}) << "a refused key changes nothing";

    SetFocus(parent);
    EXPECT_EQ(codesFrom(window), std::vector<WORD>{EN_KILLFOCUS});
}

TEST_F(Edit, KeepsItsTextForTheMessagesOfWindowText)
{
    const HWND empty = child("EDIT", "", WS_BORDER, 10, 35, 120, 21, 108);
    EXPECT_EQ(textOf(empty), "");
    EXPECT_EQ(GetWindowTextLength(empty), 0);
    const HWND window = field(WS_BORDER, "from the template");
    EXPECT_EQ(textOf(window), "from the template");
    EXPECT_EQ(GetWindowTextLength(window), 17);
    // Room for four characters and the terminating zero; the count returned leaves the zero out.
    char small[5];
    EXPECT_EQ(GetWindowText(window, small, sizeof small), 4);
    EXPECT_STREQ(small, "from");
    EXPECT_EQ(DefWindowProc(window, WM_GETTEXTLENGTH, 0, 0), 0) << "the text lives in the field alone";
    EXPECT_TRUE(SetWindowText(window, "new"));
    EXPECT_EQ(textOf(window), "new");
    EXPECT_EQ(selection(window), std::make_pair(0, 0)) << "a text set puts the caret at its start";
    // 0x7FFF characters is one more than the field holds. The refusal is told to the parent as
    // EN_ERRSPACE and leaves the old text whole; 0x7FFE, below, is the longest that fits.
    const std::string tooLong(0x7FFF, 'x');
    EXPECT_FALSE(SetWindowText(window, tooLong.c_str()));
    EXPECT_EQ(HIWORD(static_cast<DWORD>(takeNotifications().back().lParam)), EN_ERRSPACE);
    EXPECT_EQ(textOf(window), "new");
    const std::string longest(0x7FFE, 'y');
    EXPECT_TRUE(SetWindowText(window, longest.c_str())) << "a program may set more than the user may type";
    // Checked by length, as textOf reads into a buffer of 256 bytes and would cut the text short.
    EXPECT_EQ(GetWindowTextLength(window), 0x7FFE);
}

TEST_F(Edit, SelectsAsEmSetSelPacksItAndReportsTheModifiedFlag)
{
    const HWND window = field(WS_BORDER, "Gyrelles");
    EXPECT_EQ(SendMessage(window, WM_GETDLGCODE, 0, 0), DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS);
    // The rows run in order on one field of eight characters. Ends past the text are cut to 8, and
    // a start after its end is reported in rising order. The fifth row depends on the fourth: a
    // start of 0xFFFF drops the selection and leaves the caret where it was, at 1.
    const struct {
        LPARAM packed;
        std::pair<int, int> selected;
    } cases[] = {
        {MAKELONG(0, 0xFFFF), {0, 8}}, {MAKELONG(2, 5), {2, 5}},      {MAKELONG(3, 0x7FFF), {3, 8}},
        {MAKELONG(6, 1), {1, 6}},      {MAKELONG(0xFFFF, 0), {1, 1}}, {MAKELONG(20, 30), {8, 8}},
    };
    for (const auto& selectionCase : cases) {
        SendMessage(window, EM_SETSEL, 0, selectionCase.packed);
        EXPECT_EQ(selection(window), selectionCase.selected) << std::hex << selectionCase.packed;
    }
    // Given as 6 then 1, so 6 stays fixed and the caret is at 1. Shift+Left moves it to 0 and the
    // selection grows to 0..6; with the caret at 6 it would have shrunk to 1..5.
    SendMessage(window, EM_SETSEL, 0, MAKELONG(6, 1));
    SetFocus(window);
    type("{Shift+Left}");
    EXPECT_EQ(selection(window), std::make_pair(0, 6)) << "the caret is the end given last";

    EXPECT_FALSE(SendMessage(window, EM_GETMODIFY, 0, 0));
    type("x");
    EXPECT_TRUE(SendMessage(window, EM_GETMODIFY, 0, 0));
    SendMessage(window, EM_SETMODIFY, FALSE, 0);
    EXPECT_FALSE(SendMessage(window, EM_GETMODIFY, 0, 0));
    // Sets the flag once more, so that the check after SetWindowText shows it being cleared.
    type("y");
    SetWindowText(window, "again");
    EXPECT_FALSE(SendMessage(window, EM_GETMODIFY, 0, 0)) << "a text set by the program is no change by the user";
}

// Without ES_AUTOHSCROLL the text stops at the field's width; with it the
// text scrolls and the caret stays inside the field.
TEST_F(Edit, StopsAtItsWidthUnlessItScrolls)
{
    for (const DWORD style : {DWORD{0}, ES_AUTOHSCROLL}) {
        const HWND window = field(WS_BORDER | style, "", 40);
        SetFocus(window);
        const int beepsBefore = host.beeps();
        type("WWWWWWWWWWWW");
        const std::string text = textOf(window);
        const HDC dc = GetDC(window);
        // A window's DC starts with the System font, so the dialog font has to be selected or the
        // widths would not be those the field draws with.
        SelectObject(dc, font);
        const int width = LOWORD(GetTextExtent(dc, text.c_str(), static_cast<std::int16_t>(text.size())));
        const int wider = LOWORD(GetTextExtent(dc, (text + "W").c_str(), static_cast<std::int16_t>(text.size() + 1)));
        ReleaseDC(window, dc);
        POINT caret;
        GetCaretPos(&caret);
        if (style == 0) {
            EXPECT_LT(text.size(), 12u);
            // One pixel of frame and two of margin on each side leave 34 of the 40. The text must
            // fit in that while one more W must not, which pins the stopping point without naming
            // a count that depends on the font.
            EXPECT_LE(width, 40 - 2 - 4) << "inside the frame and the margins";
            EXPECT_GT(wider, 40 - 2 - 4);
            EXPECT_EQ(host.beeps() - beepsBefore, static_cast<int>(12 - text.size()));
        } else {
            EXPECT_EQ(text, "WWWWWWWWWWWW");
            EXPECT_EQ(host.beeps(), beepsBefore);
            EXPECT_LT(caret.x, 40 - 1);
            EXPECT_GT(caret.x, 20) << "scrolled so the caret stays at the right";
            type("{Home}");
            GetCaretPos(&caret);
            // One pixel of frame and two of margin: the place of the first character when nothing
            // is scrolled.
            EXPECT_EQ(caret.x, 3) << "and back at the start";
        }
        DestroyWindow(window);
    }
}

TEST_F(Edit, PlacesTheCaretByTheMouseAndDragsASelection)
{
    const HWND window = field(WS_BORDER, "Trail Length");
    const HDC dc = GetDC(window);
    SelectObject(dc, font);
    const int afterTrail = 3 + LOWORD(GetTextExtent(dc, "Trail", 5));
    const int afterTr = 3 + LOWORD(GetTextExtent(dc, "Tr", 2));
    ReleaseDC(window, dc);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int y = origin.y + 10;

    clickAt(1001, origin.x + afterTrail, y);
    runUntil(1003);
    EXPECT_EQ(GetFocus(), window) << "a click focuses the field";
    EXPECT_EQ(selection(window), std::make_pair(5, 5));

    host.scheduleButtonDown(1101, MouseButton::Left, origin.x + afterTr, y);
    host.scheduleMouseMove(1102, origin.x + afterTrail, y);
    runUntil(1103);
    EXPECT_EQ(GetCapture(), window) << "the drag holds the mouse";
    host.scheduleMouseMove(1104, origin.x + 200, y);
    host.scheduleButtonUp(1105, MouseButton::Left, origin.x + 200, y);
    runUntil(1106);
    EXPECT_EQ(selection(window), std::make_pair(2, 12)) << "dragged past the end";
    EXPECT_EQ(GetCapture(), 0);

    HostEvent shiftClick{.kind = HostEventKind::ButtonDown, .shiftDown = true, .x = origin.x + afterTrail, .y = y};
    host.schedule(1201, shiftClick);
    host.scheduleButtonUp(1202, MouseButton::Left, origin.x + afterTrail, y);
    runUntil(1203);
    EXPECT_EQ(selection(window), std::make_pair(2, 5)) << "Shift+click moves the caret's end";

    clickAt(1601, origin.x + 70, y);
    clickAt(1701, origin.x + 70, y);
    runUntil(1703);
    EXPECT_EQ(selection(window), std::make_pair(6, 12)) << "a double click selects the word";

    EnableWindow(window, FALSE);
    clickAt(1801, origin.x + afterTr, y);
    runUntil(1803);
    EXPECT_EQ(selection(window), std::make_pair(6, 12)) << "a disabled field takes no click";
    EXPECT_NE(GetFocus(), window);
}

TEST_F(Edit, ShowsTheIBeamAndTakesItsFont)
{
    const HWND window = field();
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    host.scheduleMouseMove(1001, origin.x + 5, origin.y + 5);
    runUntil(1002);
    // SetCursor returns the cursor it replaces, which is how the test learns what the mouse move
    // has set.
    EXPECT_EQ(SetCursor(LoadCursor(0, IDC_ARROW)), LoadCursor(0, IDC_IBEAM));
    EXPECT_EQ(static_cast<HFONT>(SendMessage(window, WM_GETFONT, 0, 0)), font);
    // Made without child(), which would have sent WM_SETFONT.
    const HWND plain = CreateWindow("EDIT", "", WS_CHILD, 0, 0, 20, 20, parent, 0, 0, nullptr);
    EXPECT_EQ(SendMessage(plain, WM_GETFONT, 0, 0), 0) << "the System font until told";
}

TEST(EditText, WipesWhatItNoLongerHolds)
{
    controls::EditText text;
    ASSERT_TRUE(text.assign("secret"));
    // Keeps the address of the characters so the memory can be looked at after the text has let go
    // of them. The check that the address is unchanged is an ASSERT, since reading through an old
    // address would be undefined.
    const char* bytes = text.view().data();
    ASSERT_TRUE(text.assign(""));
    ASSERT_EQ(text.view().data(), bytes) << "the same memory, emptied";
    for (int index = 0; index < 6; ++index) EXPECT_EQ(bytes[index], '\0') << index;
    ASSERT_TRUE(text.assign("Gyrelles"));
    // Replaces characters 1 to 6, the end 7 being left out: G and s stay around the X. Eight
    // characters become three, so bytes 3 to 7 must be zero.
    ASSERT_TRUE(text.replace(1, 7, "X"));
    EXPECT_EQ(text.view(), "GXs");
    for (int index = 3; index < 8; ++index) EXPECT_EQ(bytes[index], '\0') << index;
}

}  // namespace
}  // namespace win16::testing
