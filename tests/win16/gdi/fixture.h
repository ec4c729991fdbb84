// A small GDI test bench: a session on a 16 x 12 fake screen with one device
// context covering it, and the frame as strings of one character per pixel.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/picture.h"
#include "support/session_test.h"
#include "win16/gdi/gdi.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16::testing {

using test_support::FakeHost;

// '.' black, '#' white, 'R' red, 'G' green, 'B' blue, 'a'.. the system entries
// 10.. that a realised palette takes, '?' anything else.
inline char pixelSymbol(std::uint8_t index)
{
    switch (index) {
    case 0: return '.';
    case 255: return '#';
    case 249: return 'R';
    case 250: return 'G';
    case 252: return 'B';
    default: return index >= 10 && index < 36 ? static_cast<char>('a' + index - 10) : '?';
    }
}

inline std::vector<std::string> picture(const FrameView& frame)
{
    return test_support::picture(frame, pixelSymbol);
}

class GdiFixture : public test_support::FakeSessionTest {
protected:
    explicit GdiFixture(int width = 16, int height = 12) : SessionTest(width, height)
    {
        const RECT all{0, 0, static_cast<std::int16_t>(width), static_cast<std::int16_t>(height)};
        dc = detail::createWindowDC(1, POINT{0, 0}, std::span<const RECT>(&all, 1));
    }
    ~GdiFixture() override { detail::destroyWindowDC(dc); }

    std::vector<std::string> picture() const { return testing::picture(session.frame()); }

    std::uint8_t pixel(int x, int y) const { return test_support::pixelAt(session.frame(), x, y); }

    // Draws one segment with a fresh pen and deletes the pen again.
    void stroke(std::int16_t width, COLORREF colour, POINT from, POINT to)
    {
        const HPEN pen = CreatePen(PS_SOLID, width, colour);
        const HGDIOBJ previous = SelectObject(dc, pen);
        MoveTo(dc, from.x, from.y);
        LineTo(dc, to.x, to.y);
        SelectObject(dc, previous);
        DeleteObject(pen);
    }

    HDC dc = 0;
};

}  // namespace win16::testing
