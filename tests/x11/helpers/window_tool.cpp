// A small X client for the end-to-end runs: makes a window for a saver to draw
// into, asks a window to close as a window manager's close button does, tells
// whether another program holds the keyboard, and paints the root window in
// one colour. It is not a test itself.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: x11_window_tool create WIDTHxHEIGHT | close WINDOW | keyboard | background 0xRRGGBB\n");
    return 2;
}

// Prints the window's id and keeps it on the screen until the process is ended.
int create(Display* display, const char* size)
{
    int width = 0;
    int height = 0;
    if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) return usage();
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                              static_cast<unsigned>(height), 0, 0, 0);
    XStoreName(display, window, "x11_window_tool");
    XMapWindow(display, window);
    XSync(display, False);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
    }
}

int close(Display* display, const char* id)
{
    const Window window = std::strtoul(id, nullptr, 0);
    XClientMessageEvent message{};
    message.type = ClientMessage;
    message.window = window;
    message.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    message.format = 32;
    message.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    message.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, reinterpret_cast<XEvent*>(&message));
    XSync(display, False);
    return 0;
}

// "grabbed" when another client holds the keyboard, else "free".
int keyboard(Display* display)
{
    const int result = XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync,
                                     CurrentTime);
    if (result == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
    XSync(display, False);
    std::printf("%s\n", result == AlreadyGrabbed ? "grabbed" : "free");
    return 0;
}

// The root window's background in one colour (a TrueColor screen's pixel
// value), so that anything a program puts on the screen stands out from it.
// It stays when the tool ends, as an attribute of the root window.
int background(Display* display, const char* colour)
{
    const Window root = DefaultRootWindow(display);
    XSetWindowBackground(display, root, std::strtoul(colour, nullptr, 0));
    XClearWindow(display, root);
    XSync(display, False);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return usage();
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x11_window_tool: cannot open display\n");
        return 1;
    }
    int status = 0;
    if (std::strcmp(argv[1], "create") == 0 && argc == 3) {
        status = create(display, argv[2]);
    } else if (std::strcmp(argv[1], "close") == 0 && argc == 3) {
        status = close(display, argv[2]);
    } else if (std::strcmp(argv[1], "background") == 0 && argc == 3) {
        status = background(display, argv[2]);
    } else if (std::strcmp(argv[1], "keyboard") == 0) {
        status = keyboard(display);
    } else {
        status = usage();
    }
    XCloseDisplay(display);
    return status;
}
