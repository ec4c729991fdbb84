/* defproc.cpp -- the shell's default procedure of the saver window: it hides
   the cursor, keeps the window active, swallows the system commands that would
   start another saver or close this one, and starts a close attempt on input.
   The password check itself lives in the password folder. */
#include "password/password.h"
#include "shell/module.h"
#include "shell/saver.h"

using namespace win16;

std::int16_t cursorOriginSet;
POINT cursorOrigin;
std::int16_t closeInProgress;

/* Asks for the password at most once at a time; a refused close leaves the
   saver running and watching again. */
static LRESULT tryClose(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (closeInProgress == 1)
        return 0;
    closeInProgress = 1;

    if (askPassword(saverWindow)) {
        PostMessage(window, WM_CLOSE, 0, 0);
    } else {
        closeInProgress = 0;
        SetFocus(window);
        if (message == WM_MOUSEMOVE)
            cursorOriginSet = 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

/* The distance is measured from where the first mouse message found the
   cursor, not from the last one, so a slow drift adds up. */
static LRESULT mouseMoved(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    POINT cursor;
    std::int16_t dx, dy;

    if (!cursorOriginSet) {
        GetCursorPos(&cursorOrigin);
        cursorOriginSet = 1;
        return DefWindowProc(window, message, wParam, lParam);
    }

    GetCursorPos(&cursor);
    dx = static_cast<std::int16_t>(cursor.x - cursorOrigin.x);
    dy = static_cast<std::int16_t>(cursor.y - cursorOrigin.y);
    if (dx < 0)
        dx = static_cast<std::int16_t>(-dx);
    if (dy < 0)
        dy = static_cast<std::int16_t>(-dy);
    if (dx + dy > 3)
        return tryClose(window, message, wParam, lParam);
    return DefWindowProc(window, message, wParam, lParam);
}

/* Moves the cursor one pixel up and to the right, or up and to the left where
   the first move was stopped by the screen's edge on both axes. */
static void nudgeCursor()
{
    POINT wanted, reached;

    GetCursorPos(&wanted);
    wanted.x = static_cast<std::int16_t>(wanted.x + 1);
    wanted.y = static_cast<std::int16_t>(wanted.y + 1);
    SetCursorPos(wanted.x, wanted.y);
    GetCursorPos(&reached);
    if (reached.x != wanted.x && reached.y != wanted.y)
        wanted.x = static_cast<std::int16_t>(wanted.x - 2);
    wanted.y = static_cast<std::int16_t>(wanted.y - 2);
    SetCursorPos(wanted.x, wanted.y);
}

LRESULT defaultSaverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        /* Only a granted close or the system's request to end the program
           closes the saver. The deactivation that its destruction brings
           must not count as input and ask for the password, which would hold
           a closing saver open. */
        closeInProgress = 1;
        break;

    case WM_DESTROY:
        /* The saver ends with its window: the password it kept goes too. */
        endProtection();
        PostQuitMessage(0);
        break;

    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
        if (wParam == 0)
            return mouseMoved(window, message, wParam, lParam);
        break;

    case WM_SETCURSOR:
        SetCursor(0);
        break;

    case WM_NCACTIVATE:
        if (wParam == 0 && closeInProgress == 0)
            return 0;
        break;

    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        return tryClose(window, message, wParam, lParam);

    case WM_SYSCOMMAND:
        if (wParam == SC_SCREENSAVE || wParam == SC_CLOSE)
            return 0;
        break;

    case WM_MOUSEMOVE:
        return mouseMoved(window, message, wParam, lParam);

    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        nudgeCursor();
        return tryClose(window, message, wParam, lParam);
    }
    return DefWindowProc(window, message, wParam, lParam);
}
