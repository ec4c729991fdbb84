// The horizontal scroll bar driven by scripted clicks and keys on the virtual
// clock: the code each part sends and its repeat, the thumb's drag, the
// calls that set and read the range and the position, and that the bar never
// moves itself.
#include <gtest/gtest.h>

#include <vector>

#include "support/picture.h"
#include "win16/controls/fixture.h"

namespace win16::testing {
namespace {

constexpr std::int16_t barLeft = 4;
constexpr std::int16_t barTop = 4;
constexpr std::int16_t barWidth = 117;
// The bar is 18 pixels high, so adding 9 to its top gives y = 13, a row through the middle of the
// arrows, the shaft and the thumb alike.
constexpr int middleY = barTop + 9;

// One WM_HSCROLL as the tests compare it. The tick is part of the equality, so an expected list
// pins the timing of the codes as well as their order.
struct Code {
    WPARAM code;
    WORD position;
    std::uint32_t tick;
    friend bool operator==(const Code&, const Code&) = default;
};

// GoogleTest finds this operator when it prints a failed comparison; without it a mismatch would
// show only raw bytes.
std::ostream& operator<<(std::ostream& stream, const Code& code)
{
    return stream << "{" << code.code << ", " << code.position << ", " << code.tick << "}";
}

class ScrollBar : public ControlTest {
protected:
    ScrollBar() : ControlTest(200, 60)
    {
        bar = child("SCROLLBAR", "", SBS_HORZ, barLeft, barTop, barWidth, 18, 1010);
        // The range comes before the position because a position is kept within the range: 50 set
        // on a bar that has no range yet would not stay 50. Only the second call asks for a
        // redraw, so the bar is drawn once with both values.
        SetScrollRange(bar, SB_CTL, 1, 99, FALSE);
        SetScrollPos(bar, SB_CTL, 50, TRUE);
    }

    // What the bar sent, as code, position and tick, checking that each came
    // with the bar's handle.
    std::vector<Code> codes()
    {
        // Taking the notifications empties the record, so each call returns only what came since
        // the last one. The handle is expected to be that of bar, so tests that use a second
        // scroll bar read its codes through takeNotifications instead.
        std::vector<Code> result;
        for (const Notification& note : takeNotifications()) {
            if (note.message != WM_HSCROLL) continue;
            EXPECT_EQ(HIWORD(static_cast<DWORD>(note.lParam)), bar);
            result.push_back(Code{note.wParam, LOWORD(static_cast<DWORD>(note.lParam)), note.tick});
        }
        return result;
    }

    // Moves the position as the setup dialog does: a line or a page is one.
    void followLikeTheSetupDialog()
    {
        // The bar never moves itself, so this handler plays the parent: it reads the position,
        // steps it and sets it back. SB_THUMBTRACK changes nothing here, so a drag moves the
        // stored position only when SB_THUMBPOSITION brings the final one. Steps past an end need
        // no check, as SetScrollPos keeps the position in the range.
        onNotification = [this](const Notification& note) {
            if (note.message != WM_HSCROLL) return;
            const HWND from = HIWORD(static_cast<DWORD>(note.lParam));
            std::int16_t position = GetScrollPos(from, SB_CTL);
            if (note.wParam == SB_LINEUP || note.wParam == SB_PAGEUP) --position;
            if (note.wParam == SB_LINEDOWN || note.wParam == SB_PAGEDOWN) ++position;
            if (note.wParam == SB_THUMBPOSITION) position = static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(note.lParam)));
            SetScrollPos(from, SB_CTL, position, TRUE);
        };
    }

    // The expected left edge of the thumb for the range 1 to 99, which has 98 steps. The thumb
    // travels 65 pixels: 117 less two 17-pixel ends and its own 18. Adding half the divisor rounds
    // to the nearest pixel: position 50 gives (49 * 130 + 98) / 196 = 33, so 4 + 17 + 33 = 54.
    // Position 1 gives 21 and position 99 gives 86. A different bar width or range needs different
    // constants.
    int thumbLeft(int position) const { return barLeft + 17 + ((position - 1) * 65 * 2 + 98) / (2 * 98); }

    void click(std::uint32_t down, std::uint32_t up, int x, int y = middleY)
    {
        clickAt(down, x, y, up - down);
        runUntil(up + 1);
    }

