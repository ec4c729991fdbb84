// The session's one state: every part starts afresh with each session, one
// session runs at a time, and a Windows call made while none runs fails the
// way Windows fails it (0, NULL or FALSE) without touching anything.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "support/fake_host.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"
#include "win16/trace.h"
#include "win16/windows.h"

namespace win16::testing {

using test_support::FakeHost;
namespace {

// Checks that Windows state lives and dies with a Session object. The first group builds sessions
// over a fake host, leaves objects behind in one and looks for them in the next. The NoSession
// group makes the same kinds of calls with no session in scope, using invented handles and
// otherwise plausible arguments, and expects the failure value of each result it checks. The
// sessions are locals, so leaving their scope is what ends them, and a test that needs two in turn
// must close the first scope before it builds the second.
LRESULT windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(window, message, wParam, lParam);
}

// FALSE is a dialog procedure's answer for a message it did not handle. The tests here pass only
// its address.
BOOL dialogProcedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Its parameters differ from the dialog procedure's, so MakeProcInstance is tried with two
// function types.
LRESULT hookProcedure(std::int16_t, WPARAM, MSG*) { return 0; }

TEST(Session, RunsOneAtATime)
{
    // Declared before the session so that it is destroyed after it; the session is built on this
    // host.
    FakeHost host;
    Session session(host);
    EXPECT_THROW(Session second(host), std::logic_error);
    // With no session this call gives 0, so a nonzero handle shows that the refused constructor
    // did not take the first session down.
    EXPECT_NE(GetDesktopWindow(), 0) << "the running session is untouched";
}

TEST(Session, StartsEveryPartAfreshAndTheTraceUnset)
{
    FakeHost host;
    // Opened outside the inner block, so the file is still open while the first session, which
    // traces to it, comes to an end.
    std::FILE* sink = std::tmpfile();
    {
        Session session(host);
        trace::setSink(sink);
        trace::watchWindowClass("Watched");
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.lpszClassName = "Watched";
        // The steps that leave something behind are asserted, because the checks on the second
        // session would prove nothing if there had been no class, window, timer, pen or block to
        // lose.
        ASSERT_NE(RegisterClass(&windowClass), 0);
        ASSERT_NE(CreateWindow("Watched", "", WS_POPUP, 0, 0, 4, 4, 0, 0, 0, nullptr), 0);
        ASSERT_NE(SetTimer(0, 0, 55, nullptr), 0);
        ASSERT_NE(CreatePen(PS_SOLID, 1, 0), 0);
        ASSERT_NE(GlobalAlloc(GHND, 16), 0);
        // Shows that the trace really was on, which gives the later check that it is off its
        // meaning.
        ASSERT_TRUE(trace::enabled());
    }
    Session session(host);
    EXPECT_FALSE(trace::enabled());
    EXPECT_FALSE(trace::watchesWindowClass("Watched"));
    EXPECT_EQ(CreateWindow("Watched", "", WS_POPUP, 0, 0, 4, 4, 0, 0, 0, nullptr), 0) << "the class went with its session";
    EXPECT_EQ(session.liveGdiObjects(), 0u);
    EXPECT_EQ(session.liveGlobalBlocks(), 0u);
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, 0, 0, 0, PM_REMOVE)) << "no timer and no message came along";
    std::fclose(sink);
}

// The environment is the front end's to read; a session goes by its settings.
TEST(Session, TakesItsTimerGranularityFromItsSettingsNotFromTheEnvironment)
{
    // The value 10 differs from both granularities tried below, so a session that read the
    // environment would deliver its timer at the wrong tick.
    setenv("GYRELLES_TIMER_MS", "10", 1);
    for (const unsigned granularity : {55u, 20u}) {
        FakeHost host;
        SessionSettings settings;
        settings.timerGranularityMs = granularity;
        Session session(host, settings);
        // One millisecond is less than either granularity, so the timer first fires after one
        // whole step: at tick 55 in the first round and at tick 20, on a new host, in the second.
        SetTimer(0, 0, 1, nullptr);
        MSG message;
        ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
        EXPECT_EQ(host.tickCount(), granularity);
    }
    // The variable belongs to the whole process and would otherwise stay set for later tests.
    unsetenv("GYRELLES_TIMER_MS");
}

