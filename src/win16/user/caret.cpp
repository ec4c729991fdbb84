// The caret (not written yet): the calls do nothing until it is.
#include "win16/windows.h"

namespace win16 {

void CreateCaret(HWND, HBITMAP, std::int16_t, std::int16_t) {}
void DestroyCaret() {}
void HideCaret(HWND) {}
void ShowCaret(HWND) {}
void SetCaretPos(std::int16_t, std::int16_t) {}
void GetCaretPos(POINT* point)
{
    if (point != nullptr) *point = POINT{0, 0};
}
UINT GetCaretBlinkTime() { return 530; }
void SetCaretBlinkTime(UINT) {}

}  // namespace win16