    HWND bar = 0;
};

struct PressCase {
    const char* name;
    int x;
    WPARAM code;
};

// With the position at 50 the thumb covers x from 54 to 71, so the shaft cases at 34 and 94 lie
// clearly on either side of it.
const PressCase pressCases[] = {
    {"left arrow", barLeft + 8, SB_LINEUP},
    {"right arrow", barLeft + barWidth - 8, SB_LINEDOWN},
    {"shaft left of the thumb", barLeft + 30, SB_PAGEUP},
    {"shaft right of the thumb", barLeft + 90, SB_PAGEDOWN},
};

// The parameter interface is mixed in separately because ScrollBar already brings the GoogleTest
// fixture base.
class ScrollBarPress : public ScrollBar, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ScrollBarPress, SendsItsCodeRepeatedWhileHeldThenEndScroll)
{
    const PressCase& press = GetParam();
    // The first code comes with the press, the next 400 ticks later and then one every 100: 1001,
    // 1401, 1501 and so on to 1901, before the release at 1951. No handler moves the position, so
    // the thumb never reaches the cursor and the shaft cases keep repeating too.
    click(1001, 1951, press.x);
    std::vector<Code> expected{{press.code, 0, 1001}};
    for (std::uint32_t tick = 1401; tick <= 1901; tick += 100) expected.push_back(Code{press.code, 0, tick});
    expected.push_back(Code{SB_ENDSCROLL, 0, 1951});
    EXPECT_EQ(codes(), expected);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50) << "the bar leaves its position to its parent";
    EXPECT_EQ(GetCapture(), 0);

    // Held for 398 ticks, just short of the 400 that start the repeat, so one code and the end are
    // all that come.
    click(2001, 2399, press.x);
    EXPECT_EQ(codes(), (std::vector<Code>{{press.code, 0, 2001}, {SB_ENDSCROLL, 0, 2399}}))
        << "let go before the repeat starts";
}

INSTANTIATE_TEST_SUITE_P(Parts, ScrollBarPress, ::testing::ValuesIn(pressCases),
                         [](const ::testing::TestParamInfo<PressCase>& info) {
                             std::string name;
                             for (const char* at = info.param.name; *at != '\0'; ++at) {
                                 // GoogleTest accepts no spaces in a parameter's name, so "left
                                 // arrow" becomes "leftarrow".
                                 if (*at != ' ') name += *at;
                             }
                             return name;
                         });

TEST_F(ScrollBar, RepeatsAnArrowOnlyWhileTheCursorIsOnItAndShowsItPressedThen)
{
    const int arrowX = barLeft + 8;
    // The arrow's highlight column: white raised, the shadow's grey pressed.
    std::vector<std::pair<std::uint32_t, int>> looks;
    host.setPresentObserver([&](const FrameView& frame, const SystemColours&, std::uint32_t tick) {
        looks.emplace_back(tick, test_support::pixelAt(frame, barLeft + 1, barTop + 2));
    });
    host.scheduleButtonDown(1001, MouseButton::Left, arrowX, middleY);
    host.scheduleMouseMove(1450, arrowX + 40, middleY);
    host.scheduleMouseMove(1680, arrowX, middleY);
    host.scheduleButtonUp(1750, MouseButton::Left, arrowX, middleY);
    runUntil(1751);
    EXPECT_EQ(codes(), (std::vector<Code>{{SB_LINEUP, 0, 1001},
                                          {SB_LINEUP, 0, 1401},
                                          {SB_LINEUP, 0, 1701},
                                          {SB_ENDSCROLL, 0, 1750}}));
    ASSERT_FALSE(looks.empty());
    for (const auto& [tick, look] : looks) {
        const bool held = (tick >= 1001 && tick < 1450) || (tick >= 1680 && tick < 1750);
        EXPECT_EQ(look, held ? 248 : 255) << tick;
    }
    EXPECT_EQ(pixel(barLeft + 1, barTop + 2), 255) << "raised again after the release";
}

