// What window managers, task lists and pagers read of our windows: the names
// (WM_NAME, _NET_WM_NAME in UTF-8, the icon names), the program and machine
// they belong to, the input hint and the program's icon (WM_HINTS and
// _NET_WM_ICON). The host sets them on every window it makes of its own;
// desktop mode adds the window manager's hints of desktop_windows.cpp.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {

// Windows' ANSI text as UTF-8 and as ISO 8859-1 (the two quotation marks
// that ANSI adds there become the plain apostrophe).
std::string utf8FromAnsi(std::string_view ansi);
std::string latin1FromAnsi(std::string_view ansi);

class WindowIdentity {
public:
    WindowIdentity(Display* display, Window root, Visual* visual, int depth);
    ~WindowIdentity();
    WindowIdentity(const WindowIdentity&) = delete;
    WindowIdentity& operator=(const WindowIdentity&) = delete;

    // The program's icon, size x size pixels of 0xAARRGGBB, for the windows
    // named from now on; an empty picture for none.
    void setIcon(std::span<const std::uint32_t> argb, int size);

    // The class, the program's process and machine, WM_HINTS with input and
    // the icon, and _NET_WM_ICON.
    void describe(Window window);
    // WM_NAME, _NET_WM_NAME, WM_ICON_NAME and _NET_WM_ICON_NAME, from ANSI text.
    void name(Window window, std::string_view ansiTitle);

private:
    Display* display_;
    Window root_;
    Visual* visual_;
    int depth_;
    std::vector<long> netIcon_;  // width, height, then the pixels, as _NET_WM_ICON holds them
    Pixmap iconPixmap_ = None;
    Pixmap iconMask_ = None;
};

}  // namespace host
