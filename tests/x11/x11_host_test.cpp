// The X11 host against a real, private X server: what reaches the screen, the
// input that comes back, the window kinds and the end on a signal.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <unistd.h>

#include <csignal>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "host/x11/x11_host.h"
#include "x11_fixture.h"

namespace {

using x11test::screenHeight;
using x11test::screenWidth;
using x11test::TestFrame;
using x11test::X11HostTest;

// Runs a real X11Host against a private Xvfb and judges it from outside: the fixture's second
// connection, observer_, reads pixels from the root window and sends input, while pump collects
// what the host reports. The two connections have no common order, so the observer flushes or
// syncs its requests before the host is pumped, and the host is pumped before the screen is read.
// Several tests also pump once at the start, so that events from the window's creation are not
// counted with the ones they provoke.
class X11HostPresenting : public X11HostTest, public ::testing::WithParamInterface<host::SharedMemoryUse> {};

TEST_P(X11HostPresenting, PutsTheFrameOnTheScreenInTheServersPixels)
{
    host::X11HostOptions settings = options(host::ScreenKind::FullScreen);
    settings.sharedMemory = GetParam();
    host::X11Host host(settings);
    EXPECT_EQ(host.screenWidth(), screenWidth);
    EXPECT_EQ(host.screenHeight(), screenHeight);
    const TestFrame frame(0);
    host.present(frame.view(), frame.colours);
    pump(host);
    // With WhenOffered the host must really end up on shared memory. A quiet fall back to plain
    // XPutImage would still show the right pixels, so only this line would notice it.
    EXPECT_EQ(host.presentPath(), GetParam() == host::SharedMemoryUse::Never ? host::PresentPath::Plain
                                                                             : host::PresentPath::SharedMemory);
    // The corners show a shifted or cut image, the inner points a wrong row length. At (17, 3) the
    // index is 17 / 10 = 1, its colour is {1, 7, 254}, and the root pixel must be 0x0107FE.
    for (const auto& [x, y] : {std::pair{0, 0}, {5, 5}, {17, 3}, {319, 0}, {0, 239}, {160, 120}, {319, 239}}) {
        EXPECT_EQ(rootPixel(x, y), frame.expected(x, y)) << "at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, X11HostPresenting,
                         ::testing::Values(host::SharedMemoryUse::WhenOffered, host::SharedMemoryUse::Never),
                         x11test::presentPathName);

TEST_F(X11HostTest, AFrameThatComesTooSoonStillReachesTheScreenAfterTheWait)
{
    host::X11Host host(options(host::ScreenKind::FullScreen));
    const TestFrame first(0);
    const TestFrame second(100);
    host.present(first.view(), first.colours);
    // Nothing is pumped between the two presents, so the second comes at once after the first. The
    // frames differ at the points checked: at (25, 35) the index is 98 in the first and 198 in the
    // second.
    host.present(second.view(), second.colours);
    pump(host);
    EXPECT_EQ(rootPixel(25, 35), second.expected(25, 35));
    EXPECT_EQ(rootPixel(300, 200), second.expected(300, 200));
}

TEST_F(X11HostTest, KeysSentToTheSaverWindowArriveAsVirtualKeysWithTheirCharacters)
{
    host::X11Host host(options(host::ScreenKind::FullScreen));
    pump(host);
    // Shift exists only in the state of the event; no Shift key is pressed. The capital 'A' must
    // come from that state, while the virtual key is 0x41 with or without it.
    sendKey(host.window(), KeyPress, XK_a, ShiftMask);
    sendKey(host.window(), KeyRelease, XK_a, ShiftMask);
    const std::vector<win16::HostEvent> events = pump(host);
    // An assertion that ends the test, because the lines below index the vector and would read
    // past its end if an event were missing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::KeyDown);
    EXPECT_EQ(events[0].virtualKey, 0x41);
    EXPECT_EQ(events[0].character, 'A');
    EXPECT_TRUE(events[0].shiftDown);
    EXPECT_FALSE(events[0].altDown);
    EXPECT_EQ(events[1].kind, win16::HostEventKind::KeyUp);
    EXPECT_EQ(events[1].virtualKey, 0x41);
}

// The keys the system keeps for itself reach win16 with their modifiers, so it
// can make them the commands they are (the grab of a protected saver is what
// keeps them from a window manager).
TEST_F(X11HostTest, SystemKeysArriveWithTheirModifiers)
{
    host::X11Host host(options(host::ScreenKind::FullScreen));
    pump(host);
    struct Case {
        KeySym keysym;
        // X modifier bits as the event carries them. The checks below take Mod1Mask as Alt.
        unsigned state;
        std::uint16_t virtualKey;
    };
    const Case cases[] = {{XK_Escape, ControlMask, 0x1B}, {XK_Tab, Mod1Mask, 0x09}, {XK_Tab, Mod1Mask | ShiftMask, 0x09},
                          {XK_Escape, Mod1Mask, 0x1B}, {XK_F4, Mod1Mask, 0x73}, {XK_space, Mod1Mask, 0x20}};
    for (const Case& entry : cases) {
        sendKey(host.window(), KeyPress, entry.keysym, entry.state);
        // Each key is pumped by itself, so its event can only belong to this case. Pumping waits
        // out its full time, which makes every added case lengthen the test.
        const std::vector<win16::HostEvent> events = pump(host);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, win16::HostEventKind::KeyDown);
        EXPECT_EQ(events[0].virtualKey, entry.virtualKey);
        // Each flag is checked in both directions: Tab with Mod1Mask and ShiftMask must report Alt
        // and Shift down, and Control up.
        EXPECT_EQ(events[0].controlDown, (entry.state & ControlMask) != 0);
        EXPECT_EQ(events[0].altDown, (entry.state & Mod1Mask) != 0);
        EXPECT_EQ(events[0].shiftDown, (entry.state & ShiftMask) != 0);
        if (entry.keysym == XK_space) {
            EXPECT_EQ(events[0].character, ' ') << "Alt+Space types the space that opens the menu";
        }
    }
}

TEST_F(X11HostTest, EveryCursorShapeCanBeShown)
{
    host::X11Host host(options(host::ScreenKind::FullScreen));
    pump(host);
    // Arrow appears again at the end, so a shape that was already shown is also asked for a second
    // time.
    for (const win16::PointerShape shape :
         {win16::PointerShape::Hidden, win16::PointerShape::Arrow, win16::PointerShape::IBeam,
          win16::PointerShape::Wait, win16::PointerShape::Cross, win16::PointerShape::UpArrow,
          win16::PointerShape::Size, win16::PointerShape::Arrow}) {
        host.setCursorShape(shape);
    }
    // Xlib buffers requests, so this round trip on the host's own connection makes the server
    // process all the cursor changes. False keeps the queued events for the pump.
    XSync(host.display(), False);
    testing::internal::CaptureStderr();
    pump(host, 50);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "the server refused no cursor";
}

TEST_F(X11HostTest, TheHostsOwnWarpIsNoMovementButTheUsersIs)
{
    host::X11Host host(options(host::ScreenKind::FullScreen));
    pump(host);
    host.setCursorPosition(50, 60);
    int x = 0;
    int y = 0;
    // Asked before any pump, so the new position must be known without waiting for an event.
    host.cursorPosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    // The server reports the host's warp as pointer motion too. If that came through as MouseMove,
    // a saver moving its own cursor would look like a user at the mouse.
    EXPECT_TRUE(pump(host).empty());

    // With no source window the move is unconditional, and with the root as destination 70 and 80
    // are screen coordinates. The full-screen window reports the same numbers.
    XWarpPointer(observer_, None, DefaultRootWindow(observer_), 0, 0, 0, 0, 70, 80);
    XFlush(observer_);
    const std::vector<win16::HostEvent> events = pump(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::MouseMove);
    EXPECT_EQ(events[0].x, 70);
    EXPECT_EQ(events[0].y, 80);
}

TEST_F(X11HostTest, TheWindowManagersCloseButtonClosesAnOrdinaryWindow)
{
    host::X11Host host(options(host::ScreenKind::Window));
    pump(host);
    XClientMessageEvent message{};
    message.type = ClientMessage;
    message.window = host.window();
    // A window manager asks for a close with a WM_PROTOCOLS message of format 32 whose first value
    // is the WM_DELETE_WINDOW atom. The observer builds the same message here, as no window
    // manager is started.
    message.message_type = XInternAtom(observer_, "WM_PROTOCOLS", False);
    message.format = 32;
    message.data.l[0] = static_cast<long>(XInternAtom(observer_, "WM_DELETE_WINDOW", False));
    // With an empty event mask the server delivers the event to the client that created the
    // window, which is the host.
    XSendEvent(observer_, host.window(), False, NoEventMask, reinterpret_cast<XEvent*>(&message));
    XFlush(observer_);
    const std::vector<win16::HostEvent> events = pump(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::Close);
}

TEST_F(X11HostTest, AnOrdinaryWindowKeepsACursorOfItsOwnThatButtonsMove)
{
    host::X11Host host(options(host::ScreenKind::Window));
    // The ordinary window has its own size of 800 by 600, even though the test's screen is only
    // 320 by 240.
    EXPECT_EQ(host.screenWidth(), 800);
    EXPECT_EQ(host.screenHeight(), 600);
    pump(host);
    XWarpPointer(observer_, None, DefaultRootWindow(observer_), 0, 0, 0, 0, 30, 40);
    // A sync and not just a flush: the pointer must have arrived before the host, on another
    // connection, sets its cursor.
    XSync(observer_, False);

    // The saver moving its cursor leaves the user's pointer alone.
    host.setCursorPosition(200, 100);
    int x = 0;
    int y = 0;
    host.cursorPosition(x, y);
    EXPECT_EQ(x, 200);
    EXPECT_EQ(y, 100);
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    // Asks the server for the real pointer. It must still be at (30, 40), although the host now
    // reports (200, 100) as its cursor.
    XQueryPointer(observer_, DefaultRootWindow(observer_), &root, &child, &rootX, &rootY, &windowX, &windowY, &mask);
    EXPECT_EQ(rootX, 30);
    EXPECT_EQ(rootY, 40);

    // The window and root coordinates differ on purpose, 12 and 34 against 512 and 534, so a host
    // that used the root pair would be caught.
    sendButton(host.window(), ButtonPress, Button3, 12, 34, 512, 534);
    const std::vector<win16::HostEvent> events = pump(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::ButtonDown);
    EXPECT_EQ(events[0].button, win16::MouseButton::Right);
    EXPECT_EQ(events[0].x, 12);
    EXPECT_EQ(events[0].y, 34);
    // The press also moved the window's own cursor from (200, 100) to the point that was clicked.
    host.cursorPosition(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
}

// Another client destroying or unmapping the full-screen window neither ends
// the run nor leaves the screen uncovered: the window is back, on the screen
// with the frame, and holds the keyboard and the pointer again.
TEST_F(X11HostTest, TheFullScreenWindowOutlivesAnotherClientsDestroyAndUnmap)
{
    host::X11Host host(options(host::ScreenKind::FullScreen));
    host.setInputGrab(host::InputGrab::KeyboardAndPointer);
    const TestFrame frame(7);
    host.present(frame.view(), frame.colours);
    pump(host);
    const Window root = DefaultRootWindow(observer_);
    ASSERT_EQ(XGrabKeyboard(observer_, root, False, GrabModeAsync, GrabModeAsync, CurrentTime), AlreadyGrabbed);

    for (const bool destroy : {true, false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "unmapped");
        const Window before = host.window();
        if (destroy) XDestroyWindow(observer_, before);
        else XUnmapWindow(observer_, before);
        XSync(observer_, False);
        for (const win16::HostEvent& event : pump(host)) EXPECT_NE(event.kind, win16::HostEventKind::Close);
        EXPECT_EQ(host.window() != before, destroy) << "a new window only in place of a destroyed one";
        XWindowAttributes attributes{};
        ASSERT_NE(XGetWindowAttributes(observer_, host.window(), &attributes), 0);
        EXPECT_EQ(attributes.map_state, IsViewable);
        EXPECT_EQ(attributes.width, screenWidth);
        for (const auto& [x, y] : {std::pair{0, 0}, {160, 120}, {319, 239}}) {
            EXPECT_EQ(rootPixel(x, y), frame.expected(x, y)) << "at " << x << "," << y;
        }
        EXPECT_EQ(XGrabKeyboard(observer_, root, False, GrabModeAsync, GrabModeAsync, CurrentTime), AlreadyGrabbed);
        EXPECT_EQ(XGrabPointer(observer_, root, False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime),
                  AlreadyGrabbed);
    }
}

TEST_F(X11HostTest, ForeignWindowsSizeIsFollowedAndItsEndEndsTheRun)
{
    const Window foreign = XCreateSimpleWindow(observer_, DefaultRootWindow(observer_), 10, 10, 120, 90, 0, 0, 0);
    XMapWindow(observer_, foreign);
    // The window belongs to the observer's connection, so the server must have created it before
    // the host looks it up on its own.
    XSync(observer_, False);
    host::X11HostOptions settings = options(host::ScreenKind::Foreign);
    settings.foreignWindow = foreign;
    host::X11Host host(settings);
    EXPECT_EQ(host.screenWidth(), 120);
    EXPECT_EQ(host.screenHeight(), 90);

    XResizeWindow(observer_, foreign, 200, 100);
    XFlush(observer_);
    std::vector<win16::HostEvent> events = pump(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::ScreenResized);
    // For ScreenResized, x and y carry the new width and height, not a position.
    EXPECT_EQ(events[0].x, 200);
    EXPECT_EQ(events[0].y, 100);
    EXPECT_EQ(host.screenWidth(), 200);

    // Input on someone else's window is none of the saver's business.
    XWarpPointer(observer_, None, foreign, 0, 0, 0, 0, 50, 50);
    XFlush(observer_);
    EXPECT_TRUE(pump(host).empty());

    XDestroyWindow(observer_, foreign);
    XFlush(observer_);
    events = pump(host);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, win16::HostEventKind::Close);
}

TEST_F(X11HostTest, ATerminationSignalEndsTheWaitWithClose)
{
    host::X11Host host(options(host::ScreenKind::Foreign));
    // The host has to exist before the signal is raised; with the default action SIGTERM would end
    // the test program. The signal arrives before the wait begins, so the host must remember it.
    std::raise(SIGTERM);
    // There is no deadline, so a lost signal would make this call hang instead of returning empty.
    const std::optional<win16::HostEvent> event = host.waitEvent(std::nullopt);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, win16::HostEventKind::Close);
}

