// One frame of an animated GIF encoded on its own: the image descriptor with
// the frame's palette and the LZW-compressed pixels, exactly the bytes that
// giflib would write for it in the middle of the whole file. Encoding frames
// apart lets several threads encode at once; gif_recording.cpp puts them in
// order. It knows nothing of files or timing.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "win16/host.h"

// Replaces bytes with the frame's image block. Returns 0, or giflib's error
// code when giflib failed.
int encodeGifImage(std::span<const std::uint8_t> pixels, int width, int height, const win16::SystemColours& colours,
                   std::vector<std::uint8_t>& bytes);
