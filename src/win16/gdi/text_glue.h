// What the GDI calls of text share: the font a device context draws with and
// how a logical font becomes a request to the text engine. Lengths between
// logical and device units are the mapping's (state.h).
#pragma once

#include <cstdint>

#include "win16/gdi/text_engine.h"
#include "win16/gdi/state.h"

namespace win16::gdi {

// The engine's request for a logical font, its height taken to device units
// through dc when there is one.
text::FontRequest fontRequest(const LOGFONT& logical, const DeviceContext* dc);

// The font selected into dc, or the System font when that is gone.
text::RealisedFont selectedFont(GdiState& gdi, const DeviceContext& dc);

}  // namespace win16::gdi
