// The dialog manager (not written yet): until it is, no template can be made
// into a dialog, so every dialog reports that it could not be created, and the
// dialog manager's other calls fail the way Windows fails them.
#include "win16/windows.h"

namespace win16 {

std::int16_t DialogBoxIndirect(HINSTANCE, const DialogTemplate*, HWND, DLGPROC) { return -1; }
std::int16_t DialogBox(HINSTANCE, LPCSTR, HWND, DLGPROC) { return -1; }
std::int16_t DialogBoxParam(HINSTANCE, LPCSTR, HWND, DLGPROC, LPARAM) { return -1; }
HWND CreateDialog(HINSTANCE, LPCSTR, HWND, DLGPROC) { return 0; }
HWND CreateDialogIndirect(HINSTANCE, const DialogTemplate*, HWND, DLGPROC) { return 0; }
BOOL EndDialog(HWND, std::int16_t) { return FALSE; }
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProc(dialog, message, wParam, lParam);
}
BOOL IsDialogMessage(HWND, MSG*) { return FALSE; }
void MapDialogRect(HWND, RECT*) {}
HWND GetNextDlgTabItem(HWND, HWND, BOOL) { return 0; }
HWND GetNextDlgGroupItem(HWND, HWND, BOOL) { return 0; }

}  // namespace win16
