// The window manager's own records and the operations its files share: windows,
// classes, the queue, timers, hooks, input state and the modal loops. Only
// USER's files and the session's record (session_state.h) include this header;
// the rest of win16 meets USER only through user.h.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "win16/host.h"
#include "win16/user/caret_state.h"
#include "win16/user/menu_state.h"
#include "win16/user/region.h"
#include "win16/user/user.h"
#include "win16/windows.h"

namespace win16::user {

struct WindowClass {
    std::string name;
    UINT style = 0;
    WNDPROC procedure = nullptr;
    HINSTANCE instance = 0;
    HICON icon = 0;
    HCURSOR cursor = 0;
    HBRUSH background = 0;
    ATOM atom = 0;
    bool system = false;  // one of the system's own classes, which no program unregisters
};

enum class Life { Creating, Alive, Destroying };
// The whole window, or its client area.
enum class Area { Window, Client };

// A device context handed out for a window: by GetDC (no paint clip) or by
// BeginPaint (clipped to the update region taken, in client coordinates), or by
// GetWindowDC for the whole window.
struct WindowDC {
    HDC dc = 0;
    Area area = Area::Client;
    std::optional<Region> paintClip;
    POINT origin{0, 0};
    Region visible;
};

struct Window {
    HWND handle = 0;
    std::shared_ptr<const WindowClass> windowClass;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{0, 0, 0, 0};  // relative to the parent's client area; the screen for top-level windows
    HWND parent = 0;        // 0 for top-level windows
    HWND owner = 0;
    HINSTANCE instance = 0;
    WORD id = 0;
    std::string text;
    std::vector<HWND> children;  // top of the z-order first
    Region update;               // client coordinates
    bool erasePending = false;
    std::vector<std::uint8_t> savedBits;  // empty when nothing is saved
    RECT savedRect{0, 0, 0, 0};
    std::vector<WindowDC> dcs;
    Life life = Life::Creating;
    std::unique_ptr<detail::WindowExtension> extension;  // see detail::windowExtension
    HMENU systemMenu = 0;  // the window's own copy, made by GetSystemMenu(window, FALSE)
    bool frameActive = false;  // the caption and frame show the active look (WM_NCACTIVATE)
    bool frameUpdate = false;  // the frame and caption need WM_NCPAINT
};

struct Timer {
    HWND window = 0;
    UINT id = 0;
    UINT answer = 0;  // what SetTimer returned for it, which the caller may hand to KillTimer
    std::uint32_t interval = 0;
    std::uint32_t due = 0;
    TIMERPROC procedure = nullptr;
    LPARAM token = 0;  // what WM_TIMER carries in lParam when a procedure is set
};

struct QueuedMessage {
    MSG message{};
    std::uint8_t character = 0;  // the character the key typed, for TranslateMessage
    bool fromInput = false;
};

struct ClickRecord {
    HWND window = 0;
    UINT downMessage = 0;
    std::uint32_t time = 0;
    int x = 0;
    int y = 0;
    bool armed = false;
};

// Window handles are handed out round this range, so a freed handle is not
// reused at once.
constexpr HWND firstWindowHandle = 0x4000;
constexpr HWND lastWindowHandle = 0x7BFF;

// How a dialog ended: EndDialog's flag and value, kept once for each dialog.
// Its record holds it, and so does its modal loop while one runs, so that the
// value outlives a dialog that its procedure destroys.
struct DialogEnd {
    bool ended = false;
    std::int16_t result = 0;
};

// One running DialogBox or MessageBox loop.
struct ModalLoop {
    HWND dialog = 0;
    std::shared_ptr<const DialogEnd> end;
};

struct UserState {
    // Windows and their classes.
    std::map<HWND, std::unique_ptr<Window>> windows;
    std::vector<HWND> topLevel;  // top of the z-order first
    HWND desktop = 0;
    HWND nextHandle = firstWindowHandle;
    std::vector<std::shared_ptr<WindowClass>> classes;
    ATOM nextAtom = 0xC000;

