// The interface between our Windows layer and the outside world: the screen's
// size, presenting the frame, the clock, waiting for input, the cursor, the
// bell and help pages, and the top-level windows for a host that shows them
// one by one. win16 turns host events into WM_ messages; a host knows windows
// only as the rectangles it is told of.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "win16/api/keys.h"

namespace win16 {

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

// The 256 colours of the system palette, indexed by the bytes of the frame.
using SystemColours = std::array<Colour, 256>;

// One 8-bit frame of system-palette indices, rows top to bottom, no padding.
struct FrameView {
    std::span<const std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

enum class MouseButton { Left, Right, Middle };

enum class HostEventKind {
    KeyDown,        // virtualKey, character (0 when the key types none), altDown
    KeyUp,          // virtualKey, altDown
    MouseMove,      // x, y: the cursor's new screen position
    ButtonDown,     // button, x, y
    ButtonUp,       // button, x, y
    FocusLost,      // the program's window lost the input focus to another program
    Close,          // the outside world asks the program to end (SIGTERM, a recorder's end of run)
    ScreenResized,  // x, y: the screen's new width and height
    // Desktop mode, from the window manager that manages the top-level
    // windows the host shows (window is the win16 handle):
    WindowMoved,      // window, x, y: it put the window's top-left corner there
    WindowActivated,  // window: it gave the window the input focus
    WindowClosed,     // window: it asks the window to close, as its system menu's Close does
};

struct HostEvent {
    HostEventKind kind = HostEventKind::Close;
    std::uint16_t virtualKey = 0;  // a virtual-key code: VK_ of win16/api/keys.h, 'A'..'Z', '0'..'9'
    std::uint8_t character = 0;    // ANSI byte typed by the key, 0 for none
    bool altDown = false;
    bool shiftDown = false;
    bool controlDown = false;
    MouseButton button = MouseButton::Left;
    int x = 0;
    int y = 0;
    std::uint16_t window = 0;
};

// The pointer's shape over the program's screen: hidden, as SetCursor(NULL)
// asks, or one of the system's cursors that LoadCursor names. Size stays
// last: a host keeps one cursor for each shape up to it.
enum class PointerShape { Hidden, Arrow, IBeam, Wait, Cross, UpArrow, Size };

enum class TopLevelKind { Plain, Dialog };

// A visible top-level window as the host sees it, for a host that shows each
// one on its own (desktop mode): its handle, its rectangle on the screen,
// whether it is the active window, the visible top-level window that owns it
// (0 for none), whether a modal loop runs for it while that owner is
// disabled, whether it is a dialog, its text (ANSI bytes), and whether it
// takes input (a modal dialog's owner does not).
struct TopLevelWindow {
    std::uint16_t handle = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool active = false;
    std::uint16_t owner = 0;
    bool modal = false;
    TopLevelKind kind = TopLevelKind::Plain;
    std::string title{};
    bool enabled = true;

    friend bool operator==(const TopLevelWindow&, const TopLevelWindow&) = default;
};

class Host {
public:
    virtual ~Host() = default;

    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // Milliseconds since the host started, wrapping at 2^32, as GetTickCount.
    virtual std::uint32_t tickCount() const = 0;

    // Waits for the next input event. With a deadline (a tick count) it returns
    // no event once the clock has reached the deadline. Without one it waits as
    // long as it takes; a host that will never deliver another event (a headless
    // script that has run out) returns a Close event instead of blocking forever.
    virtual std::optional<HostEvent> waitEvent(std::optional<std::uint32_t> deadline) = 0;

    // False once the host will never deliver another input event (a headless
    // script that has run out). win16 then waits for no blink of the caret and
    // no deadline of its own that only input could make matter.
    virtual bool mayDeliverInput() const { return true; }

    // Shows the frame with the given system palette. Called by win16 only when
    // the frame or the palette changed since the last call.
    virtual void present(const FrameView& frame, const SystemColours& colours) = 0;

    // The cursor in screen coordinates. setCursorPosition receives a position
    // already clamped to the screen.
    virtual void cursorPosition(int& x, int& y) const = 0;
    virtual void setCursorPosition(int x, int y) = 0;
    // The shape the pointer takes; a host starts with the arrow.
    virtual void setCursorShape(PointerShape shape) = 0;

    // The visible top-level windows, top of the z-order first, whenever they
    // or their order or activation changed. A host that shows the screen as
    // one picture has nothing to do with them.
    virtual void topLevelWindowsChanged(std::span<const TopLevelWindow> windowsTopFirst) { (void)windowsTopFirst; }

    // Hands the move of a top-level window by the pointer, its button pressed
    // at x, y on the screen, to the window manager. True when one took it:
    // it then owns the pointer until the button is up, and the places it
    // gives the window come back as WindowMoved events. False leaves the move
    // to win16.
    virtual bool startWindowMove(std::uint16_t handle, int x, int y)
    {
        (void)handle;
        (void)x;
        (void)y;
        return false;
    }

    // The bell, for MessageBeep and refused keystrokes.
    virtual void beep() {}

    // Shows a help page (an existing file, named by its absolute path) at the
    // anchor, or at its top when the anchor is empty, in the desktop's own
    // viewer, and leaves it there. True when the viewer was started; a host
    // that has no desktop to show it on refuses.
    virtual bool openHelp(const std::filesystem::path& page, std::string_view anchor)
    {
        (void)page;
        (void)anchor;
        return false;
    }
};

}  // namespace win16
