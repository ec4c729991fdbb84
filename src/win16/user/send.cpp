// The one place where window procedures are called, for sent and dispatched
// messages alike, so that the trace sees every message that reaches a watched
// window.
#include "win16/trace.h"
#include "win16/user/state.h"

namespace win16::user {

LRESULT callProcedure(WNDPROC procedure, HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (procedure == nullptr) return 0;
    const Window* window = find(handle);
    if (window != nullptr && window->windowClass != nullptr &&
        trace::watchesWindowClass(window->windowClass->name.c_str())) {
        trace::Line("msg").number(now()).text(trace::messageName(message));
    }
    return procedure(handle, message, wParam, lParam);
}

LRESULT send(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Window* window = find(handle);
    if (window == nullptr) return 0;
    return callProcedure(window->procedure, handle, message, wParam, lParam);
}

}  // namespace win16::user
