/* helphook.cpp -- the message-filter hook that turns F1 in any of the
   program's dialogs into the help message, posted to the dialog itself. What a
   dialog does with the message is its own business. */
#include <cstddef>

#include "shell/module.h"
#include "shell/saver.h"

using namespace win16;

/* Climbs from the window that got the key to the first window that is not a
   child: the dialog, never its owner. */
static HWND dialogOf(HWND window)
{
    HWND parent;

    while (GetWindowLong(window, GWL_STYLE) & static_cast<LONG>(WS_CHILD)) {
        parent = static_cast<HWND>(GetWindowWord(window, GWW_HWNDPARENT));
        if (parent == 0)
            break;
        window = parent;
    }
    return window;
}

LRESULT HELPMESSAGEFILTERHOOKFUNCTION(std::int16_t code, WPARAM wParam, MSG* message)
{
    if (code < 0)
        return DefHookProc(code, wParam, message, &previousHook);
    if (code > 0)
        return 0;

    if (message != NULL && message->message == WM_KEYDOWN && message->wParam == VK_F1) {
        /* A key with no window has no dialog to ask for help; it is consumed
           all the same, as F1 is everywhere else in a dialog. */
        if (message->hwnd != 0)
            PostMessage(dialogOf(message->hwnd), helpMessage, 0, 0);
        return 1;
    }
    return DefHookProc(code, wParam, message, &previousHook);
}