TEST(NoSession, KernelCallsFailAndTheStatelessOnesStillWork)
{
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(GlobalAlloc(GHND, 16), 0);
    EXPECT_EQ(GlobalLock(1), nullptr);
    EXPECT_EQ(GlobalUnlock(1), FALSE);
    // Success is 0 for this call, so the failure value is the handle passed in, here 1.
    EXPECT_EQ(GlobalFree(1), 1) << "a failed GlobalFree gives the handle back";
    EXPECT_EQ(MakeProcInstance(&dialogProcedure, programInstance()), nullptr);
    EXPECT_EQ(MakeProcInstance(&hookProcedure, programInstance()), nullptr);
    // Nothing comes back from this call, so all the test asks is that it return normally.
    FreeProcInstance(&dialogProcedure);
    char text[8];
    EXPECT_EQ(lstrlen("abc"), 3);
    EXPECT_EQ(wsprintf(text, "%d", 42), 2);
    EXPECT_STREQ(text, "42");
}

TEST(NoSession, GdiCallsFail)
{
    // An invented handle: no device context was ever obtained, so the calls below must fail on it
    // without drawing.
    constexpr HDC someDc = 0x0110;
    EXPECT_EQ(CreatePen(PS_SOLID, 3, 0), 0);
    EXPECT_EQ(CreateSolidBrush(0), 0);
    EXPECT_EQ(GetStockObject(BLACK_BRUSH), 0);
    EXPECT_EQ(SelectObject(someDc, 0x0100), 0);
    EXPECT_EQ(DeleteObject(0x0100), FALSE);
    EXPECT_EQ(UnrealizeObject(0x0100), FALSE);
    // The result packs the previous position into one number, so failure looks the same as a
    // previous position of (0, 0).
    EXPECT_EQ(MoveTo(someDc, 1, 1), 0u);
    EXPECT_EQ(LineTo(someDc, 5, 5), FALSE);
    EXPECT_EQ(PatBlt(someDc, 0, 0, 4, 4, BLACKNESS), FALSE);
    const RECT rect{0, 0, 4, 4};
    EXPECT_EQ(FillRect(someDc, &rect, 0x0100), 0);
    InvertRect(someDc, &rect);
    EXPECT_EQ(Rectangle(someDc, 0, 0, 4, 4), FALSE);
    const POINT points[] = {{0, 0}, {4, 0}, {0, 4}};
    EXPECT_EQ(Polygon(someDc, points, 3), FALSE);
    EXPECT_EQ(SetMapMode(someDc, MM_ANISOTROPIC), 0);
    EXPECT_EQ(SetViewportOrg(someDc, 1, 1), 0u);
    EXPECT_EQ(SetWindowExt(someDc, 15, 15), 0u);
    LOGPALETTE logical{0x300, 1, {}};
    EXPECT_EQ(CreatePalette(&logical), 0);
    EXPECT_EQ(SelectPalette(someDc, 0x0100, FALSE), 0);
    EXPECT_EQ(RealizePalette(someDc), 0u);
    AnimatePalette(0x0100, 0, 1, logical.palPalEntry);
    EXPECT_EQ(GetDeviceCaps(someDc, HORZRES), 0);
}

