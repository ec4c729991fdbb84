// The X11 host in desktop mode against a private X server: each reported
// top-level window a managed, undecorated X window at its place with its part
// of the frame and what a window manager reads of it, stacked, moved, focused
// and taken away as win16 says, and its input and the window manager's
// requests coming back as host events.
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "host/x11/x11_host.h"
#include "x11_fixture.h"

namespace {

using x11test::screenHeight;
using x11test::screenWidth;
using x11test::TestFrame;
using Windows = std::vector<win16::TopLevelWindow>;

// The pixel value the bare root window must show wherever no reported window covers it.
constexpr unsigned long black = 0;

// The tests report a list of top-level windows to the host, topmost first, present a frame and
// pump the host. They then look at the X server through observer_, a connection separate from the
// host's, so what is checked is the state other clients see. The helpers read that state back: the
// stacking order, the placement and the focus. The host has to be pumped before each look, and the
// events that pump returns are the input win16 would receive.
class DesktopMode : public x11test::X11HostTest {
protected:
    // The right and bottom edges are exclusive: 20 to 120 is a window 100 pixels wide.
    static win16::TopLevelWindow window(std::uint16_t handle, int left, int top, int right, int bottom,
                                        bool active = false)
    {
        return win16::TopLevelWindow{handle, left, top, right, bottom, active};
    }

    // The root window's children that are mapped, bottom of the stack first.
    std::vector<Window> mappedWindows()
    {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        std::vector<Window> mapped;
        // XQueryTree lists children from the bottom of the stack to the top, and the filter below
        // keeps that order. It is therefore the reverse of the order in which windows are reported
        // to the host.
        XQueryTree(observer_, DefaultRootWindow(observer_), &root, &parent, &children, &count);
        for (unsigned index = 0; index < count; ++index) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(observer_, children[index], &attributes) && attributes.map_state == IsViewable) {
                mapped.push_back(children[index]);
            }
        }
        // The list belongs to the caller and is null when the root has no children.
        if (children != nullptr) XFree(children);
        return mapped;
    }

    // Holds a size rather than right and bottom edges. The defaulted comparison lets a test check
    // position, size and the undecorated state in one expectation.
    struct Placement {
        int x, y, width, height;
        bool overrideRedirect;
        friend bool operator==(const Placement&, const Placement&) = default;
    };

    Placement placementOf(Window window)
    {
        XWindowAttributes attributes{};
        // The position is relative to the parent, so for a child of the root it is already in
        // screen coordinates.
        XGetWindowAttributes(observer_, window, &attributes);
        return Placement{attributes.x, attributes.y, attributes.width, attributes.height,
                         attributes.override_redirect != 0};
    }

    // The result can also be None or PointerRoot, which are not windows; comparing it with a real
    // window id covers both.
    Window inputFocus()
    {
        Window focus = 0;
        int revertTo = 0;
        XGetInputFocus(observer_, &focus, &revertTo);
        return focus;
    }
};

// Runs the presenting test once for each shared memory setting, since both ways of sending pixels
// must give the same picture.
class DesktopPresenting : public DesktopMode, public ::testing::WithParamInterface<host::SharedMemoryUse> {};

TEST_P(DesktopPresenting, EachWindowShowsItsPartOfTheFrameAtItsPlaceAndNothingElseIsDrawn)
{
    host::X11HostOptions settings = options(host::ScreenKind::Desktop);
    settings.sharedMemory = GetParam();
    host::X11Host host(settings);
    EXPECT_EQ(host.screenWidth(), screenWidth);
    EXPECT_EQ(host.screenHeight(), screenHeight);
    const Windows windows = {window(7, 20, 30, 120, 110, true), window(9, 150, 60, 300, 200)};
    host.topLevelWindowsChanged(windows);
    const TestFrame frame(3);
    host.present(frame.view(), frame.colours);
    pump(host);

    EXPECT_EQ(mappedWindows().size(), 2u);
    EXPECT_EQ(placementOf(host.desktopWindow(7)), (Placement{20, 30, 100, 80, false}));
    EXPECT_EQ(placementOf(host.desktopWindow(9)), (Placement{150, 60, 150, 140, false}));
    for (const auto& [x, y] : {std::pair{20, 30}, {119, 109}, {64, 71}, {150, 60}, {299, 199}, {222, 133}}) {
        EXPECT_EQ(rootPixel(x, y), frame.expected(x, y)) << "inside a window at " << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {19, 30}, {120, 110}, {140, 100}, {300, 200}, {319, 239}}) {
        EXPECT_EQ(rootPixel(x, y), black) << "outside the windows at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(BothPaths, DesktopPresenting,
                         ::testing::Values(host::SharedMemoryUse::WhenOffered, host::SharedMemoryUse::Never),
                         x11test::presentPathName);

