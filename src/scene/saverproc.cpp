/* saverproc.cpp -- the saver window's procedure: refuses a creation with the
   cursor in the bottom-right corner, hands the background erase, the timer and
   the destruction to the scene driver, and everything else to the shell's
   default saver procedure. It keeps no state of its own. */
#include "scene/scene.h"
#include "shell/module.h"

using namespace win16;

/* The corner is the square of 30 x 30 pixels at the bottom right; the limits
   are compared as signed 16-bit numbers, as the device reports them. */
bool cursorInCorner()
{
    HWND desktop = GetDesktopWindow();
    HDC desktopDc = GetDC(desktop);
    POINT cursor;
    bool inCorner = false;

    SetCapture(desktop);
    GetCursorPos(&cursor);
    ReleaseCapture();

    if (static_cast<std::int16_t>(GetDeviceCaps(desktopDc, HORZRES) - 31) < cursor.x &&
        static_cast<std::int16_t>(GetDeviceCaps(desktopDc, VERTRES) - 31) < cursor.y)
        inCorner = true;

    ReleaseDC(desktop, desktopDc);
    return inCorner;
}

LRESULT SCREENSAVERPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        if (cursorInCorner())
            return -1;
        break;

    case WM_ERASEBKGND:
        startScene(hwnd);
        return 0;

    case WM_TIMER:
        stepScene();
        stepScene();
        stepScene();
        stepScene();
        stepScene();
        return 0;

    case WM_DESTROY:
        if (sceneState.timerId != 0) {
            KillTimer(hwnd, sceneState.timerId);
            endScene();
        } else if (sceneState.hdc != 0) {
            /* The timer could not be set, so no step ever ran; the context
               and the palette are still released rather than left behind. */
            endScene();
        }
        break;
    }
    return defaultSaverProc(hwnd, message, wParam, lParam);
}
