// The Windows 3.1 API as the saver calls it: types, constants and functions of
// KERNEL, GDI and USER, implemented by our own layer in this folder. It is not a
// copy of any SDK header; it holds only what the saver needs, with the values the
// saver relies on where Windows fixed them and our own values elsewhere.
#pragma once

#include <cstdint>

namespace win16 {

// ---------------------------------------------------------------------------
// Basic types. Handles are 16-bit, as on Windows 3.1; all handle kinds share
// one type, so a scroll bar's handle fits the high word of an LPARAM.

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using BOOL = std::int16_t;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;
using LPARAM = std::int32_t;
using LRESULT = std::int32_t;
using ATOM = std::uint16_t;
using COLORREF = std::uint32_t;
using LPSTR = char*;
using LPCSTR = const char*;

using HANDLE = std::uint16_t;
using HWND = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HPALETTE = HANDLE;
using HINSTANCE = HANDLE;
using HMODULE = HANDLE;
using HGLOBAL = HANDLE;
using HCURSOR = HANDLE;
using HICON = HANDLE;
using HMENU = HANDLE;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

struct POINT {
    std::int16_t x;
    std::int16_t y;
};

struct RECT {
    std::int16_t left;
    std::int16_t top;
    std::int16_t right;
    std::int16_t bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT, DWORD);
// A message-filter hook receives the message record by reference; on 16-bit
// Windows it travelled as a far pointer in lParam.
using HOOKPROC = LRESULT (*)(std::int16_t code, WPARAM wParam, MSG* message);
using FARPROC = void (*)();

constexpr WORD LOWORD(DWORD value) { return static_cast<WORD>(value & 0xFFFF); }
constexpr WORD HIWORD(DWORD value) { return static_cast<WORD>(value >> 16); }
constexpr LONG MAKELONG(WORD low, WORD high) { return static_cast<LONG>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16)); }
constexpr LPARAM MAKELPARAM(WORD low, WORD high) { return MAKELONG(low, high); }

// A resource named by number, as MAKEINTRESOURCE makes it: the number in the low
// word of a pointer whose high part is zero.
inline LPCSTR MAKEINTRESOURCE(WORD id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

// ---------------------------------------------------------------------------
// KERNEL

// Profile files.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, std::int16_t defaultValue, LPCSTR fileName);
std::int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                     std::int16_t bufferSize, LPCSTR fileName);
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);

// Resources.
std::int16_t LoadString(HINSTANCE instance, UINT id, LPSTR buffer, std::int16_t bufferSize);

// Global memory.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;
HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);  // 0 on success, the handle on failure

// Procedure instances. On Windows 3.1 these were thunks that loaded the data
// segment; here a procedure instance is the procedure itself, counted so that
// tests can see every instance freed, and refused when a test injects failure.
namespace detail {
bool makeProcInstance();
void freeProcInstance();
}  // namespace detail
template <class Procedure>
Procedure MakeProcInstance(Procedure procedure, HINSTANCE)
{
    return procedure != nullptr && detail::makeProcInstance() ? procedure : nullptr;
}
template <class Procedure>
void FreeProcInstance(Procedure procedure)
{
    if (procedure != nullptr) detail::freeProcInstance();
}
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// Time.
DWORD GetTickCount();

// Strings in the Windows ANSI character set.
std::int16_t lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
std::int16_t lstrcmpi(LPCSTR first, LPCSTR second);
LPSTR AnsiUpper(LPSTR text);
// wsprintf understands the formats the saver uses: %u, %d, %i, %x, %X, %s, %c,
// %ld, %lu, %lx and %% with optional width and zero padding. Its output is cut
// at 1024 bytes, as on Windows.
std::int16_t wsprintf(LPSTR buffer, LPCSTR format, ...);

// ---------------------------------------------------------------------------
// GDI

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue)
{
    return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}
constexpr COLORREF PALETTEINDEX(WORD index) { return 0x01000000u | index; }
constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour); }
constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>(colour >> 8); }
constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>(colour >> 16); }

// Pen styles.
constexpr std::int16_t PS_SOLID = 0;
constexpr std::int16_t PS_NULL = 5;

