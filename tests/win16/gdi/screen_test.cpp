// The screen and its life with the session: the black start, the static
// colours, presenting only on change, resizing, the device's capabilities and
// the bits that USER saves under a window.
#include "win16/gdi/fixture.h"

namespace win16::testing {
namespace {

// Runs without the fixture, so that the very first frame of a session on a 7 x 5 host can be seen
// before anything has drawn on it.
TEST(GdiScreen, StartsBlackWithTheStaticColoursAndFreeEntriesBlack)
{
    FakeHost host(7, 5);
    Session session(host);
    const FrameView frame = session.frame();
    EXPECT_EQ(frame.width, 7);
    EXPECT_EQ(frame.height, 5);
    // Rows are packed without padding, 7 * 5 = 35 bytes. ASSERT leaves the test here if the size
    // is wrong, before the pixels are looked at.
    ASSERT_EQ(frame.pixels.size(), 35u);
    for (std::uint8_t pixel : frame.pixels) EXPECT_EQ(pixel, 0);

    const std::uint32_t statics[20] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
                                       0xC0C0C0, 0xC0DCC0, 0xA6CAF0, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000,
                                       0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    const SystemColours& colours = session.systemColours();
    // The twenty static colours sit at both ends of the table: entries 0 to 9 take statics[0] to
    // statics[9], and entries 246 to 255 take statics[10] to statics[19], as 246 - 236 = 10. The
    // 236 entries between them must be black.
    for (int i = 0; i < 256; ++i) {
        std::uint32_t expected = 0;
        if (i < 10) expected = statics[i];
        if (i >= 246) expected = statics[i - 236];
        const Colour& colour = colours[static_cast<std::size_t>(i)];
        EXPECT_EQ((std::uint32_t{colour.red} << 16) | (colour.green << 8) | colour.blue, expected) << "entry " << i;
    }
    EXPECT_EQ(detail::screenWidth(), 7);
    EXPECT_EQ(detail::screenHeight(), 5);
}

// The host counts its presents, so each step makes one change, or none, and checks whether the
// count moved.
TEST_F(GdiFixture, PresentsOnlyWhenThePixelsOrThePaletteChanged)
{
    session.presentIfChanged();
    EXPECT_EQ(host.presents(), 1);
    session.presentIfChanged();
    EXPECT_EQ(host.presents(), 1);

    PatBlt(dc, 0, 0, 2, 2, WHITENESS);
    session.presentIfChanged();
    EXPECT_EQ(host.presents(), 2);
    // Pixels are palette indices, not colours: white is static entry 255.
    EXPECT_EQ(host.lastPixels()[0], 255);
    EXPECT_EQ(host.lastWidth(), 16);

    LOGPALETTE logical{0x300, 1, {}};
    // PC_RESERVED gives the entry a system slot of its own instead of matching it to an existing
    // colour, and AnimatePalette changes only entries with this flag. The slot is 10, the first
    // after the low statics.
    logical.palPalEntry[0] = PALETTEENTRY{10, 20, 30, PC_RESERVED};
    const HPALETTE palette = CreatePalette(&logical);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    session.presentIfChanged();
    EXPECT_EQ(host.presents(), 3);
    EXPECT_EQ(host.lastColours()[10].blue, 30);

    const PALETTEENTRY next{40, 50, 60, PC_RESERVED};
    // Animation rewrites the system colour in place. No pixel changes and the palette is not
    // realised again, so the palette alone must cause this present.
    AnimatePalette(palette, 0, 1, &next);
    session.presentIfChanged();
    EXPECT_EQ(host.presents(), 4);
    EXPECT_EQ(host.lastColours()[10].red, 40);
    session.presentIfChanged();
    EXPECT_EQ(host.presents(), 4);
    // The stock palette goes back into the DC first, because a palette should not be deleted while
    // it is selected.
    SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}

TEST_F(GdiFixture, ResizingBlackensTheScreenKeepsThePaletteAndClipsDrawing)
{
    LOGPALETTE logical{0x300, 1, {}};
    logical.palPalEntry[0] = PALETTEENTRY{1, 2, 3, PC_RESERVED};
    const HPALETTE palette = CreatePalette(&logical);
    SelectPalette(dc, palette, FALSE);
    RealizePalette(dc);
    // White everywhere beforehand, so that the black found after the resize can only come from the
    // resize.
    PatBlt(dc, 0, 0, 16, 12, WHITENESS);

    detail::resizeScreen(6, 3);
    const FrameView frame = session.frame();
    EXPECT_EQ(frame.width, 6);
    EXPECT_EQ(frame.height, 3);
    ASSERT_EQ(frame.pixels.size(), 18u);
    for (std::uint8_t pixel : frame.pixels) EXPECT_EQ(pixel, 0);
    // Entry 10 still holds the realised colour although RealizePalette was not called again after
    // the resize.
    EXPECT_EQ(session.systemColours()[10].blue, 3);

    // The DC still covers the old 16 x 12 client area; only the screen cuts it.
    PatBlt(dc, 4, 1, 10, 10, WHITENESS);
    // The rectangle covers columns 4 to 13 and rows 1 to 10; of these the 6 x 3 screen keeps
    // columns 4 and 5 in rows 1 and 2.
    EXPECT_EQ(picture(), (std::vector<std::string>{"......", "....##", "....##"}));
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 6);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3);
    SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
    DeleteObject(palette);
}

