// The X11 host's connection, windows, presenting and cursor. Input and the wait
// for it live in x11_events.cpp; desktop mode's windows in desktop_windows.cpp.
#include "host/x11/x11_host.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include <unistd.h>

#include "base/ticks.h"
#include "host/x11/errors.h"
#include "host/x11/help_opener.h"

namespace host {
namespace {

// The name and class that tools (xdotool search, xprop) know our windows by.
void nameWindow(Display* display, Window window)
{
    XStoreName(display, window, "Gyrelles");
    XClassHint classHint{};
    classHint.res_name = const_cast<char*>("gyrelles");
    classHint.res_class = const_cast<char*>("Gyrelles");
    XSetClassHint(display, window, &classHint);
}

}  // namespace

X11Host::X11Host(const X11HostOptions& options)
    : kind_(options.kind), programName_(options.programName), statisticsReport_(options.statistics)
{
    const char* name = options.displayName.empty() ? nullptr : options.displayName.c_str();
    display_.reset(XOpenDisplay(name));
    if (!display_) {
        const char* shown = XDisplayName(name);
        throw X11Error(std::string("cannot open display ") + (shown[0] != '\0' ? shown : "(DISPLAY is not set)"));
    }
    installErrorHandler();
    installConnectionLossHandler(programName_, display_.get());
    Display* display = display_.get();
    root_ = DefaultRootWindow(display);
    protocolsAtom_ = XInternAtom(display, "WM_PROTOCOLS", False);
    deleteWindowAtom_ = XInternAtom(display, "WM_DELETE_WINDOW", False);
    takeFocusAtom_ = XInternAtom(display, "WM_TAKE_FOCUS", False);

    if (kind_ == ScreenKind::Foreign) {
        adoptForeignWindow(options.foreignWindow);
        // The window and the process make the origin: two savers of one
        // locker share neither. Any origin will do, the tick count wraps anyway.
        std::uint64_t mixed = (static_cast<std::uint64_t>(window_) << 32) ^ static_cast<std::uint64_t>(getpid());
        mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
        mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
        tickOffset_ = static_cast<std::uint32_t>(mixed ^ (mixed >> 31));
    } else if (kind_ == ScreenKind::Desktop) {
        startDesktop();
    } else {
        createOwnWindow(options);
    }
    std::string why;
    const std::optional<PixelFormat> format = Presenter::formatOf(display, visual_, depth_, why);
    if (!format) throw X11Error(why);
    // Desktop mode presents into its windows only; the root window just
    // stands for the screen and depth the image is made for.
    presenter_ = std::make_unique<Presenter>(display, kind_ == ScreenKind::Desktop ? root_ : window_, visual_, depth_,
                                             *format, options.sharedMemory);
}

X11Host::~X11Host()
{
    if (statisticsReport_ == StatisticsReport::AtExit) {
        std::fprintf(stderr, "x11: %u presents, %u deferred, %u timer waits, %s\n", statistics_.presents,
                     statistics_.deferredFrames, statistics_.deadlineWakeups,
                     presentPath() == PresentPath::SharedMemory ? "shared memory" : "plain");
    }
    presenter_.reset();
    desktop_.reset();
    identity_.reset();
    Display* display = display_.get();
    // The root window is everybody's: it gets its own background back
    // instead of keeping our last frame.
    if (kind_ == ScreenKind::Foreign && window_ == root_) XClearWindow(display, root_);
    if (keyboardGrabbed_) XUngrabKeyboard(display, CurrentTime);
    if (pointerGrabbed_) XUngrabPointer(display, CurrentTime);
    if (window_ != 0 && kind_ != ScreenKind::Foreign && !windowGone_) XDestroyWindow(display, window_);
    for (const Cursor cursor : cursors_) {
        if (cursor != 0) XFreeCursor(display, cursor);
    }
    XSync(display, False);
}

void X11Host::createOwnWindow(const X11HostOptions& options)
{
    Display* display = display_.get();
    const int screen = DefaultScreen(display);
    visual_ = DefaultVisual(display, screen);
    depth_ = DefaultDepth(display, screen);

    if (kind_ == ScreenKind::FullScreen) {
        width_ = DisplayWidth(display, screen);
        height_ = DisplayHeight(display, screen);
        // A change of the screen's size (a monitor added) reaches us through the root window.
        XSelectInput(display, root_, StructureNotifyMask);
        window_ = makeFullScreenWindow();
        return;
    }
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, screen);
    width_ = options.windowWidth;
    height_ = options.windowHeight;
    attributes.event_mask =
        KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask | ExposureMask;
    window_ = XCreateWindow(display, root_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0,
                            CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);

