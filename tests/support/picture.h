// Reading the headless frame in tests: one pixel by its screen position, and
// a rectangle of it as rows of characters, one per pixel, so that a failing
// comparison prints a picture a reader can see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "win16/host.h"

namespace test_support {

// The system-palette index of the pixel at (x, y) of the frame.
inline std::uint8_t pixelAt(const win16::FrameView& frame, int x, int y)
{
    return frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
}

// The pixels from (left, top) up to, not including, (right, bottom), each
// drawn by `symbol`, which maps a palette index to the test's own character.
template <class Symbol>
std::vector<std::string> picture(const win16::FrameView& frame, int left, int top, int right, int bottom, Symbol symbol)
{
    std::vector<std::string> rows;
    for (int y = top; y < bottom; ++y) {
        std::string row;
        for (int x = left; x < right; ++x) row += symbol(pixelAt(frame, x, y));
        rows.push_back(row);
    }
    return rows;
}

// The whole frame, drawn by `symbol`.
template <class Symbol>
std::vector<std::string> picture(const win16::FrameView& frame, Symbol symbol)
{
    return picture(frame, 0, 0, frame.width, frame.height, symbol);
}

}  // namespace test_support
