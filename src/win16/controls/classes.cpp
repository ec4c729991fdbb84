// The system's own window classes, registered afresh with every session: the
// standard controls and the dialog class, each under the atom Windows gave it.
#include "win16/controls/controls.h"

#include "win16/user/user.h"

namespace win16::controls {
namespace {

struct SystemClass {
    const char* name;
    ATOM atom;
    WNDPROC procedure;
    UINT style;
};

}  // namespace

void registerControlClasses()
{
    // A dialog saves the screen under it, so that closing one over the
    // running saver puts the picture back without a repaint.
    const SystemClass classes[] = {
        {"BUTTON", 0x0080, buttonProcedure, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW},
        {"STATIC", 0x0082, staticProcedure, 0},
        {dialogClassName, 0x8002, DefDlgProc, CS_SAVEBITS | CS_DBLCLKS},
    };
    const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
    for (const SystemClass& entry : classes) {
        WNDCLASS windowClass{};
        windowClass.style = entry.style;
        windowClass.lpfnWndProc = entry.procedure;
        windowClass.hCursor = arrow;
        windowClass.lpszClassName = entry.name;
        detail::registerSystemClass(windowClass, entry.atom);
    }
}

}  // namespace win16::controls
