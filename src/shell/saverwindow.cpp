/* saverwindow.cpp -- registers the saver window's class and creates the
   top-most window that covers the screen. What the window does is up to its
   procedure, SCREENSAVERPROC. */
#include <cstddef>

#include "password/password.h"
#include "shell/module.h"
#include "shell/saver.h"
#include "shell/shell.h"

using namespace win16;

/* The class carries no icon: the full-screen window never shows one, and no
   cursor, so the cursor that the default procedure hides stays hidden. */
std::int16_t createSaverWindow(HINSTANCE, HINSTANCE previousInstance)
{
    WNDCLASS windowClass;

    if (previousInstance != 0)
        return 0;
    /* Protection is decided before the window exists, so no input can reach
       it undecided; the display may have had it decided already. */
    loadProtection();

    windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS;
    windowClass.lpfnWndProc = exportedWindowProc(ORD_SCREENSAVERPROC);
    windowClass.cbClsExtra = 0;
    windowClass.cbWndExtra = 0;
    windowClass.hInstance = instanceHandle;
    windowClass.hIcon = 0;
    windowClass.hCursor = 0;
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszMenuName = NULL;
    windowClass.lpszClassName = SAVER_CLASS_NAME;
    if (!RegisterClass(&windowClass))
        return 0;

    saverWindow = CreateWindowEx(WS_EX_TOPMOST, SAVER_CLASS_NAME, "", WS_POPUP | WS_VISIBLE, 0, 0,
                                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 0, 0, instanceHandle,
                                 NULL);
    return saverWindow != 0 ? 1 : 0;
}
