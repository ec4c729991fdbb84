// Placeholder bodies of the USER calls so that the rest of the layer links while
// the window manager is written; each returns the failure value of its call.
#include "win16/internal.h"
#include "win16/windows.h"

namespace win16 {

namespace detail {
// Gives the USER calls fixed answers without keeping any state: no window is created, no message
// is queued and no timer runs. Calls with an output pointer still fill it when it isn't null, so a
// caller that ignores the result reads defined values. CallWindowProc is the exception that does
// real work, because all it needs comes in its arguments.
void startUser(Host&) {}
void stopUser() {}
void setTimerGranularity(unsigned) {}
}  // namespace detail

ATOM RegisterClass(const WNDCLASS*) { return 0; }
BOOL UnregisterClass(LPCSTR, HINSTANCE) { return FALSE; }
HWND CreateWindowEx(DWORD, LPCSTR, LPCSTR, DWORD, std::int16_t, std::int16_t, std::int16_t, std::int16_t, HWND, HMENU,
                    HINSTANCE, void*)
{
    return 0;
}
HWND CreateWindow(LPCSTR, LPCSTR, DWORD, std::int16_t, std::int16_t, std::int16_t, std::int16_t, HWND, HMENU, HINSTANCE,
                  void*)
{
    return 0;
}
BOOL DestroyWindow(HWND) { return FALSE; }
BOOL IsWindow(HWND) { return FALSE; }
BOOL ShowWindow(HWND, std::int16_t) { return FALSE; }
BOOL MoveWindow(HWND, std::int16_t, std::int16_t, std::int16_t, std::int16_t, BOOL) { return FALSE; }
LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
// Calls the given procedure directly without checking the window handle; a null procedure answers
// 0.
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return procedure != nullptr ? procedure(window, message, wParam, lParam) : 0;
}
void GetClientRect(HWND, RECT* rect)
{
    // An empty rectangle gives a width and height of 0 to callers that compute sizes from it.
    if (rect != nullptr) *rect = RECT{0, 0, 0, 0};
}
void GetWindowRect(HWND, RECT* rect)
{
    if (rect != nullptr) *rect = RECT{0, 0, 0, 0};
}
HWND GetDesktopWindow() { return 0; }
HWND GetParent(HWND) { return 0; }
WORD GetWindowWord(HWND, std::int16_t) { return 0; }
LONG GetWindowLong(HWND, std::int16_t) { return 0; }
BOOL SetWindowText(HWND, LPCSTR) { return FALSE; }
std::int16_t GetWindowText(HWND, LPSTR buffer, std::int16_t bufferSize)
{
    // The size check matters as much as the null check: with a size of 0 there is no room even for
    // the terminator.
    if (buffer != nullptr && bufferSize > 0) buffer[0] = '\0';
    return 0;
}

HDC GetDC(HWND) { return 0; }
std::int16_t ReleaseDC(HWND, HDC) { return 0; }
HDC BeginPaint(HWND, PAINTSTRUCT* paint)
{
    // Clears the whole structure, so its paint rectangle is empty and its device context is 0,
    // matching the returned handle.
    if (paint != nullptr) *paint = PAINTSTRUCT{};
    return 0;
}
void EndPaint(HWND, const PAINTSTRUCT*) {}
void InvalidateRect(HWND, const RECT*, BOOL) {}
void ValidateRect(HWND, const RECT*) {}
void UpdateWindow(HWND) {}

// FALSE together with WM_QUIT ends an ordinary message loop on its first pass; a nonzero result
// would keep it spinning with nothing to dispatch.
BOOL GetMessage(MSG* message, HWND, UINT, UINT)
{
    if (message != nullptr) *message = MSG{0, WM_QUIT, 0, 0, 0, {0, 0}};
    return FALSE;
}
// Reports an empty queue and leaves the message untouched, so callers must not read it after
// FALSE.
BOOL PeekMessage(MSG*, HWND, UINT, UINT, UINT) { return FALSE; }
BOOL TranslateMessage(const MSG*) { return FALSE; }
LONG DispatchMessage(const MSG*) { return 0; }
BOOL PostMessage(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
LRESULT SendMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
void PostQuitMessage(std::int16_t) {}
UINT RegisterWindowMessage(LPCSTR) { return 0; }
DWORD GetMessagePos() { return 0; }
LONG GetMessageTime() { return 0; }

UINT SetTimer(HWND, UINT, UINT, TIMERPROC) { return 0; }
BOOL KillTimer(HWND, UINT) { return FALSE; }

HWND SetFocus(HWND) { return 0; }
HWND GetFocus() { return 0; }
HWND GetActiveWindow() { return 0; }
HWND SetActiveWindow(HWND) { return 0; }
BOOL EnableWindow(HWND, BOOL) { return FALSE; }
BOOL IsWindowEnabled(HWND) { return FALSE; }
HWND SetCapture(HWND) { return 0; }
void ReleaseCapture() {}
HWND GetCapture() { return 0; }
void GetCursorPos(POINT* point)
{
    // The origin stands in for a position, as no cursor is tracked here.
    if (point != nullptr) *point = POINT{0, 0};
}
void SetCursorPos(std::int16_t, std::int16_t) {}
HCURSOR SetCursor(HCURSOR) { return 0; }
HCURSOR LoadCursor(HINSTANCE, LPCSTR) { return 0; }
HICON LoadIcon(HINSTANCE, LPCSTR) { return 0; }
void ScreenToClient(HWND, POINT*) {}
void ClientToScreen(HWND, POINT*) {}

HOOKPROC SetWindowsHook(std::int16_t, HOOKPROC) { return nullptr; }
BOOL UnhookWindowsHook(std::int16_t, HOOKPROC) { return FALSE; }
LRESULT DefHookProc(std::int16_t, WPARAM, MSG*, HOOKPROC*) { return 0; }

// The failure value is -1 and not 0, because 0 is a result that a dialog may legitimately pass to
// EndDialog.
std::int16_t DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC) { return -1; }
BOOL EndDialog(HWND, std::int16_t) { return FALSE; }

}  // namespace win16
