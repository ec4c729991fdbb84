// MessageBox: the button each key gives for each set of buttons, as a table;
// the caption, the beep, the hook's code, the box sized to its text, words
// wider than the box broken, the box centred on the screen wherever its owner
// lies, and the owner disabled meanwhile.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/key_script.h"
#include "support/window_text.h"
#include "win16/user/dialog_fixture.h"

namespace win16::testing {
namespace {

class MessageBoxes : public DialogFixture {
protected:
    // Schedules the keys, in the notation of support/key_script.h, 100 ms
    // apart from now on, each down and up at once.
    void typeLater(std::string_view keys)
    {
        test_support::scheduleKeys(host, host.tickCount() + 100, keys,
                                   test_support::KeyTiming{.upAfter = 0, .apart = 100});
    }
    // What the box is like once it has been painted and waits.
    struct Seen {
        HWND box = 0;
        RECT rect{};
        std::string caption;
        bool ownerEnabled = true;
    };
    Seen seen;
    void watch(HWND owner)
    {
        onIdle = [this, owner](HWND box) {
            if (seen.box != 0) return;
            seen.box = box;
            GetWindowRect(box, &seen.rect);
            seen.caption = test_support::windowText(box);
            seen.ownerEnabled = IsWindowEnabled(owner) != FALSE;
        };
    }
};

struct BoxCase {
    const char* name;
    UINT style;
    const char* keys;
    std::int16_t result;
    // GoogleTest prints parameters through this operator, so a failing case shows its name.
    friend std::ostream& operator<<(std::ostream& out, const BoxCase& entry) { return out << entry.name; }
};

const BoxCase boxCases[] = {
    {"Enter on a lone OK", MB_OK, "{Enter}", IDOK},
    {"Escape on a lone OK is OK", MB_OK | MB_ICONHAND, "{Escape}", IDOK},
    {"Escape with a Cancel button is Cancel", MB_OKCANCEL, "{Escape}", IDCANCEL},
    {"Enter with the second button the default", MB_OKCANCEL | MB_DEFBUTTON2, "{Enter}", IDCANCEL},
    {"a plain Y is Yes", MB_YESNO | MB_ICONQUESTION, "y", IDYES},
    {"Alt+N is No", MB_YESNO, "{Alt+n}", IDNO},
    {"Escape does nothing without Cancel", MB_YESNO, "{Escape}{Enter}", IDYES},
    {"Tab moves to No", MB_YESNO, "{Tab}{Enter}", IDNO},
    {"the third button the default", MB_YESNOCANCEL | MB_DEFBUTTON3, "{Enter}", IDCANCEL},
    {"I for Ignore", MB_ABORTRETRYIGNORE | MB_ICONEXCLAMATION, "i", IDIGNORE},
    {"Escape with Retry and Cancel", MB_RETRYCANCEL | MB_ICONASTERISK, "{Escape}", IDCANCEL},
    {"a default past the last button is the last", MB_OK | MB_DEFBUTTON3, "{Enter}", IDOK},
};

class MessageBoxTable : public MessageBoxes, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxTable, AnswerWithTheButtonChosen)
{
    const BoxCase& entry = GetParam();
    typeLater(entry.keys);
    EXPECT_EQ(MessageBox(makeOwner(), "Is this the box?", "Question", entry.style), entry.result);
}

INSTANTIATE_TEST_SUITE_P(Keys, MessageBoxTable, ::testing::ValuesIn(boxCases));

TEST_F(MessageBoxes, CallTheBoxErrorWithoutACaptionAndBeepAsItOpens)
{
    const HWND owner = makeOwner();
    watch(owner);
    typeLater("{Enter}");
    EXPECT_EQ(MessageBox(owner, "Text", nullptr, MB_OK | MB_ICONHAND), IDOK);
    EXPECT_EQ(seen.caption, "Error");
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
    typeLater("{Enter}");
    EXPECT_EQ(MessageBox(0, "Centred", "Box", MB_OK), IDOK);
    UnhookWindowsHook(WH_MSGFILTER, codeFilter);
    ASSERT_FALSE(codes.empty());
    EXPECT_TRUE(std::all_of(codes.begin(), codes.end(), [](std::int16_t code) { return code == MSGF_MESSAGEBOX; }));
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, 320, 1);
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, 240, 1);
}

// Windows put a message box in the middle of the screen wherever its owner
// lay; over a dialog near the top-left corner it does not cover the caption.
struct OwnerPlace {
    const char* name;
    RECT owner;
    friend std::ostream& operator<<(std::ostream& out, const OwnerPlace& entry) { return out << entry.name; }
};

const OwnerPlace ownerPlaces[] = {
    {"near the top-left corner", {20, 30, 300, 200}},
    {"in the bottom-right corner", {400, 300, 640, 480}},
    {"partly off the screen", {-200, -100, 100, 150}},
    {"covering the screen", {0, 0, 640, 480}},
};

class MessageBoxPlaces : public MessageBoxes, public ::testing::WithParamInterface<OwnerPlace> {};

