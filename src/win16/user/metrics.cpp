// GetSystemMetrics: the sizes of the screen and of the system's icons, cursors,
// captions and dialog frames, as the saver's windows and dialogs measure them.
#include "win16/gdi/gdi.h"
#include "win16/user/state.h"

namespace win16 {

std::int16_t GetSystemMetrics(std::int16_t index)
{
    switch (index) {
    case SM_CXSCREEN: return static_cast<std::int16_t>(detail::screenWidth());
    case SM_CYSCREEN: return static_cast<std::int16_t>(detail::screenHeight());
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    // The caption's boxes (the system-menu box) are as high as the caption
    // inside its lines, and square.
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 4;
    default: return 0;
    }
}

}  // namespace win16