    // The message queue.
    std::deque<QueuedMessage> queue;
    std::deque<HostEvent> pendingInput;  // made by win16 itself, read before the host's
    bool quitPosted = false;
    std::int16_t quitCode = 0;
    MSG lastMessage{};
    std::uint8_t lastCharacter = 0;
    bool lastFromInput = false;
    std::vector<std::pair<std::string, UINT>> registeredMessages;

    // Timers.
    std::vector<Timer> timers;
    unsigned granularity = 55;
    LPARAM nextTimerToken = 1;
    UINT nextTaskTimerId = 1;

    // Hooks.
    std::vector<HOOKPROC> messageFilters;  // the most recent first

    // Activation, focus and capture.
    HWND active = 0;
    HWND focus = 0;
    HWND capture = 0;
    bool taskActive = false;

    // The cursor and the state of the mouse buttons and modifier keys.
    int cursorX = 0;
    int cursorY = 0;
    HCURSOR cursor = 0;
    PointerShape cursorShape = PointerShape::Arrow;  // what the host was last told
    bool leftDown = false;
    bool rightDown = false;
    bool middleDown = false;
    bool shiftDown = false;
    bool controlDown = false;
    ClickRecord lastClick;
    std::uint16_t systemKeyDown = 0;  // the key of a system command, whose release is no key either

    // The dialog manager's modal loops that run, innermost last; menus and the caret.
    std::vector<ModalLoop> modalLoops;
    MenuState menus;
    CaretState caret;

    // Addresses lent to messages while a call lasts (detail::FarPointer), by
    // slot; a free slot holds nullptr.
    std::vector<const void*> farPointers;

    // What the host was last told of the top-level windows.
    std::vector<TopLevelWindow> reportedTopLevel;