TEST_F(DesktopMode, WindowsAreStackedMovedAndTakenAwayAsWin16Reports)
{
    host::X11Host host(options(host::ScreenKind::Desktop));
    const TestFrame frame(0);
    host.topLevelWindowsChanged(Windows{window(1, 10, 10, 110, 110, true), window(2, 60, 60, 160, 160)});
    host.present(frame.view(), frame.colours);
    pump(host);
    const Window first = host.desktopWindow(1);
    const Window second = host.desktopWindow(2);
    EXPECT_EQ(mappedWindows(), (std::vector<Window>{second, first})) << "bottom first";

    // The second on top now, the first moved and resized, a third below both.
    host.topLevelWindowsChanged(Windows{window(2, 60, 60, 160, 160, true), window(1, 200, 20, 260, 220),
                                        window(3, 0, 150, 50, 200)});
    const TestFrame moved(50);
    host.present(moved.view(), moved.colours);
    pump(host);
    const Window third = host.desktopWindow(3);
    EXPECT_EQ(host.desktopWindow(1), first) << "a window that moves keeps its X window";
    EXPECT_EQ(mappedWindows(), (std::vector<Window>{third, first, second}));
    EXPECT_EQ(placementOf(first), (Placement{200, 20, 60, 200, false}));
    EXPECT_EQ(rootPixel(230, 210), moved.expected(230, 210));
    EXPECT_EQ(rootPixel(30, 30), black) << "the first window's old place";

    // Hidden or destroyed in win16: its X window goes.
    host.topLevelWindowsChanged(Windows{window(1, 200, 20, 260, 220, true)});
    pump(host);
    EXPECT_EQ(host.desktopWindow(2), 0u);
    EXPECT_EQ(mappedWindows(), (std::vector<Window>{first}));
    EXPECT_EQ(rootPixel(100, 100), black);

    // An empty rectangle cannot be an X window; it waits unmapped until it has an area.
    host.topLevelWindowsChanged(Windows{window(1, 200, 20, 200, 220, true)});
    pump(host);
    EXPECT_EQ(mappedWindows(), std::vector<Window>{});
    host.topLevelWindowsChanged(Windows{window(1, 200, 20, 240, 220, true)});
    host.present(moved.view(), moved.colours);
    pump(host);
    EXPECT_EQ(mappedWindows(), (std::vector<Window>{first}));
    EXPECT_EQ(rootPixel(210, 100), moved.expected(210, 100));
}

