// Desktop mode's windows. They are ordinary managed windows: win16 draws the
// caption and the frame, so the window manager is asked for no decorations;
// it places, stacks, focuses and moves them like any dialog, and the host
// follows where it puts them.
#include "host/x11/desktop_windows.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <vector>

#include "host/x11/errors.h"

namespace host {
namespace {

// X windows are at least one pixel wide and high.
unsigned dimension(int size) { return static_cast<unsigned>(std::max(size, 1)); }

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status; the
// flag 2 says the decorations field counts, and 0 there asks for none.
constexpr long motifDecorationsFlag = 2;

// _NET_WM_STATE's actions.
constexpr long stateRemove = 0;
constexpr long stateAdd = 1;
// A request's source: 1, a normal application.
constexpr long sourceApplication = 1;

Atom atom(Display* display, const char* name) { return XInternAtom(display, name, False); }

// The 32-bit items of a property of that type; none when it is missing,
// of another type, or its window does not exist.
std::vector<unsigned long> items(Display* display, Window window, Atom property, Atom type, long most)
{
    Atom found = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> values;
    ErrorTrap trap(display);
    if (XGetWindowProperty(display, window, property, 0, most, False, type, &found, &format, &count, &after, &data) ==
            Success &&
        found == type && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr) XFree(data);
    if (trap.failed()) values.clear();
    return values;
}

// The window a property of the root names, when that window exists and names
// itself again, as EWMH's check that a window manager still runs does.
Window supportingWindow(Display* display, Window root)
{
    const Atom check = atom(display, "_NET_SUPPORTING_WM_CHECK");
    const std::vector<unsigned long> named = items(display, root, check, XA_WINDOW, 1);
    if (named.size() != 1 || named[0] == None) return None;
    const std::vector<unsigned long> again = items(display, named[0], check, XA_WINDOW, 1);
    return again.size() == 1 && again[0] == named[0] ? static_cast<Window>(named[0]) : None;
}

}  // namespace

DesktopWindows::DesktopWindows(Display* display, Window root, Visual* visual, int depth, WindowIdentity& identity)
    : display_(display), root_(root), visual_(visual), depth_(depth), identity_(identity)
{
}

DesktopWindows::~DesktopWindows()
{
    for (const DesktopWindow& window : windows_) XDestroyWindow(display_, window.id);
    destroyRetired();
}

bool DesktopWindows::windowManagerRunning() const { return supportingWindow(display_, root_) != None; }

bool DesktopWindows::supports(const char* atomName) const
{
    if (!windowManagerRunning()) return false;
    const std::vector<unsigned long> supported =
        items(display_, root_, atom(display_, "_NET_SUPPORTED"), XA_ATOM, 4096);
    return std::find(supported.begin(), supported.end(), atom(display_, atomName)) != supported.end();
}

Window DesktopWindows::create(const win16::TopLevelWindow& window)
{
    XSetWindowAttributes attributes{};
    // No background: until the frame arrives the window shows what lay under
    // it, not a flash of black.
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.cursor = cursor_;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            FocusChangeMask | ExposureMask | StructureNotifyMask;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const Window id = XCreateWindow(display_, root_, window.left, window.top, dimension(width), dimension(height), 0,
                                    depth_, InputOutput, visual_, CWBackPixmap | CWBorderPixel | CWCursor | CWEventMask,
                                    &attributes);
    identity_.describe(id);

    // The place is win16's (a dialog centred on its owner, a template's
    // position), and the size is fixed: a win16 dialog does not resize.
    XSizeHints size{};
    size.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize;
    size.x = window.left;
    size.y = window.top;
    size.width = size.min_width = size.max_width = static_cast<int>(dimension(width));
    size.height = size.min_height = size.max_height = static_cast<int>(dimension(height));
    XSetWMNormalHints(display_, id, &size);

    const long motif[5] = {motifDecorationsFlag, 0, 0, 0, 0};
    const Atom motifHints = atom(display_, "_MOTIF_WM_HINTS");
    XChangeProperty(display_, id, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);

    const long type = static_cast<long>(atom(
        display_, window.kind == win16::TopLevelKind::Dialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL"));
    XChangeProperty(display_, id, atom(display_, "_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);

    Atom protocols[] = {atom(display_, "WM_DELETE_WINDOW"), atom(display_, "WM_TAKE_FOCUS")};
    XSetWMProtocols(display_, id, protocols, 2);
    return id;
}

Window DesktopWindows::xWindowOf(std::uint16_t handle) const
{
    const DesktopWindow* window = findHandle(handle);
    return window != nullptr ? window->id : None;
}

void DesktopWindows::setModal(const DesktopWindow& window, bool modal)
{
    const Atom state = atom(display_, "_NET_WM_STATE");
    const Atom modalState = atom(display_, "_NET_WM_STATE_MODAL");
    // A mapped window's state is the window manager's to change, on request;
    // before it is mapped, and with no window manager, the property is ours.
    if (window.viewable && windowManagerRunning()) {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window.id;
        request.xclient.message_type = state;
        request.xclient.format = 32;
        request.xclient.data.l[0] = modal ? stateAdd : stateRemove;
        request.xclient.data.l[1] = static_cast<long>(modalState);
        request.xclient.data.l[3] = sourceApplication;
        XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
        return;
    }
    if (modal) {
        const long value = static_cast<long>(modalState);
        XChangeProperty(display_, window.id, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&value), 1);
    } else {
        XDeleteProperty(display_, window.id, state);
    }
}

// The properties that follow win16's window: its text, its owner, its modal state.
void DesktopWindows::describe(DesktopWindow& shown, const win16::TopLevelWindow& reported, bool fresh)
{
    if (fresh || shown.title != reported.title) {
        identity_.name(shown.id, reported.title);
        shown.title = reported.title;
    }
    if (fresh || shown.owner != reported.owner) {
        const Window owner = xWindowOf(reported.owner);
        if (owner != None) {
            XSetTransientForHint(display_, shown.id, owner);
        } else if (!fresh) {
            XDeleteProperty(display_, shown.id, XA_WM_TRANSIENT_FOR);
        }
        shown.owner = reported.owner;
    }
    if ((fresh && reported.modal) || (!fresh && shown.modal != reported.modal)) setModal(shown, reported.modal);
    shown.modal = reported.modal;
}

DesktopChange DesktopWindows::apply(std::span<const win16::TopLevelWindow> windowsTopFirst)
{
    DesktopChange change;
    bool restackNeeded = false;
    std::vector<DesktopWindow> next;
    next.reserve(windowsTopFirst.size());
    std::vector<std::pair<std::size_t, bool>> toDescribe;  // index in next, made now
    for (const win16::TopLevelWindow& reported : windowsTopFirst) {
        DesktopWindow window{};
        window.handle = reported.handle;
        window.left = reported.left;
        window.top = reported.top;
        window.width = reported.right - reported.left;
        window.height = reported.bottom - reported.top;
        window.enabled = reported.enabled;
        const auto old = std::find_if(windows_.begin(), windows_.end(),
                                      [&](const DesktopWindow& shown) { return shown.handle == reported.handle; });
        if (old == windows_.end()) {
            // A new window starts on top of all its siblings, which is its place only by chance.
            window.id = create(reported);
            change.layout = true;
            restackNeeded = true;
            toDescribe.emplace_back(next.size(), true);
        } else {
            // The old list loses each window as it is found, so a window that
            // is not the first of what is left has changed its place in the order.
            if (old != windows_.begin()) restackNeeded = true;
            const DesktopWindow kept = *old;
            window.id = kept.id;
            window.mapped = kept.mapped;
            window.viewable = kept.viewable;
            window.owner = kept.owner;
            window.modal = kept.modal;
            window.title = kept.title;
            window.movesAsked = kept.movesAsked;
            if (kept.left != window.left || kept.top != window.top || kept.width != window.width ||
                kept.height != window.height) {
                if (kept.width != window.width || kept.height != window.height) {
                    XSizeHints size{};
                    size.flags = PMinSize | PMaxSize;
                    size.min_width = size.max_width = static_cast<int>(dimension(window.width));
                    size.min_height = size.max_height = static_cast<int>(dimension(window.height));
                    XSetWMNormalHints(display_, window.id, &size);
                }
                XMoveResizeWindow(display_, window.id, window.left, window.top, dimension(window.width),
                                  dimension(window.height));
                ++window.movesAsked;
                change.layout = true;
            }
            windows_.erase(old);
            toDescribe.emplace_back(next.size(), false);
        }
        next.push_back(window);
    }
    // What is left was hidden or destroyed in win16; which of the two does not matter here.
    for (const DesktopWindow& gone : windows_) retired_.push_back(gone.id);
    if (!windows_.empty()) change.layout = true;

    windows_ = std::move(next);
    // The owners are all made by now, so a new dialog can name its owner.
    for (const auto& [index, fresh] : toDescribe) describe(windows_[index], windowsTopFirst[index], fresh);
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

void DesktopWindows::destroyRetired()
{
    for (const Window id : retired_) XDestroyWindow(display_, id);
    retired_.clear();
}

void DesktopWindows::restack()
{
    // A window manager keeps the stacking to itself (it would refuse a
    // restacking against windows it has reparented); our order would only fight it.
    if (windows_.size() < 2 || windowManagerRunning()) return;
    std::vector<Window> order;
    order.reserve(windows_.size());
    for (const DesktopWindow& window : windows_) order.push_back(window.id);
    XRestackWindows(display_, order.data(), static_cast<int>(order.size()));
}

void DesktopWindows::raise()
{
    if (windows_.empty() || windowManagerRunning()) return;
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

void DesktopWindows::setViewable(Window id, bool viewable)
{
    for (DesktopWindow& window : windows_) {
        if (window.id == id) window.viewable = viewable;
    }
}

std::optional<std::pair<int, int>> DesktopWindows::configured(Window id)
{
    const auto found =
        std::find_if(windows_.begin(), windows_.end(), [&](const DesktopWindow& window) { return window.id == id; });
    if (found == windows_.end()) return std::nullopt;
    // Under a reparenting window manager the event's coordinates are the
    // frame's and may be stale; the server's answer now is the truth, and
    // already includes every move we asked for before it.
    int x = 0;
    int y = 0;
    Window child = None;
    {
        ErrorTrap trap(display_);
        if (!XTranslateCoordinates(display_, id, root_, 0, 0, &x, &y, &child) || trap.failed()) return std::nullopt;
    }
    if (found->movesAsked > 0) {
        // Each move we asked for is answered by one configure; until the
        // last one is, a place that differs is one we asked to leave.
        --found->movesAsked;
        if (x == found->left && y == found->top) found->movesAsked = 0;
        if (found->movesAsked > 0) return std::nullopt;
    }
    if (x == found->left && y == found->top) return std::nullopt;
    found->left = x;
    found->top = y;
    return std::pair{x, y};
}

void DesktopWindows::setCursor(Cursor cursor)
{
    cursor_ = cursor;
    for (const DesktopWindow& window : windows_) XDefineCursor(display_, window.id, cursor);
}

}  // namespace host
