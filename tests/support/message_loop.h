// The message loop of a test: everything that waits or is due now is
// dispatched, and the virtual clock does not move, so a test decides when
// time passes.
#pragma once

#include "win16/windows.h"

namespace test_support {

// Runs the loop until nothing but a wait is left: every posted message,
// paint and due timer, scripted input due now included. Keys go through the
// dialog manager of `dialog` when one is given, as a modeless dialog's
// owner's loop sends them.
inline void pump(win16::HWND dialog = 0)
{
    win16::MSG message;
    while (win16::PeekMessage(&message, 0, 0, 0, win16::PM_REMOVE)) {
        if (dialog != 0 && win16::IsDialogMessage(dialog, &message)) continue;
        win16::TranslateMessage(&message);
        win16::DispatchMessage(&message);
    }
}

}  // namespace test_support
