// What the GDI calls of text share: the font a device context draws with, and
// lengths taken between logical and device units by the DC's mapping mode.
#pragma once

#include <cstdint>

#include "win16/gdi/text_engine.h"
#include "win16/gdi/state.h"

namespace win16::gdi {

enum class Axis { Horizontal, Vertical };

// A length (not a position) in device pixels, and back; signs are kept.
std::int32_t deviceLength(const DeviceContext& dc, std::int32_t logical, Axis axis);
std::int32_t logicalLength(const DeviceContext& dc, std::int32_t device, Axis axis);

// The engine's request for a logical font, its height taken to device units
// through dc when there is one.
text::FontRequest fontRequest(const LOGFONT& logical, const DeviceContext* dc);

// The font selected into dc, or the System font when that is gone.
text::RealisedFont selectedFont(GdiState& gdi, const DeviceContext& dc);

}  // namespace win16::gdi
