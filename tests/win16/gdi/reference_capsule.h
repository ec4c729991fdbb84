// The wide-pen fill of one capsule as GDI drew it before lines were batched:
// the reference for the differential tests. Not part of the library.
#pragma once

#include <cstdint>
#include <span>

#include "win16/gdi/raster.h"

namespace win16::testing {

void referenceDrawCapsule(const gdi::Surface& surface, std::span<const gdi::Box> clip, gdi::DevicePoint from,
                          gdi::DevicePoint to, std::int32_t width, std::uint8_t colour);

}  // namespace win16::testing
