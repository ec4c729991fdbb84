// DialogBox and EndDialog until the dialog manager exists: no template can be
// made into a dialog yet, so every dialog reports that it could not be created.
#include "win16/windows.h"

namespace win16 {

std::int16_t DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC) { return -1; }

BOOL EndDialog(HWND, std::int16_t) { return FALSE; }

}  // namespace win16
