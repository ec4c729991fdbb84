// The real display: a win16 host on an X server. It owns the connection, the
// window the saver shows in (or borrows one another program owns, or shows
// each top-level win16 window in an X window of its own), turns X input into
// host events and puts frames on the screen at most once per display refresh.
// It knows nothing of the saver's windows or messages.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/termination_signals.h"
#include "host/x11/desktop_windows.h"
#include "host/x11/presenter.h"
#include "host/x11/window_identity.h"
#include "win16/host.h"

namespace host {

enum class ScreenKind {
    FullScreen,  // a window over the whole X screen, above everything, input delivered
    Window,      // an ordinary resizable window; keys and buttons delivered, pointer motion not
    Foreign,     // a window another program owns (a screen locker's); no input at all
    Desktop,     // the screen is the root window's size and each top-level win16 window an X window at its place
};

enum class InputGrab { Off, KeyboardAndPointer };

enum class StatisticsReport { Off, AtExit };

struct X11HostOptions {
    ScreenKind kind = ScreenKind::FullScreen;
    unsigned long foreignWindow = 0;  // Foreign: the window to draw into; 0 for the root window
    SharedMemoryUse sharedMemory = SharedMemoryUse::WhenOffered;
    int windowWidth = 800;            // Window: the size it asks the window manager for
    int windowHeight = 600;
    std::string displayName;          // empty for $DISPLAY
    // The program named in the lines the host prints, such as the one that
    // says the connection to the display was lost (after which it exits 1).
    std::string programName = "gyrelles";
    // AtExit: one line on stderr at the end with the counts of presents,
    // deferred frames and waits that ended at a timer's deadline.
    StatisticsReport statistics = StatisticsReport::Off;
};

// The one-line reason why the host could not start, such as "cannot open display :3".
class X11Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct X11Statistics {
    unsigned presents = 0;        // frames put on the screen
    unsigned deferredFrames = 0;  // frames that came sooner than the refresh allows and waited
    unsigned deadlineWakeups = 0; // waits that ended at their deadline: the timer's pace
};

class X11Host final : public win16::Host {
public:
    explicit X11Host(const X11HostOptions& options);
    ~X11Host() override;
    X11Host(const X11Host&) = delete;
    X11Host& operator=(const X11Host&) = delete;

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    std::uint32_t tickCount() const override;
    std::optional<win16::HostEvent> waitEvent(std::optional<std::uint32_t> deadline) override;
    void present(const win16::FrameView& frame, const win16::SystemColours& colours) override;
    void cursorPosition(int& x, int& y) const override;
    void setCursorPosition(int x, int y) override;
    void setCursorShape(win16::PointerShape shape) override;
    void topLevelWindowsChanged(std::span<const win16::TopLevelWindow> windowsTopFirst) override;
    // Through the window manager's _NET_WM_MOVERESIZE, in desktop mode, when it offers one.
    bool startWindowMove(std::uint16_t handle, int x, int y) override;
    void beep() override;
    // With xdg-open, on this host's display (help_opener.h).
    bool openHelp(const std::filesystem::path& page, std::string_view anchor) override;

    // Whether the full-screen window takes the keyboard and the pointer for
    // itself once it is on the screen, so input cannot reach other programs.
    void setInputGrab(InputGrab grab);

    // The program's icon, size x size pixels of 0xAARRGGBB, for the window
    // of the window kind and every window of desktop mode.
    void setProgramIcon(std::span<const std::uint32_t> argb, int size);

    // The signal (SIGTERM or SIGINT) that closed the screen, 0 while none came.
    // The program ends by it once it has cleaned up.
    int terminationSignal() const { return signals_.caught(); }

    Display* display() const { return display_.get(); }
    // The window the frame is shown in; 0 in desktop mode, which has one per
    // top-level win16 window: desktopWindow gives the one of a win16 handle, 0
    // for a window not on the screen.
    Window window() const { return window_; }
    Window desktopWindow(std::uint16_t handle) const;
    PresentPath presentPath() const;