TEST_F(X11HostTest, StartingFailsWithAReasonForAMissingWindowOrDisplay)
{
    host::X11HostOptions settings = options(host::ScreenKind::Foreign);
    // An id that no client has given to a window on this fresh server, so the constructor must
    // throw.
    settings.foreignWindow = 0x7654321;
    EXPECT_THROW(host::X11Host{settings}, host::X11Error);
    settings.displayName = ":4093";
    // Written out instead of EXPECT_THROW because the text of the error, with the display's name
    // in it, is checked as well.
    try {
        host::X11Host host(settings);
        ADD_FAILURE() << "opened a display that does not exist";
    } catch (const host::X11Error& failure) {
        EXPECT_STREQ(failure.what(), "cannot open display :4093");
    }
}

}  // namespace

namespace {

std::uint32_t monotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

// How far apart two tick counts are, read at once, whichever is ahead.
std::uint32_t apart(std::uint32_t first, std::uint32_t second)
{
    const auto difference = static_cast<std::int32_t>(first - second);
    return static_cast<std::uint32_t>(difference < 0 ? -static_cast<std::int64_t>(difference) : difference);
}

TEST_F(X11HostTest, HacksStartTheirClocksApartAndTheOtherKindsKeepTheSystemsClock)
{
    // The scene seeds its random numbers from the tick count, so two hacks
    // started in the same millisecond (one per monitor) would draw the same.
    // One host runs at a time: each hack's clock is told by how far it lies
    // from the system's.
    std::vector<std::uint32_t> origins;
    for (int index = 0; index < 2; ++index) {
        const Window window = XCreateSimpleWindow(observer_, DefaultRootWindow(observer_), 0, 0, 50, 50, 0, 0, 0);
        XMapWindow(observer_, window);
        XSync(observer_, False);
        host::X11HostOptions settings = options(host::ScreenKind::Foreign);
        settings.foreignWindow = window;
        host::X11Host hack(settings);
        origins.push_back(hack.tickCount() - monotonicMilliseconds());
    }
    EXPECT_GT(apart(origins[0], origins[1]), 1000u) << "two hacks share their start";

    for (const host::ScreenKind kind : {host::ScreenKind::FullScreen, host::ScreenKind::Window, host::ScreenKind::Desktop}) {
        host::X11Host other(options(kind));
        const std::uint32_t start = monotonicMilliseconds();
        const std::uint32_t tick = other.tickCount();
        EXPECT_LE(apart(tick, start), apart(monotonicMilliseconds(), start) + 1) << static_cast<int>(kind);
    }
}

TEST_F(X11HostTest, TheRootWindowGetsItsBackgroundBackWhenTheHackEnds)
{
    const Window root = DefaultRootWindow(observer_);
    XSetWindowBackground(observer_, root, 0x204060);
    XClearWindow(observer_, root);
    XSync(observer_, False);
    {
        host::X11Host host(options(host::ScreenKind::Foreign));
        const TestFrame frame(3);
        host.present(frame.view(), frame.colours);
        pump(host);
        ASSERT_EQ(rootPixel(20, 20), frame.expected(20, 20));
    }
    XSync(observer_, False);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{20, 20}, std::pair{screenWidth - 1, screenHeight - 1}}) {
        EXPECT_EQ(rootPixel(x, y), 0x204060u) << x << ", " << y;
    }

}