TEST_F(DesktopMode, EachWindowTellsTheWindowManagerWhatItIs)
{
    host::X11Host host(options(host::ScreenKind::Desktop));
    win16::TopLevelWindow setup = window(1, 10, 10, 110, 110);
    setup.kind = win16::TopLevelKind::Dialog;
    setup.title = "Gyrelle Setup";
    setup.enabled = false;
    win16::TopLevelWindow change = window(2, 40, 40, 140, 100, true);
    change.kind = win16::TopLevelKind::Dialog;
    change.owner = 1;
    change.modal = true;
    change.title = "Caf\xe9 \x92s";  // ANSI: an e with an acute accent, a right quotation mark
    win16::TopLevelWindow plain = window(3, 200, 10, 250, 60);
    host.topLevelWindowsChanged(Windows{change, setup, plain});
    pump(host);
    const Window setupWindow = host.desktopWindow(1);
    const Window changeWindow = host.desktopWindow(2);
    const Window plainWindow = host.desktopWindow(3);

    auto atoms = [&](Window window, const char* name) {
        std::vector<std::string> names;
        for (const long atom : x11test::longProperty(observer_, window, name)) {
            char* atomName = XGetAtomName(observer_, static_cast<Atom>(atom));
            names.emplace_back(atomName);
            XFree(atomName);
        }
        return names;
    };
    auto text = [&](Window window, const char* name) { return x11test::textProperty(observer_, window, name); };
    using Names = std::vector<std::string>;
    EXPECT_EQ(atoms(setupWindow, "_NET_WM_WINDOW_TYPE"), Names{"_NET_WM_WINDOW_TYPE_DIALOG"});
    EXPECT_EQ(atoms(plainWindow, "_NET_WM_WINDOW_TYPE"), Names{"_NET_WM_WINDOW_TYPE_NORMAL"});
    EXPECT_EQ(atoms(changeWindow, "_NET_WM_STATE"), Names{"_NET_WM_STATE_MODAL"});
    EXPECT_EQ(atoms(setupWindow, "_NET_WM_STATE"), Names{});
    EXPECT_EQ(atoms(setupWindow, "WM_PROTOCOLS"), (Names{"WM_DELETE_WINDOW", "WM_TAKE_FOCUS"}));
    Window transientFor = None;
    EXPECT_TRUE(XGetTransientForHint(observer_, changeWindow, &transientFor));
    EXPECT_EQ(transientFor, setupWindow);
    EXPECT_FALSE(XGetTransientForHint(observer_, setupWindow, &transientFor));
    EXPECT_EQ(text(setupWindow, "_NET_WM_NAME"), "Gyrelle Setup");
    EXPECT_EQ(text(changeWindow, "_NET_WM_NAME"), "Caf\xc3\xa9 \xe2\x80\x99s");
    EXPECT_EQ(text(changeWindow, "WM_NAME"), "Caf\xe9 's");
    // _MOTIF_WM_HINTS: the decorations field counts, and asks for none.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const Atom motif = XInternAtom(observer_, "_MOTIF_WM_HINTS", False);
    ASSERT_EQ(XGetWindowProperty(observer_, plainWindow, motif, 0, 5, False, motif, &type, &format, &count, &after, &data),
              Success);
    ASSERT_EQ(count, 5u);
    EXPECT_EQ(reinterpret_cast<long*>(data)[0], 2);
    EXPECT_EQ(reinterpret_cast<long*>(data)[2], 0);
    XFree(data);

    // The modal dialog ends its modal state, and its text changes.
    change.modal = false;
    change.title = "Other";
    host.topLevelWindowsChanged(Windows{change, setup, plain});
    pump(host);
    EXPECT_EQ(atoms(changeWindow, "_NET_WM_STATE"), Names{});
    EXPECT_EQ(text(changeWindow, "_NET_WM_NAME"), "Other");
}

TEST_F(DesktopMode, TheWindowManagersRequestsAndMovesComeBackAsHostEvents)
{
    host::X11Host host(options(host::ScreenKind::Desktop));
    win16::TopLevelWindow setup = window(1, 10, 10, 110, 110);
    setup.enabled = false;
    win16::TopLevelWindow change = window(2, 40, 40, 140, 100, true);
    change.owner = 1;
    host.topLevelWindowsChanged(Windows{change, setup});
    pump(host);
    const Window setupWindow = host.desktopWindow(1);
    const Window changeWindow = host.desktopWindow(2);

    auto protocol = [&](Window window, const char* name) {
        XClientMessageEvent message{};
        message.type = ClientMessage;
        message.window = window;
        message.message_type = XInternAtom(observer_, "WM_PROTOCOLS", False);
        message.format = 32;
        message.data.l[0] = static_cast<long>(XInternAtom(observer_, name, False));
        message.data.l[1] = CurrentTime;
        XSendEvent(observer_, window, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
        XFlush(observer_);
    };
    protocol(changeWindow, "WM_DELETE_WINDOW");
    std::vector<win16::HostEvent> events = pump(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::WindowClosed);
    EXPECT_EQ(events[0].window, 2);

    // Offered the focus for the disabled owner, the host gives it to the
    // active dialog, and tells win16 which window it was offered for.
    XSetInputFocus(observer_, PointerRoot, RevertToPointerRoot, CurrentTime);
    XSync(observer_, False);
    pump(host);
    protocol(setupWindow, "WM_TAKE_FOCUS");
    events = pump(host);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, win16::HostEventKind::WindowActivated);
    EXPECT_EQ(events[0].window, 1);
    EXPECT_EQ(inputFocus(), changeWindow);

    // Focus on the disabled owner goes on to its dialog.
    XSetInputFocus(observer_, setupWindow, RevertToParent, CurrentTime);
    XSync(observer_, False);
    pump(host);
    EXPECT_EQ(inputFocus(), changeWindow);

    // Moved by someone else (a window manager), the window's place comes
    // back to win16; the host's own moves do not.
    XMoveWindow(observer_, changeWindow, 70, 80);
    XFlush(observer_);
    events = pump(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::WindowMoved);
    EXPECT_EQ(events[0].window, 2);
    EXPECT_EQ(events[0].x, 70);
    EXPECT_EQ(events[0].y, 80);
    change = window(2, 70, 80, 170, 140, true);
    change.owner = 1;
    host.topLevelWindowsChanged(Windows{change, setup});
    EXPECT_TRUE(pump(host).empty());
    change = window(2, 20, 30, 120, 90, true);
    change.owner = 1;
    host.topLevelWindowsChanged(Windows{change, setup});
    EXPECT_TRUE(pump(host).empty());
    EXPECT_EQ(placementOf(changeWindow), (Placement{20, 30, 100, 60, false}));
}

