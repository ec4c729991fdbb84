// Desktop mode's windows. They are override-redirect: the window manager
// neither frames them (win16 draws the caption and the frame) nor moves,
// stacks or focuses them, so each stays exactly where win16 puts it and the
// host gives it the input focus itself.
#include "host/x11/desktop_windows.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace host {
namespace {

// X windows are at least one pixel wide and high.
unsigned dimension(int size) { return static_cast<unsigned>(std::max(size, 1)); }

}  // namespace

DesktopWindows::DesktopWindows(Display* display, Window root, Visual* visual, int depth)
    : display_(display), root_(root), visual_(visual), depth_(depth)
{
}

DesktopWindows::~DesktopWindows()
{
    for (const DesktopWindow& window : windows_) XDestroyWindow(display_, window.id);
}

Window DesktopWindows::create(const win16::TopLevelWindow& window)
{
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // No background: until the frame arrives the window shows what lay under
    // it, not a flash of black.
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.cursor = cursor_;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            FocusChangeMask | ExposureMask;
    const Window id = XCreateWindow(display_, root_, window.left, window.top, dimension(window.right - window.left),
                                    dimension(window.bottom - window.top), 0, depth_, InputOutput, visual_,
                                    CWOverrideRedirect | CWBackPixmap | CWBorderPixel | CWCursor | CWEventMask,
                                    &attributes);
    XStoreName(display_, id, "Gyrelles");
    XClassHint classHint{};
    classHint.res_name = const_cast<char*>("gyrelles");
    classHint.res_class = const_cast<char*>("Gyrelles");
    XSetClassHint(display_, id, &classHint);
    return id;
}

DesktopChange DesktopWindows::apply(std::span<const win16::TopLevelWindow> windowsTopFirst)
{
    DesktopChange change;
    bool restackNeeded = false;
    std::vector<DesktopWindow> next;
    next.reserve(windowsTopFirst.size());
    for (const win16::TopLevelWindow& reported : windowsTopFirst) {
        DesktopWindow window{reported.handle, 0, reported.left, reported.top, reported.right - reported.left,
                             reported.bottom - reported.top, false};
        const auto old = std::find_if(windows_.begin(), windows_.end(),
                                      [&](const DesktopWindow& shown) { return shown.handle == reported.handle; });
        if (old == windows_.end()) {
            // A new window starts on top of all its siblings, which is its place only by chance.
            window.id = create(reported);
            change.layout = true;
            restackNeeded = true;
        } else {
            // The old list loses each window as it is found, so a window that
            // is not the first of what is left has changed its place in the order.
            if (old != windows_.begin()) restackNeeded = true;
            window.id = old->id;
            window.mapped = old->mapped;
            if (old->left != window.left || old->top != window.top || old->width != window.width ||
                old->height != window.height) {
                XMoveResizeWindow(display_, window.id, window.left, window.top, dimension(window.width),
                                  dimension(window.height));
                change.layout = true;
            }
            windows_.erase(old);
        }
        next.push_back(window);
    }
    // What is left was hidden or destroyed in win16; which of the two does not matter here.
    for (const DesktopWindow& gone : windows_) XDestroyWindow(display_, gone.id);
    if (!windows_.empty()) change.layout = true;

    windows_ = std::move(next);
    if (restackNeeded) {
        restack();
        change.layout = true;
    }

    const auto reportedActive = std::find_if(windowsTopFirst.begin(), windowsTopFirst.end(),
                                             [](const win16::TopLevelWindow& window) { return window.active; });
    const std::uint16_t active = reportedActive != windowsTopFirst.end() ? reportedActive->handle : 0;
    change.activation = active != active_;
    active_ = active;
    // Becoming active brings the program's windows to the front, as a click
    // on a window does in a window manager.
    if (change.activation && active != 0) raise();

    for (DesktopWindow& window : windows_) {
        const bool wanted = window.width > 0 && window.height > 0;
        if (wanted == window.mapped) continue;
        if (wanted) {
            XMapWindow(display_, window.id);
        } else {
            XUnmapWindow(display_, window.id);
        }
        window.mapped = wanted;
        change.layout = true;
    }
    return change;
}

void DesktopWindows::restack()
{
    if (windows_.size() < 2) return;
    std::vector<Window> order;
    order.reserve(windows_.size());
    for (const DesktopWindow& window : windows_) order.push_back(window.id);
    XRestackWindows(display_, order.data(), static_cast<int>(order.size()));
}

void DesktopWindows::raise()
{
    if (windows_.empty()) return;
    XRaiseWindow(display_, windows_.front().id);
    restack();
}

const DesktopWindow* DesktopWindows::active() const
{
    const DesktopWindow* window = findHandle(active_);
    return window != nullptr && window->mapped ? window : nullptr;
}

const DesktopWindow* DesktopWindows::find(Window id) const
{
    const auto found =
        std::find_if(windows_.begin(), windows_.end(), [&](const DesktopWindow& window) { return window.id == id; });
    return found != windows_.end() ? &*found : nullptr;
}

const DesktopWindow* DesktopWindows::findHandle(std::uint16_t handle) const
{
    if (handle == 0) return nullptr;
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [&](const DesktopWindow& window) { return window.handle == handle; });
    return found != windows_.end() ? &*found : nullptr;
}

void DesktopWindows::setCursor(Cursor cursor)
{
    cursor_ = cursor;
    for (const DesktopWindow& window : windows_) XDefineCursor(display_, window.id, cursor);
}

}  // namespace host
