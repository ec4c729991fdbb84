// USER as the saver calls it: messages, window classes and windows, painting,
// the message queue, timers, activation, focus, the cursor and hooks. The
// virtual-key codes are in keys.h; dialogs in dialogs.h.
#pragma once

#include "win16/api/keys.h"
#include "win16/api/types.h"

namespace win16 {

// Messages. Each is named once, here, so the constants below and the names
// that the call trace writes cannot disagree.
#define WIN16_MESSAGES(MESSAGE) \
    MESSAGE(WM_NULL, 0x0000) \
    MESSAGE(WM_CREATE, 0x0001) \
    MESSAGE(WM_DESTROY, 0x0002) \
    MESSAGE(WM_MOVE, 0x0003) \
    MESSAGE(WM_SIZE, 0x0005) \
    MESSAGE(WM_ACTIVATE, 0x0006) \
    MESSAGE(WM_SETFOCUS, 0x0007) \
    MESSAGE(WM_KILLFOCUS, 0x0008) \
    MESSAGE(WM_ENABLE, 0x000A) \
    MESSAGE(WM_SETREDRAW, 0x000B) \
    MESSAGE(WM_SETTEXT, 0x000C) \
    MESSAGE(WM_GETTEXT, 0x000D) \
    MESSAGE(WM_GETTEXTLENGTH, 0x000E) \
    MESSAGE(WM_PAINT, 0x000F) \
    MESSAGE(WM_CLOSE, 0x0010) \
    MESSAGE(WM_QUIT, 0x0012) \
    MESSAGE(WM_ERASEBKGND, 0x0014) \
    MESSAGE(WM_SHOWWINDOW, 0x0018) \
    MESSAGE(WM_CTLCOLOR, 0x0019) \
    MESSAGE(WM_ACTIVATEAPP, 0x001C) \
    MESSAGE(WM_SETCURSOR, 0x0020) \
    MESSAGE(WM_CANCELMODE, 0x001F) \
    MESSAGE(WM_MOUSEACTIVATE, 0x0021) \
    MESSAGE(WM_GETMINMAXINFO, 0x0024) \
    MESSAGE(WM_NEXTDLGCTL, 0x0028) \
    MESSAGE(WM_SETFONT, 0x0030) \
    MESSAGE(WM_GETFONT, 0x0031) \
    MESSAGE(WM_NCCREATE, 0x0081) \
    MESSAGE(WM_NCDESTROY, 0x0082) \
    MESSAGE(WM_NCCALCSIZE, 0x0083) \
    MESSAGE(WM_NCHITTEST, 0x0084) \
    MESSAGE(WM_NCPAINT, 0x0085) \
    MESSAGE(WM_NCACTIVATE, 0x0086) \
    MESSAGE(WM_GETDLGCODE, 0x0087) \
    MESSAGE(WM_NCMOUSEMOVE, 0x00A0) \
    MESSAGE(WM_NCLBUTTONDOWN, 0x00A1) \
    MESSAGE(WM_NCLBUTTONUP, 0x00A2) \
    MESSAGE(WM_NCLBUTTONDBLCLK, 0x00A3) \
    MESSAGE(WM_NCRBUTTONDOWN, 0x00A4) \
    MESSAGE(WM_NCRBUTTONUP, 0x00A5) \
    MESSAGE(WM_NCRBUTTONDBLCLK, 0x00A6) \
    MESSAGE(WM_NCMBUTTONDOWN, 0x00A7) \
    MESSAGE(WM_NCMBUTTONUP, 0x00A8) \
    MESSAGE(WM_NCMBUTTONDBLCLK, 0x00A9) \
    MESSAGE(WM_KEYDOWN, 0x0100) \
    MESSAGE(WM_KEYUP, 0x0101) \
    MESSAGE(WM_CHAR, 0x0102) \
    MESSAGE(WM_SYSKEYDOWN, 0x0104) \
    MESSAGE(WM_SYSKEYUP, 0x0105) \
    MESSAGE(WM_SYSCHAR, 0x0106) \
    MESSAGE(WM_INITDIALOG, 0x0110) \
    MESSAGE(WM_COMMAND, 0x0111) \
    MESSAGE(WM_SYSCOMMAND, 0x0112) \
    MESSAGE(WM_TIMER, 0x0113) \
    MESSAGE(WM_HSCROLL, 0x0114) \
    MESSAGE(WM_VSCROLL, 0x0115) \
    MESSAGE(WM_INITMENU, 0x0116) \
    MESSAGE(WM_INITMENUPOPUP, 0x0117) \
    MESSAGE(WM_MENUSELECT, 0x011F) \
    MESSAGE(WM_MENUCHAR, 0x0120) \
    MESSAGE(WM_ENTERIDLE, 0x0121) \
    MESSAGE(WM_MOUSEMOVE, 0x0200) \
    MESSAGE(WM_LBUTTONDOWN, 0x0201) \
    MESSAGE(WM_LBUTTONUP, 0x0202) \
    MESSAGE(WM_LBUTTONDBLCLK, 0x0203) \
    MESSAGE(WM_RBUTTONDOWN, 0x0204) \
    MESSAGE(WM_RBUTTONUP, 0x0205) \
    MESSAGE(WM_RBUTTONDBLCLK, 0x0206) \
    MESSAGE(WM_MBUTTONDOWN, 0x0207) \
    MESSAGE(WM_MBUTTONUP, 0x0208) \
    MESSAGE(WM_MBUTTONDBLCLK, 0x0209)

#define WIN16_MESSAGE_CONSTANT(name, number) constexpr UINT name = number;
WIN16_MESSAGES(WIN16_MESSAGE_CONSTANT)
#undef WIN16_MESSAGE_CONSTANT

// The first number of the messages a window class defines for itself.
constexpr UINT WM_USER = 0x0400;

// System commands.
constexpr WPARAM SC_SIZE = 0xF000;
constexpr WPARAM SC_MOVE = 0xF010;
constexpr WPARAM SC_MINIMIZE = 0xF020;
constexpr WPARAM SC_MAXIMIZE = 0xF030;
constexpr WPARAM SC_NEXTWINDOW = 0xF040;
constexpr WPARAM SC_PREVWINDOW = 0xF050;
constexpr WPARAM SC_CLOSE = 0xF060;
// The system menu opened by a click on its box (with the hit code in the low
// bits) or by Alt+Space (lParam the character).
constexpr WPARAM SC_MOUSEMENU = 0xF090;
constexpr WPARAM SC_KEYMENU = 0xF100;
constexpr WPARAM SC_RESTORE = 0xF120;
constexpr WPARAM SC_TASKLIST = 0xF130;
constexpr WPARAM SC_SCREENSAVE = 0xF140;
constexpr WPARAM SC_HOTKEY = 0xF150;

// Mouse-message key flags.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
// Hit-test codes of WM_NCHITTEST, which WM_SETCURSOR and WM_MOUSEACTIVATE
// carry in the low word of lParam.
constexpr std::int16_t HTERROR = -2;
constexpr std::int16_t HTTRANSPARENT = -1;
constexpr WORD HTNOWHERE = 0;
constexpr WORD HTCLIENT = 1;
constexpr WORD HTCAPTION = 2;
constexpr WORD HTSYSMENU = 3;
constexpr WORD HTMENU = 5;
constexpr WORD HTHSCROLL = 6;
constexpr WORD HTVSCROLL = 7;
constexpr WORD HTMINBUTTON = 8;
constexpr WORD HTMAXBUTTON = 9;
constexpr WORD HTLEFT = 10;
constexpr WORD HTRIGHT = 11;
constexpr WORD HTTOP = 12;
constexpr WORD HTBOTTOM = 15;
constexpr WORD HTBORDER = 18;

// WM_CTLCOLOR's kinds of control, in the high word of lParam.
constexpr WORD CTLCOLOR_MSGBOX = 0;
constexpr WORD CTLCOLOR_EDIT = 1;
constexpr WORD CTLCOLOR_LISTBOX = 2;
constexpr WORD CTLCOLOR_BTN = 3;
constexpr WORD CTLCOLOR_DLG = 4;
constexpr WORD CTLCOLOR_SCROLLBAR = 5;
constexpr WORD CTLCOLOR_STATIC = 6;

// WM_ACTIVATE's states, in wParam.
constexpr WPARAM WA_INACTIVE = 0;
constexpr WPARAM WA_ACTIVE = 1;
constexpr WPARAM WA_CLICKACTIVE = 2;

// WM_MOUSEACTIVATE's answers.
constexpr LRESULT MA_ACTIVATE = 1;
constexpr LRESULT MA_ACTIVATEANDEAT = 2;
constexpr LRESULT MA_NOACTIVATE = 3;
constexpr LRESULT MA_NOACTIVATEANDEAT = 4;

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
// The same bits as WS_GROUP and WS_TABSTOP, which only child windows use.
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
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

// System metrics.
constexpr std::int16_t SM_CXSCREEN = 0;
constexpr std::int16_t SM_CYSCREEN = 1;
constexpr std::int16_t SM_CXICON = 11;
constexpr std::int16_t SM_CYICON = 12;
constexpr std::int16_t SM_CXCURSOR = 13;
constexpr std::int16_t SM_CYCURSOR = 14;
constexpr std::int16_t SM_CXVSCROLL = 2;
constexpr std::int16_t SM_CYHSCROLL = 3;
constexpr std::int16_t SM_CYCAPTION = 4;
constexpr std::int16_t SM_CXBORDER = 5;
constexpr std::int16_t SM_CYBORDER = 6;
constexpr std::int16_t SM_CXDLGFRAME = 7;
constexpr std::int16_t SM_CYDLGFRAME = 8;
constexpr std::int16_t SM_CYVTHUMB = 9;
constexpr std::int16_t SM_CXHTHUMB = 10;
constexpr std::int16_t SM_CYMENU = 15;
constexpr std::int16_t SM_CXFULLSCREEN = 16;
constexpr std::int16_t SM_CYFULLSCREEN = 17;
constexpr std::int16_t SM_CYVSCROLL = 20;
constexpr std::int16_t SM_CXHSCROLL = 21;
constexpr std::int16_t SM_CXFRAME = 32;
constexpr std::int16_t SM_CYFRAME = 33;
constexpr std::int16_t SM_CXSIZE = 30;
constexpr std::int16_t SM_CYSIZE = 31;
constexpr std::int16_t SM_CXDOUBLECLK = 36;
constexpr std::int16_t SM_CYDOUBLECLK = 37;
constexpr std::int16_t SM_PENWINDOWS = 41;
std::int16_t GetSystemMetrics(std::int16_t index);

// Show commands.
constexpr std::int16_t SW_HIDE = 0;
constexpr std::int16_t SW_SHOWNORMAL = 1;
constexpr std::int16_t SW_SHOWNOACTIVATE = 4;
constexpr std::int16_t SW_SHOW = 5;
constexpr std::int16_t SW_SHOWNA = 8;

// Hooks.
constexpr std::int16_t WH_MSGFILTER = -1;
constexpr std::int16_t MSGF_DIALOGBOX = 0;
constexpr std::int16_t MSGF_MESSAGEBOX = 1;
constexpr std::int16_t MSGF_MENU = 2;
constexpr std::int16_t MSGF_MOVE = 3;
constexpr std::int16_t MSGF_SIZE = 4;
constexpr std::int16_t MSGF_SCROLLBAR = 5;
constexpr std::int16_t MSGF_NEXTWINDOW = 6;

// Resources of the system: the numbers of its cursors (OCR_) and icons (OIC_),
// and the names that LoadCursor and LoadIcon take for them.
constexpr WORD OCR_NORMAL = 32512;
constexpr WORD OCR_IBEAM = 32513;
constexpr WORD OCR_WAIT = 32514;
constexpr WORD OCR_CROSS = 32515;
constexpr WORD OCR_UP = 32516;
constexpr WORD OCR_SIZE = 32640;
constexpr WORD OIC_SAMPLE = 32512;
constexpr WORD OIC_HAND = 32513;
constexpr WORD OIC_QUES = 32514;
constexpr WORD OIC_BANG = 32515;
constexpr WORD OIC_NOTE = 32516;
constexpr detail::IntResource IDC_ARROW{OCR_NORMAL};
constexpr detail::IntResource IDC_IBEAM{OCR_IBEAM};
constexpr detail::IntResource IDC_WAIT{OCR_WAIT};
constexpr detail::IntResource IDC_CROSS{OCR_CROSS};
constexpr detail::IntResource IDC_UPARROW{OCR_UP};
constexpr detail::IntResource IDC_SIZE{OCR_SIZE};
constexpr detail::IntResource IDI_APPLICATION{OIC_SAMPLE};
constexpr detail::IntResource IDI_HAND{OIC_HAND};
constexpr detail::IntResource IDI_QUESTION{OIC_QUES};
constexpr detail::IntResource IDI_EXCLAMATION{OIC_BANG};
constexpr detail::IntResource IDI_ASTERISK{OIC_NOTE};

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
void GetClientRect(HWND window, RECT* rect);
void GetWindowRect(HWND window, RECT* rect);
HWND GetDesktopWindow();
HWND GetParent(HWND window);
WORD GetWindowWord(HWND window, std::int16_t index);
LONG GetWindowLong(HWND window, std::int16_t index);
BOOL SetWindowText(HWND window, LPCSTR text);
std::int16_t GetWindowText(HWND window, LPSTR buffer, std::int16_t bufferSize);
std::int16_t GetWindowTextLength(HWND window);
LONG SetWindowLong(HWND window, std::int16_t index, LONG value);
BOOL IsWindowVisible(HWND window);
BOOL IsChild(HWND parent, HWND window);
HWND WindowFromPoint(POINT point);
BOOL BringWindowToTop(HWND window);
void AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;
HWND GetWindow(HWND window, UINT relation);

// Painting.
HDC GetDC(HWND window);
std::int16_t ReleaseDC(HWND window, HDC dc);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
void ValidateRect(HWND window, const RECT* rect);
void UpdateWindow(HWND window);
HDC GetWindowDC(HWND window);
// Painting helpers of USER: a one-pixel frame in the brush, and the dotted
// rectangle of the focus, drawn by inverting so a second call takes it away.
std::int16_t FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
void DrawFocusRect(HDC dc, const RECT* rect);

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
// Whether a key or mouse button was down as of the input message last
// delivered: the high bit set (a negative value) when it was. Only Shift,
// Control and the mouse buttons are known; the toggle bit is never set.
std::int16_t GetKeyState(std::int16_t virtualKey);
void ClientToScreen(HWND window, POINT* point);

// The system menu and menus as the system menu needs them.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;
// WM_MENUSELECT's flags: the item is highlighted, and it belongs to a system menu.
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_SYSMENU = 0x2000;
HMENU GetSystemMenu(HWND window, BOOL revert);
// The previous state of the item (MF_GRAYED, MF_DISABLED), or -1 when it does
// not exist.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
std::int16_t GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, std::int16_t position);

// Hooks.
HOOKPROC SetWindowsHook(std::int16_t hookId, HOOKPROC procedure);
BOOL UnhookWindowsHook(std::int16_t hookId, HOOKPROC procedure);
LRESULT DefHookProc(std::int16_t code, WPARAM wParam, MSG* message, HOOKPROC* nextHook);

// Help. WinHelp shows a topic of one of the system's help files in the
// desktop's browser: HELP_CONTEXT with the topic's context number in data,
// HELP_INDEX (the same value as HELP_CONTENTS) for the file's first page.
// FALSE when the file is not one of the system's or cannot be shown. Nothing
// is ever left open for HELP_QUIT to close: it answers TRUE and does nothing.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data);

// System colours, scroll codes, rectangles and icons (user/syscolor.cpp,
// user/geometry.cpp, gdi/icons.cpp).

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

// Draws the icon's 32 x 32 picture with its top-left corner at the logical
// point, in device pixels whatever the mapping mode; transparent pixels leave
// the screen as it was. FALSE for an unknown icon or device context.
BOOL DrawIcon(HDC dc, std::int16_t x, std::int16_t y, HICON icon);

}  // namespace win16
