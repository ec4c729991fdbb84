// The program's own resources as our Windows layer finds them: the program
// registers its tables once at start, and LoadString (and later DialogBox)
// look them up by number.
#pragma once

#include <span>

#include "win16/windows.h"

namespace win16 {

struct StringResource {
    UINT id;
    const char* text;
};

// The string table of the running program. The table must outlive its use.
void registerStringTable(std::span<const StringResource> strings);

// The instance handle of the running program, as Windows hands it to WinMain.
HINSTANCE programInstance();

// The previous-instance handle of a program: non-zero while another process
// holds the program's instance lock. Acquiring takes the lock for this process
// when it is free; it is released when the process ends.
HINSTANCE acquireInstanceLock(const char* programName);

}  // namespace win16
