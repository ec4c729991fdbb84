// Windows and their classes: the window manager's start and end, RegisterClass,
// CreateWindowEx, DestroyWindow and the calls that read a window's attributes.
// Z-order and visible regions live in user_layout.cpp, painting in user_paint.cpp.
#include <algorithm>
#include <cstdlib>

#include "win16/internal.h"
#include "win16/trace.h"
#include "win16/user_state.h"

namespace win16 {
namespace user {
namespace {

// Holds the one UserState that the window manager shares through state(), and carries windows
// through their lives in it. The map owns each Window, while parents, children and owners are kept
// as handles and resolved with find. startUser must run first to set the host and create the
// desktop; stopUser drops everything. CreateWindowEx enters a window in the map before its first
// message, and DestroyWindow erases it after its last. Since send runs procedures at once, a
// Window pointer held across a send may dangle and has to be found again.
UserState userState;

// The range is inclusive and holds 15360 handles, 0x4000 to 0x7BFF; 0 lies outside it and can mean
// "no window".
constexpr HWND firstWindowHandle = 0x4000;
constexpr HWND lastWindowHandle = 0x7BFF;

}  // namespace

bool sameNameIgnoringCase(const std::string& first, LPCSTR second) { return lstrcmpi(first.c_str(), second) == 0; }

namespace {

// A name may be a string or an atom carried in the pointer. Callers reject null first, since it
// would pass for atom 0. The desktop's class is not in this list, so it can't be found or
// unregistered.
std::shared_ptr<WindowClass> findClass(LPCSTR name)
{
    for (const auto& windowClass : userState.classes) {
        if (IS_INTRESOURCE(name)) {
            if (windowClass->atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name))) return windowClass;
        } else if (sameNameIgnoringCase(windowClass->name, name)) {
            return windowClass;
        }
    }
    return nullptr;
}

// Goes round the range instead of taking the lowest free handle, so a freed one isn't reused until
// the counter comes back to it, and a stale handle is less likely to name a new window. After
// 0x7BFF comes 0x4000; 0 means every handle is taken.
HWND allocateHandle()
{
    for (int attempt = 0; attempt <= lastWindowHandle - firstWindowHandle; ++attempt) {
        HWND candidate = userState.nextHandle;
        userState.nextHandle = candidate >= lastWindowHandle ? firstWindowHandle : static_cast<HWND>(candidate + 1);
        if (!userState.windows.contains(candidate)) return candidate;
    }
    return 0;
}

unsigned timerGranularityFromEnvironment()
{
    const char* text = std::getenv("GYRELLES_TIMER_MS");
    if (text == nullptr || *text == '\0') return 55;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be a number from 1 to 60000: "10" gives 10, while "10ms" stops at the m
    // and falls back to 55. A number too large for long also fails the range check.
    if (*end != '\0' || value < 1 || value > 60000) return 55;
    return static_cast<unsigned>(value);
}

// The desktop goes into the map but not into topLevel, so z-order walks and the search for a
// window to activate pass it by. It takes the first handle, 0x4000.
void createDesktop()
{
    auto desktopClass = std::make_shared<WindowClass>();
    desktopClass->name = "#32769";
    desktopClass->procedure = DefWindowProc;
    auto desktop = std::make_unique<Window>();
    desktop->handle = allocateHandle();
    desktop->windowClass = desktopClass;
    desktop->procedure = DefWindowProc;
    desktop->style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    desktop->rect = screenArea();
    desktop->life = Life::Alive;
    userState.desktop = desktop->handle;
    userState.windows.emplace(desktop->handle, std::move(desktop));
}

// The frame widths of the styles the saver's windows and dialogs use, in the
// sizes GetSystemMetrics reports.
void frameInsets(const Window& window, int& side, int& top)
{
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask must match; one
    // bit alone is only a border or a dialog frame.
    const bool caption = (window.style & WS_CAPTION) == WS_CAPTION;
    if ((window.style & WS_THICKFRAME) != 0 || (window.exStyle & WS_EX_DLGMODALFRAME) != 0 ||
        (window.style & WS_CAPTION) == WS_DLGFRAME) {
        side = GetSystemMetrics(SM_CXDLGFRAME);
    } else if ((window.style & WS_BORDER) != 0) {
        side = 1;
    } else {
        side = 0;
    }
    // A plain caption has side 1 and top 1 + 20 - 1 = 20; with a dialog frame it has side 4 and
    // top 23.
    top = side + (caption ? GetSystemMetrics(SM_CYCAPTION) - 1 : 0);
}

// Ends a window whose creation failed: the procedure hears of the end as on any
// destruction, and nothing of the window stays behind.
void abandonCreation(HWND handle, bool sendDestroy)
{
    // WM_DESTROY is sent only when WM_CREATE refused; a window refused at WM_NCCREATE hears just
    // WM_NCDESTROY.
    if (sendDestroy) send(handle, WM_DESTROY, 0, 0);
    send(handle, WM_NCDESTROY, 0, 0);
    // The procedure may have destroyed the window itself during these messages, and then nothing
    // is left to clear.
    Window* window = find(handle);
    if (window == nullptr) return;
    killTimersOf(handle);
    removeMessagesOf(handle);
    releaseWindowDCs(*window);
    removeFromZOrder(handle);
    userState.windows.erase(handle);
}

}  // namespace