TEST_P(MessageBoxPlaces, CentreOnTheScreenWhereverTheirOwnerLies)
{
    const RECT place = GetParam().owner;
    const HWND owner = makeOwner(place.left, place.top, static_cast<std::int16_t>(place.right - place.left),
                                 static_cast<std::int16_t>(place.bottom - place.top));
    watch(owner);
    typeLater("{Enter}");
    EXPECT_EQ(MessageBox(owner, "Centred on the screen", "Box", MB_OK | MB_ICONEXCLAMATION), IDOK);
    EXPECT_NEAR((seen.rect.left + seen.rect.right) / 2, 320, 1);
    EXPECT_NEAR((seen.rect.top + seen.rect.bottom) / 2, 240, 1);
}

INSTANTIATE_TEST_SUITE_P(Owners, MessageBoxPlaces, ::testing::ValuesIn(ownerPlaces));

// The lines of a box's text as its static draws them, and whether they fit.
struct DrawnText {
    std::string text;
    std::vector<std::string> lines;
    RECT control{};
    RECT needed{};
};

DrawnText drawnText(HWND box)
{
    DrawnText drawn;
    for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT)) {
        const bool isStatic = (SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0;
        if (!isStatic || (GetWindowLong(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
        char text[600] = "";
        GetWindowText(child, text, sizeof text);
        drawn.text = text;
        GetClientRect(child, &drawn.control);
        const HDC dc = GetDC(child);
        const auto font = static_cast<HFONT>(SendMessage(child, WM_GETFONT, 0, 0));
        SelectObject(dc, font != 0 ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
        drawn.needed = RECT{0, 0, drawn.control.right, 0};
        DrawText(dc, text, -1, &drawn.needed, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        ReleaseDC(child, dc);
    }
    std::string line;
    for (const char c : drawn.text) {
        if (c == '\n') {
            drawn.lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    drawn.lines.push_back(line);
    return drawn;
}

// A path far wider than the box is broken after its separators, so that the
// whole message shows and the file name stays whole on its line.
TEST_F(MessageBoxes, BreakAPathWiderThanTheBoxAtItsSeparatorsKeepingTheFileNameWhole)
{
    const std::string folder =
        "/home/a-user-with-a-long-name/.local/share/screen-savers/of-the-nineteen-nineties/gyrelles/settings";
    const std::string text = "The settings could not be saved, because " + folder +
                             "/control.ini cannot be written.\n\nMake sure that you may write to this file.";
    DrawnText drawn;
    onIdle = [&](HWND box) {
        if (!drawn.text.empty()) return;
        drawn = drawnText(box);
        RECT rect;
        GetWindowRect(box, &rect);
        EXPECT_LE(rect.right - rect.left, 640);
        PostMessage(box, WM_COMMAND, IDOK, 0);
    };
    MessageBox(makeOwner(), text.c_str(), "Gyrelle Setup", MB_OK | MB_ICONEXCLAMATION);
    ASSERT_FALSE(drawn.text.empty());
    EXPECT_LE(drawn.needed.right, drawn.control.right) << "every line fits across";
    EXPECT_LE(drawn.needed.bottom, drawn.control.bottom) << "every line shows";
    std::string joined = drawn.text;
    std::erase(joined, '\n');
    std::string original = text;
    std::erase(original, '\n');
    EXPECT_EQ(joined, original) << "only line breaks were added";
    bool wholeName = false;
    for (const std::string& line : drawn.lines) {
        if (line.find("/control.ini cannot") != std::string::npos) wholeName = true;
        if (line.size() > 1 && line.find(' ') == std::string::npos && line.find('/') != std::string::npos) {
            EXPECT_EQ(line.back(), '/') << "a path's line ends after a separator: " << line;
        }
    }
    EXPECT_TRUE(wholeName) << drawn.text;
    EXPECT_GE(drawn.lines.size(), 5u);
}

// A word without separators that is wider than the box is broken where it
// stops fitting rather than cut at the box's edge.
TEST_F(MessageBoxes, BreakAWordWiderThanTheBoxWhereItStopsFitting)
{
    const std::string word(200, 'W');
    DrawnText drawn;
    onIdle = [&](HWND box) {
        if (!drawn.text.empty()) return;
        drawn = drawnText(box);
        PostMessage(box, WM_COMMAND, IDOK, 0);
    };
    MessageBox(makeOwner(), word.c_str(), "Box", MB_OK);
    ASSERT_FALSE(drawn.text.empty());
    EXPECT_LE(drawn.needed.right, drawn.control.right);
    EXPECT_LE(drawn.needed.bottom, drawn.control.bottom);
    EXPECT_GE(drawn.lines.size(), 2u);
    std::string joined = drawn.text;
    std::erase(joined, '\n');
    EXPECT_EQ(joined, word);
}

TEST_F(MessageBoxes, SizeThemselvesToTheirText)
{
    const HWND owner = makeOwner();
    auto sizeOf = [&](const char* text) {
        seen = Seen{};
        watch(owner);
        typeLater("{Enter}");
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