    // The folder of the system's help pages (help.cpp); empty for none.
    std::filesystem::path helpFolder;
};

// The running session's USER, or nullptr while none runs. Every USER call
// that needs it fails at once without it; the operations declared below are
// called only from within such calls, where it exists.
UserState* state();
// The tick count of the session's host; 0 while none runs.
std::uint32_t now();

// Windows and their classes.
Window* find(HWND handle);
HWND allocateWindowHandle();  // 0 when every handle is taken
std::shared_ptr<WindowClass> findClass(LPCSTR name);
bool isTopLevel(const Window& window);
// The widths of the frame (side) and of frame and caption (top) that a window
// of the styles has round its client area.
void frameInsets(DWORD style, DWORD exStyle, int& side, int& top);
RECT screenRect(const Window& window);  // the window rectangle on the screen
RECT clientRect(const Window& window);  // the client rectangle, client coordinates
POINT clientOrigin(const Window& window);
// WM_SIZE with the client area's size and WM_MOVE with its origin, to a window
// that still exists.
void sendSize(HWND handle);
void sendMove(HWND handle);
HWND topLevelOf(HWND handle);
bool isDescendant(HWND handle, HWND ancestor);  // true for the window itself too
bool reallyVisible(const Window& window);       // it and all its parents visible
bool isTopMost(const Window& window);           // itself or through its owner
std::vector<HWND> allWindowsInZOrder();         // visible or not, parents before children
LRESULT callProcedure(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT send(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Layout: z-order, visible regions, screen changes.
void bringToTop(HWND handle);
void removeFromZOrder(HWND handle);
Region visibleRegion(const Window& window, Area area);
// What relayout compares against: every visible window's visible part and the
// changing window's place before the change.
struct LayoutSnapshot {
    std::map<HWND, Region> visible;
    RECT changingRect{0, 0, 0, 0};
    bool changingVisible = false;
    Region restored;  // put back from a window's saved bits by the change itself
};
LayoutSnapshot snapshotLayout(HWND changing);
// After a change to the windows' geometry or visibility: what it uncovered is
// invalidated (or restored from saved bits) and every handed-out DC clipped anew.
void relayout(HWND changing, const LayoutSnapshot& before);
template <class Change>
void changeLayout(HWND changing, Change&& change)
{
    const CaretHold caretHold;
    const LayoutSnapshot before = snapshotLayout(changing);
    change();
    relayout(changing, before);
}
void refreshWindowDCs();
// Takes what a CS_SAVEBITS window keeps of the screen along with it to its new
// rectangle, putting back what it uncovered, which it returns; or drops the
// bits when that cannot be done.
Region carrySavedBits(Window& window, const RECT& oldScreenRect);
enum class ShowMessage { Send, Skip };
enum class Activation { Activate, Keep };
enum class Visibility { Shown, Hidden };
void showWindow(HWND handle, Visibility visibility, Activation activation, ShowMessage showMessage);
HWND windowFromPoint(int x, int y);

// Painting.
enum class Erase { Yes, No };
void invalidate(Window& window, std::span<const RECT> clientRegion, Erase erase);
void invalidateWhole(Window& window, Erase erase);
// The whole of the window and of its children, frames included.
void invalidateWithChildren(Window& window, Erase erase);
// What a layout change uncovered of the window, in screen coordinates: the
// client part with erase, and the frame when any of it lies outside.
void invalidateExposed(Window& window, std::span<const RECT> exposed);
void releaseWindowDCs(Window& window);
// Where a DC of the window's area draws: its origin on the screen and the
// visible part, in screen coordinates.
void placeDC(const Window& window, Area area, POINT& origin, Region& visible);
// WM_NCPAINT to a window whose frame waits for it.
void paintFrameIfPending(HWND handle);

// Queue and input. waitForInput presents the frame and waits for the host
// until an event comes, a timer or the caret's blink is due, or the deadline.
void waitForInput(std::optional<std::uint32_t> deadline);
bool post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void postInput(HWND window, UINT message, WPARAM wParam, LPARAM lParam, std::uint8_t character);
void removeMessagesOf(HWND window);
void handleHostEvent(const HostEvent& event);
// Keyboard and mouse messages, client and non-client: what a modal loop of
// the system (moving, a menu) keeps to itself instead of dispatching.
bool isInputMessage(UINT message);
// A second press of a button counts as a double click this soon and this near.
constexpr std::uint32_t doubleClickMs = 500;
constexpr int doubleClickSlack = 2;
void queueCursorMove();
bool inRange(UINT message, UINT first, UINT last);

// Timers.
void killTimersOf(HWND window);
std::optional<std::uint32_t> earliestTimerDue();
enum class Removal { Remove, Keep };
bool takeDueTimer(HWND filter, UINT first, UINT last, Removal removal, MSG& message);
TIMERPROC timerProcedure(LPARAM token);

// Activation and focus.
enum class Refusal { Honoured, Ignored };
bool activate(HWND handle, Refusal refusal);
void deactivateTask(Refusal refusal);
void windowGoing(HWND handle);  // hands activation, focus and capture on before a window hides or goes

// The bits of a key message's lParam beside the repeat count: Alt held, the
// key down before the message, and the key going up.
constexpr LPARAM keyAltDownBit = 1 << 29;
constexpr LPARAM keyPreviousStateBit = 1 << 30;
constexpr LPARAM keyReleasedBit = static_cast<LPARAM>(0x80000000u);

// The cursor.
PointerShape cursorShapeOf(HCURSOR cursor);

RECT makeRect(int left, int top, int right, int bottom);
// The letter after the first "&" of a dialog item's or a menu item's text that
// is not "&&", upper-cased as AnsiUpper does; 0 for none.
char mnemonicOf(const char* text);
// Names compare as lstrcmpi compares them: byte by byte after AnsiUpper.
bool sameNameIgnoringCase(const std::string& first, LPCSTR second);
RECT screenArea();

}  // namespace win16::user
