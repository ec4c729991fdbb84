// Activation, focus, capture, the cursor and the mouse messages made of host
// events.
#include "win16/user/fixture.h"

namespace win16::testing {
namespace {

using Names = std::vector<std::string>;

// The tests queue host events and check what the window manager makes of them: messages sent
// straight to the recording procedure, which land in received, and mouse messages, which come out
// of GetMessage or PeekMessage. Those calls are also where queued events are taken in, so a test
// queues first and fetches afterwards. Creating and activating a window leaves messages of its
// own, so tests that compare the recorded list run pump and clear received before the step they
// measure.
class Input : public UserFixture {
protected:
    // Fetches without dispatching, so the returned message does not reach the window procedure.
    // GetMessage waits for a message, so this fits only where one is due; tests that expect none
    // use PeekMessage.
    MSG nextMessage()
    {
        MSG message;
        GetMessage(&message, 0, 0, 0);
        return message;
    }
};

TEST_F(Input, LosingTheFocusDeactivatesTheTaskAndTheWindow)
{
    const HWND window = popup(0, 0, 64, 48);
    pump();
    received.clear();
    host.queueEvent(HostEvent{.kind = HostEventKind::FocusLost});
    // Nothing is fetched here, with a null message and PM_NOREMOVE; the call is made so that the
    // queued event is taken in.
    PeekMessage(nullptr, 0, 0, 0, PM_NOREMOVE);
    EXPECT_EQ(takeMessages(), (Names{"WM_ACTIVATEAPP", "WM_NCACTIVATE", "WM_ACTIVATE", "WM_KILLFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(GetFocus(), 0);
    // A click brings the activation back, and the task hears of it first.
    host.queueEvent(HostEvent{.kind = HostEventKind::ButtonDown, .x = 5, .y = 5});
    PeekMessage(nullptr, 0, 0, 0, PM_NOREMOVE);
    // The window under the pointer is asked for its cursor and about activation while it is still
    // inactive; only then do the task, the window and the focus follow.
    EXPECT_EQ(takeMessages(), (Names{"WM_SETCURSOR", "WM_MOUSEACTIVATE", "WM_ACTIVATEAPP", "WM_NCACTIVATE",
                                     "WM_ACTIVATE", "WM_SETFOCUS"}));
    EXPECT_EQ(GetActiveWindow(), window);
}

TEST_F(Input, AWindowThatRefusesWmNcActivateStaysActive)
{
    const HWND window = popup(0, 0, 64, 48);
    pump();
    // Set once the window is already active, so that the refusal meets only the deactivation.
    answers[WM_NCACTIVATE] = 0;
    received.clear();
    host.queueEvent(HostEvent{.kind = HostEventKind::FocusLost});
    PeekMessage(nullptr, 0, 0, 0, PM_NOREMOVE);
    // The task is told regardless, but the refusal ends the sequence before WM_ACTIVATE and
    // WM_KILLFOCUS, which is why the window and the focus stay.
    EXPECT_EQ(takeMessages(), (Names{"WM_ACTIVATEAPP", "WM_NCACTIVATE"}));
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(GetFocus(), window);
    // takeMessages emptied the list, so this shows that the two queries above sent nothing.
    EXPECT_EQ(received.size(), 0u);
}

TEST_F(Input, ActivationMovesBetweenWindowsAndBackToTheOwner)
{
    const HWND owner = popup(0, 0, 64, 48);
    const HWND dialog = popup(10, 10, 20, 20, 0, owner);
    pump();
    EXPECT_EQ(GetActiveWindow(), dialog);
    received.clear();
    DestroyWindow(dialog);
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
    std::vector<std::pair<HWND, std::string>> order;
    // Messages of two windows interleave here, so each name is kept with its window; takeMessages
    // would lose that.
    for (const Received& entry : received) order.emplace_back(entry.window, trace::messageName(entry.message));
    // Activation and focus have passed to the owner before the dialog gets WM_DESTROY. The focus
    // pair comes after both activation pairs, not between them.
    EXPECT_EQ(order, (std::vector<std::pair<HWND, std::string>>{{dialog, "WM_NCACTIVATE"},
                                                                 {dialog, "WM_ACTIVATE"},
                                                                 {owner, "WM_NCACTIVATE"},
                                                                 {owner, "WM_ACTIVATE"},
                                                                 {dialog, "WM_KILLFOCUS"},
                                                                 {owner, "WM_SETFOCUS"},
                                                                 {dialog, "WM_DESTROY"},
                                                                 {dialog, "WM_NCDESTROY"}}));
}

TEST_F(Input, SetFocusSendsKillFocusAndSetFocusAndReturnsThePreviousFocus)
{
    const HWND window = popup(0, 0, 64, 48);
    const HWND first = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, window, 1, 0, nullptr);
    const HWND second = CreateWindow("Recorder", "", WS_CHILD | WS_VISIBLE, 5, 0, 5, 5, window, 2, 0, nullptr);
    pump();
    // The popup got the focus when it was activated, so it is the previous focus returned here.
    EXPECT_EQ(SetFocus(first), window);
    received.clear();
    EXPECT_EQ(SetFocus(second), first);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].window, first);
    EXPECT_EQ(received[0].message, WM_KILLFOCUS);
    // Each message names the other side in wParam: WM_KILLFOCUS the window that gains the focus,
    // WM_SETFOCUS the one that lost it.
    EXPECT_EQ(received[0].wParam, second);
    EXPECT_EQ(received[1].window, second);
    EXPECT_EQ(received[1].message, WM_SETFOCUS);
    EXPECT_EQ(received[1].wParam, first);
    EXPECT_EQ(GetFocus(), second);
    // Disabling the window with the focus takes the focus away.
    EnableWindow(second, FALSE);
    EXPECT_FALSE(IsWindowEnabled(second));
    EXPECT_EQ(GetFocus(), 0);
}

TEST_F(Input, MouseMessagesCarryClientCoordinatesAndGoToTheCaptureWhenThereIsOne)
{
    const HWND left = popup(0, 0, 32, 48);
    const HWND right = popup(32, 0, 32, 48);
    pump();
    host.queueEvent(HostEvent{.kind = HostEventKind::MouseMove, .x = 40, .y = 7});
    MSG message = nextMessage();
    EXPECT_EQ(message.hwnd, right);
    // The right window starts at x = 32, so screen point (40, 7) is (8, 7) in its client area.
    EXPECT_EQ(message.lParam, MAKELONG(8, 7));
    EXPECT_EQ(received.back().message, WM_SETCURSOR);
    // The low word is the hit-test code, 1 for the client area, and the high word the mouse
    // message that caused the question.
    EXPECT_EQ(received.back().lParam, MAKELONG(1, WM_MOUSEMOVE));

    EXPECT_EQ(SetCapture(left), 0);
    EXPECT_EQ(GetCapture(), left);
    host.queueEvent(HostEvent{.kind = HostEventKind::ButtonDown, .button = MouseButton::Right, .x = 40, .y = 7});
    message = nextMessage();
    EXPECT_EQ(message.hwnd, left);
    EXPECT_EQ(message.message, WM_RBUTTONDOWN);
    EXPECT_EQ(message.wParam, MK_RBUTTON);
    // The left window starts at (0, 0), so its client point equals the screen point, even though x
    // = 40 lies outside its 32 columns.
    EXPECT_EQ(message.lParam, MAKELONG(40, 7));
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
    host.queueEvent(HostEvent{.kind = HostEventKind::ButtonUp, .button = MouseButton::Right, .x = 40, .y = 7});
    message = nextMessage();
    EXPECT_EQ(message.hwnd, right);
    EXPECT_EQ(message.message, WM_RBUTTONUP);
    // wParam tells which buttons are down after the event, so the release of the only one leaves
    // 0.
    EXPECT_EQ(message.wParam, 0);
}

TEST_F(Input, ASecondQuickClickNearbyIsADoubleClickOnlyForClassesThatAskForIt)
{
    struct Case {
        const char* className;
        std::uint32_t delay;
        int dx;
        UINT second;
    };
    // The rows pin both limits: a delay of 500 and a shift of 2 still make a double click, while
    // 501 or 3 do not. Recorder lacks CS_DBLCLKS, so it gets a plain press even after 100.
    const Case cases[] = {
        {"Clicks", 100, 1, WM_LBUTTONDBLCLK}, {"Clicks", 500, 2, WM_LBUTTONDBLCLK}, {"Clicks", 501, 0, WM_LBUTTONDOWN},
        {"Clicks", 100, 3, WM_LBUTTONDOWN},   {"Recorder", 100, 0, WM_LBUTTONDOWN},
    };
    for (const Case& entry : cases) {
        const HWND window = popup(0, 0, 64, 48, 0, 0, entry.className);
        pump();
        host.queueEvent(HostEvent{.kind = HostEventKind::ButtonDown, .x = 10, .y = 10});
        host.queueEvent(HostEvent{.kind = HostEventKind::ButtonUp, .x = 10, .y = 10});
        EXPECT_EQ(nextMessage().message, WM_LBUTTONDOWN);
        EXPECT_EQ(nextMessage().message, WM_LBUTTONUP);
        host.setTick(host.tickCount() + entry.delay);
        host.queueEvent(HostEvent{.kind = HostEventKind::ButtonDown, .x = 10 + entry.dx, .y = 10});
        EXPECT_EQ(nextMessage().message, entry.second) << entry.className << " " << entry.delay << " " << entry.dx;
        host.queueEvent(HostEvent{.kind = HostEventKind::ButtonUp, .x = 10 + entry.dx, .y = 10});
        nextMessage();
        DestroyWindow(window);
        // Moves the clock far past the limit of 500, so that the first press of the next case is
        // not paired with the last press of this one.
        host.setTick(host.tickCount() + 10000);
    }
}

TEST_F(Input, SetCursorPosIsClampedToTheScreenAndReportsAMouseMove)
{
    const HWND window = popup(0, 0, 64, 48);
    pump();
    struct Case {
        std::int16_t x;
        std::int16_t y;
        int expectedX;
        int expectedY;
    };
    // The screen is 64 by 48, so the last point is (63, 47). Each axis is clamped by itself: (200,
    // -1) becomes (63, 0).
    const Case cases[] = {{10, 20, 10, 20}, {64, 48, 63, 47}, {-5, 100, 0, 47}, {200, -1, 63, 0}};
    for (const Case& entry : cases) {
        SetCursorPos(entry.x, entry.y);
        POINT point;
        GetCursorPos(&point);
        EXPECT_EQ(point.x, entry.expectedX);
        EXPECT_EQ(point.y, entry.expectedY);
        // No clamped position is -1, so values left unset by the call would fail the checks.
        int hostX = -1;
        int hostY = -1;
        host.cursorPosition(hostX, hostY);
        EXPECT_EQ(hostX, entry.expectedX);
        EXPECT_EQ(hostY, entry.expectedY);
        // Each round fetches its own move, so the next round does not read an old one and the
        // final check finds none waiting.
        const MSG message = nextMessage();
        EXPECT_EQ(message.hwnd, window);
        EXPECT_EQ(message.message, WM_MOUSEMOVE);
        EXPECT_EQ(message.lParam, MAKELONG(static_cast<WORD>(entry.expectedX), static_cast<WORD>(entry.expectedY)));
    }
    // A move to where the cursor already is reports nothing.
    SetCursorPos(63, 0);
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, 0, 0, 0, PM_REMOVE));
}

