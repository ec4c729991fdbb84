// The system colours of USER: the default Windows 3.1 scheme, every element one
// of the 20 static colours, so that dialogs never take an animated entry.
// Changing the colours (SetSysColor) is not offered.
#include <array>

#include "win16/gdi/gdi.h"
#include "win16/user/user.h"
#include "win16/windows.h"

namespace win16 {
namespace {

// Windows 3.1's default scheme on a VGA display. The desktop is black rather
// than the scheme's grey, because that is what win16 paints where no window is.
constexpr std::array<COLORREF, COLOR_ENDCOLORS + 1> defaultScheme = {
    RGB(192, 192, 192),  // COLOR_SCROLLBAR
    RGB(0, 0, 0),        // COLOR_BACKGROUND
    RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
    RGB(255, 255, 255),  // COLOR_MENU
    RGB(255, 255, 255),  // COLOR_WINDOW
    RGB(0, 0, 0),        // COLOR_WINDOWFRAME
    RGB(0, 0, 0),        // COLOR_MENUTEXT
    RGB(0, 0, 0),        // COLOR_WINDOWTEXT
    RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
    RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
    RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
    RGB(255, 255, 255),  // COLOR_APPWORKSPACE
    RGB(0, 0, 128),      // COLOR_HIGHLIGHT
    RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192),  // COLOR_BTNFACE
    RGB(128, 128, 128),  // COLOR_BTNSHADOW
    RGB(128, 128, 128),  // COLOR_GRAYTEXT
    RGB(0, 0, 0),        // COLOR_BTNTEXT
    RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
};

}  // namespace

COLORREF GetSysColor(std::int16_t index)
{
    if (index < 0 || index > COLOR_ENDCOLORS) return 0;
    return defaultScheme[static_cast<std::size_t>(index)];
}

HBRUSH detail::systemColourBrush(std::int16_t colour) { return permanentSolidBrush(GetSysColor(colour)); }

}  // namespace win16
