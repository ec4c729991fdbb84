// MessageBox (not written yet: it fails with 0, as Windows does when it cannot
// make the box) and MessageBeep, which the host sounds.
#include "win16/session.h"
#include "win16/windows.h"

namespace win16 {

std::int16_t MessageBox(HWND, LPCSTR, LPCSTR, UINT) { return 0; }

void MessageBeep(UINT)
{
    if (Host* host = detail::host()) host->beep();
}

}  // namespace win16
