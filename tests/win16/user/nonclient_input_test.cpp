// The mouse over the non-client area: hit testing, the non-client messages and
// the cursor each part asks for, and moving a window by its caption and by the
// keys, with the move loop's hook code and the screen a saving window carries.
#include "support/window_class.h"
#include "win16/user/nonclient_fixture.h"

namespace win16::testing {
namespace {

using Names = std::vector<std::string>;

class NonClientInput : public NonClientFixture {
protected:
    // Returns 0 so that the move loop still handles the message it has just recorded.
    static LRESULT recordHook(std::int16_t code, WPARAM, MSG* message)
    {
        hookCalls.emplace_back(code, message->message);
        return 0;
    }
    // Static because the hook is a plain function pointer with no fixture to reach. It keeps its
    // contents from test to test, so SetUp empties it.
    static inline std::vector<std::pair<std::int16_t, UINT>> hookCalls;
    void SetUp() override { hookCalls.clear(); }

    // Screen coordinates, with right and bottom one past the last pixel: the dialog at (10, 10) of
    // 100 x 60 gives 10, 10, 110, 70.
    RECT rectOf(HWND window)
    {
        RECT rect;
        GetWindowRect(window, &rect);
        return rect;
    }

    // A class of plain children that shows the cross.
    static void registerCrossedClass(WNDPROC procedure)
    {
        ASSERT_NE(test_support::registerClass("Crossed", procedure, {.cursor = LoadCursor(0, IDC_CROSS)}), 0);
    }
};

// A dialog at (10, 10), 100 x 60: a frame of 4, the caption's band in rows 14
// to 31 with its line in row 32, the system-menu box in columns 14 to 31.
TEST_F(NonClientInput, DefWindowProcTellsThePartsOfTheWindowApart)
{
    const HWND framed = dialog(10, 10, 100, 60, "Parts");
    const HWND captioned = dialog(120, 10, 100, 60, "", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0);
    struct Case {
        HWND window;
        int x;
        int y;
        WORD hit;
    };
    // The points sit on both sides of each edge: (109, 69) is the last pixel of the frame and
    // (110, 70) the first outside. The second window has a border of one pixel, so its caption
    // band starts at row 11, 18 rows and the line follow, and row 30 is the first of the client
    // area. It has no system menu, so its caption begins at the left border.
    const Case cases[] = {
        {framed, 5, 5, HTNOWHERE},      {framed, 10, 10, HTBORDER},    {framed, 12, 40, HTBORDER},
        {framed, 14, 14, HTSYSMENU},    {framed, 31, 31, HTSYSMENU},   {framed, 32, 20, HTCAPTION},
        {framed, 60, 32, HTCAPTION},    {framed, 60, 33, HTCLIENT},    {framed, 105, 65, HTCLIENT},
        {framed, 109, 69, HTBORDER},    {framed, 110, 70, HTNOWHERE},  {captioned, 121, 11, HTCAPTION},
        {captioned, 120, 40, HTBORDER}, {captioned, 121, 30, HTCLIENT},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(SendMessage(entry.window, WM_NCHITTEST, 0, MAKELONG(entry.x, entry.y)), entry.hit)
            << entry.x << ", " << entry.y;
    }
}

TEST_F(NonClientInput, AClickOnTheCaptionComesAsANonClientMessageWithTheHitCodeAndTheScreenPoint)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    pump();
    // With an answer laid down for the press, no move starts. Otherwise the move loop would run,
    // as in the dragging test, and take the release that is expected below.
    answers[WM_NCLBUTTONDOWN] = 0;
    received.clear();
    click(60, 20);
    deliver();
    EXPECT_EQ(messagesOf(window), (Names{"WM_NCHITTEST", "WM_SETCURSOR", "WM_NCLBUTTONDOWN", "WM_NCHITTEST",
                                          "WM_SETCURSOR", "WM_NCLBUTTONUP"}));
    // Entry 1 is the press's WM_SETCURSOR: the hit code in the low word and the mouse message in
    // the high word, which is the client form even over the caption.
    EXPECT_EQ(received[1].lParam, MAKELONG(HTCAPTION, WM_LBUTTONDOWN));
    EXPECT_EQ(received[2].wParam, HTCAPTION);
    EXPECT_EQ(received[2].lParam, MAKELONG(60, 20));
    // In the client area the messages are the client's, in client coordinates.
    received.clear();
    click(20, 40);
    deliver();
    EXPECT_EQ(messagesOf(window), (Names{"WM_NCHITTEST", "WM_SETCURSOR", "WM_LBUTTONDOWN", "WM_NCHITTEST",
                                          "WM_SETCURSOR", "WM_LBUTTONUP"}));
    // The client area starts at (14, 33), past the frame of 4 and the caption with its line, so
    // the point becomes (6, 7).
    EXPECT_EQ(received[2].lParam, MAKELONG(20 - 14, 40 - 33));
}

TEST_F(NonClientInput, TheCursorIsTheClassCursorInTheClientAreaAndTheArrowElsewhere)
{
    dialog(10, 10, 100, 60, "");
    pump();
    struct Case {
        int x;
        int y;
        PointerShape shape;
    };
    // The third point returns to the client area after the caption, so the arrow must give way to
    // the I-beam again. The last two are the frame and the system-menu box.
    const Case cases[] = {{40, 50, PointerShape::IBeam}, {60, 20, PointerShape::Arrow}, {50, 60, PointerShape::IBeam},
                          {11, 40, PointerShape::Arrow}, {20, 20, PointerShape::Arrow}};
    for (const Case& entry : cases) {
        mouse(HostEventKind::MouseMove, entry.x, entry.y);
        deliver();
        EXPECT_EQ(host.cursorShape(), entry.shape) << entry.x << ", " << entry.y;
    }
}

TEST_F(NonClientInput, AChildSetsItsOwnCursorUnlessItsParentAnswersFirst)
{
    registerCrossedClass(DefWindowProc);
    const HWND window = dialog(10, 10, 100, 60, "");
    // Placed in client coordinates, so on the screen it covers columns 24 to 63 and rows 43 to 62:
    // (30, 50) is over the child and (80, 50) over the parent alone.
    CreateWindow("Crossed", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, window, 1, 0, nullptr);
    pump();
    mouse(HostEventKind::MouseMove, 30, 50);
    deliver();
    EXPECT_EQ(host.cursorShape(), PointerShape::Cross) << "not the parent's I-beam";
    mouse(HostEventKind::MouseMove, 80, 50);
    deliver();
    EXPECT_EQ(host.cursorShape(), PointerShape::IBeam);
    // DefWindowProc offers a child's WM_SETCURSOR to the parent first and stops if that returns
    // TRUE. The child then never sets its cross, and the I-beam from the previous move stays.
    answers[WM_SETCURSOR] = TRUE;
    mouse(HostEventKind::MouseMove, 31, 50);
    deliver();
    EXPECT_EQ(host.cursorShape(), PointerShape::IBeam) << "the parent answered for its child";
}

// Behind a modal dialog its owner is disabled: the pointer over it takes the
// cursor the owner sets when asked with HTERROR (none for a window that hides
// it, as the saver does), a press there beeps, and no mouse message reaches it.
TEST_F(NonClientInput, OverADisabledWindowThePointerTakesTheCursorThatWindowSetsAndAPressBeeps)
{
    WNDCLASS windowClass{};
    // Without captures, so that it converts to a window procedure. It hides the pointer first and
    // then records the message like the other windows.
    windowClass.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_SETCURSOR) SetCursor(0);
        return recordingProcedure(window, message, wParam, lParam);
    };
    windowClass.lpszClassName = "Hider";
    ASSERT_NE(RegisterClass(&windowClass), 0);
    const HWND hider = CreateWindow("Hider", "", WS_POPUP | WS_VISIBLE, 0, 0, 240, 120, 0, 0, 0, nullptr);
    const HWND prompt = CreateWindowEx(WS_EX_DLGMODALFRAME, "Framed", "", dialogStyle, 10, 10, 100, 60, hider, 0, 0,
                                       nullptr);
    // Does by hand what a modal dialog does to its owner; no dialog loop runs in this test.
    EnableWindow(hider, FALSE);
    pump();
    received.clear();
    struct Case {
        int x;
        int y;
        PointerShape shape;
    };
    // The hider fills the screen and the prompt covers (10, 10) to (109, 69), so the points
    // alternate between the two and each move has to change the pointer.
    const Case cases[] = {{40, 50, PointerShape::IBeam}, {200, 100, PointerShape::Hidden},
                          {60, 20, PointerShape::Arrow}, {150, 10, PointerShape::Hidden}};
    for (const Case& entry : cases) {
        mouse(HostEventKind::MouseMove, entry.x, entry.y);
        deliver();
        EXPECT_EQ(host.cursorShape(), entry.shape) << entry.x << ", " << entry.y;
    }
    click(200, 100);
    deliver();
    EXPECT_EQ(host.beeps(), 1);
    for (const Received& entry : received) {
        if (entry.window != hider) continue;
        // Not even a hit test may reach the disabled window. The loop would also pass with nothing
        // recorded, but the Hidden shapes above show that the window was asked.
        EXPECT_EQ(entry.message, WM_SETCURSOR);
        // HTERROR is negative (-2) while LOWORD gives 65534, so the word is made signed before the
        // comparison.
        EXPECT_EQ(static_cast<std::int16_t>(LOWORD(static_cast<DWORD>(entry.lParam))), HTERROR);
    }
    // The press on the disabled owner must not take the activation from the prompt.
    EXPECT_EQ(GetActiveWindow(), prompt);

    // A disabled window of a class with a cursor shows that cursor.
    const HWND framed = dialog(130, 10, 100, 60, "");
    EnableWindow(framed, FALSE);
    // Hides the pointer so that the I-beam expected below can come only from the move that
    // follows.
    SetCursor(0);
    mouse(HostEventKind::MouseMove, 180, 50);
    deliver();
    EXPECT_EQ(host.cursorShape(), PointerShape::IBeam);
}

