// Every control with a parent that destroys it on a message it sends: each
// notification, WM_CTLCOLOR while it paints, and another control's
// notification while it takes the focus. The control must stop touching its
// record there; the sanitizer build is where a use after the free shows.
#include <gtest/gtest.h>

#include <string>

#include "win16/controls/fixture.h"

namespace win16::testing {
namespace {

// What the test does to the control to make it send the message.
enum class Action {
    Focus,           // SetFocus
    FocusAndLeave,   // SetFocus, then the focus to the other field
    Type,            // focused, the keys of the case's script
    Click,           // a click in the middle, the other field focused before
    Paint,           // invalidated and updated
    SetText,         // SetWindowText with the case's script
    SetLongText,     // SetWindowText with more than a field holds
    LimitAndType,    // EM_LIMITTEXT 1, then the script typed
    DragThumb,       // the scroll bar's thumb dragged and let go
    Hover,           // the mouse moved over it
};

struct DestroyCase {
    const char* name;
    const char* className;
    DWORD style;
    UINT message;  // WM_COMMAND, WM_HSCROLL, WM_CTLCOLOR or WM_SETCURSOR
    WORD code;     // the notification, the scroll code, the CTLCOLOR_ kind or the mouse message
    Action action;
    const char* script = "";
};

const DestroyCase destroyCases[] = {
    {"EditSetFocus", "EDIT", WS_BORDER, WM_COMMAND, EN_SETFOCUS, Action::Focus},
    {"EditSetFocusByClick", "EDIT", WS_BORDER, WM_COMMAND, EN_SETFOCUS, Action::Click},
    {"EditKillFocus", "EDIT", WS_BORDER, WM_COMMAND, EN_KILLFOCUS, Action::FocusAndLeave},
    {"EditUpdateTyped", "EDIT", WS_BORDER, WM_COMMAND, EN_UPDATE, Action::Type, "ab"},
    {"EditChangeTyped", "EDIT", WS_BORDER, WM_COMMAND, EN_CHANGE, Action::Type, "ab"},
    {"EditUpdateDeleted", "EDIT", WS_BORDER, WM_COMMAND, EN_UPDATE, Action::Type, "a{Back}{Back}"},
    {"EditChangeSet", "EDIT", WS_BORDER, WM_COMMAND, EN_CHANGE, Action::SetText, "set"},
    {"EditUpdateSet", "EDIT", WS_BORDER, WM_COMMAND, EN_UPDATE, Action::SetText, "set"},
    {"EditMaxText", "EDIT", WS_BORDER, WM_COMMAND, EN_MAXTEXT, Action::LimitAndType, "ab"},
    {"EditErrSpace", "EDIT", WS_BORDER, WM_COMMAND, EN_ERRSPACE, Action::SetLongText},
    {"EditColourPainted", "EDIT", WS_BORDER, WM_CTLCOLOR, CTLCOLOR_EDIT, Action::Paint},
    {"EditColourTyped", "EDIT", WS_BORDER | ES_AUTOHSCROLL, WM_CTLCOLOR, CTLCOLOR_EDIT, Action::Type, "a"},
    {"EditColourMoved", "EDIT", WS_BORDER, WM_CTLCOLOR, CTLCOLOR_EDIT, Action::Type, "{Left}"},
    {"EditOtherKillFocusOnClick", "EDIT", WS_BORDER, WM_COMMAND, EN_KILLFOCUS, Action::Click},
    {"PushButtonClicked", "BUTTON", BS_PUSHBUTTON, WM_COMMAND, BN_CLICKED, Action::Click},
    {"PushButtonSpace", "BUTTON", BS_PUSHBUTTON, WM_COMMAND, BN_CLICKED, Action::Type, " "},
    {"CheckBoxClicked", "BUTTON", BS_AUTOCHECKBOX, WM_COMMAND, BN_CLICKED, Action::Click},
    {"ThreeStateClicked", "BUTTON", BS_AUTO3STATE, WM_COMMAND, BN_CLICKED, Action::Click},
    {"RadioButtonClicked", "BUTTON", BS_AUTORADIOBUTTON, WM_COMMAND, BN_CLICKED, Action::Click},
    {"ButtonColourPainted", "BUTTON", BS_PUSHBUTTON, WM_CTLCOLOR, CTLCOLOR_BTN, Action::Paint},
    {"CheckBoxColourPainted", "BUTTON", BS_CHECKBOX, WM_CTLCOLOR, CTLCOLOR_BTN, Action::Paint},
    {"GroupBoxColourPainted", "BUTTON", BS_GROUPBOX, WM_CTLCOLOR, CTLCOLOR_BTN, Action::Paint},
    {"ButtonOtherKillFocusOnClick", "BUTTON", BS_PUSHBUTTON, WM_COMMAND, EN_KILLFOCUS, Action::Click},
    {"StaticColourPainted", "STATIC", SS_LEFT, WM_CTLCOLOR, CTLCOLOR_STATIC, Action::Paint},
    {"IconStaticColourPainted", "STATIC", SS_ICON, WM_CTLCOLOR, CTLCOLOR_STATIC, Action::Paint},
    {"ScrollBarArrowPressed", "SCROLLBAR", SBS_HORZ, WM_HSCROLL, SB_LINEUP, Action::Click},
    {"ScrollBarEndScroll", "SCROLLBAR", SBS_HORZ, WM_HSCROLL, SB_ENDSCROLL, Action::Click},
    {"ScrollBarKey", "SCROLLBAR", SBS_HORZ, WM_HSCROLL, SB_LINEDOWN, Action::Type, "{Right}"},
    {"ScrollBarKeyUp", "SCROLLBAR", SBS_HORZ, WM_HSCROLL, SB_ENDSCROLL, Action::Type, "{Right}"},
    {"ScrollBarThumbTrack", "SCROLLBAR", SBS_HORZ, WM_HSCROLL, SB_THUMBTRACK, Action::DragThumb},
    {"ScrollBarThumbPosition", "SCROLLBAR", SBS_HORZ, WM_HSCROLL, SB_THUMBPOSITION, Action::DragThumb},
    {"ScrollBarDragEnd", "SCROLLBAR", SBS_HORZ, WM_HSCROLL, SB_ENDSCROLL, Action::DragThumb},
    {"ScrollBarOtherKillFocusOnClick", "SCROLLBAR", SBS_HORZ | WS_TABSTOP, WM_COMMAND, EN_KILLFOCUS, Action::Click},
    // DefWindowProc asks the parent first for the cursor of its child.
    {"EditSetCursor", "EDIT", WS_BORDER, WM_SETCURSOR, WM_MOUSEMOVE, Action::Hover},
    {"ButtonSetCursor", "BUTTON", BS_PUSHBUTTON, WM_SETCURSOR, WM_MOUSEMOVE, Action::Hover},
    {"ScrollBarSetCursor", "SCROLLBAR", SBS_HORZ, WM_SETCURSOR, WM_MOUSEMOVE, Action::Hover},
};

constexpr std::int16_t victimLeft = 100;
constexpr std::int16_t victimTop = 20;
constexpr std::int16_t victimWidth = 90;
constexpr std::int16_t victimHeight = 18;

class DestroyedByParent : public ControlTest, public ::testing::WithParamInterface<DestroyCase> {
protected:
    DestroyedByParent() : ControlTest(200, 60)
    {
        other = child("EDIT", "other", WS_BORDER, 4, 4, 80, 16, 101);
        onParentMessage = [this](UINT message, WPARAM wParam, LPARAM lParam) {
            if (victim == 0 || message != cue.message) return;
            const WORD code = message == WM_HSCROLL ? static_cast<WORD>(wParam) : HIWORD(static_cast<DWORD>(lParam));
            if (code != cue.code) return;
            DestroyWindow(victim);
            destroyedOnCue = true;
            victim = 0;
        };
    }
    // The parent goes after this object, in ControlTest's destructor.
    ~DestroyedByParent() override { onParentMessage = nullptr; }

