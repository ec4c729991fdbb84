// The rectangle helpers of USER that the saver calls. They work on the caller's
// records only and need no session.
#include "win16/windows.h"

namespace win16 {

BOOL PtInRect(const RECT* rect, POINT point)
{
    if (rect == nullptr) return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom ? TRUE
                                                                                                           : FALSE;
}

}  // namespace win16