// A disabled control takes no mouse input; its parent has the pointer and the
// clicks there, and its cursor shows, as over a dialog's disabled field.
TEST_F(NonClientInput, TheMouseOverADisabledControlGoesToItsParent)
{
    // The recording procedure is needed here: with DefWindowProc the control's list would be empty
    // whatever it received.
    registerCrossedClass(recordingProcedure);
    const HWND window = dialog(10, 10, 100, 60, "");
    const HWND control =
        CreateWindow("Crossed", "", WS_CHILD | WS_VISIBLE | WS_DISABLED, 10, 10, 40, 20, window, 1, 0, nullptr);
    pump();
    received.clear();
    mouse(HostEventKind::MouseMove, 30, 50);
    click(30, 50);
    deliver();
    EXPECT_EQ(host.cursorShape(), PointerShape::IBeam) << "the parent's cursor";
    EXPECT_TRUE(messagesOf(control).empty());
    const std::vector<std::string> heard = messagesOf(window);
    // Looks for the press alone, as the list also holds the messages of the move and the release.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "WM_LBUTTONDOWN"), heard.end());
    // The same control, once enabled, shows its cross, so it was the disabling that sent the
    // pointer to the parent.
    EnableWindow(control, TRUE);
    mouse(HostEventKind::MouseMove, 31, 50);
    deliver();
    EXPECT_EQ(host.cursorShape(), PointerShape::Cross);
}