TEST(NoSession, UserCallsFail)
{
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.lpszClassName = "Nowhere";
    // The class has a procedure and a name, so the refusal is down to the absent session and not
    // to an incomplete class.
    EXPECT_EQ(RegisterClass(&windowClass), 0);
    EXPECT_EQ(UnregisterClass("Nowhere", 0), FALSE);
    EXPECT_EQ(CreateWindow("Nowhere", "", WS_POPUP, 0, 0, 4, 4, 0, 0, 0, nullptr), 0);
    constexpr HWND someWindow = 0x4000;
    EXPECT_EQ(IsWindow(someWindow), FALSE);
    EXPECT_EQ(DestroyWindow(someWindow), FALSE);
    EXPECT_EQ(ShowWindow(someWindow, SW_SHOW), FALSE);
    EXPECT_EQ(MoveWindow(someWindow, 0, 0, 2, 2, TRUE), FALSE);
    EXPECT_EQ(GetDesktopWindow(), 0);
    EXPECT_EQ(GetParent(someWindow), 0);
    EXPECT_EQ(SetWindowText(someWindow, "text"), FALSE);
    // Starts at ones so that the 0 found afterwards must have been written by the call.
    RECT rect{1, 1, 1, 1};
    GetClientRect(someWindow, &rect);
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 0);

    EXPECT_EQ(GetDC(0), 0);
    EXPECT_EQ(GetWindowDC(someWindow), 0);
    EXPECT_EQ(ReleaseDC(0, 0x0110), 0);
    PAINTSTRUCT paint;
    EXPECT_EQ(BeginPaint(someWindow, &paint), 0);
    InvalidateRect(0, nullptr, TRUE);
    ValidateRect(someWindow, nullptr);
    UpdateWindow(someWindow);

    MSG message{};
    EXPECT_EQ(GetMessage(&message, 0, 0, 0), FALSE) << "a loop ends rather than wait for nothing";
    // A caller that looks at the message instead of the result also finds a reason to leave its
    // loop.
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(PeekMessage(&message, 0, 0, 0, PM_REMOVE), FALSE);
    // A key press that TranslateMessage could normally turn into a character, so FALSE is not just
    // the answer for an unsuitable message.
    message = MSG{someWindow, WM_KEYDOWN, VK_SPACE, 1, 0, POINT{0, 0}};
    EXPECT_EQ(TranslateMessage(&message), FALSE);
    EXPECT_EQ(DispatchMessage(&message), 0);
    EXPECT_EQ(PostMessage(0, WM_USER, 0, 0), FALSE);
    // 0xFFFF is the broadcast handle, which names every top-level window; with none to reach, the
    // result is 0.
    EXPECT_EQ(SendMessage(0xFFFF, WM_USER, 0, 0), 0);
    PostQuitMessage(3);
    EXPECT_EQ(RegisterWindowMessage("Nowhere"), 0);
    EXPECT_EQ(GetMessagePos(), 0u);
    EXPECT_EQ(GetMessageTime(), 0);
    EXPECT_EQ(SetTimer(0, 0, 55, nullptr), 0);
    EXPECT_EQ(KillTimer(0, 1), FALSE);

    EXPECT_EQ(SetFocus(someWindow), 0);
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(SetActiveWindow(someWindow), 0);
    EXPECT_EQ(EnableWindow(someWindow, FALSE), FALSE);
    EXPECT_EQ(SetCapture(someWindow), 0);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0);
    // The position starts away from the origin, so the zeros below show that the call filled it
    // in.
    POINT cursor{5, 5};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 0);
    EXPECT_EQ(cursor.y, 0);
    SetCursorPos(3, 3);
    EXPECT_EQ(SetCursor(0), 0);
    EXPECT_EQ(SetCursor(LoadCursor(0, IDC_ARROW)), 0);

    constexpr HMENU someMenu = 0x7C00;
    EXPECT_EQ(GetSystemMenu(someWindow, FALSE), 0);
    EXPECT_EQ(GetSystemMenu(someWindow, TRUE), 0);
    // Failure is -1 here because 0 is a valid earlier state, that of an enabled item.
    EXPECT_EQ(EnableMenuItem(someMenu, SC_CLOSE, MF_GRAYED), -1);
    EXPECT_EQ(GetMenuState(someMenu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemCount(someMenu), -1);
    EXPECT_EQ(GetMenuItemID(someMenu, 0), static_cast<UINT>(-1));
    EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, hookProcedure), nullptr);
    EXPECT_EQ(UnhookWindowsHook(WH_MSGFILTER, hookProcedure), FALSE);
    // A dialog can end with the result 0, so failure to open one has to be told apart as -1.
    EXPECT_EQ(DialogBox(programInstance(), MAKEINTRESOURCE(1), 0, dialogProcedure), -1);

    CreateCaret(someWindow, 0, 1, 10);
    ShowCaret(someWindow);
    HideCaret(0);
    SetCaretPos(4, 4);
    POINT caret{5, 5};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.x, 0);
    EXPECT_EQ(caret.y, 0);
    SetCaretBlinkTime(100);
    EXPECT_EQ(GetCaretBlinkTime(), 0u);
    DestroyCaret();

    EXPECT_EQ(SetScrollPos(someWindow, SB_CTL, 5, TRUE), 0);
    EXPECT_EQ(GetScrollPos(someWindow, SB_CTL), 0);
    SetScrollRange(someWindow, SB_CTL, 1, 99, TRUE);
    // Both start at 7 and must come back as 0, which also shows that the range of 1 to 99 just set
    // was not kept.
    std::int16_t minimum = 7;
    std::int16_t maximum = 7;
    GetScrollRange(someWindow, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 0);
    EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
}

