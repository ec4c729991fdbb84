// The test windows: where they lie, how they paint (their own colour with a
// band across the top that shows whether each is active, since the windows
// have no caption of their own), and what they do with keys.
#include "test_windows/test_windows.h"

#include <array>
#include <cstring>

namespace testwindows {
namespace {

using namespace win16;

// One window procedure serves three popup windows, and a table of records ties each handle to its
// name, place, colour and owner. runTestWindows registers the class, creates the windows in table
// order, shows them and pumps messages until the last one is destroyed. The procedure finds the
// record of a message's window through recordOf; painting, keys and activation all work from that
// record. The output stream is shared as well, so it has to be set before a window is shown.
constexpr const char* className = "GyrellesTestWindow";
constexpr int bandHeight = 16;
constexpr std::int16_t moveStep = 16;

struct TestWindow {
    const char* name;
    std::int16_t x;
    std::int16_t y;
    std::int16_t width;
    std::int16_t height;
    COLORREF colour;
    // An owner must stand earlier in the table than what it owns, since creation reads its handle
    // from there: Owned has 0 and takes the handle Main has just been given.
    int owner;  // index of the owner in the table, -1 for none
    HWND handle;
};

// Placed for a screen of 640 x 480 or more; the owned window overlaps its owner.
std::array<TestWindow, 3> windows = {{
    {"Main", 40, 40, 280, 200, RGB(0x00, 0x80, 0x80), -1, 0},
    {"Owned", 200, 160, 200, 140, RGB(0x80, 0x80, 0x00), 0, 0},
    {"Mover", 380, 60, 200, 120, RGB(0x80, 0x00, 0x80), -1, 0},
}};
std::FILE* output = nullptr;
// Goes up with each window created and down at its WM_DESTROY; the step to 0 ends the message
// loop.
int liveWindows = 0;

// Null for a handle not in the table. WM_DESTROY clears the field, so what a window still receives
// after that goes to DefWindowProc.
TestWindow* recordOf(HWND handle)
{
    for (TestWindow& window : windows) {
        if (window.handle == handle) return &window;
    }
    return nullptr;
}

// A format may use fewer arguments than are passed, as "active %s\n" does. The flush lets a reader
// of a pipe see each line as it happens.
void say(const char* format, const char* name, int first = 0, int second = 0)
{
    std::fprintf(output, format, name, first, second);
    std::fflush(output);
}

// Covers the whole client area, back to front: body, band, frame, then the name. It must, because
// WM_ACTIVATE invalidates without erasing.
void paint(HWND handle, const TestWindow& window)
{
    PAINTSTRUCT paintInfo;
    const HDC dc = BeginPaint(handle, &paintInfo);
    RECT client;
    GetClientRect(handle, &client);
    const bool active = GetActiveWindow() == handle;
    const HBRUSH body = CreateSolidBrush(window.colour);
    FillRect(dc, &client, body);
    DeleteObject(body);
    RECT band = client;
    band.bottom = static_cast<std::int16_t>(band.top + bandHeight);
    const HBRUSH bandBrush = CreateSolidBrush(active ? RGB(0x00, 0x00, 0x80) : RGB(0xFF, 0xFF, 0xFF));
    FillRect(dc, &band, bandBrush);
    DeleteObject(bandBrush);
    FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, active ? RGB(0xFF, 0xFF, 0xFF) : RGB(0x00, 0x00, 0x00));
    TextOut(dc, 4, 2, window.name, static_cast<std::int16_t>(std::strlen(window.name)));
    EndPaint(handle, &paintInfo);
}

// GetWindowRect gives screen coordinates, which MoveWindow takes for a popup. From its first
// place, Mover steps right from 380 to 396 and says "moved Mover 396 60".
void moveBy(HWND handle, TestWindow& window, std::int16_t dx, std::int16_t dy)
{
    RECT rect;
    GetWindowRect(handle, &rect);
    const auto x = static_cast<std::int16_t>(rect.left + dx);
    const auto y = static_cast<std::int16_t>(rect.top + dy);
    MoveWindow(handle, x, y, static_cast<std::int16_t>(rect.right - rect.left),
               static_cast<std::int16_t>(rect.bottom - rect.top), TRUE);
    say("moved %s %d %d\n", window.name, x, y);
}

LRESULT keyDown(HWND handle, TestWindow& window, WPARAM key)
{
    // The arrow keys depend on this name in the table, not on the window's place there.
    const bool mover = std::strcmp(window.name, "Mover") == 0;
    switch (key) {
    case VK_ESCAPE:
        // Only windows without an owner are closed, as destroying Main destroys Owned with it. A
        // handle already cleared to 0 fails IsWindow and is passed over.
        for (const TestWindow& other : windows) {
            if (other.owner < 0 && IsWindow(other.handle)) PostMessage(other.handle, WM_CLOSE, 0, 0);
        }
        return 0;
    case 'D': showTestDialog(handle, output); return 0;
    case VK_LEFT: if (mover) moveBy(handle, window, -moveStep, 0); return 0;
    case VK_RIGHT: if (mover) moveBy(handle, window, moveStep, 0); return 0;
    case VK_UP: if (mover) moveBy(handle, window, 0, -moveStep); return 0;
    case VK_DOWN: if (mover) moveBy(handle, window, 0, moveStep); return 0;
    default: return 0;
    }
}

LRESULT testWindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    TestWindow* window = recordOf(handle);
    if (window == nullptr) return DefWindowProc(handle, message, wParam, lParam);
    switch (message) {
    case WM_PAINT: paint(handle, *window); return 0;
    case WM_ACTIVATE:
        InvalidateRect(handle, nullptr, FALSE);
        // The low word is 0 when the window loses activation: both changes repaint the band, but
        // only the gain is said.
        if (LOWORD(wParam) != 0) say("active %s\n", window->name);
        // The default handling gives the activated window the keyboard focus, which the arrow keys
        // need.
        return DefWindowProc(handle, message, wParam, lParam);
    case WM_KEYDOWN: return keyDown(handle, *window, wParam);
    case WM_DESTROY:
        window->handle = 0;
        if (--liveWindows == 0) PostQuitMessage(0);
        return 0;
    default: return DefWindowProc(handle, message, wParam, lParam);
    }
}

}  // namespace

int runTestWindows(DialogAtStart dialog, std::FILE* out)
{
    output = out;
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = testWindowProcedure;
    windowClass.hCursor = LoadCursor(0, IDC_ARROW);
    windowClass.lpszClassName = className;
    if (RegisterClass(&windowClass) == 0) return 1;
    for (TestWindow& window : windows) {
        const HWND owner = window.owner >= 0 ? windows[static_cast<std::size_t>(window.owner)].handle : 0;
        // Made hidden: the messages of the creation itself, before the
        // record knows the handle, are all DefWindowProc's.
        window.handle = CreateWindow(className, window.name, WS_POPUP, window.x, window.y, window.width, window.height,
                                     owner, 0, 0, nullptr);
        if (window.handle == 0) return 1;
        ++liveWindows;
    }
    // Shown only when every record has its handle, so that activation and painting find them. The
    // last one shown, Mover, ends up active.
    for (const TestWindow& window : windows) ShowWindow(window.handle, SW_SHOWNORMAL);
    // The dialog is modal: the loop below starts only after it has ended.
    if (dialog == DialogAtStart::Yes) showTestDialog(windows[0].handle, output);

    MSG message;
    while (GetMessage(&message, 0, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return static_cast<int>(message.wParam);
}

}  // namespace testwindows