TEST_F(NonClientInput, ADoubleClickOnTheSystemMenuBoxClosesTheWindowWhateverItsClass)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    pump();
    // Answers the first press so that it starts nothing of its own. The second press comes as a
    // double click, which has no answer laid down and closes the window.
    answers[WM_NCLBUTTONDOWN] = 0;
    // Both clicks are queued with no time passing between them, so they count as a double click.
    // The "Framed" class does not ask for double clicks; outside the client area they come all the
    // same.
    click(20, 20);
    click(20, 20);
    deliver();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(NonClientInput, DraggingTheCaptionMovesTheWindowThroughTheMoveLoopsHook)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    pump();
    SetWindowsHook(WH_MSGFILTER, recordHook);
    // The whole drag is queued before `deliver`, because the move loop runs inside the dispatch of
    // the press and must find the moves and the release waiting. The grip is 50 right of and 10
    // below the window's corner, so a release at (90, 40) puts the corner at (40, 30).
    mouse(HostEventKind::ButtonDown, 60, 20);
    mouse(HostEventKind::MouseMove, 70, 25);
    mouse(HostEventKind::MouseMove, 90, 40);
    mouse(HostEventKind::ButtonUp, 90, 40);
    deliver();
    EXPECT_EQ(rectOf(window).left, 40);
    EXPECT_EQ(rectOf(window).top, 30);
    EXPECT_EQ(GetCapture(), 0);
    // Guards the loop, which would pass on an empty list, and the call to `back`, which needs an
    // element.
    ASSERT_FALSE(hookCalls.empty());
    for (const auto& [code, message] : hookCalls) EXPECT_EQ(code, MSGF_MOVE) << trace::messageName(message);
    EXPECT_EQ(hookCalls.back().second, WM_LBUTTONUP);
    UnhookWindowsHook(WH_MSGFILTER, recordHook);
}

