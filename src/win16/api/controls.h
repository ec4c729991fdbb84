// The standard control classes as dialogs use them: BUTTON, STATIC, EDIT and
// SCROLLBAR, with their styles, messages and notifications, and the caret that
// an edit field shows. Each control tells its parent of changes by WM_COMMAND
// (wParam the control's id, lParam the control's handle in the low word and the
// notification in the high word) or, for scroll bars, WM_HSCROLL.
#pragma once

#include "win16/api/types.h"

namespace win16 {

// BUTTON styles and messages.
constexpr DWORD BS_PUSHBUTTON = 0x00;
constexpr DWORD BS_DEFPUSHBUTTON = 0x01;
constexpr DWORD BS_CHECKBOX = 0x02;
constexpr DWORD BS_AUTOCHECKBOX = 0x03;
constexpr DWORD BS_RADIOBUTTON = 0x04;
constexpr DWORD BS_3STATE = 0x05;
constexpr DWORD BS_AUTO3STATE = 0x06;
constexpr DWORD BS_GROUPBOX = 0x07;
constexpr DWORD BS_USERBUTTON = 0x08;
constexpr DWORD BS_AUTORADIOBUTTON = 0x09;
constexpr DWORD BS_OWNERDRAW = 0x0B;
constexpr DWORD BS_TYPEMASK = 0x0F;
constexpr DWORD BS_LEFTTEXT = 0x20;

constexpr UINT BM_GETCHECK = 0x0400;  // WM_USER
constexpr UINT BM_SETCHECK = 0x0401;
constexpr UINT BM_GETSTATE = 0x0402;
constexpr UINT BM_SETSTATE = 0x0403;
constexpr UINT BM_SETSTYLE = 0x0404;
// What a completed click does, asked of the button by a message, as later
// Windows named it; it takes the next button message number here.
constexpr UINT BM_CLICK = 0x0405;

constexpr UINT BST_UNCHECKED = 0x0000;
constexpr UINT BST_CHECKED = 0x0001;
constexpr UINT BST_INDETERMINATE = 0x0002;
constexpr UINT BST_PUSHED = 0x0004;
constexpr UINT BST_FOCUS = 0x0008;

constexpr WORD BN_CLICKED = 0;
constexpr WORD BN_DISABLE = 4;
constexpr WORD BN_DOUBLECLICKED = 5;

// STATIC styles and messages.
constexpr DWORD SS_LEFT = 0x00;
constexpr DWORD SS_CENTER = 0x01;
constexpr DWORD SS_RIGHT = 0x02;
constexpr DWORD SS_ICON = 0x03;
constexpr DWORD SS_BLACKRECT = 0x04;
constexpr DWORD SS_GRAYRECT = 0x05;
constexpr DWORD SS_WHITERECT = 0x06;
constexpr DWORD SS_BLACKFRAME = 0x07;
constexpr DWORD SS_GRAYFRAME = 0x08;
constexpr DWORD SS_WHITEFRAME = 0x09;
constexpr DWORD SS_SIMPLE = 0x0B;
constexpr DWORD SS_LEFTNOWORDWRAP = 0x0C;
constexpr DWORD SS_TYPEMASK = 0x0F;
constexpr DWORD SS_NOPREFIX = 0x80;

constexpr UINT STM_SETICON = 0x0400;  // WM_USER
constexpr UINT STM_GETICON = 0x0401;

// EDIT styles, messages and notifications.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_UPPERCASE = 0x0008;
constexpr DWORD ES_LOWERCASE = 0x0010;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_NOHIDESEL = 0x0100;
constexpr DWORD ES_READONLY = 0x0800;

constexpr UINT EM_GETSEL = 0x0400;  // WM_USER: start in the low word, end in the high word
constexpr UINT EM_SETSEL = 0x0401;  // lParam: start in the low word, end in the high word
constexpr UINT EM_GETMODIFY = 0x0408;
constexpr UINT EM_SETMODIFY = 0x0409;
constexpr UINT EM_LIMITTEXT = 0x0415;  // WM_USER + 21
constexpr UINT EM_SETPASSWORDCHAR = 0x041C;

constexpr WORD EN_SETFOCUS = 0x0100;
constexpr WORD EN_KILLFOCUS = 0x0200;
constexpr WORD EN_CHANGE = 0x0300;
constexpr WORD EN_UPDATE = 0x0400;
constexpr WORD EN_ERRSPACE = 0x0500;
constexpr WORD EN_MAXTEXT = 0x0501;

// SCROLLBAR styles and the scroll-bar calls. The scroll codes of WM_HSCROLL
// and WM_VSCROLL (SB_LINEUP ...) are in user.h.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

constexpr std::int16_t SB_HORZ = 0;
constexpr std::int16_t SB_VERT = 1;
constexpr std::int16_t SB_CTL = 2;

std::int16_t SetScrollPos(HWND window, std::int16_t bar, std::int16_t position, BOOL redraw);
std::int16_t GetScrollPos(HWND window, std::int16_t bar);
void SetScrollRange(HWND window, std::int16_t bar, std::int16_t minimum, std::int16_t maximum, BOOL redraw);
void GetScrollRange(HWND window, std::int16_t bar, std::int16_t* minimum, std::int16_t* maximum);

// The caret: one per task, owned by the window that made it.
void CreateCaret(HWND window, HBITMAP bitmap, std::int16_t width, std::int16_t height);
void DestroyCaret();
void HideCaret(HWND window);
void ShowCaret(HWND window);
void SetCaretPos(std::int16_t x, std::int16_t y);
void GetCaretPos(POINT* point);
UINT GetCaretBlinkTime();
void SetCaretBlinkTime(UINT milliseconds);

}  // namespace win16
