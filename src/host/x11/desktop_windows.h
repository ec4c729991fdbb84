// Desktop mode's X windows: one managed window for every visible top-level
// win16 window, undecorated, at its place, with what a window manager needs
// to know of it (a dialog, the owner it is transient for, modal or not, its
// name, WM_DELETE_WINDOW and WM_TAKE_FOCUS), made, moved, mapped and
// destroyed as win16 reports its windows. Stacking is the window manager's;
// with none running these windows are stacked in win16's order. It does not
// draw into them or read their input; the host does that.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/x11/window_identity.h"
#include "win16/host.h"

namespace host {

struct DesktopWindow {
    std::uint16_t handle = 0;  // the win16 window it shows
    Window id = 0;
    int left = 0;              // its rectangle on the screen, as win16 has it
    int top = 0;
    int width = 0;
    int height = 0;
    bool mapped = false;       // false while it has no area: an X window cannot be empty
    bool viewable = false;     // mapped by the server (after the window manager, if any, let it)
    std::uint16_t owner = 0;
    bool modal = false;
    bool enabled = true;
    std::string title;
    int movesAsked = 0;        // our moves the window manager has not yet answered
};

// What a report changed on the screen.
struct DesktopChange {
    bool layout = false;      // a window came, went, moved, resized or was restacked
    bool activation = false;  // another window, or none, is active now
};

class DesktopWindows {
public:
    DesktopWindows(Display* display, Window root, Visual* visual, int depth, WindowIdentity& identity);
    ~DesktopWindows();
    DesktopWindows(const DesktopWindows&) = delete;
    DesktopWindows& operator=(const DesktopWindows&) = delete;

    // Makes the X windows match win16's visible top-level windows, top first.
    // The X windows of the windows that went stay until destroyRetired, so
    // the focus can pass to another window first: a window manager that sees
    // the focused window go gives the focus to a window of its own choice.
    DesktopChange apply(std::span<const win16::TopLevelWindow> windowsTopFirst);
    void destroyRetired();

    // Puts our windows above every other client's, in win16's order, when no
    // window manager runs; with one, stacking is its business.
    void raise();

    // The window win16 reported active, when it is on the screen; else nullptr.
    const DesktopWindow* active() const;
    const DesktopWindow* find(Window id) const;
    const DesktopWindow* findHandle(std::uint16_t handle) const;
    std::span<const DesktopWindow> windows() const { return windows_; }

    // The server mapped or unmapped one of our windows.
    void setViewable(Window id, bool viewable);

    // The window's place on the screen changed (a ConfigureNotify): its new
    // top-left corner when the window manager put it somewhere else than we
    // asked, which then is its place. Nothing for our own moves.
    std::optional<std::pair<int, int>> configured(Window id);

    // The pointer's shape over every window, now and for windows made later;
    // None for the server's default.
    void setCursor(Cursor cursor);

    // Whether an EWMH window manager runs, and which of its requests it knows.
    bool windowManagerRunning() const;
    bool supports(const char* atomName) const;

private:
    Window create(const win16::TopLevelWindow& window);
    void describe(DesktopWindow& shown, const win16::TopLevelWindow& reported, bool fresh);
    void setModal(const DesktopWindow& window, bool modal);
    void restack();
    Window xWindowOf(std::uint16_t handle) const;

    Display* display_;
    Window root_;
    Visual* visual_;
    int depth_;
    WindowIdentity& identity_;
    Cursor cursor_ = None;
    std::vector<DesktopWindow> windows_;  // top first
    std::vector<Window> retired_;
    std::uint16_t active_ = 0;
};

}  // namespace host