TEST_F(NonClientInput, EscapePutsADraggedWindowBack)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    pump();
    mouse(HostEventKind::ButtonDown, 60, 20);
    mouse(HostEventKind::MouseMove, 90, 40);
    type("{Escape}");
    mouse(HostEventKind::ButtonUp, 90, 40);
    deliver();
    EXPECT_EQ(rectOf(window).left, 10);
    EXPECT_EQ(rectOf(window).top, 10);
}

TEST_F(NonClientInput, TheMoveByTheKeysStepsWithTheArrowsAndEndsWithEnterOrEscape)
{
    struct Case {
        const char* keys;
        int left;
        int top;
    };
    const Case cases[] = {
        {"{Right}{Right}{Down}{Enter}", 26, 18},
        {"{Left}{Up}{Up}{Escape}", 10, 10},
        {"{Left}{Left}{Left}{Enter}", -14, 10},
    };
    for (const Case& entry : cases) {
        const HWND window = dialog(10, 10, 100, 60, "");
        pump();
        type(entry.keys);
        SendMessage(window, WM_SYSCOMMAND, SC_MOVE, 0);
        EXPECT_EQ(rectOf(window).left, entry.left);
        EXPECT_EQ(rectOf(window).top, entry.top);
        EXPECT_EQ(host.cursorShape(), PointerShape::Arrow) << "the four-headed arrow goes with the move";
        DestroyWindow(window);
        deliver();
    }
}

TEST_F(NonClientInput, TheMoveByTheKeysTakesThePointerToTheCaptionAsTheSizeArrow)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    pump();
    std::vector<PointerShape> shapes;
    static std::vector<PointerShape>* seen = nullptr;
    static test_support::FakeHost* fake = nullptr;
    seen = &shapes;
    fake = &host;
    const HOOKPROC watch = [](std::int16_t, WPARAM, MSG*) -> LRESULT {
        seen->push_back(fake->cursorShape());
        return 0;
    };
    SetWindowsHook(WH_MSGFILTER, watch);
    type("{Enter}");
    SendMessage(window, WM_SYSCOMMAND, SC_MOVE, 0);
    UnhookWindowsHook(WH_MSGFILTER, watch);
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes.front(), PointerShape::Size);
    POINT cursor;
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 60);
    EXPECT_EQ(cursor.y, 23);
}

TEST_F(NonClientInput, AMovedWindowRepaintsItsChildrenAndFrames)
{
    const HWND window = dialog(10, 10, 100, 60, "");
    const HWND child = CreateWindow("Framed", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 30, 12, window, 1, 0, nullptr);
    pump();
    received.clear();
    MoveWindow(window, 11, 10, 100, 60, TRUE);
    pump();
    // A move by a single pixel is enough. The erase comes after WM_PAINT because it is sent from
    // within the painting.
    EXPECT_EQ(messagesOf(child), (Names{"WM_NCPAINT", "WM_PAINT", "WM_ERASEBKGND"}));
}

// A saving window dragged over another carries the screen beneath it along,
// so the window below never repaints.
TEST_F(NonClientInput, ASavingWindowThatMovesPutsBackWhatItUncoversAndKeepsWhatItCovers)
{
    const HWND below = popup(0, 0, 240, 120);
    pump();
    const HDC dc = GetDC(below);
    const RECT patch{20, 20, 40, 40};
    FillRect(dc, &patch, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(below, dc);
    // Covers columns 10 to 49 and rows 10 to 39, hence the whole white patch of 20 to 39 each way.
    const HWND saving = popup(10, 10, 40, 30, 0, below, "Saving");
    pump();
    ASSERT_EQ(pixel(25, 25), 0) << "the saving window covers the patch";
    received.clear();
    // Now over (30, 30) to (69, 59): most of the patch is uncovered, but its corner from 30 to 39
    // is still hidden. The pixel is read before any pump, so the move itself must have put the
    // screen back.
    MoveWindow(saving, 30, 30, 40, 30, TRUE);
    EXPECT_EQ(pixel(25, 25), 255) << "what it uncovered is back";
    MoveWindow(saving, 100, 60, 40, 30, TRUE);
    DestroyWindow(saving);
    pump();
    // This point lay under the window's second place. It is white only if the screen there was
    // saved afresh at the first move and put back at the next.
    EXPECT_EQ(pixel(35, 35), 255);
    EXPECT_EQ(pixel(110, 70), 0);
    for (const Received& entry : received) {
        EXPECT_FALSE(entry.window == below && (entry.message == WM_PAINT || entry.message == WM_ERASEBKGND))
            << "nothing beneath was invalidated";
    }
}

}  // namespace
}  // namespace win16::testing