// Stock objects.
constexpr std::int16_t WHITE_BRUSH = 0;
constexpr std::int16_t LTGRAY_BRUSH = 1;
constexpr std::int16_t GRAY_BRUSH = 2;
constexpr std::int16_t DKGRAY_BRUSH = 3;
constexpr std::int16_t BLACK_BRUSH = 4;
constexpr std::int16_t NULL_BRUSH = 5;
constexpr std::int16_t WHITE_PEN = 6;
constexpr std::int16_t BLACK_PEN = 7;
constexpr std::int16_t NULL_PEN = 8;
constexpr std::int16_t SYSTEM_FONT = 13;
constexpr std::int16_t DEFAULT_PALETTE = 15;

// Raster operations of PatBlt.
constexpr DWORD BLACKNESS = 0x000042;
constexpr DWORD DSTINVERT = 0x550009;
constexpr DWORD PATCOPY = 0x00F021;
constexpr DWORD WHITENESS = 0xFF0062;

// Device capabilities.
constexpr std::int16_t HORZRES = 8;
constexpr std::int16_t VERTRES = 10;
constexpr std::int16_t BITSPIXEL = 12;
constexpr std::int16_t PLANES = 14;
constexpr std::int16_t NUMCOLORS = 24;
constexpr std::int16_t RASTERCAPS = 38;
constexpr std::int16_t SIZEPALETTE = 104;
constexpr std::int16_t NUMRESERVED = 106;
constexpr std::int16_t RC_PALETTE = 0x0100;

// Palettes.
constexpr BYTE PC_RESERVED = 0x01;
constexpr BYTE PC_EXPLICIT = 0x02;
constexpr BYTE PC_NOCOLLAPSE = 0x04;

struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};

// Declared with room for a whole system palette, so a block of this size holds
// any palette and indexing past the first entry stays inside the record.
struct LOGPALETTE {
    WORD palVersion;
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[256];
};

// Mapping modes.
constexpr std::int16_t MM_TEXT = 1;
constexpr std::int16_t MM_ANISOTROPIC = 8;

HPEN CreatePen(std::int16_t style, std::int16_t width, COLORREF colour);
HBRUSH CreateSolidBrush(COLORREF colour);
HGDIOBJ GetStockObject(std::int16_t object);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
BOOL UnrealizeObject(HGDIOBJ object);

