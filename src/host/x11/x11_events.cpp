// The X11 host's wait for input and the translation of X events into host
// events. Which events exist at all depends on the kind of screen: the
// full-screen window and desktop mode's windows hear everything, an ordinary
// window its keys, buttons and close button, a foreign window only its own
// size and exposure.
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>

#include "base/ticks.h"
#include "host/x11/errors.h"
#include "host/x11/keyboard.h"
#include "host/x11/x11_host.h"

namespace host {
namespace {

int millisecondsUntil(std::uint32_t now, std::uint32_t tick)
{
    return base::tickReached(now, tick) ? 0 : static_cast<int>(tick - now);
}

win16::HostEvent closeEvent() { return win16::HostEvent{}; }

bool isKeypadKey(KeySym keysym) { return keysym >= XK_KP_Space && keysym <= XK_KP_9; }

}  // namespace

std::optional<win16::HostEvent> X11Host::waitEvent(std::optional<std::uint32_t> deadline)
{
    showWindow();
    Display* display = display_.get();
    for (;;) {
        if (signals_.take()) return closeEvent();
        checkStrayErrors();
        // Screen mode outlives its window: another client cannot end the
        // saver, or uncover the screen, by destroying it.
        if (windowGone_ && kind_ == ScreenKind::FullScreen) replaceLostWindow();
        if (windowGone_) return closeEvent();
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (std::optional<win16::HostEvent> translated = translate(event)) return translated;
            if (windowGone_ && kind_ == ScreenKind::FullScreen) replaceLostWindow();
            if (windowGone_) return closeEvent();
        }
        tryGrab();

        std::uint32_t now = tickCount();
        if (framePending_ && base::tickReached(now, lastPresentTick_ + presentInterval)) {
            presentDeferredFrame();
            now = tickCount();
        }
        if (deadline && base::tickReached(now, *deadline)) {
            ++statistics_.deadlineWakeups;
            return std::nullopt;
        }

        int timeout = -1;
        if (deadline) timeout = millisecondsUntil(now, *deadline);
        if (framePending_) {
            const int untilPresent = millisecondsUntil(now, lastPresentTick_ + presentInterval);
            timeout = timeout < 0 ? untilPresent : std::min(timeout, untilPresent);
        }
        if (grab_ != InputGrab::Off && !(keyboardGrabbed_ && pointerGrabbed_)) {
            timeout = timeout < 0 ? 100 : std::min(timeout, 100);
        }

        XFlush(display);
        // A request of this pass that waited for the server's reply (a grab,
        // the wait before a shared-memory image is written again) reads the
        // events that came meanwhile into Xlib's queue, where poll cannot see
        // them: they are taken first, or they would wait for the next event.
        if (XEventsQueued(display, QueuedAlready) > 0) continue;
        pollfd descriptors[2] = {{ConnectionNumber(display), POLLIN, 0}, {signals_.descriptor(), POLLIN, 0}};
        const int ready = poll(descriptors, 2, timeout);
        // A connection the server has closed: the I/O error handler ends the
        // process when we next read, which is the only way out Xlib allows.
        if (ready > 0 && (descriptors[0].revents & (POLLHUP | POLLERR)) != 0) XNoOp(display);
    }
}

void X11Host::checkStrayErrors()
{
    for (const ServerError& error : takeStrayErrors()) {
        const bool aboutReplacedWindow =
            std::find(replacedWindows_.begin(), replacedWindows_.end(), error.resource) != replacedWindows_.end();
        if (aboutReplacedWindow && (error.code == BadWindow || error.code == BadDrawable || error.code == BadMatch)) {
            continue;
        }
        if (error.resource == window_ && (error.code == BadWindow || error.code == BadDrawable)) {
            windowGone_ = true;
        } else if (!reportedStrayError_) {
            reportedStrayError_ = true;
            char text[128];
            XGetErrorText(display_.get(), error.code, text, sizeof text);
            std::fprintf(stderr, "%s: the X server refused request %u: %s\n", programName_.c_str(), error.requestCode,
                         text);
        }
    }
}

