// The basic types of the Windows API as the saver uses them: integers of the
// sizes Windows 3.1 gave them, 16-bit handles, points, rectangles, the message
// record and the procedure types, and the macros that pack and unpack words.
#pragma once

#include <cstdint>

namespace win16 {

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
using HFONT = HANDLE;
using HBITMAP = HANDLE;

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

namespace detail {
// A resource number that the API names as a constant (IDC_ARROW, IDI_HAND):
// a pointer cannot be made in a constant expression, so the constant keeps
// the number and becomes MAKEINTRESOURCE of it wherever a name is taken.
struct IntResource {
    WORD id;
    operator LPCSTR() const { return MAKEINTRESOURCE(id); }
};
}  // namespace detail

}  // namespace win16