    void clickAndWait(int x, int y)
    {
        const std::uint32_t now = host.tickCount();
        clickAt(now + 1, x, y, 49);
        runUntil(now + 100);
    }

    void act(const DestroyCase& destroyCase, HWND control)
    {
        switch (destroyCase.action) {
        case Action::Focus: SetFocus(control); break;
        case Action::FocusAndLeave:
            SetFocus(control);
            SetFocus(other);
            break;
        case Action::Type:
            SetFocus(control);
            type(destroyCase.script);
            break;
        case Action::Click:
            SetFocus(other);
            clickAndWait(victimLeft + 8, victimTop + victimHeight / 2);
            break;
        case Action::Paint:
            InvalidateRect(control, nullptr, TRUE);
            UpdateWindow(control);
            break;
        case Action::Hover: {
            const std::uint32_t now = host.tickCount();
            host.scheduleMouseMove(now + 1, victimLeft + victimWidth / 2, victimTop + victimHeight / 2);
            runUntil(now + 10);
            break;
        }
        case Action::SetText: SetWindowText(control, destroyCase.script); break;
        case Action::SetLongText: SetWindowText(control, std::string(40000, 'x').c_str()); break;
        case Action::LimitAndType:
            SendMessage(control, EM_LIMITTEXT, 1, 0);
            SetFocus(control);
            type(destroyCase.script);
            break;
        case Action::DragThumb: {
            // At position 0 the thumb's left edge is the arrow's right one.
            const int grab = victimLeft + victimHeight + victimHeight / 2;
            const int y = victimTop + victimHeight / 2;
            const std::uint32_t now = host.tickCount();
            host.scheduleButtonDown(now + 1, MouseButton::Left, grab, y);
            host.scheduleMouseMove(now + 10, grab + 20, y);
            host.scheduleButtonUp(now + 20, MouseButton::Left, grab + 20, y);
            runUntil(now + 100);
            break;
        }
        }
    }