UserState& state() { return userState; }

// Reads 0 while no host is set, so callers need no check of their own.
std::uint32_t now() { return userState.host != nullptr ? userState.host->tickCount() : 0; }

// Narrows to 16 bits, so edges must stay within -32768 to 32767; 33000 would wrap to -32536.
RECT makeRect(int left, int top, int right, int bottom)
{
    return RECT{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top), static_cast<std::int16_t>(right),
                static_cast<std::int16_t>(bottom)};
}

RECT screenArea() { return makeRect(0, 0, detail::screenWidth(), detail::screenHeight()); }

// The pointer is borrowed from the map and stays good while other windows come and go, until this
// window is erased. The null result for 0 is what ends the walks up parents and owners.
Window* find(HWND handle)
{
    if (handle == 0) return nullptr;
    const auto found = userState.windows.find(handle);
    return found != userState.windows.end() ? found->second.get() : nullptr;
}

// The desktop has no parent either, so it is excluded by its handle. An owned window still counts
// as top-level.
bool isTopLevel(const Window& window) { return window.parent == 0 && window.handle != userState.desktop; }

// Each rect is relative to the parent's client area, so positions and frame insets add up along
// the chain. A captioned window at (100, 50) has its client origin at (101, 70); a frameless child
// at (10, 10) in it has (111, 80).
POINT clientOrigin(const Window& window)
{
    int x = 0;
    int y = 0;
    for (const Window* current = &window; current != nullptr; current = find(current->parent)) {
        int side = 0;
        int top = 0;
        frameInsets(*current, side, top);
        x += current->rect.left + side;
        y += current->rect.top + top;
    }
    return POINT{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
}

RECT screenRect(const Window& window)
{
    if (window.parent == 0) return window.rect;
    const Window* parent = find(window.parent);
    const POINT origin = parent != nullptr ? clientOrigin(*parent) : POINT{0, 0};
    return offsetRect(window.rect, origin.x, origin.y);
}

// The bottom frame is as thick as a side. A captioned window of 200 by 100 has a client area of
// 198 by 79, and a window smaller than its frame gets 0, never a negative size.
RECT clientRect(const Window& window)
{
    int side = 0;
    int top = 0;
    frameInsets(window, side, top);
    const int width = std::max(0, window.rect.right - window.rect.left - 2 * side);
    const int height = std::max(0, window.rect.bottom - window.rect.top - top - side);
    return makeRect(0, 0, width, height);
}

void sendSize(HWND handle)
{
    if (const Window* window = find(handle)) {
        const RECT client = clientRect(*window);
        // The client rectangle starts at (0, 0), so its right and bottom are the width and height.
        send(handle, WM_SIZE, 0, static_cast<LPARAM>(detail::packPoint(POINT{client.right, client.bottom})));
    }
}

void sendMove(HWND handle)
{
    if (const Window* window = find(handle)) {
        send(handle, WM_MOVE, 0, static_cast<LPARAM>(detail::packPoint(clientOrigin(*window))));
    }
}

// Returns 0 for an unknown handle and also when a parent in the chain can no longer be found.
HWND topLevelOf(HWND handle)
{
    Window* window = find(handle);
    while (window != nullptr && window->parent != 0) window = find(window->parent);
    return window != nullptr ? window->handle : 0;
}

// A window counts as its own descendant; windowGoing and EnableWindow rely on this to take focus
// and capture from the window itself.
bool isDescendant(HWND handle, HWND ancestor)
{
    for (Window* window = find(handle); window != nullptr; window = find(window->parent)) {
        if (window->handle == ancestor) return true;
    }
    return false;
}

bool reallyVisible(const Window& window)
{
    for (const Window* current = &window; current != nullptr; current = find(current->parent)) {
        if ((current->style & WS_VISIBLE) == 0) return false;
    }
    return true;
}

// A window inherits the quality from its owners, not from its parents. The limit of 64 steps ends
// the walk even if the owners formed a ring.
bool isTopMost(const Window& window)
{
    int depth = 0;
    for (const Window* current = &window; current != nullptr && depth < 64; current = find(current->owner), ++depth) {
        if ((current->exStyle & WS_EX_TOPMOST) != 0) return true;
    }
    return false;
}

std::vector<HWND> allWindowsInZOrder()
{
    std::vector<HWND> result;
    // Used as a stack, filled in reverse so that the first window comes off first. With A and B on
    // top level and C and D as children of A, the result is A, C, D, B: each parent comes before
    // its children.
    std::vector<HWND> pending(userState.topLevel.rbegin(), userState.topLevel.rend());
    while (!pending.empty()) {
        const HWND handle = pending.back();
        pending.pop_back();
        result.push_back(handle);
        if (const Window* window = find(handle)) pending.insert(pending.end(), window->children.rbegin(), window->children.rend());
    }
    return result;
}

// The one place where window procedures are called, so that the trace sees
// every message that reaches a watched window, sent or dispatched.
LRESULT callProcedure(WNDPROC procedure, HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (procedure == nullptr) return 0;
    const Window* window = find(handle);
    // The window record is needed only for the trace; the procedure is called even if the handle
    // names no window.
    if (window != nullptr && window->windowClass != nullptr &&
        trace::watchesWindowClass(window->windowClass->name.c_str())) {
        trace::line("msg %u %s", static_cast<unsigned>(now()), trace::messageName(message));
    }
    return procedure(handle, message, wParam, lParam);
}

// Returns only after the procedure has finished. The 0 for a missing window can't be told from a
// procedure's own 0, so callers that care must find the window again.
LRESULT send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    return callProcedure(window->procedure, handle, message, wParam, lParam);
}

}  // namespace user

