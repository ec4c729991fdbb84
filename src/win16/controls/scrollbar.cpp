// The SCROLLBAR class (not written yet): the scroll-bar calls fail until it is.
#include "win16/windows.h"

namespace win16 {

std::int16_t SetScrollPos(HWND, std::int16_t, std::int16_t, BOOL) { return 0; }
std::int16_t GetScrollPos(HWND, std::int16_t) { return 0; }
void SetScrollRange(HWND, std::int16_t, std::int16_t, std::int16_t, BOOL) {}
void GetScrollRange(HWND, std::int16_t, std::int16_t* minimum, std::int16_t* maximum)
{
    if (minimum != nullptr) *minimum = 0;
    if (maximum != nullptr) *maximum = 0;
}

}  // namespace win16