    // Only --window's own window is an ordinary one of the desktop, so only it
    // carries the names, process and icon a window manager shows.
    identity_ = std::make_unique<WindowIdentity>(display, root_, visual_, depth_);
    identity_->describe(window_);
    identity_->name(window_, "Gyrelles");
    XSetWMProtocols(display, window_, &deleteWindowAtom_, 1);
    XSizeHints hints{};
    hints.flags = PMinSize;
    hints.min_width = 64;
    hints.min_height = 48;
    XSetWMNormalHints(display, window_, &hints);

    // The pointer starts as the arrow, as the host contract says, whatever
    // cursor the root window has.
    XDefineCursor(display, window_, cursorFor(win16::PointerShape::Arrow));
}

// The window of screen mode, unmapped: the size of the screen, with the pointer
// shape win16 last asked for (the arrow at the start).
Window X11Host::makeFullScreenWindow()
{
    Display* display = display_.get();
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(display, DefaultScreen(display));
    // Without a window manager in the way the window stays where it is put:
    // over the whole screen, above every other window.
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            FocusChangeMask | StructureNotifyMask | ExposureMask | VisibilityChangeMask;
    const Window window =
        XCreateWindow(display, root_, 0, 0, static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask | CWOverrideRedirect,
                      &attributes);
    nameWindow(display, window);
    XDefineCursor(display, window, cursorFor(cursorShape_));
    return window;
}

// Another client destroyed the full-screen window. The saver goes on: a new
// window covers the screen again and takes the focus and the grabs as the
// first one did, and the next present or Expose fills it. A saver that cannot
// cover the screen any more must not go on unseen, nor end as if its password
// had been typed: it ends with 1 and says why.
void X11Host::replaceLostWindow()
{
    Display* display = display_.get();
    // Only the newest few can still be named by requests in flight.
    if (replacedWindows_.size() >= 16) replacedWindows_.erase(replacedWindows_.begin());
    replacedWindows_.push_back(window_);
    windowGone_ = false;
    windowLeftTheScreen();
    Window replacement = 0;
    {
        ErrorTrap trap(display);
        replacement = makeFullScreenWindow();
        if (trap.failed()) replacement = 0;
    }
    if (replacement == 0) {
        std::fprintf(stderr, "%s: the saver's window was destroyed by another program and cannot be made again\n",
                     programName_.c_str());
        std::fflush(stderr);
        _exit(1);
    }
    window_ = replacement;
    presenter_->setTarget(window_);
    showWindow();
}

// Unmapped or destroyed, the window lost the screen, and X dropped our grabs
// with it; it is shown again and takes them again once it is mapped.
void X11Host::windowLeftTheScreen()
{
    mapped_ = false;
    shown_ = false;
    keyboardGrabbed_ = false;
    pointerGrabbed_ = false;
    nextGrabAttempt_ = tickCount();
}

Cursor X11Host::cursorFor(win16::PointerShape shape)
{
    Cursor& cursor = cursors_[static_cast<std::size_t>(shape)];
    if (cursor != 0) return cursor;
    Display* display = display_.get();
    if (shape == win16::PointerShape::Hidden) {
        // An empty one-pixel bitmap as both shape and mask makes a cursor that draws nothing.
        const char empty = 0;
        const Pixmap blank = XCreateBitmapFromData(display, root_, &empty, 1, 1);
        XColor black{};
        cursor = XCreatePixmapCursor(display, blank, blank, &black, &black, 0, 0);
        XFreePixmap(display, blank);
        return cursor;
    }
    // Xlib takes these from the X cursor theme when libXcursor is installed,
    // else from the cursor font.
    unsigned glyph = XC_left_ptr;
    switch (shape) {
    case win16::PointerShape::IBeam: glyph = XC_xterm; break;
    case win16::PointerShape::Wait: glyph = XC_watch; break;
    case win16::PointerShape::Cross: glyph = XC_crosshair; break;
    case win16::PointerShape::UpArrow: glyph = XC_sb_up_arrow; break;
    case win16::PointerShape::Size: glyph = XC_fleur; break;
    default: break;
    }
    cursor = XCreateFontCursor(display, glyph);
    return cursor;
}