using namespace user;

namespace detail {

// The host is kept by address and must outlive the session. It is set before anything asks it for
// time, and nextHandle before createDesktop takes a handle.
void startUser(Host& host)
{
    userState = UserState{};
    userState.host = &host;
    userState.nextHandle = user::firstWindowHandle;
    userState.granularity = timerGranularityFromEnvironment();
    host.cursorPosition(userState.cursorX, userState.cursorY);
    userState.cursor = LoadCursor(0, IDC_ARROW);
    createDesktop();
}

// Windows get no WM_DESTROY here. Their device contexts are released first, while the records
// still exist.
void stopUser()
{
    for (auto& [handle, window] : userState.windows) releaseWindowDCs(*window);
    userState = UserState{};
}

void setTimerGranularity(unsigned milliseconds) { userState.granularity = std::max(1u, milliseconds); }

}  // namespace detail

// frameInsets builds on the caption and frame sizes, so changing them shifts every client area
// that has such a frame. An unlisted index gives 0.
std::int16_t GetSystemMetrics(std::int16_t index)
{
    switch (index) {
    case SM_CXSCREEN: return static_cast<std::int16_t>(detail::screenWidth());
    case SM_CYSCREEN: return static_cast<std::int16_t>(detail::screenHeight());
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYCAPTION: return 20;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    default: return 0;
    }
}