TEST_F(DesktopMode, TheActiveWindowHasTheFocusAndLosingItToAnotherClientIsFocusLost)
{
    host::X11Host host(options(host::ScreenKind::Desktop));
    host.topLevelWindowsChanged(Windows{window(1, 10, 10, 100, 100, true), window(2, 150, 10, 250, 100)});
    pump(host);
    // Override-redirect windows are left alone by window managers, so the host has to set the
    // focus itself.
    EXPECT_EQ(inputFocus(), host.desktopWindow(1));

    // win16 moving the activation between its own windows is no loss of focus.
    host.topLevelWindowsChanged(Windows{window(2, 150, 10, 250, 100, true), window(1, 10, 10, 100, 100)});
    // X reports the focus leaving one window and entering the other, but both belong to the host,
    // so no event may reach win16.
    EXPECT_TRUE(pump(host).empty());
    EXPECT_EQ(inputFocus(), host.desktopWindow(2));

    const Window other = XCreateSimpleWindow(observer_, DefaultRootWindow(observer_), 0, 150, 50, 50, 0, 0, 0);
    // Mapped before it is given the focus, because X refuses the focus to a window that is not
    // viewable.
    XMapWindow(observer_, other);
    XSync(observer_, False);
    XSetInputFocus(observer_, other, RevertToParent, CurrentTime);
    XFlush(observer_);
    std::vector<win16::HostEvent> events = pump(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::FocusLost);

    // A click on one of ours brings the focus back to the window win16 holds active.
    sendButton(host.desktopWindow(1), ButtonPress, Button1, 5, 6, 15, 16);
    events = pump(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::ButtonDown);
    EXPECT_EQ(inputFocus(), host.desktopWindow(2));
}

TEST_F(DesktopMode, InputFromAnyWindowArrivesInScreenCoordinates)
{
    host::X11Host host(options(host::ScreenKind::Desktop));
    host.topLevelWindowsChanged(Windows{window(4, 100, 50, 200, 150, true), window(5, 10, 10, 60, 60)});
    pump(host);

    // The point lies in window 4, where it would be (30, 20) in the window's own coordinates;
    // expecting (130, 70) proves that screen coordinates are delivered.
    XWarpPointer(observer_, None, DefaultRootWindow(observer_), 0, 0, 0, 0, 130, 70);
    XFlush(observer_);
    std::vector<win16::HostEvent> events = pump(host);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::MouseMove);
    EXPECT_EQ(events[0].x, 130);
    EXPECT_EQ(events[0].y, 70);
    int x = 0;
    int y = 0;
    host.cursorPosition(x, y);
    EXPECT_EQ(x, 130);
    EXPECT_EQ(y, 70);

    // Window 5 starts at (10, 10), so (7, 8) inside it must arrive as (17, 18).
    sendButton(host.desktopWindow(5), ButtonRelease, Button3, 7, 8, 17, 18);
    sendKey(host.desktopWindow(4), KeyPress, XK_Right);
    events = pump(host);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, win16::HostEventKind::ButtonUp);
    EXPECT_EQ(events[0].button, win16::MouseButton::Right);
    EXPECT_EQ(events[0].x, 17);
    EXPECT_EQ(events[0].y, 18);
    EXPECT_EQ(events[1].kind, win16::HostEventKind::KeyDown);
    EXPECT_EQ(events[1].virtualKey, 0x27);  // VK_RIGHT
}