TEST_F(ScrollBar, PagesUntilTheThumbReachesTheCursor)
{
    followLikeTheSetupDialog();
    // The cursor is at x = 73 + 9 = 82. As the position rises from 50, the thumb first covers that
    // point at 67, where it reaches from 65 to 82.
    const int x = thumbLeft(80) + 9;  // in the middle of where the thumb is at 80
    click(1001, 4001, x);
    const std::vector<Code> sent = codes();
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(sent.back(), (Code{SB_ENDSCROLL, 0, 4001}));
    // One is taken off for the closing SB_ENDSCROLL; what remains must equal the steps the handler
    // made.
    EXPECT_EQ(static_cast<int>(sent.size()) - 1, GetScrollPos(bar, SB_CTL) - 50) << "one position per page";
    EXPECT_LE(thumbLeft(GetScrollPos(bar, SB_CTL)), x);
    EXPECT_GT(thumbLeft(GetScrollPos(bar, SB_CTL)) + 18, x) << "the thumb stopped under the cursor";
}

TEST_F(ScrollBar, DragsTheThumbWithEveryPositionAndSetsTheLastAtTheRelease)
{
    followLikeTheSetupDialog();
    const int grab = thumbLeft(50) + 5;
    host.scheduleButtonDown(1001, MouseButton::Left, grab, middleY);
    host.scheduleMouseMove(1010, grab + 10, middleY);
    host.scheduleMouseMove(1020, grab + 10, middleY + 3);
    // Eighty pixels right would carry the thumb beyond its travel, as only 65 - 33 = 32 are left
    // from position 50; the position stops at 99.
    host.scheduleMouseMove(1030, grab + 80, middleY);
    host.scheduleButtonUp(1040, MouseButton::Left, grab + 80, middleY);
    runUntil(1041);
    const std::vector<Code> sent = codes();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].code, SB_THUMBTRACK);
    EXPECT_EQ(sent[0].tick, 1010u);
    EXPECT_GT(sent[0].position, 50);
    EXPECT_LT(sent[0].position, 99);
    EXPECT_EQ(sent[1], (Code{SB_THUMBTRACK, 99, 1030})) << "no code for a move that keeps the position";
    EXPECT_EQ(sent[2], (Code{SB_THUMBPOSITION, 99, 1040}));
    EXPECT_EQ(sent[3], (Code{SB_ENDSCROLL, 0, 1040}));
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 99);
    EXPECT_EQ(pixel(thumbLeft(99) + 1, barTop + 1), 255) << "the thumb's highlight at the maximum";

    // Dragged far off the bar, the thumb goes back; let go there, the start stays.
    const int again = thumbLeft(99) + 5;
    host.scheduleButtonDown(2001, MouseButton::Left, again, middleY);
    host.scheduleMouseMove(2010, again - 40, middleY);
    // Sixty pixels below the bar the drag is given up for the moment: the bar reports the starting
    // position 99 as a track code, and the release there confirms it.
    host.scheduleMouseMove(2020, again - 40, middleY + 60);
    host.scheduleButtonUp(2030, MouseButton::Left, again - 40, middleY + 60);
    runUntil(2031);
    const std::vector<Code> back = codes();
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].code, SB_THUMBTRACK);
    EXPECT_EQ(back[1], (Code{SB_THUMBTRACK, 99, 2020}));
    EXPECT_EQ(back[2], (Code{SB_THUMBPOSITION, 99, 2030}));
    EXPECT_EQ(back[3], (Code{SB_ENDSCROLL, 0, 2030}));
}

TEST_F(ScrollBar, PassesEveryMessageOfItsLoopToTheHookAndKeepsTimersGoing)
{
    // The hook must be a plain function pointer, so its lambda can capture nothing and records
    // into a static. Clearing it keeps codes from an earlier run of the test out.
    static std::vector<std::int16_t> hookCodes;
    hookCodes.clear();
    const HOOKPROC hook = [](std::int16_t code, WPARAM, MSG*) -> LRESULT {
        hookCodes.push_back(code);
        // Zero tells the message loop that the hook did not handle the message, so it is processed
        // as usual.
        return 0;
    };
    SetWindowsHook(WH_MSGFILTER, hook);
    // A timer of the parent's, unrelated to the bar, must keep firing during the 499 ticks in
    // which the bar runs its own loop.
    SetTimer(parent, 7, 100, nullptr);
    click(1001, 1500, barLeft + 8);
    ASSERT_FALSE(hookCodes.empty());
    for (const std::int16_t code : hookCodes) EXPECT_EQ(code, MSGF_SCROLLBAR);
    EXPECT_GE(hookCodes.size(), 5u) << "the timer's messages and the mouse's";
    UnhookWindowsHook(WH_MSGFILTER, hook);
    KillTimer(parent, 7);
}