ATOM RegisterClass(const WNDCLASS* windowClass)
{
    // The integer-name test must come before the first character is read, since such a name is no
    // address.
    if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpfnWndProc == nullptr ||
        IS_INTRESOURCE(windowClass->lpszClassName) || windowClass->lpszClassName[0] == '\0') {
        return 0;
    }
    if (findClass(windowClass->lpszClassName) != nullptr || userState.nextAtom == 0) return 0;
    auto record = std::make_shared<WindowClass>();
    record->name = windowClass->lpszClassName;
    record->style = windowClass->style;
    record->procedure = windowClass->lpfnWndProc;
    record->instance = windowClass->hInstance;
    record->icon = windowClass->hIcon;
    record->cursor = windowClass->hCursor;
    record->background = windowClass->hbrBackground;
    record->atom = userState.nextAtom;
    // Atoms are never reused within a session: after 0xFFFF is given out, nextAtom becomes 0 and
    // further registrations fail.
    userState.nextAtom = userState.nextAtom == 0xFFFF ? 0 : static_cast<ATOM>(userState.nextAtom + 1);
    userState.classes.push_back(record);
    return record->atom;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE)
{
    if (className == nullptr) return FALSE;
    const std::shared_ptr<WindowClass> windowClass = findClass(className);
    if (windowClass == nullptr) return FALSE;
    // As on Windows, a class stays while windows of it exist.
    for (const auto& [handle, window] : userState.windows) {
        if (window->windowClass == windowClass) return FALSE;
    }
    std::erase(userState.classes, windowClass);
    return TRUE;
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, std::int16_t x, std::int16_t y,
                    std::int16_t width, std::int16_t height, HWND parent, HMENU menu, HINSTANCE instance, void*)
{
    if (className == nullptr) return 0;
    const std::shared_ptr<WindowClass> windowClass = findClass(className);
    if (windowClass == nullptr) return 0;
    const bool child = (style & WS_CHILD) != 0;
    if (parent != 0 && find(parent) == nullptr) return 0;
    if (child && parent == 0) return 0;
    const HWND handle = allocateHandle();
    if (handle == 0) return 0;

    auto window = std::make_unique<Window>();
    window->handle = handle;
    window->windowClass = windowClass;
    window->procedure = windowClass->procedure;
    // Visibility is held back until the end, so the window stays hidden while its procedure
    // handles the creation messages.
    window->style = style & ~WS_VISIBLE;
    window->exStyle = exStyle;
    window->rect = makeRect(x, y, x + std::max<int>(0, width), y + std::max<int>(0, height));
    window->instance = instance;
    window->text = title != nullptr ? title : "";
    if (child) {
        window->parent = parent;
        // For a child the menu argument carries its control id, which GetWindowWord returns for
        // GWW_ID.
        window->id = menu;
    } else {
        // The "parent" of a top-level window is its owner; ownership goes to
        // the top-level window of whatever was named, as on Windows.
        window->owner = parent != 0 ? topLevelOf(parent) : 0;
    }
    // The record must be in the map before the first message, because send finds the procedure
    // through the handle.
    userState.windows.emplace(handle, std::move(window));
    if (child) {
        // The front of the list is the top of the z-order among siblings.
        find(parent)->children.insert(find(parent)->children.begin(), handle);
    } else {
        bringToTop(handle);
    }

    if (send(handle, WM_NCCREATE, 0, 0) == 0) {
        abandonCreation(handle, false);
        return 0;
    }
    // The procedure may accept the message and still have destroyed the window, so this is checked
    // again after later messages too.
    if (find(handle) == nullptr) return 0;
    send(handle, WM_NCCALCSIZE, 0, 0);
    if (send(handle, WM_CREATE, 0, 0) == -1) {
        abandonCreation(handle, true);
        return 0;
    }
    Window* created = find(handle);
    if (created == nullptr) return 0;
    created->life = Life::Alive;
    sendSize(handle);
    if (find(handle) == nullptr) return 0;
    sendMove(handle);
    // Tests the style argument, because the visible bit was removed from the record. A child is
    // shown without touching the activation.
    if ((style & WS_VISIBLE) != 0 && find(handle) != nullptr) {
        showWindow(handle, Visibility::Shown, child ? Activation::Keep : Activation::Activate, ShowMessage::Send);
    }
    return find(handle) != nullptr ? handle : 0;
}

HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, std::int16_t x, std::int16_t y, std::int16_t width,
                  std::int16_t height, HWND parent, HMENU menu, HINSTANCE instance, void* createParameter)
{
    return CreateWindowEx(0, className, title, style, x, y, width, height, parent, menu, instance, createParameter);
}

