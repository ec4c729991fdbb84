// Window classes for test benches, registered in one call: the name, the
// procedure and the few other fields a bench sets.
#pragma once

#include "win16/windows.h"

namespace test_support {

struct ClassFields {
    win16::UINT style = 0;
    win16::HBRUSH background = 0;
    win16::HCURSOR cursor = 0;
    win16::HINSTANCE instance = 0;
};

// RegisterClass's answer: the class's atom, 0 when it was refused.
inline win16::ATOM registerClass(const char* name, win16::WNDPROC procedure, ClassFields fields = {})
{
    win16::WNDCLASS windowClass{};
    windowClass.style = fields.style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = fields.instance;
    windowClass.hCursor = fields.cursor;
    windowClass.hbrBackground = fields.background;
    windowClass.lpszClassName = name;
    return win16::RegisterClass(&windowClass);
}

}  // namespace test_support