TEST_F(X11HostTest, AnOrdinaryWindowCarriesItsNamesProcessMachineInputHintAndIcon)
{
    host::X11Host host(options(host::ScreenKind::Window));
    std::vector<std::uint32_t> icon(32 * 32, 0xFF0000FFu);
    icon[0] = 0;  // transparent
    host.setProgramIcon(icon, 32);
    XSync(host.display(), False);
    const Window window = host.window();
    EXPECT_EQ(x11test::textProperty(observer_, window, "WM_NAME"), "Gyrelles");
    EXPECT_EQ(x11test::textProperty(observer_, window, "_NET_WM_NAME"), "Gyrelles");
    EXPECT_EQ(x11test::textProperty(observer_, window, "WM_ICON_NAME"), "Gyrelles");
    EXPECT_EQ(x11test::textProperty(observer_, window, "_NET_WM_ICON_NAME"), "Gyrelles");
    char machine[256] = {};
    gethostname(machine, sizeof machine - 1);
    EXPECT_EQ(x11test::textProperty(observer_, window, "WM_CLIENT_MACHINE"), machine);
    EXPECT_EQ(x11test::longProperty(observer_, window, "_NET_WM_PID"), std::vector<long>{getpid()});
    const std::vector<long> netIcon = x11test::longProperty(observer_, window, "_NET_WM_ICON");
    ASSERT_EQ(netIcon.size(), 2u + 32 * 32);
    EXPECT_EQ(netIcon[0], 32);
    EXPECT_EQ(netIcon[1], 32);
    EXPECT_EQ(netIcon[2], 0);
    EXPECT_EQ(static_cast<std::uint32_t>(netIcon[3]), 0xFF0000FFu);
    XWMHints* hints = XGetWMHints(observer_, window);
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE((hints->flags & InputHint) != 0 && hints->input == True);
    EXPECT_TRUE((hints->flags & IconPixmapHint) != 0 && hints->icon_pixmap != None);
    EXPECT_TRUE((hints->flags & IconMaskHint) != 0 && hints->icon_mask != None);
    XFree(hints);
}

}  // namespace