    HWND other = 0;
    HWND victim = 0;
    DestroyCase cue{};
    bool destroyedOnCue = false;
};

TEST_P(DestroyedByParent, TheControlStopsAtTheMessageThatDestroyedIt)
{
    const DestroyCase& destroyCase = GetParam();
    const HWND control =
        child(destroyCase.className, "Text", destroyCase.style, victimLeft, victimTop, victimWidth, victimHeight, 102);
    ASSERT_NE(control, 0);
    if (std::string(destroyCase.className) == "SCROLLBAR") SetScrollRange(control, SB_CTL, 0, 10, TRUE);
    pump();

    victim = control;
    cue = destroyCase;
    act(destroyCase, control);
    runUntil(host.tickCount() + 1000);

    EXPECT_TRUE(destroyedOnCue) << "the control never sent the message";
    EXPECT_FALSE(IsWindow(control));
    EXPECT_NE(GetCapture(), control);
    EXPECT_NE(GetFocus(), control);
    // What is left goes on working.
    EXPECT_TRUE(IsWindow(other));
    SetWindowText(other, "still here");
    EXPECT_EQ(textOf(other), "still here");
}

INSTANTIATE_TEST_SUITE_P(Controls, DestroyedByParent, ::testing::ValuesIn(destroyCases),
                         [](const ::testing::TestParamInfo<DestroyCase>& info) { return std::string(info.param.name); });

// The message-filter hook is the program's code too: it may destroy a scroll
// bar while the bar's own loop follows the mouse.
class ScrollBarHook : public ControlTest {
protected:
    static LRESULT filter(std::int16_t code, WPARAM wParam, MSG* message)
    {
        if (code == MSGF_SCROLLBAR && hooked != 0) {
            DestroyWindow(hooked);
            hooked = 0;
        }
        return DefHookProc(code, wParam, message, &previousHook);
    }
    static inline HWND hooked = 0;
    static inline HOOKPROC previousHook = nullptr;
};

TEST_F(ScrollBarHook, TheBarStopsWhenTheHookDestroysItDuringItsLoop)
{
    const HWND bar = child("SCROLLBAR", "", SBS_HORZ, victimLeft, victimTop, victimWidth, victimHeight);
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    hooked = bar;
    previousHook = SetWindowsHook(WH_MSGFILTER, filter);
    host.scheduleButtonDown(1001, MouseButton::Left, victimLeft + 8, victimTop + 9);
    host.scheduleMouseMove(1010, victimLeft + 9, victimTop + 9);
    host.scheduleButtonUp(1020, MouseButton::Left, victimLeft + 9, victimTop + 9);
    runUntil(1500);
    UnhookWindowsHook(WH_MSGFILTER, filter);
    EXPECT_EQ(hooked, 0) << "the hook saw the bar's loop";
    EXPECT_FALSE(IsWindow(bar));
    EXPECT_NE(GetCapture(), bar);
}

}  // namespace
}  // namespace win16::testing