std::optional<win16::HostEvent> X11Host::translate(XEvent& event)
{
    Display* display = display_.get();
    switch (event.type) {
    case KeyPress:
    case KeyRelease:
        if (kind_ == ScreenKind::Foreign) return std::nullopt;
        return translateKey(event.xkey);
    case ButtonPress:
    case ButtonRelease:
        if (kind_ == ScreenKind::Foreign) return std::nullopt;
        // A click on one of our windows while another client has the focus
        // brings the program back, as a window manager's click to focus does;
        // which window is active stays win16's to say.
        if (desktop_ && event.type == ButtonPress && focusOutside_) {
            if (const DesktopWindow* active = desktop_->active()) {
                desktop_->raise();
                focusDesktopWindow(*active);
            }
        }
        return translateButton(event.xbutton);
    case MotionNotify:
        if (!readsRealPointer()) return std::nullopt;
        return translateMotion(event.xmotion);
    case FocusOut:
        return translateFocusOut(event.xfocus);
    case FocusIn:
        return translateFocusIn(event.xfocus);
    case MapNotify:
        if (desktop_) {
            desktop_->setViewable(event.xmap.window, true);
            const DesktopWindow* window = desktop_->find(event.xmap.window);
            if (window != nullptr && window->handle == focusWhenMapped_ && desktop_->active() == window) {
                focusDesktopWindow(*window);
            }
            return std::nullopt;
        }
        if (event.xmap.window == window_ && kind_ == ScreenKind::FullScreen) {
            mapped_ = true;
            // An override-redirect window gets the focus from no window
            // manager, so it takes it; keys would not reach it otherwise. A
            // client that unmapped it again meanwhile makes the request fail,
            // and the next MapNotify tries again.
            {
                ErrorTrap trap(display);
                XSetInputFocus(display, window_, RevertToParent, CurrentTime);
            }
            tryGrab();
        } else if (event.xmap.window == window_) {
            mapped_ = true;
        }
        return std::nullopt;
    case UnmapNotify:
        if (desktop_) {
            desktop_->setViewable(event.xunmap.window, false);
            return std::nullopt;
        }
        // Another client took the full-screen window off the screen, which
        // shows what it covered and ends our grabs: it goes back at once, on
        // top, and takes the focus and the grabs again when it is mapped.
        if (kind_ == ScreenKind::FullScreen && event.xunmap.window == window_) {
            windowLeftTheScreen();
            showWindow();
        }
        return std::nullopt;
    case VisibilityNotify:
        // Something came up above the full-screen window; stay on top.
        if (kind_ == ScreenKind::FullScreen && event.xvisibility.window == window_ &&
            event.xvisibility.state != VisibilityUnobscured) {
            XRaiseWindow(display, window_);
        }
        return std::nullopt;
    case Expose: {
        const XExposeEvent& expose = event.xexpose;
        if (!desktop_) {
            presenter_->repaint(expose.x, expose.y, expose.width, expose.height);
        } else if (const DesktopWindow* window = desktop_->find(expose.window)) {
            presenter_->copy(window->id, window->left + expose.x, window->top + expose.y, expose.width, expose.height,
                             window->left, window->top);
        }
        return std::nullopt;
    }
    case ConfigureNotify: {
        const XConfigureEvent& configure = event.xconfigure;
        if (kind_ == ScreenKind::FullScreen && configure.window == root_) {
            if (configure.width == width_ && configure.height == height_) return std::nullopt;
            XMoveResizeWindow(display, window_, 0, 0, static_cast<unsigned>(configure.width),
                              static_cast<unsigned>(configure.height));
            return resizedTo(configure.width, configure.height);
        }
        if (kind_ == ScreenKind::Desktop) {
            if (configure.window != root_) return translateDesktopConfigure(configure);
            return resizedTo(configure.width, configure.height);
        }
        if (kind_ != ScreenKind::FullScreen && configure.window == window_) {
            return resizedTo(configure.width, configure.height);
        }
        return std::nullopt;
    }
    case DestroyNotify:
        if (event.xdestroywindow.window == window_) windowGone_ = true;
        return std::nullopt;
    case ClientMessage:
        if (desktop_) return translateDesktopMessage(event.xclient);
        if (kind_ == ScreenKind::Window && event.xclient.message_type == protocolsAtom_ &&
            static_cast<Atom>(event.xclient.data.l[0]) == deleteWindowAtom_) {
            return closeEvent();
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::optional<win16::HostEvent> X11Host::translateFocusOut(const XFocusChangeEvent& focus)
{
    // Focus moving because of a grab (ours, or a menu's) is no loss of the
    // saver's activation; neither is focus moving inside our window.
    if (focus.mode == NotifyGrab || focus.mode == NotifyUngrab) return std::nullopt;
    if (focus.detail == NotifyInferior || focus.detail == NotifyPointer) return std::nullopt;
    if (kind_ == ScreenKind::FullScreen && focus.window != window_) return std::nullopt;
    if (kind_ == ScreenKind::Desktop) {
        if (desktop_->find(focus.window) == nullptr) return std::nullopt;
        // The focus passing from one of our windows to another, as win16's
        // activation moves, is no loss either; by the time the event is read
        // the server knows where the focus went.
        Window focused = 0;
        int revertTo = 0;
        XGetInputFocus(display_.get(), &focused, &revertTo);
        if (desktop_->find(focused) != nullptr) return std::nullopt;
        focusOutside_ = true;
    } else if (kind_ != ScreenKind::FullScreen) {
        return std::nullopt;
    }
    win16::HostEvent lost{};
    lost.kind = win16::HostEventKind::FocusLost;
    return lost;
}

std::optional<win16::HostEvent> X11Host::translateFocusIn(const XFocusChangeEvent& focus)
{
    if (!desktop_ || focus.mode == NotifyGrab || focus.mode == NotifyUngrab) return std::nullopt;
    if (focus.detail == NotifyInferior || focus.detail == NotifyPointer) return std::nullopt;
    const DesktopWindow* window = desktop_->find(focus.window);
    if (window == nullptr) return std::nullopt;
    // Focus events can be old news by the time they are read, after a focus
    // change of our own; only the server's present answer counts, or the
    // focus would swing back and forth between two of our windows.
    Window focused = 0;
    int revertTo = 0;
    XGetInputFocus(display_.get(), &focused, &revertTo);
    if (focused != window->id) return std::nullopt;
    const bool wasOutside = focusOutside_;
    focusOutside_ = false;
    const DesktopWindow* active = desktop_->active();
    if (!wasOutside && active == window) return std::nullopt;
    // The owner of a modal dialog takes no input: the focus goes on to the
    // dialog, which win16 has active already.
    if (!window->enabled && active != nullptr && active != window && active->viewable) {
        focusDesktopWindow(*active);
        return std::nullopt;
    }
    // The window manager gave one of our windows the focus (a click on it,
    // Alt+Tab, a window that went): win16 activates it, or its modal dialog.
    win16::HostEvent activated{};
    activated.kind = win16::HostEventKind::WindowActivated;
    activated.window = window->handle;
    return activated;
}

std::optional<win16::HostEvent> X11Host::translateDesktopMessage(const XClientMessageEvent& message)
{
    const DesktopWindow* window = desktop_->find(message.window);
    if (window == nullptr || message.message_type != protocolsAtom_ || message.format != 32) return std::nullopt;
    const auto protocol = static_cast<Atom>(message.data.l[0]);
    win16::HostEvent event{};
    event.window = window->handle;
    if (protocol == deleteWindowAtom_) {
        event.kind = win16::HostEventKind::WindowClosed;
        return event;
    }
    if (protocol != takeFocusAtom_) return std::nullopt;
    // The window manager offers the focus: it goes to the window win16 has
    // active when that is this one or a dialog over it, else to this window,
    // which win16 then activates.
    const DesktopWindow* active = desktop_->active();
    const DesktopWindow* target = active != nullptr && active->viewable ? active : window;
    if (target->viewable) {
        XSetInputFocus(display_.get(), target->id, RevertToParent, static_cast<Time>(message.data.l[1]));
        focusOutside_ = false;
    }
    event.kind = win16::HostEventKind::WindowActivated;
    return event;
}

std::optional<win16::HostEvent> X11Host::translateDesktopConfigure(const XConfigureEvent& configure)
{
    const DesktopWindow* window = desktop_->find(configure.window);
    if (window == nullptr) return std::nullopt;
    const std::optional<std::pair<int, int>> place = desktop_->configured(configure.window);
    if (!place) return std::nullopt;
    // The window manager put it there: win16's window follows, and the new
    // place needs the pixels of the frame that lie there.
    layoutChanged_ = true;
    win16::HostEvent moved{};
    moved.kind = win16::HostEventKind::WindowMoved;
    moved.window = window->handle;
    moved.x = place->first;
    moved.y = place->second;
    return moved;
}

std::optional<win16::HostEvent> X11Host::resizedTo(int width, int height)
{
    if (width == width_ && height == height_) return std::nullopt;
    width_ = width;
    height_ = height;
    win16::HostEvent resized{};
    resized.kind = win16::HostEventKind::ScreenResized;
    resized.x = width;
    resized.y = height;
    return resized;
}

std::optional<win16::HostEvent> X11Host::translateKey(XKeyEvent& event)
{
    char text[8] = {};
    KeySym typed = NoSymbol;
    const int length = XLookupString(&event, text, sizeof text, &typed, nullptr);
    // The virtual key names the key, not what it types with Shift, except on
    // the keypad, where Num Lock decides between a digit and a movement key.
    const KeySym named = isKeypadKey(typed) ? typed : XLookupKeysym(&event, 0);
    win16::HostEvent key{};
    key.virtualKey = virtualKeyOf(named != NoSymbol ? named : typed);
    key.shiftDown = (event.state & ShiftMask) != 0;
    key.controlDown = (event.state & ControlMask) != 0;
    key.altDown = (event.state & Mod1Mask) != 0;
    if (event.type == KeyPress) {
        key.kind = win16::HostEventKind::KeyDown;
        if (key.virtualKey == win16::VK_MENU) key.altDown = true;
        key.character = ansiCharacterOf(typed, text, length);
    } else {
        key.kind = win16::HostEventKind::KeyUp;
    }
    return key;
}

std::optional<win16::HostEvent> X11Host::translateButton(const XButtonEvent& event)
{
    win16::HostEvent button{};
    button.kind = event.type == ButtonPress ? win16::HostEventKind::ButtonDown : win16::HostEventKind::ButtonUp;
    // Wheels and extra buttons have no Windows 3.1 message; they count as the
    // middle button, so that touching any of them still wakes the screen.
    button.button = event.button == Button1   ? win16::MouseButton::Left
                    : event.button == Button3 ? win16::MouseButton::Right
                                              : win16::MouseButton::Middle;
    if (readsRealPointer()) {
        button.x = event.x_root;
        button.y = event.y_root;
    } else {
        button.x = event.x;
        button.y = event.y;
        virtualCursorX_ = event.x;
        virtualCursorY_ = event.y;
    }
    button.shiftDown = (event.state & ShiftMask) != 0;
    button.controlDown = (event.state & ControlMask) != 0;
    return button;
}

std::optional<win16::HostEvent> X11Host::translateMotion(XMotionEvent& event)
{
    // Only the newest position of a burst of motion matters; motion behind
    // other input stays where it is, so the order of events is kept.
    Display* display = display_.get();
    while (XEventsQueued(display, QueuedAlready) > 0) {
        XEvent next{};
        XPeekEvent(display, &next);
        if (next.type != MotionNotify) break;
        XNextEvent(display, &next);
        event = next.xmotion;
    }
    if (warpedTo_ && warpedTo_->first == event.x_root && warpedTo_->second == event.y_root) {
        warpedTo_.reset();
        return std::nullopt;
    }
    warpedTo_.reset();
    win16::HostEvent moved{};
    moved.kind = win16::HostEventKind::MouseMove;
    moved.x = event.x_root;
    moved.y = event.y_root;
    return moved;
}

}  // namespace host
