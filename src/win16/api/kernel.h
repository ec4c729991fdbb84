// KERNEL as the saver calls it: profile files, the string table, global
// memory, procedure instances, the tick count and the ANSI string calls.
#pragma once

#include "win16/api/types.h"

namespace win16 {

// Profile files.
UINT GetPrivateProfileInt(LPCSTR section, LPCSTR key, std::int16_t defaultValue, LPCSTR fileName);
std::int16_t GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                                     std::int16_t bufferSize, LPCSTR fileName);
// With section, key and value all NULL, WritePrivateProfileString flushes
// the profile cache, as in later Windows: the writes that it holds for the
// file (for every file when fileName is NULL too) go into the file with one
// replacement of it, TRUE when they all did, FALSE when none did and the
// file is as it was; TRUE when nothing was held.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// Our own, not Windows 3.1's: from now until the next flush of the file, the
// cache holds every WritePrivateProfileString to it, which then checks only
// its names and returns TRUE; the reads see the held writes. So several
// writes reach the file together, all of them or none.
void HoldPrivateProfileWrites(LPCSTR fileName);
// The folder that bare profile names resolve to, without a closing "/": the
// length copied, the size needed when the buffer is too small, 0 when there
// is none.
UINT GetWindowsDirectory(LPSTR buffer, UINT size);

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
DLGPROC MakeProcInstance(DLGPROC procedure, HINSTANCE instance);
HOOKPROC MakeProcInstance(HOOKPROC procedure, HINSTANCE instance);
TIMERPROC MakeProcInstance(TIMERPROC procedure, HINSTANCE instance);
void FreeProcInstance(DLGPROC procedure);
void FreeProcInstance(HOOKPROC procedure);
void FreeProcInstance(TIMERPROC procedure);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);

// Time.
DWORD GetTickCount();

// number * numerator / denominator formed in 32 bits and rounded to the nearest
// integer, halves away from zero; -1 when the denominator is 0 or the result
// does not fit 16 bits.
std::int16_t MulDiv(std::int16_t number, std::int16_t numerator, std::int16_t denominator);

// Strings in the Windows ANSI character set.
std::int16_t lstrlen(LPCSTR text);
LPSTR lstrcpy(LPSTR destination, LPCSTR source);
std::int16_t lstrcmpi(LPCSTR first, LPCSTR second);
LPSTR AnsiUpper(LPSTR text);
// wsprintf understands the formats the saver uses: %u, %d, %i, %x, %X, %s, %c,
// %ld, %lu, %lx and %% with optional width and zero padding. Its output is cut
// at 1024 bytes, as on Windows.
std::int16_t wsprintf(LPSTR buffer, LPCSTR format, ...);

}  // namespace win16