DWORD MoveTo(HDC dc, std::int16_t x, std::int16_t y);  // the previous position, x in the low word
BOOL LineTo(HDC dc, std::int16_t x, std::int16_t y);
BOOL PatBlt(HDC dc, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, DWORD rop);
std::int16_t FillRect(HDC dc, const RECT* rect, HBRUSH brush);
void InvertRect(HDC dc, const RECT* rect);
BOOL Rectangle(HDC dc, std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
BOOL Polygon(HDC dc, const POINT* points, std::int16_t count);

std::int16_t SetMapMode(HDC dc, std::int16_t mode);
DWORD SetViewportOrg(HDC dc, std::int16_t x, std::int16_t y);
DWORD SetViewportExt(HDC dc, std::int16_t x, std::int16_t y);
DWORD SetWindowOrg(HDC dc, std::int16_t x, std::int16_t y);
DWORD SetWindowExt(HDC dc, std::int16_t x, std::int16_t y);

HPALETTE CreatePalette(const LOGPALETTE* palette);
HPALETTE SelectPalette(HDC dc, HPALETTE palette, BOOL forceBackground);
UINT RealizePalette(HDC dc);
void AnimatePalette(HPALETTE palette, UINT firstEntry, UINT count, const PALETTEENTRY* entries);
std::int16_t GetDeviceCaps(HDC dc, std::int16_t index);

// ---------------------------------------------------------------------------
// USER

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_ACTIVATE = 0x0006;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCCALCSIZE = 0x0083;
constexpr UINT WM_NCHITTEST = 0x0084;
constexpr UINT WM_NCPAINT = 0x0085;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
constexpr UINT WM_USER = 0x0400;

// System commands.
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
constexpr WPARAM SC_TASKLIST = 0xF130;
constexpr WPARAM SC_SCREENSAVE = 0xF140;
constexpr WPARAM SC_HOTKEY = 0xF150;

// Mouse-message key flags.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Virtual keys.
constexpr WPARAM VK_BACK = 0x08;
constexpr WPARAM VK_TAB = 0x09;
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_SHIFT = 0x10;
constexpr WPARAM VK_CONTROL = 0x11;
constexpr WPARAM VK_MENU = 0x12;
constexpr WPARAM VK_ESCAPE = 0x1B;
constexpr WPARAM VK_SPACE = 0x20;
constexpr WPARAM VK_PRIOR = 0x21;
constexpr WPARAM VK_NEXT = 0x22;
constexpr WPARAM VK_END = 0x23;
constexpr WPARAM VK_HOME = 0x24;
constexpr WPARAM VK_LEFT = 0x25;
constexpr WPARAM VK_UP = 0x26;
constexpr WPARAM VK_RIGHT = 0x27;
constexpr WPARAM VK_DOWN = 0x28;
constexpr WPARAM VK_INSERT = 0x2D;
constexpr WPARAM VK_DELETE = 0x2E;
constexpr WPARAM VK_F1 = 0x70;

// Window styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;

// Class styles.
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;
constexpr UINT CS_SAVEBITS = 0x0800;

struct WNDCLASS {
    UINT style;
    WNDPROC lpfnWndProc;
    std::int16_t cbClsExtra;
    std::int16_t cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
};

// Window words and longs.
constexpr std::int16_t GWW_HINSTANCE = -6;
constexpr std::int16_t GWW_HWNDPARENT = -8;
constexpr std::int16_t GWW_ID = -12;
constexpr std::int16_t GWL_STYLE = -16;
constexpr std::int16_t GWL_EXSTYLE = -20;
constexpr std::int16_t GWL_WNDPROC = -4;

// System metrics.
constexpr std::int16_t SM_CXSCREEN = 0;
constexpr std::int16_t SM_CYSCREEN = 1;
constexpr std::int16_t SM_CXICON = 11;
constexpr std::int16_t SM_CYICON = 12;
constexpr std::int16_t SM_CXCURSOR = 13;
constexpr std::int16_t SM_CYCURSOR = 14;
constexpr std::int16_t SM_CYCAPTION = 4;
constexpr std::int16_t SM_CXDLGFRAME = 7;
constexpr std::int16_t SM_CYDLGFRAME = 8;
constexpr std::int16_t SM_PENWINDOWS = 41;
std::int16_t GetSystemMetrics(std::int16_t index);

// Show commands.
constexpr std::int16_t SW_HIDE = 0;
constexpr std::int16_t SW_SHOWNORMAL = 1;
constexpr std::int16_t SW_SHOW = 5;

// Hooks.
constexpr std::int16_t WH_MSGFILTER = -1;
constexpr std::int16_t MSGF_DIALOGBOX = 0;

// Resources of the system.
inline LPCSTR IDC_ARROW = MAKEINTRESOURCE(32512);
inline LPCSTR IDI_HAND = MAKEINTRESOURCE(32513);
inline LPCSTR IDI_EXCLAMATION = MAKEINTRESOURCE(32515);

ATOM RegisterClass(const WNDCLASS* windowClass);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR title, DWORD style, std::int16_t x, std::int16_t y,
                    std::int16_t width, std::int16_t height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* createParameter);
HWND CreateWindow(LPCSTR className, LPCSTR title, DWORD style, std::int16_t x, std::int16_t y, std::int16_t width,
                  std::int16_t height, HWND parent, HMENU menu, HINSTANCE instance, void* createParameter);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
BOOL ShowWindow(HWND window, std::int16_t command);
BOOL MoveWindow(HWND window, std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, BOOL repaint);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void GetClientRect(HWND window, RECT* rect);
void GetWindowRect(HWND window, RECT* rect);
HWND GetDesktopWindow();
HWND GetParent(HWND window);
WORD GetWindowWord(HWND window, std::int16_t index);
LONG GetWindowLong(HWND window, std::int16_t index);
BOOL SetWindowText(HWND window, LPCSTR text);
std::int16_t GetWindowText(HWND window, LPSTR buffer, std::int16_t bufferSize);

// Painting.
HDC GetDC(HWND window);
std::int16_t ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
void UpdateWindow(HWND window);

// Messages and the queue.
BOOL GetMessage(MSG* message, HWND window, UINT first, UINT last);
BOOL PeekMessage(MSG* message, HWND window, UINT first, UINT last, UINT remove);
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
BOOL TranslateMessage(const MSG* message);
LONG DispatchMessage(const MSG* message);
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(std::int16_t exitCode);
UINT RegisterWindowMessage(LPCSTR name);
DWORD GetMessagePos();
LONG GetMessageTime();

// Timers.
UINT SetTimer(HWND window, UINT id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND window, UINT id);

