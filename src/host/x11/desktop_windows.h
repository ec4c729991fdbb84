// Desktop mode's X windows: one override-redirect window for every visible
// top-level win16 window, kept at its place, in win16's stacking order, made,
// moved, mapped and destroyed as win16 reports its windows. It does not draw
// into them or read their input; the host does that.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <span>
#include <vector>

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
};

// What a report changed on the screen.
struct DesktopChange {
    bool layout = false;      // a window came, went, moved, resized or was restacked
    bool activation = false;  // another window, or none, is active now
};

class DesktopWindows {
public:
    DesktopWindows(Display* display, Window root, Visual* visual, int depth);
    ~DesktopWindows();
    DesktopWindows(const DesktopWindows&) = delete;
    DesktopWindows& operator=(const DesktopWindows&) = delete;

    // Makes the X windows match win16's visible top-level windows, top first.
    DesktopChange apply(std::span<const win16::TopLevelWindow> windowsTopFirst);

    // Puts our windows above every other client's, in win16's order.
    void raise();

    // The window win16 reported active, when it is on the screen; else nullptr.
    const DesktopWindow* active() const;
    const DesktopWindow* find(Window id) const;
    const DesktopWindow* findHandle(std::uint16_t handle) const;
    std::span<const DesktopWindow> windows() const { return windows_; }

    // The pointer's shape over every window, now and for windows made later;
    // None for the server's default.
    void setCursor(Cursor cursor);

private:
    Window create(const win16::TopLevelWindow& window);
    void restack();

    Display* display_;
    Window root_;
    Visual* visual_;
    int depth_;
    Cursor cursor_ = None;
    std::vector<DesktopWindow> windows_;  // top first
    std::uint16_t active_ = 0;
};

}  // namespace host