TEST_F(DesktopMode, AnUncoveredWindowIsRepaintedFromTheLastFrame)
{
    host::X11Host host(options(host::ScreenKind::Desktop));
    host.topLevelWindowsChanged(Windows{window(1, 40, 40, 200, 200, true)});
    const TestFrame frame(9);
    host.present(frame.view(), frame.colours);
    pump(host);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0xFFFFFF;
    const Window cover = XCreateWindow(observer_, DefaultRootWindow(observer_), 60, 60, 50, 50, 0, CopyFromParent,
                                       InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(observer_, cover);
    XSync(observer_, False);
    // Confirms that the cover really hides the window; without this the checks after its removal
    // would prove nothing.
    EXPECT_EQ(rootPixel(80, 80), 0xFFFFFFu);
    XDestroyWindow(observer_, cover);
    XSync(observer_, False);
    // No new frame is presented. The host only handles the exposure caused by the cover's removal,
    // so the pixels must come from the frame it kept.
    pump(host);
    EXPECT_EQ(rootPixel(80, 80), frame.expected(80, 80));
    // The last pixel that was covered, 60 + 50 - 1 = 109, so the repaint reaches the far corner of
    // the exposed area.
    EXPECT_EQ(rootPixel(109, 109), frame.expected(109, 109));
}

TEST_F(DesktopMode, TheBellRingsOnTheDisplay)
{
    host::X11Host host(options(host::ScreenKind::Desktop));
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    // Both versions go in as those of the library and come back as those of the server.
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    ASSERT_TRUE(XkbQueryExtension(observer_, &opcode, &eventBase, &errorBase, &major, &minor));
    // The mask is passed twice: first which event bits to change, then their new values.
    XkbSelectEvents(observer_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
    // The server must have taken the selection before the host rings, since the two use different
    // connections and the notice could otherwise be missed.
    XSync(observer_, False);
    host.beep();
    // The bell goes through the host's own connection, so on a loaded machine
    // its notice may come after any number of the observer's round trips: it
    // is waited for, up to a limit.
    XEvent event{};
    bool rang = false;
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!rang && std::chrono::steady_clock::now() < limit) {
        // The queue is emptied before waiting on the socket, because events Xlib has already read
        // do not make the descriptor readable again.
        while (XPending(observer_) > 0) {
            XNextEvent(observer_, &event);
            // All Xkb events share the one event type at eventBase; xkb_type tells the bell from
            // the others.
            if (event.type == eventBase && reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify) rang = true;
        }
        pollfd readable{ConnectionNumber(observer_), POLLIN, 0};
        // Waits at most 100 ms at a time, so that the overall limit is checked again even when
        // nothing arrives.
        if (!rang) poll(&readable, 1, 100);
    }
    EXPECT_TRUE(rang);
}

TEST_F(DesktopMode, TheScreenModesLeaveTheReportsAlone)
{
    host::X11Host host(options(host::ScreenKind::FullScreen));
    const TestFrame frame(0);
    host.present(frame.view(), frame.colours);
    pump(host);
    // The baseline is taken after the first frame, so that any later difference can only come from
    // the report.
    const std::vector<Window> before = mappedWindows();
    host.topLevelWindowsChanged(Windows{window(1, 10, 10, 100, 100, true)});
    pump(host);
    EXPECT_EQ(mappedWindows(), before);
    EXPECT_EQ(host.desktopWindow(1), 0u);
    // The point (50, 50) is inside the reported rectangle and still shows the full-screen frame.
    EXPECT_EQ(rootPixel(50, 50), frame.expected(50, 50));
}

}  // namespace
