// What the X11 host's tests share: a private Xvfb with a second connection
// that looks at the screen and sends input as another client would, the
// host's events of a short while, and a frame of known pixels.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/x11/x11_host.h"
#include "xvfb_server.h"

namespace x11test {

constexpr int screenWidth = 320;
constexpr int screenHeight = 240;

class X11HostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server_.running()) {
            // Under CI a machine without Xvfb must not pass by skipping.
            const char* ci = std::getenv("CI");
            if (ci != nullptr && *ci != '\0') FAIL() << "Xvfb is not available (a test that cannot run fails under CI): " << server_.failure();
            GTEST_SKIP() << "Xvfb is not available";
        }
        observer_ = XOpenDisplay(server_.name().c_str());
        ASSERT_NE(observer_, nullptr);
    }

    void TearDown() override
    {
        if (observer_ != nullptr) XCloseDisplay(observer_);
    }

    host::X11HostOptions options(host::ScreenKind kind) const
    {
        host::X11HostOptions options;
        options.kind = kind;
        options.displayName = server_.name();
        return options;
    }

    // Every event the host delivers in the next few hundred milliseconds, up
    // to a Close, after which a host has nothing more to say.
    static std::vector<win16::HostEvent> pump(host::X11Host& host, std::uint32_t milliseconds = 300)
    {
        std::vector<win16::HostEvent> events;
        const std::uint32_t deadline = host.tickCount() + milliseconds;
        while (std::optional<win16::HostEvent> event = host.waitEvent(deadline)) {
            events.push_back(*event);
            if (event->kind == win16::HostEventKind::Close) break;
        }
        return events;
    }

    // A button event (ButtonPress or ButtonRelease) sent to a window as the
    // server delivers one: at (x, y) in the window, (xRoot, yRoot) on the screen.
    void sendButton(Window window, int type, unsigned button, int x, int y, int xRoot, int yRoot)
    {
        XEvent event{};
        event.xbutton.type = type;
        event.xbutton.window = window;
        event.xbutton.root = DefaultRootWindow(observer_);
        event.xbutton.button = button;
        event.xbutton.x = x;
        event.xbutton.y = y;
        event.xbutton.x_root = xRoot;
        event.xbutton.y_root = yRoot;
        event.xbutton.same_screen = True;
        XSendEvent(observer_, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        XFlush(observer_);
    }

    // A key event (KeyPress or KeyRelease) of the key that types the symbol,
    // with the modifiers of state held, sent to a window.
    void sendKey(Window window, int type, KeySym keysym, unsigned state = 0)
    {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.window = window;
        event.xkey.root = DefaultRootWindow(observer_);
        event.xkey.state = state;
        event.xkey.keycode = XKeysymToKeycode(observer_, keysym);
        event.xkey.same_screen = True;
        XSendEvent(observer_, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
        XFlush(observer_);
    }

    unsigned long rootPixel(int x, int y)
    {
        XImage* image = XGetImage(observer_, DefaultRootWindow(observer_), x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return pixel & 0xFFFFFF;
    }

    XvfbServer server_{screenWidth, screenHeight};
    Display* observer_ = nullptr;
};

// The colour as the root window's 24-bit pixels hold it, 0xRRGGBB.
inline unsigned long screenPixel(const win16::Colour& colour)
{
    return (static_cast<unsigned long>(colour.red) << 16) | (static_cast<unsigned long>(colour.green) << 8) | colour.blue;
}

// A property that a window manager, a task list or wmctrl reads: its bytes,
// or its 32-bit items; empty when the window lacks it.
inline std::string textProperty(Display* display, Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string value;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && format == 8) {
        value.assign(reinterpret_cast<const char*>(data), count);
    }
    if (data != nullptr) XFree(data);
    return value;
}

inline std::vector<long> longProperty(Display* display, Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 4096, False, AnyPropertyType, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* longs = reinterpret_cast<const long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    return values;
}

// The names of the two runs of a case over both ways of presenting.
inline std::string presentPathName(const ::testing::TestParamInfo<host::SharedMemoryUse>& info)
{
    return info.param == host::SharedMemoryUse::Never ? "PlainPutImage" : "SharedMemory";
}

struct TestFrame {
    std::vector<std::uint8_t> pixels;
    win16::SystemColours colours{};

    explicit TestFrame(std::uint8_t shift) : pixels(static_cast<std::size_t>(screenWidth * screenHeight))
    {
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                pixels[static_cast<std::size_t>(y * screenWidth + x)] = static_cast<std::uint8_t>((x / 10 + y / 10 * 32 + shift) & 0xFF);
            }
        }
        for (int index = 0; index < 256; ++index) {
            colours[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(index * 7),
                                                        static_cast<std::uint8_t>(255 - index)};
        }
    }

    win16::FrameView view() const { return {pixels, screenWidth, screenHeight}; }

    unsigned long expected(int x, int y) const
    {
        return screenPixel(colours[pixels[static_cast<std::size_t>(y * screenWidth + x)]]);
    }
};

}  // namespace x11test