TEST_F(ScrollBar, AnswersItsKeysWhenFocusedAndTakesTheFocusOnlyAsATabStop)
{
    click(1001, 1002, barLeft + 8);
    EXPECT_NE(GetFocus(), bar) << "no tab stop: the focus stays where it was";
    codes();
    const HWND tabStop = child("SCROLLBAR", "", SBS_HORZ | WS_TABSTOP, barLeft, 30, barWidth, 18, 1011);
    SetScrollRange(tabStop, SB_CTL, 0, 10, TRUE);
    click(1101, 1102, barLeft + 8, 39);
    EXPECT_EQ(GetFocus(), tabStop);
    // Drops the codes of the focusing click, so that only those of the keys are compared. Each of
    // the eight keys must then give its code followed by SB_ENDSCROLL, with Up and Down acting as
    // Left and Right.
    takeNotifications();
    type("{Left}{Right}{PgUp}{PgDn}{Home}{End}{Up}{Down}", 1201);
    std::vector<WPARAM> sent;
    for (const Notification& note : takeNotifications()) sent.push_back(note.wParam);
    EXPECT_EQ(sent, (std::vector<WPARAM>{SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL, SB_PAGEUP,
                                         SB_ENDSCROLL, SB_PAGEDOWN, SB_ENDSCROLL, SB_TOP, SB_ENDSCROLL, SB_BOTTOM,
                                         SB_ENDSCROLL, SB_LINEUP, SB_ENDSCROLL, SB_LINEDOWN, SB_ENDSCROLL}));
    // This answer makes the dialog manager leave the arrow keys to the bar instead of moving the
    // focus with them.
    EXPECT_EQ(SendMessage(tabStop, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
}

TEST_F(ScrollBar, KeepsItsRangeAndPositionForTheScrollBarCalls)
{
    // Starting values outside the range show whether the call really wrote both results.
    std::int16_t minimum = -1;
    std::int16_t maximum = -1;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 99);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 150, TRUE), 50) << "the previous position";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 99) << "kept in the range";
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
    // Reversed ends are swapped to 100 and 200, and the position 10 is raised to the new minimum.
    SetScrollRange(bar, SB_CTL, 200, 100, TRUE);
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, 100);
    EXPECT_EQ(maximum, 200);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100);
    // This range spans 40000, so the call leaves the earlier 100 to 200 in place.
    SetScrollRange(bar, SB_CTL, -20000, 20000, TRUE);
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(maximum, 200) << "a range wider than 32767 is refused";

    EXPECT_EQ(SetScrollPos(bar, SB_HORZ, 5, TRUE), 0) << "windows have no scroll bars of their own";
    EXPECT_EQ(GetScrollPos(parent, SB_CTL), 0);
    // The parent is not a scroll bar, yet both results are written, as zeros replacing the 100 and
    // 200 left from before.
    GetScrollRange(parent, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);
}

TEST_F(ScrollBar, WithNoRangeOrDisabledShowsNoThumbAndSendsNothing)
{
    // This bar is never given a range; the clicks try first its shaft and then its left arrow.
    const HWND empty = child("SCROLLBAR", "", SBS_HORZ, barLeft, 30, barWidth, 18, 1011);
    click(1001, 1002, barLeft + 60, 39);
    click(1011, 1012, barLeft + 8, 39);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(pixel(barLeft + 40, 31), 7) << "no thumb, the shaft only";
    EnableWindow(bar, FALSE);
    // The bar must be repainted in its disabled state before its pixels are read below.
    pump();
    click(1101, 1102, barLeft + 8);
    EXPECT_TRUE(codes().empty());
    EXPECT_EQ(pixel(thumbLeft(50) + 1, barTop + 1), 7) << "a disabled bar shows no thumb";
    DestroyWindow(empty);
}

}  // namespace
}  // namespace win16::testing
