// Dialogs as the saver runs them: templates held as tables, DialogBox and
// CreateDialog that make a dialog from one, the dialog manager's keys, the
// calls on dialog items, and message boxes. The control classes the items
// name are in controls.h.
#pragma once

#include <span>

#include "win16/api/types.h"

namespace win16 {

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;

// Command identifiers of the standard buttons.
constexpr std::int16_t IDOK = 1;
constexpr std::int16_t IDCANCEL = 2;
constexpr std::int16_t IDABORT = 3;
constexpr std::int16_t IDRETRY = 4;
constexpr std::int16_t IDIGNORE = 5;
constexpr std::int16_t IDYES = 6;
constexpr std::int16_t IDNO = 7;

// Dialog messages.
constexpr UINT DM_GETDEFID = 0x0400;  // WM_USER
constexpr UINT DM_SETDEFID = 0x0401;  // WM_USER + 1
// DM_GETDEFID's answer carries this in the high word when there is a default.
constexpr WORD DC_HASDEFID = 0x534B;

// WM_GETDLGCODE answers.
constexpr LRESULT DLGC_WANTARROWS = 0x0001;
constexpr LRESULT DLGC_WANTTAB = 0x0002;
constexpr LRESULT DLGC_WANTALLKEYS = 0x0004;
constexpr LRESULT DLGC_WANTMESSAGE = 0x0004;
constexpr LRESULT DLGC_HASSETSEL = 0x0008;
constexpr LRESULT DLGC_DEFPUSHBUTTON = 0x0010;
constexpr LRESULT DLGC_UNDEFPUSHBUTTON = 0x0020;
constexpr LRESULT DLGC_RADIOBUTTON = 0x0040;
constexpr LRESULT DLGC_WANTCHARS = 0x0080;
constexpr LRESULT DLGC_STATIC = 0x0100;
constexpr LRESULT DLGC_BUTTON = 0x2000;

// One control of a dialog template. The class is a name ("BUTTON", "EDIT",
// "STATIC", "SCROLLBAR" or a registered class); positions and sizes are in
// dialog units; WS_CHILD is implied, as the resource compiler adds it.
struct DialogItem {
    LPCSTR className;
    LPCSTR text;  // nullptr for none; an icon static may name an icon resource
    std::int16_t id;
    std::int16_t x;
    std::int16_t y;
    std::int16_t width;
    std::int16_t height;
    DWORD style;
};

// A dialog template: the dialog's own style, place and size in dialog units
// (the size is that of the client area), caption, font (with DS_SETFONT) and
// its items in order, which is the tab order and, with WS_GROUP, the groups.
struct DialogTemplate {
    DWORD style;
    std::int16_t x;
    std::int16_t y;
    std::int16_t width;
    std::int16_t height;
    LPCSTR caption;
    std::int16_t pointSize;  // with DS_SETFONT
    LPCSTR faceName;         // with DS_SETFONT
    std::span<const DialogItem> items;
};

// DialogBox with a template of its own, for tests and for message boxes.
std::int16_t DialogBoxIndirect(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                               DLGPROC procedure);
std::int16_t DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure);
std::int16_t DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure,
                            LPARAM initParam);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC procedure);
HWND CreateDialogIndirect(HINSTANCE instance, const DialogTemplate* dialogTemplate, HWND owner,
                          DLGPROC procedure);
BOOL EndDialog(HWND dialog, std::int16_t result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessage(HWND dialog, MSG* message);
void MapDialogRect(HWND dialog, RECT* rect);

// Dialog items.
HWND GetDlgItem(HWND dialog, std::int16_t id);
std::int16_t GetDlgCtrlID(HWND control);
LRESULT SendDlgItemMessage(HWND dialog, std::int16_t id, UINT message, WPARAM wParam, LPARAM lParam);
void SetDlgItemInt(HWND dialog, std::int16_t id, UINT value, BOOL signedValue);
UINT GetDlgItemInt(HWND dialog, std::int16_t id, BOOL* translated, BOOL signedValue);
void SetDlgItemText(HWND dialog, std::int16_t id, LPCSTR text);
std::int16_t GetDlgItemText(HWND dialog, std::int16_t id, LPSTR buffer, std::int16_t bufferSize);
void CheckDlgButton(HWND dialog, std::int16_t id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, std::int16_t id);
void CheckRadioButton(HWND dialog, std::int16_t first, std::int16_t last, std::int16_t checked);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Message boxes.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
constexpr UINT MB_DEFMASK = 0x0F00;
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;

std::int16_t MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
// MessageBeep's type is a message-box icon style, or 0 / -1 for the plain beep.
void MessageBeep(UINT type);

}  // namespace win16