// Activation, focus, capture, cursor.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
HWND SetCapture(HWND window);
void ReleaseCapture();
HWND GetCapture();
void GetCursorPos(POINT* point);
void SetCursorPos(std::int16_t x, std::int16_t y);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
void ScreenToClient(HWND window, POINT* point);
void ClientToScreen(HWND window, POINT* point);

// Hooks.
HOOKPROC SetWindowsHook(std::int16_t hookId, HOOKPROC procedure);
BOOL UnhookWindowsHook(std::int16_t hookId, HOOKPROC procedure);
LRESULT DefHookProc(std::int16_t code, WPARAM wParam, MSG* message, HOOKPROC* nextHook);

// ---------------------------------------------------------------------------
// System colours, scroll codes, rectangles and icons (user_syscolor.cpp,
// user_rect.cpp, gdi_icons.cpp).

// System colour indices, with Windows' values. A window class may name one
// plus 1 as its background brush, (HBRUSH)(COLOR_WINDOW + 1), and
// DefWindowProc erases with that colour.
constexpr std::int16_t COLOR_SCROLLBAR = 0;
constexpr std::int16_t COLOR_BACKGROUND = 1;
constexpr std::int16_t COLOR_ACTIVECAPTION = 2;
constexpr std::int16_t COLOR_INACTIVECAPTION = 3;
constexpr std::int16_t COLOR_MENU = 4;
constexpr std::int16_t COLOR_WINDOW = 5;
constexpr std::int16_t COLOR_WINDOWFRAME = 6;
constexpr std::int16_t COLOR_MENUTEXT = 7;
constexpr std::int16_t COLOR_WINDOWTEXT = 8;
constexpr std::int16_t COLOR_CAPTIONTEXT = 9;
constexpr std::int16_t COLOR_ACTIVEBORDER = 10;
constexpr std::int16_t COLOR_INACTIVEBORDER = 11;
constexpr std::int16_t COLOR_APPWORKSPACE = 12;
constexpr std::int16_t COLOR_HIGHLIGHT = 13;
constexpr std::int16_t COLOR_HIGHLIGHTTEXT = 14;
constexpr std::int16_t COLOR_BTNFACE = 15;
constexpr std::int16_t COLOR_BTNSHADOW = 16;
constexpr std::int16_t COLOR_GRAYTEXT = 17;
constexpr std::int16_t COLOR_BTNTEXT = 18;
constexpr std::int16_t COLOR_INACTIVECAPTIONTEXT = 19;
constexpr std::int16_t COLOR_BTNHIGHLIGHT = 20;
constexpr std::int16_t COLOR_ENDCOLORS = COLOR_BTNHIGHLIGHT;

// Scroll codes of WM_HSCROLL and WM_VSCROLL, in wParam.
constexpr WPARAM SB_LINEUP = 0;
constexpr WPARAM SB_LINEDOWN = 1;
constexpr WPARAM SB_PAGEUP = 2;
constexpr WPARAM SB_PAGEDOWN = 3;
constexpr WPARAM SB_THUMBPOSITION = 4;
constexpr WPARAM SB_THUMBTRACK = 5;
constexpr WPARAM SB_TOP = 6;
constexpr WPARAM SB_BOTTOM = 7;
constexpr WPARAM SB_ENDSCROLL = 8;

// The colour of a display element in the default scheme; 0 for an unknown index.
COLORREF GetSysColor(std::int16_t index);

// True when the point lies inside the rectangle: left and top included, right
// and bottom not.
BOOL PtInRect(const RECT* rect, POINT point);

// The system's icons; IDI_HAND and IDI_EXCLAMATION are declared above.
inline LPCSTR IDI_APPLICATION = MAKEINTRESOURCE(32512);
inline LPCSTR IDI_QUESTION = MAKEINTRESOURCE(32514);
inline LPCSTR IDI_ASTERISK = MAKEINTRESOURCE(32516);

// Draws the icon's 32 x 32 picture with its top-left corner at the logical
// point, in device pixels whatever the mapping mode; transparent pixels leave
// the screen as it was. FALSE for an unknown icon or device context.
BOOL DrawIcon(HDC dc, std::int16_t x, std::int16_t y, HICON icon);

// Dialogs.
std::int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure);
BOOL EndDialog(HWND dialog, std::int16_t result);

}  // namespace win16