TEST_F(GdiFixture, ReportsAPaletteDeviceOfEightBitsUnlessSwitchedOff)
{
    struct Capability {
        std::int16_t index;
        std::int16_t value;
    };
    for (const Capability& capability : {Capability{HORZRES, 16}, Capability{VERTRES, 12}, Capability{BITSPIXEL, 8},
                                         Capability{PLANES, 1}, Capability{SIZEPALETTE, 256},
                                         Capability{NUMRESERVED, 20}, Capability{NUMCOLORS, 20},
                                         Capability{RASTERCAPS, RC_PALETTE}}) {
        EXPECT_EQ(GetDeviceCaps(dc, capability.index), capability.value) << capability.index;
    }
    session.setPaletteCapability(PaletteCapability::NoPalette);
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, 0);
    session.setPaletteCapability(PaletteCapability::Palette);
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, RC_PALETTE);
    // A null DC answers 0 rather than the screen's width.
    EXPECT_EQ(GetDeviceCaps(0, HORZRES), 0);
}

// A point is 96 / 72 pixels, as on a VGA display: 8 points are 11 pixels.
TEST_F(GdiFixture, ReportsTheNinetySixDotsPerInchOfAVgaDisplay)
{
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
}

// Every session starts from nothing: objects a test leaked, a palette it
// realised and the capability it switched off are gone in the next one.
TEST(GdiScreen, ANewSessionStartsFromAFreshState)
{
    // The host outlives both sessions; the inner block ends the first session before the second
    // begins.
    FakeHost host(8, 8);
    HGDIOBJ whitePen = 0;
    {
        Session session(host);
        whitePen = GetStockObject(WHITE_PEN);
        CreatePen(PS_SOLID, 3, 0);
        CreateSolidBrush(0);
        // Only the pen and the brush count. The stock pen fetched above does not, and the two
        // handles are dropped on purpose to leak them.
        EXPECT_EQ(session.liveGdiObjects(), 2u);
        session.setPaletteCapability(PaletteCapability::NoPalette);
    }
    Session session(host);
    EXPECT_EQ(session.liveGdiObjects(), 0u);
    // Stock handles keep their value from one session to the next.
    EXPECT_EQ(GetStockObject(WHITE_PEN), whitePen);
    const RECT all{0, 0, 8, 8};
    const HDC dc = detail::createWindowDC(1, POINT{0, 0}, std::span<const RECT>(&all, 1));
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS), RC_PALETTE);
    detail::destroyWindowDC(dc);
}

TEST_F(GdiFixture, SavedScreenBitsComeBackExactlyAndOffScreenPartsAreSkipped)
{
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    SelectObject(dc, pen);
    MoveTo(dc, 0, 0);
    LineTo(dc, 12, 12);
    const std::vector<std::string> before = picture();
    const RECT under{-2, 1, 6, 5};
    const std::vector<std::uint8_t> bits = detail::saveScreenBits(under);
    // The rectangle is 8 wide and 4 high, one byte a pixel. ASSERT also keeps the indexing below
    // inside the vector.
    ASSERT_EQ(bits.size(), 32u);
    EXPECT_EQ(bits[0], 0);                // off the screen
    // Row 1 of the block is screen row 2, and column 4 is screen column -2 + 4 = 2, on the
    // diagonal. Red is static entry 249, since 249 - 236 = 13 and statics[13] is 0xFF0000.
    EXPECT_EQ(bits[1 * 8 + 2 + 2], 249);  // screen pixel (2, 2)
    PatBlt(dc, 0, 0, 16, 12, WHITENESS);
    detail::restoreScreenBits(under, bits);
    std::vector<std::string> expected(12, std::string(16, '#'));
    // Only columns 0 to 5 of rows 1 to 4 return; the block's two columns left of the screen have
    // nowhere to go.
    for (int y = 1; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) expected[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = before[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    }
    EXPECT_EQ(picture(), expected);
    // Bits of the wrong size are refused rather than read past their end.
    detail::restoreScreenBits(RECT{0, 0, 16, 12}, bits);
    EXPECT_EQ(picture(), expected);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

// The rectangle reaches past the right and bottom edges, and another lies wholly
// off the screen: only the pixels on the screen are read and written.
TEST_F(GdiFixture, SavedScreenBitsPastTheRightAndBottomEdgesKeepTheirRowLayout)
{
    stroke(1, RGB(255, 0, 0), POINT{0, 10}, POINT{16, 10});
    const RECT under{13, 9, 19, 13};
    const std::vector<std::uint8_t> bits = detail::saveScreenBits(under);
    ASSERT_EQ(bits.size(), 24u);
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 6; ++column) {
            // Block row 1 is screen row 10, where the line runs, and columns 0 to 2 are screen
            // columns 13 to 15. The rest is black or off the screen, and both read as 0, yet each
            // row keeps its full 6 bytes.
            const bool redRow = row == 1 && column < 3;
            EXPECT_EQ(bits[row * 6 + column], redRow ? 249 : 0) << "row " << row << " column " << column;
        }
    }
    PatBlt(dc, 0, 0, 16, 12, WHITENESS);
    detail::restoreScreenBits(under, bits);
    std::vector<std::string> expected(12, std::string(16, '#'));
    expected[9].replace(13, 3, "...");
    expected[10].replace(13, 3, "RRR");
    expected[11].replace(13, 3, "...");
    EXPECT_EQ(picture(), expected);

    const RECT off{20, -8, 24, -2};
    const std::vector<std::uint8_t> none = detail::saveScreenBits(off);
    EXPECT_EQ(none, std::vector<std::uint8_t>(24, 0));
    // Red bytes rather than the saved zeros, so that a write landing on the white screen by
    // mistake would show up as red.
    detail::restoreScreenBits(off, std::vector<std::uint8_t>(24, 249));
    EXPECT_EQ(picture(), expected);
}

}  // namespace
}  // namespace win16::testing
