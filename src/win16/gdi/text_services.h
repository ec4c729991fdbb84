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
//
// The width is the rounded average that GetDialogBaseUnits reports, but
// dialogs are laid out with the exact one, the 52 letters' width over 208: the
// bold 8-point Helvetica averages 6.48 pixels a letter, and rounding that down
// to 6 would take a thirteenth off every control, so that labels sized for
// their text would wrap and be cut.
struct DialogBaseUnits {
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::int16_t letters = 0;  // the width of the 52 letters together

    // Dialog units to pixels, rounded as MulDiv rounds.
    std::int16_t across(std::int16_t units) const { return MulDiv(units, letters, 4 * 52); }
    std::int16_t down(std::int16_t units) const { return MulDiv(units, height, 8); }
    // Pixels to the fewest dialog units that cover them.
    std::int16_t unitsAcross(int pixels) const
    {
        return letters > 0 ? static_cast<std::int16_t>((pixels * 4 * 52 + letters - 1) / letters) : 0;
    }
    std::int16_t unitsDown(int pixels) const
    {
        return height > 0 ? static_cast<std::int16_t>((pixels * 8 + height - 1) / height) : 0;
    }
};
DialogBaseUnits dialogBaseUnits(HFONT font);

gdi::text::FontSourceKind fontSourceKind();

}  // namespace win16::detail
