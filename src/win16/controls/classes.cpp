// The system's own window classes, registered afresh with every session from
// one table: the standard controls and the dialog class, each under the atom
// Windows gave it, with its procedure, class style, cursor and extra bytes.
#include "win16/controls/controls.h"

#include "win16/user/user.h"

namespace win16::controls {
namespace {

struct ClassDescriptor {
    const char* name;
    ATOM atom;
    WNDPROC procedure;
    UINT style;
    LPCSTR cursor;  // a system cursor, as LoadCursor(0, ...) names it
    // Our classes keep their state in a record of their own (detail::
    // WindowExtension), so none asks for window bytes.
    std::int16_t extraBytes;
};

}  // namespace

void registerControlClasses()
{
    // A dialog saves the screen under it, so that closing one over the
    // running saver puts the picture back without a repaint.
    const ClassDescriptor classes[] = {
        {"BUTTON", 0x0080, buttonProcedure, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, IDC_ARROW, 0},
        {"STATIC", 0x0082, staticProcedure, 0, IDC_ARROW, 0},
        {detail::dialogClassName, 0x8002, DefDlgProc, CS_SAVEBITS | CS_DBLCLKS, IDC_ARROW, 0},
        {"EDIT", 0x0081, editProcedure, CS_DBLCLKS, IDC_IBEAM, 0},
        {"SCROLLBAR", 0x0084, scrollBarProcedure, 0, IDC_ARROW, 0},
    };
    for (const ClassDescriptor& entry : classes) {
        WNDCLASS windowClass{};
        windowClass.style = entry.style;
        windowClass.lpfnWndProc = entry.procedure;
        windowClass.cbWndExtra = entry.extraBytes;
        windowClass.hCursor = LoadCursor(0, entry.cursor);
        windowClass.lpszClassName = entry.name;
        detail::registerSystemClass(windowClass, entry.atom);
    }
}

}  // namespace win16::controls