TEST(NoSession, DialogCallsFail)
{
    static constexpr DialogItem items[] = {{"BUTTON", "OK", IDOK, 4, 4, 40, 14, BS_PUSHBUTTON | WS_VISIBLE}};
    const DialogTemplate dialog{WS_POPUP | WS_VISIBLE, 0, 0, 100, 40, "", 0, nullptr, items};
    static const DialogResource table[] = {{1, &dialog}};
    // Template 1 is registered first, so the failures that follow cannot be put down to a resource
    // that was not found.
    registerDialogTemplates(table);
    EXPECT_EQ(DialogBox(programInstance(), MAKEINTRESOURCE(1), 0, dialogProcedure), -1);
    EXPECT_EQ(DialogBoxParam(programInstance(), MAKEINTRESOURCE(1), 0, dialogProcedure, 7), -1);
    EXPECT_EQ(DialogBoxIndirect(programInstance(), &dialog, 0, dialogProcedure), -1);
    // The modeless calls return a window handle, so they fail with 0 where the modal ones above
    // give -1.
    EXPECT_EQ(CreateDialog(programInstance(), MAKEINTRESOURCE(1), 0, dialogProcedure), 0);
    EXPECT_EQ(CreateDialogIndirect(programInstance(), &dialog, 0, dialogProcedure), 0);
    // The template is local to this test, so an empty table is registered once the calls that look
    // it up are done.
    registerDialogTemplates({});
    constexpr HWND someWindow = 0x4000;
    EXPECT_EQ(EndDialog(someWindow, 1), FALSE);
    EXPECT_EQ(DefDlgProc(someWindow, WM_CLOSE, 0, 0), 0);
    // Tab is a key a dialog would act on itself; FALSE leaves the message to the caller's own
    // loop.
    MSG message{someWindow, WM_KEYDOWN, VK_TAB, 1, 0, POINT{0, 0}};
    EXPECT_EQ(IsDialogMessage(someWindow, &message), FALSE);
    // Unlike GetClientRect, which zeroes its rectangle without a session, this conversion leaves
    // its input alone, so the sides have distinct values.
    RECT rect{1, 2, 3, 4};
    MapDialogRect(someWindow, &rect);
    EXPECT_EQ(rect.right, 3) << "left as it was";
    EXPECT_EQ(GetNextDlgTabItem(someWindow, 0, FALSE), 0);
    EXPECT_EQ(GetNextDlgGroupItem(someWindow, 0, FALSE), 0);
    EXPECT_EQ(GetDlgItem(someWindow, IDOK), 0);
    EXPECT_EQ(GetDlgCtrlID(someWindow), 0);
    EXPECT_EQ(SendDlgItemMessage(someWindow, IDOK, BM_GETCHECK, 0, 0), 0);
    EXPECT_EQ(IsDlgButtonChecked(someWindow, IDOK), 0u);
    // The buffer starts with text, so an empty string afterwards shows that the failed call still
    // terminated it.
    char text[8] = "x";
    EXPECT_EQ(GetDlgItemText(someWindow, IDOK, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    BOOL translated = TRUE;
    EXPECT_EQ(GetDlgItemInt(someWindow, IDOK, &translated, FALSE), 0u);
    EXPECT_EQ(translated, FALSE);
    EXPECT_EQ(MessageBox(0, "Text", "Caption", MB_OK), 0);
    MessageBeep(MB_ICONHAND);
    // 8 * 96 / 72 is 10.67, which rounds to 11; cutting off the fraction would give 10.
    EXPECT_EQ(MulDiv(8, 96, 72), 11) << "arithmetic needs no session";
}

TEST(NoSession, TheTraceStaysOff)
{
    // A usable stream is supplied, so the trace stays off for want of a session and not for want
    // of a sink.
    trace::setSink(stdout);
    trace::watchWindowClass("Nowhere");
    EXPECT_FALSE(trace::enabled());
    EXPECT_FALSE(trace::watchesWindowClass("Nowhere"));
    trace::line("not written");
}

}  // namespace
}  // namespace win16::testing
