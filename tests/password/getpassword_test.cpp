// Tests of the wake-up prompt over a running protected saver, driven by keys
// on the virtual clock: which entries unlock it, the prompt's caption, place,
// icon, focus and limit, Enter and Escape, the notice after a wrong password,
// and the saver moving on behind it all without hearing what is typed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "password/password_fixture.h"

namespace {

using namespace password_testing;

constexpr std::uint32_t wakeTick = 1400;
constexpr std::uint32_t typingTick = 1500;

struct Entry {
    const char* stored;  // nullptr: no Password key at all
    const char* typed;
    bool unlocks;
};

void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << (entry.stored != nullptr ? entry.stored : "<none>") << " / " << entry.typed;
}

class PromptEntries : public ProtectedSaver, public ::testing::WithParamInterface<Entry> {
protected:
    PromptEntries() : ProtectedSaver(protectedProfile(GetParam().stored)) {}
};

// Enter in the field is OK, the default button. A wrong entry shows the
// notice, which Enter ends, and the saver goes on.
TEST_P(PromptEntries, UnlockOnlyWithTheStoredPasswordInAnyLetterCase)
{
    script_.type(wakeTick, "a");
    const std::uint32_t typed = script_.type(typingTick, GetParam().typed);
    script_.type(typed + 50, "{Enter}");
    script_.type(typed + 400, "{Enter}");
    const bool ran = runUntil(typed + 2000);
    EXPECT_EQ(!ran, GetParam().unlocks);
    EXPECT_EQ(saverRunning(), !GetParam().unlocks);
    if (GetParam().unlocks) {
        EXPECT_EQ(run_.quitCode(), 0);
    } else {
        EXPECT_EQ(closeInProgress, 0);
        EXPECT_EQ(active(), saverWindow) << "the saver took the activation back";
    }
    EXPECT_EQ(run_.session().liveProcInstances(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Entries, PromptEntries,
                         ::testing::Values(Entry{"gyrelles", "gyrelles", true}, Entry{"gyrelles", "GYRELLES", true},
                                           Entry{"gyrelles", "GyReLlEs", true}, Entry{"gyrelles", "gyrelle", false},
                                           Entry{"gyrelles", "gyrelless", false}, Entry{"gyrelles", "", false},
                                           Entry{"\xE9t\xE9", "\xC9T\xC9", true}, Entry{nullptr, "", true},
                                           Entry{nullptr, "x", false}, Entry{"", "", true},
                                           Entry{"gyrelles", "6<relles", false}, Entry{"Zx7#q", "3(7#q", false},
                                           Entry{"Zx7#q", "Zx7O-", false}));

class Prompt : public ProtectedSaver {};

TEST_F(Prompt, OpensCentredOverTheSaverWithItsCaptionIconAndFocus)
{
    script_.type(wakeTick, "a");
    bool checked = false;
    script_.at(typingTick, [&] {
        checked = true;
        const win16::HWND prompt = active();
        EXPECT_EQ(windowText(prompt), "Generate Gyrelles");
        EXPECT_EQ(win16::GetWindow(prompt, win16::GW_OWNER), saverWindow);
        win16::RECT rect;
        win16::GetWindowRect(prompt, &rect);
        EXPECT_EQ(rect.left, 320 - (rect.right - rect.left) / 2);
        EXPECT_EQ(rect.top, 240 - (rect.bottom - rect.top) / 2);
        EXPECT_EQ(win16::GetFocus(), win16::GetDlgItem(prompt, IDC_PASSWORD));
        EXPECT_EQ(itemIcon(prompt, IDC_PASSWORD_ICON), win16::LoadIcon(0, win16::IDI_EXCLAMATION));
        EXPECT_EQ(staticTexts(prompt),
                  "The screen saver you are using is password protected.  You must type in the screen saver "
                  "password to turn off the screen saver.|Password:");
        const win16::UINT close =
            win16::GetMenuState(win16::GetSystemMenu(prompt, win16::FALSE), win16::SC_CLOSE, win16::MF_BYCOMMAND);
        EXPECT_EQ(close & (win16::MF_GRAYED | win16::MF_DISABLED), win16::MF_GRAYED | win16::MF_DISABLED);
        EXPECT_FALSE(win16::IsWindowEnabled(saverWindow));
    });
    script_.type(typingTick + 100, "{Escape}");
    EXPECT_TRUE(runUntil(typingTick + 1000));
    EXPECT_TRUE(checked);
    EXPECT_TRUE(saverRunning());
}

// The centring halves the screen and the window each, truncated toward zero,
// whatever the screen's size.
class PromptOnScreen : public ProtectedSaver, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    PromptOnScreen() : ProtectedSaver(protectedProfile("gyrelles"), GetParam().first, GetParam().second) {}
};

TEST_P(PromptOnScreen, IsCentredWhateverThePlaceItsTemplateGives)
{
    script_.type(wakeTick, "a");
    win16::RECT rect{};
    script_.at(typingTick, [&] { win16::GetWindowRect(active(), &rect); });
    script_.type(typingTick + 100, "{Escape}");
    EXPECT_TRUE(runUntil(typingTick + 1000));
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    EXPECT_GT(width, 200);
    EXPECT_EQ(rect.left, GetParam().first / 2 - width / 2);
    EXPECT_EQ(rect.top, GetParam().second / 2 - height / 2);
}

INSTANTIATE_TEST_SUITE_P(Screens, PromptOnScreen,
                         ::testing::Values(std::pair{640, 480}, std::pair{1024, 768}, std::pair{641, 479},
                                           std::pair{300, 200}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

class LongPassword : public ProtectedSaver {
protected:
    LongPassword() : ProtectedSaver(protectedProfile("abcdefghijklmnopqrst")) {}
};

class OverlongStoredValue : public ProtectedSaver {
protected:
    OverlongStoredValue()
        : ProtectedSaver("[Screen Saver.Gyrelle]\nPWProtected=1\n[ScreenSaver]\nPassword=" +
                         encoded("abcdefghijklmnopqrst") + "tail\n")
    {
    }
};

// The stored value is read into 21 bytes, so only its first 20 count.
TEST_F(OverlongStoredValue, CountsByItsFirstTwentyBytes)
{
    script_.type(wakeTick, "a");
    const std::uint32_t typed = script_.type(typingTick, "ABCDEFGHIJKLMNOPQRST");
    script_.type(typed + 50, "{Enter}");
    EXPECT_FALSE(runUntil(typed + 1000));
    EXPECT_EQ(run_.quitCode(), 0);
}

// The keys past the twentieth are refused with a beep, so the twenty that
// were taken are the password.
TEST_F(LongPassword, TheFieldRefusesTheTwentyFirstCharacter)
{
    script_.type(wakeTick, "a");
    const std::uint32_t typed = script_.type(typingTick, "abcdefghijklmnopqrstuvwxy");
    std::string text;
    int beeps = 0;
    script_.at(typed, [&] {
        text = itemText(active(), IDC_PASSWORD);
        beeps = run_.host().beeps();
    });
    script_.type(typed + 50, "{Enter}");
    EXPECT_FALSE(runUntil(typed + 1000));
    EXPECT_EQ(text, "abcdefghijklmnopqrst");
    EXPECT_EQ(beeps, 5);
    EXPECT_EQ(run_.quitCode(), 0);
}

TEST_F(Prompt, EscapeCancelsEvenWithTheRightPasswordTyped)
{
    script_.type(wakeTick, "a");
    const std::uint32_t typed = script_.type(typingTick, "gyrelles");
    script_.type(typed + 50, "{Escape}");
    EXPECT_TRUE(runUntil(typed + 1000));
    EXPECT_EQ(noticeDismissed, 0) << "no notice follows a cancel";
    EXPECT_EQ(active(), saverWindow);
    EXPECT_EQ(closeInProgress, 0);
}

// The notice opens over the prompt where its template places it, with the
// hand; the prompt's field is already empty behind it. Ending the notice
// ends the prompt, and the next key asks afresh.
TEST_F(Prompt, AWrongPasswordShowsTheNoticeThenTheSaverGoesOnAndAsksAgain)
{
    script_.type(wakeTick, "a");
    const std::uint32_t typed = script_.type(typingTick, "wrong");
    script_.type(typed + 50, "{Enter}");
    bool sawNotice = false;
    script_.at(typed + 200, [&] {
        const win16::HWND notice = active();
        const win16::HWND prompt = win16::GetWindow(notice, win16::GW_OWNER);
        sawNotice = prompt != saverWindow && prompt != 0;
        EXPECT_EQ(windowText(notice), "Generate Gyrelles");
        EXPECT_EQ(windowText(prompt), "Generate Gyrelles");
        EXPECT_EQ(staticTexts(notice), "Incorrect password;\n\nCheck your screen saver password and try again.");
        EXPECT_EQ(itemIcon(notice, IDC_PASSWORD_ICON), win16::LoadIcon(0, win16::IDI_HAND));
        EXPECT_EQ(win16::GetFocus(), win16::GetDlgItem(notice, win16::IDOK));
        EXPECT_EQ(noticeShowing, 1);
        EXPECT_EQ(noticeDismissed, 0);
        EXPECT_EQ(itemText(prompt, IDC_PASSWORD), "");
        // 8, 16 dialog units from the prompt's client area: 337 / 208 pixels
        // each across in the bold Helv 8, 1.5 down.
        win16::POINT promptOrigin{0, 0};
        win16::POINT noticeOrigin{0, 0};
        win16::ClientToScreen(prompt, &promptOrigin);
        win16::ClientToScreen(notice, &noticeOrigin);
        EXPECT_EQ(noticeOrigin.x - promptOrigin.x, 13);
        EXPECT_EQ(noticeOrigin.y - promptOrigin.y, 24);
    });
    script_.type(typed + 300, "{Enter}");
    script_.at(typed + 400, [&] {
        EXPECT_EQ(noticeShowing, 0);
        EXPECT_EQ(noticeDismissed, 1);
    });
    EXPECT_TRUE(runUntil(typed + 500));
    EXPECT_TRUE(sawNotice);
    EXPECT_EQ(active(), saverWindow);
    EXPECT_EQ(closeInProgress, 0);

    script_.type(typed + 600, "b");
    std::string again;
    script_.at(typed + 700, [&] { again = windowText(active()) + "/" + itemText(active(), IDC_PASSWORD); });
    script_.type(typed + 800, "{Escape}");
    EXPECT_TRUE(runUntil(typed + 1500));
    EXPECT_EQ(again, "Generate Gyrelles/");
}

// The saver's timer runs inside the prompt's loop: the scene draws on while
// the user types, and nothing of what is typed reaches the saver window.
TEST_F(Prompt, TheSaverMovesOnBehindItAndHearsNoTypedKey)
{
    script_.type(wakeTick, "a");
    const std::uint32_t typed = script_.type(typingTick, "wrong password");
    script_.type(typed + 50, "{Enter}");
    script_.type(typed + 300, "{Enter}");
    const std::size_t mark = run_.trace().mark();
    ASSERT_TRUE(runUntil(typed + 500));
    int timers = 0;
    int keys = 0;
    int lines = 0;
    for (const TraceLine& line : run_.trace().linesSince(mark)) {
        if (line.name == "LineTo") ++lines;
        if (line.name != "msg" || line.fields.size() != 2) continue;
        const std::string& name = line.fields[1];
        if (name == "WM_TIMER" && line.field(0) >= typingTick && line.field(0) < static_cast<long>(typed)) ++timers;
        const bool whileOpen = line.field(0) >= typingTick && line.field(0) < static_cast<long>(typed + 300);
        if (whileOpen && (name == "WM_KEYDOWN" || name == "WM_KEYUP" || name == "WM_CHAR")) ++keys;
    }
    EXPECT_GE(timers, static_cast<int>((typed - typingTick) / 55) - 1);
    EXPECT_GT(lines, 100);
    EXPECT_EQ(keys, 0);
}

}  // namespace