void X11Host::startDesktop()
{
    Display* display = display_.get();
    const int screen = DefaultScreen(display);
    visual_ = DefaultVisual(display, screen);
    depth_ = DefaultDepth(display, screen);
    width_ = DisplayWidth(display, screen);
    height_ = DisplayHeight(display, screen);
    XSelectInput(display, root_, StructureNotifyMask);
    identity_ = std::make_unique<WindowIdentity>(display, root_, visual_, depth_);
    desktop_ = std::make_unique<DesktopWindows>(display, root_, visual_, depth_, *identity_);
    // There is no window of the screen's own to map; win16's windows come with its reports.
    shown_ = true;
    mapped_ = true;
    // The pointer starts as the arrow over every window of the desktop too.
    desktop_->setCursor(cursorFor(win16::PointerShape::Arrow));
}

void X11Host::adoptForeignWindow(unsigned long id)
{
    Display* display = display_.get();
    window_ = id != 0 ? id : root_;
    XWindowAttributes attributes{};
    bool known = false;
    {
        ErrorTrap trap(display);
        known = XGetWindowAttributes(display, window_, &attributes) != 0 && !trap.failed();
        // Only our own view of the window's structure and exposure: its input
        // stays with the program that owns it.
        if (known) XSelectInput(display, window_, StructureNotifyMask | ExposureMask);
        known = known && !trap.failed();
    }
    if (!known) {
        char text[64];
        std::snprintf(text, sizeof text, "no window 0x%lx on the display", id);
        throw X11Error(text);
    }
    visual_ = attributes.visual;
    depth_ = attributes.depth;
    width_ = attributes.width;
    height_ = attributes.height;
    // Someone else's window is never ours to map; it is on the screen already.
    shown_ = true;
    mapped_ = true;
}

std::uint32_t X11Host::tickCount() const
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto milliseconds = static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(milliseconds) + tickOffset_;
}

PresentPath X11Host::presentPath() const { return presenter_ ? presenter_->path() : PresentPath::Plain; }

void X11Host::showWindow()
{
    if (shown_) return;
    shown_ = true;
    XMapRaised(display_.get(), window_);
    XFlush(display_.get());
}

void X11Host::present(const win16::FrameView& frame, const win16::SystemColours& colours)
{
    showWindow();
    const std::uint32_t now = tickCount();
    // Windows that just moved or appeared show nothing right until their
    // pixels come, so a frame after a change of the layout never waits.
    if (!havePresented_ || layoutChanged_ || base::tickReached(now, lastPresentTick_ + presentInterval)) {
        presentNow(frame, colours);
        return;
    }
    // Too soon after the last one: keep a copy, which waitEvent puts on the
    // screen when the interval is over unless a newer frame replaces it.
    if (!framePending_) ++statistics_.deferredFrames;
    pendingPixels_.assign(frame.pixels.begin(), frame.pixels.end());
    pendingWidth_ = frame.width;
    pendingHeight_ = frame.height;
    pendingColours_ = colours;
    framePending_ = true;
}

void X11Host::presentNow(const win16::FrameView& frame, const win16::SystemColours& colours)
{
    if (windowGone_) return;
    if (desktop_) {
        presenter_->convert(frame, colours);
        for (const DesktopWindow& window : desktop_->windows()) {
            if (!window.mapped) continue;
            presenter_->copy(window.id, window.left, window.top, window.width, window.height, window.left, window.top);
        }
        XFlush(display_.get());
        layoutChanged_ = false;
    } else {
        presenter_->present(frame, colours);
    }
    havePresented_ = true;
    lastPresentTick_ = tickCount();
    framePending_ = false;
    ++statistics_.presents;
}

void X11Host::presentDeferredFrame()
{
    if (!framePending_) return;
    presentNow(win16::FrameView{pendingPixels_, pendingWidth_, pendingHeight_}, pendingColours_);
}

void X11Host::cursorPosition(int& x, int& y) const
{
    if (!readsRealPointer()) {
        x = virtualCursorX_;
        y = virtualCursorY_;
        return;
    }
    Window rootReturn = 0;
    Window child = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    x = 0;
    y = 0;
    XQueryPointer(display_.get(), root_, &rootReturn, &child, &x, &y, &windowX, &windowY, &mask);
}

void X11Host::setCursorPosition(int x, int y)
{
    if (!readsRealPointer()) {
        virtualCursorX_ = x;
        virtualCursorY_ = y;
        return;
    }
    XWarpPointer(display_.get(), None, root_, 0, 0, 0, 0, x, y);
    XFlush(display_.get());
    warpedTo_ = std::pair{x, y};
}