    // The shortest time between two presents, in milliseconds.
    static constexpr std::uint32_t presentInterval = 16;

private:
    struct DisplayCloser {
        void operator()(Display* display) const { XCloseDisplay(display); }
    };

    void createOwnWindow(const X11HostOptions& options);
    Window makeFullScreenWindow();
    void replaceLostWindow();
    void windowLeftTheScreen();
    void adoptForeignWindow(unsigned long id);
    void startDesktop();
    bool readsRealPointer() const { return kind_ == ScreenKind::FullScreen || kind_ == ScreenKind::Desktop; }
    void focusDesktopWindow(const DesktopWindow& window);
    std::optional<win16::HostEvent> translateFocusIn(const XFocusChangeEvent& focus);
    std::optional<win16::HostEvent> translateDesktopMessage(const XClientMessageEvent& message);
    std::optional<win16::HostEvent> translateDesktopConfigure(const XConfigureEvent& configure);
    std::optional<win16::HostEvent> translateFocusOut(const XFocusChangeEvent& focus);
    void showWindow();
    Cursor cursorFor(win16::PointerShape shape);
    void presentNow(const win16::FrameView& frame, const win16::SystemColours& colours);
    void presentDeferredFrame();
    void tryGrab();
    void checkStrayErrors();
    std::optional<win16::HostEvent> translate(XEvent& event);
    std::optional<win16::HostEvent> translateKey(XKeyEvent& event);
    std::optional<win16::HostEvent> translateButton(const XButtonEvent& event);
    std::optional<win16::HostEvent> translateMotion(XMotionEvent& event);
    std::optional<win16::HostEvent> resizedTo(int width, int height);

    ScreenKind kind_;
    std::unique_ptr<Display, DisplayCloser> display_;
    Window root_ = 0;
    Window window_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<Presenter> presenter_;
    std::unique_ptr<WindowIdentity> identity_;
    // Hack mode's clock runs from an origin of its own, so that savers started
    // in the same millisecond (one per monitor) start from different scenes.
    std::uint32_t tickOffset_ = 0;
    base::TerminationSignals signals_{SIGTERM, SIGINT};
    std::string programName_;

    // Desktop mode: our windows, whether they moved since the last present
    // (which then cannot wait), and whether the input focus is another client's.
    std::unique_ptr<DesktopWindows> desktop_;
    bool layoutChanged_ = false;
    bool focusOutside_ = true;
    // The window that should have the focus once the server has mapped it.
    std::uint16_t focusWhenMapped_ = 0;

    Atom protocolsAtom_ = 0;
    Atom deleteWindowAtom_ = 0;
    Atom takeFocusAtom_ = 0;
    // The X cursors of the shapes win16 asked for, made on first use; the
    // hidden shape is an empty pixmap cursor. Size is the last shape.
    std::array<Cursor, static_cast<std::size_t>(win16::PointerShape::Size) + 1> cursors_{};
    win16::PointerShape cursorShape_ = win16::PointerShape::Arrow;
    bool shown_ = false;
    bool mapped_ = false;
    bool windowGone_ = false;
    // Full screen: the windows that another client destroyed and that we
    // replaced; the server's errors about requests still naming them are
    // expected, not news.
    std::vector<Window> replacedWindows_;

    InputGrab grab_ = InputGrab::Off;
    bool keyboardGrabbed_ = false;
    bool pointerGrabbed_ = false;
    std::uint32_t nextGrabAttempt_ = 0;

    // The window and the foreign kinds keep a cursor of their own: the real
    // pointer is not the saver's to read or to move there.
    int virtualCursorX_ = 0;
    int virtualCursorY_ = 0;
    std::optional<std::pair<int, int>> warpedTo_;

    bool havePresented_ = false;
    std::uint32_t lastPresentTick_ = 0;
    bool framePending_ = false;
    std::vector<std::uint8_t> pendingPixels_;
    int pendingWidth_ = 0;
    int pendingHeight_ = 0;
    win16::SystemColours pendingColours_{};

    bool reportedStrayError_ = false;
    StatisticsReport statisticsReport_;
    X11Statistics statistics_;
};

}  // namespace host
