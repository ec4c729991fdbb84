// What USER's dialog manager and controls, and the tests, need of text beyond
// the Windows API: the base units of a dialog's font, and which font source
// the session draws with.
#pragma once

#include <cstdint>

#include "win16/gdi/font_source.h"
#include "win16/windows.h"

namespace win16::detail {

// The horizontal unit is the average width of "A".."Z" and "a".."z", the
// vertical one the font's height; a dialog unit is a quarter of the first and
// an eighth of the second. A font of 0, or one that is not a font, is System.
struct DialogBaseUnits {
    std::int16_t width = 0;
    std::int16_t height = 0;
};
DialogBaseUnits dialogBaseUnits(HFONT font);

gdi::text::FontSourceKind fontSourceKind();

}  // namespace win16::detail