void X11Host::setCursorShape(win16::PointerShape shape)
{
    // Someone else's window keeps the cursor its owner gave it.
    if (kind_ == ScreenKind::Foreign || shape == cursorShape_) return;
    cursorShape_ = shape;
    const Cursor cursor = cursorFor(shape);
    if (desktop_) {
        desktop_->setCursor(cursor);
    } else {
        XDefineCursor(display_.get(), window_, cursor);
    }
    XFlush(display_.get());
}

void X11Host::topLevelWindowsChanged(std::span<const win16::TopLevelWindow> windowsTopFirst)
{
    if (!desktop_) return;
    const DesktopChange change = desktop_->apply(windowsTopFirst);
    if (change.layout) layoutChanged_ = true;
    if (change.activation) {
        if (const DesktopWindow* active = desktop_->active()) focusDesktopWindow(*active);
    }
    // Only now do the windows that went go: the focus is on the window that
    // takes over from them (the owner of a dialog that closed), so the
    // window manager has no focused window to replace by one of its choice.
    desktop_->destroyRetired();
    XFlush(display_.get());
}

void X11Host::focusDesktopWindow(const DesktopWindow& window)
{
    // The server takes the focus only for a window it has mapped, which under
    // a window manager comes some time after we asked.
    if (!window.viewable) {
        focusWhenMapped_ = window.handle;
        return;
    }
    focusWhenMapped_ = 0;
    XSetInputFocus(display_.get(), window.id, RevertToParent, CurrentTime);
    focusOutside_ = false;
}

bool X11Host::startWindowMove(std::uint16_t handle, int x, int y)
{
    const DesktopWindow* window = desktop_ ? desktop_->findHandle(handle) : nullptr;
    if (window == nullptr || !window->viewable || !desktop_->supports("_NET_WM_MOVERESIZE")) return false;
    Display* display = display_.get();
    // The press gave us the pointer; the window manager needs it for the drag.
    XUngrabPointer(display, CurrentTime);
    constexpr long moveByPointer = 8;  // _NET_WM_MOVERESIZE_MOVE
    constexpr long sourceApplication = 1;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window->id;
    request.xclient.message_type = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = x;
    request.xclient.data.l[1] = y;
    request.xclient.data.l[2] = moveByPointer;
    request.xclient.data.l[3] = Button1;
    request.xclient.data.l[4] = sourceApplication;
    XSendEvent(display, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display);
    return true;
}

void X11Host::setProgramIcon(std::span<const std::uint32_t> argb, int size)
{
    if (!identity_) return;
    identity_->setIcon(argb, size);
    if (kind_ == ScreenKind::Window) identity_->describe(window_);
    XFlush(display_.get());
}

Window X11Host::desktopWindow(std::uint16_t handle) const
{
    const DesktopWindow* window = desktop_ ? desktop_->findHandle(handle) : nullptr;
    return window != nullptr ? window->id : 0;
}

void X11Host::beep()
{
    XBell(display_.get(), 0);
    XFlush(display_.get());
}

// The dialog tells the user that help did not start; standard error says why
// and where the page is, so that it can be opened by hand.
bool X11Host::openHelp(const std::filesystem::path& page, std::string_view anchor)
{
    std::string failure;
    if (openInDesktop(page, anchor, DisplayString(display_.get()), {.programName = programName_, .failure = &failure}) ==
        Launch::Started) {
        return true;
    }
    std::fprintf(stderr, "%s: cannot open help: %s; the help page is %s\n", programName_.c_str(), failure.c_str(),
                 helpAddress(page, "").c_str());
    return false;
}

void X11Host::setInputGrab(InputGrab grab)
{
    grab_ = kind_ == ScreenKind::FullScreen ? grab : InputGrab::Off;
}

void X11Host::tryGrab()
{
    if (grab_ == InputGrab::Off || !mapped_ || (keyboardGrabbed_ && pointerGrabbed_)) return;
    const std::uint32_t now = tickCount();
    if (!base::tickReached(now, nextGrabAttempt_)) return;
    Display* display = display_.get();
    if (!keyboardGrabbed_) {
        keyboardGrabbed_ =
            XGrabKeyboard(display, window_, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    }
    if (!pointerGrabbed_) {
        pointerGrabbed_ = XGrabPointer(display, window_, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                                       GrabModeAsync, GrabModeAsync, window_, None, CurrentTime) == GrabSuccess;
    }
    // Another program may hold a grab for a moment (a menu that is open); try again soon.
    nextGrabAttempt_ = now + 100;
}

}  // namespace host