TEST_F(Input, SetCursorWithNoCursorHidesItAndAnyCursorShowsItAgain)
{
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    // SetCursor returns the cursor it replaces, so this also shows that a session starts with the
    // arrow.
    EXPECT_EQ(SetCursor(0), arrow);
    EXPECT_EQ(host.cursorShape(), PointerShape::Hidden);
    EXPECT_EQ(SetCursor(arrow), 0);
    EXPECT_EQ(host.cursorShape(), PointerShape::Arrow);
}

TEST_F(Input, DisabledWindowsGetNoMouseInput)
{
    const HWND window = popup(0, 0, 64, 48);
    pump();
    received.clear();
    EnableWindow(window, FALSE);
    host.queueEvent(HostEvent{.kind = HostEventKind::ButtonDown, .x = 5, .y = 5});
    host.queueEvent(HostEvent{.kind = HostEventKind::MouseMove, .x = 6, .y = 5});
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&message, 0, 0, 0, PM_REMOVE));
    // Only asked for its cursor (below), with HTERROR as the part.
    std::erase_if(received, [&](const Received& entry) {
        // HTERROR is negative (-2) while LOWORD is unsigned and would give 65534, so the word is
        // made signed before the comparison.
        return entry.message == WM_SETCURSOR && entry.window == window &&
               static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(entry.lParam))) == HTERROR;
    });
    EXPECT_EQ(takeMessages(), (Names{"WM_ENABLE", "WM_KILLFOCUS"}));
    POINT point;
    GetCursorPos(&point);
    // The pointer still follows the mouse although no window hears of it: 6 is the x of the second
    // event.
    EXPECT_EQ(point.x, 6);
}

}  // namespace
}  // namespace win16::testing