BOOL DestroyWindow(HWND handle)
{
    Window* window = find(handle);
    if (window == nullptr || handle == userState.desktop) return FALSE;
    // A second call from a handler during the destruction returns at once, leaving the outer call
    // to finish the work.
    if (window->life == Life::Destroying) return TRUE;
    window->life = Life::Destroying;

    if ((window->style & WS_VISIBLE) != 0) {
        showWindow(handle, Visibility::Hidden, Activation::Keep, ShowMessage::Skip);
    } else {
        // A hidden window can still hold the activation, focus or capture, so these are passed on
        // here directly.
        windowGoing(handle);
    }

    // Owned windows go first and completely; then the window hears WM_DESTROY,
    // its children go, and WM_NCDESTROY is the last message it receives.
    std::vector<HWND> owned;
    // Handles are collected before anything is destroyed, because each DestroyWindow erases from
    // the map being walked.
    for (const auto& [other, record] : userState.windows) {
        if (record->owner == handle) owned.push_back(other);
    }
    for (HWND other : owned) DestroyWindow(other);

    send(handle, WM_DESTROY, 0, 0);
    if ((window = find(handle)) == nullptr) return TRUE;
    const std::vector<HWND> children = window->children;
    for (HWND child : children) DestroyWindow(child);

    // Done after WM_DESTROY and the children, so timers and messages their handlers added are
    // removed too.
    killTimersOf(handle);
    removeMessagesOf(handle);
    // Handlers may have given these back to the dying window since it passed them on; they are
    // cleared without further messages.
    if (userState.capture == handle) userState.capture = 0;
    if (userState.focus == handle) userState.focus = 0;
    if (userState.active == handle) userState.active = 0;
    send(handle, WM_NCDESTROY, 0, 0);
    if ((window = find(handle)) == nullptr) return TRUE;
    releaseWindowDCs(*window);
    removeFromZOrder(handle);
    // Comes last, because erasing frees the record that the steps above still use.
    userState.windows.erase(handle);
    return TRUE;
}

BOOL IsWindow(HWND handle) { return find(handle) != nullptr ? TRUE : FALSE; }

void GetClientRect(HWND handle, RECT* rect)
{
    if (rect == nullptr) return;
    const Window* window = find(handle);
    *rect = window != nullptr ? clientRect(*window) : RECT{0, 0, 0, 0};
}

void GetWindowRect(HWND handle, RECT* rect)
{
    if (rect == nullptr) return;
    const Window* window = find(handle);
    *rect = window != nullptr ? screenRect(*window) : RECT{0, 0, 0, 0};
}

HWND GetDesktopWindow() { return userState.desktop; }

// For a top-level window this is the owner, or 0 if it has none.
HWND GetParent(HWND handle)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    return window->parent != 0 ? window->parent : window->owner;
}

WORD GetWindowWord(HWND handle, std::int16_t index)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    switch (index) {
    case GWW_HINSTANCE: return window->instance;
    case GWW_HWNDPARENT: return GetParent(handle);
    case GWW_ID: return window->id;
    default: return 0;
    }
}

LONG GetWindowLong(HWND handle, std::int16_t index)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    switch (index) {
    case GWL_STYLE: return static_cast<LONG>(window->style);
    case GWL_EXSTYLE: return static_cast<LONG>(window->exStyle);
    default: return 0;
    }
}

BOOL SetWindowText(HWND handle, LPCSTR text)
{
    Window* window = find(handle);
    if (window == nullptr) return FALSE;
    // Null counts as empty text. Only the record changes; no message is sent.
    window->text = text != nullptr ? text : "";
    return TRUE;
}

std::int16_t GetWindowText(HWND handle, LPSTR buffer, std::int16_t bufferSize)
{
    // A size of 0 must stop here, since size - 1 would turn into a huge unsigned length below.
    if (buffer == nullptr || bufferSize <= 0) return 0;
    const Window* window = find(handle);
    const std::string empty;
    const std::string& text = window != nullptr ? window->text : empty;
    // Leaves room for the terminator, which the result doesn't count: "Settings" in a buffer of 5
    // gives "Sett" and returns 4.
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(bufferSize - 1));
    std::copy_n(text.begin(), length, buffer);
    buffer[length] = '\0';
    return static_cast<std::int16_t>(length);
}

void ScreenToClient(HWND handle, POINT* point)
{
    const Window* window = find(handle);
    if (window == nullptr || point == nullptr) return;
    // With the client origin at (101, 70), the screen point (111, 80) becomes (10, 10);
    // ClientToScreen adds the same origin back.
    const POINT origin = clientOrigin(*window);
    point->x = static_cast<std::int16_t>(point->x - origin.x);
    point->y = static_cast<std::int16_t>(point->y - origin.y);
}

void ClientToScreen(HWND handle, POINT* point)
{
    const Window* window = find(handle);
    if (window == nullptr || point == nullptr) return;
    const POINT origin = clientOrigin(*window);
    point->x = static_cast<std::int16_t>(point->x + origin.x);
    point->y = static_cast<std::int16_t>(point->y + origin.y);
}

}  // namespace win16
