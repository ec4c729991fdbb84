// Colours and palettes: the nearest static colour, PALETTEINDEX through the
// selected palette, realisation into the free system entries and animation.
#include "win16/gdi/fixture.h"

namespace win16::testing {
namespace {

constexpr WORD animatedEntries = 235;

class Palettes : public GdiFixture {
protected:
    Palettes()
    {
        logical.palVersion = 0x300;
        logical.palNumEntries = animatedEntries;
        for (WORD i = 0; i < animatedEntries; ++i) {
            logical.palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i),
                                                  static_cast<BYTE>(i / 2), PC_RESERVED};
        }
    }
    ~Palettes() override
    {
        SelectPalette(dc, defaultPalette(), FALSE);
        RealizePalette(dc);
        if (palette != 0) DeleteObject(palette);
    }

    static HPALETTE defaultPalette() { return static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)); }

    UINT selectAndRealise()
    {
        palette = CreatePalette(&logical);
        SelectPalette(dc, palette, FALSE);
        return RealizePalette(dc);
    }

    // The system entry a PALETTEINDEX pen draws with.
    std::uint8_t drawnIndex(COLORREF colour)
    {
        PatBlt(dc, 0, 0, 1, 1, BLACKNESS);
        stroke(1, colour, POINT{0, 0}, POINT{1, 0});
        return pixel(0, 0);
    }

    const Colour& system(int index) const { return session.systemColours()[static_cast<std::size_t>(index)]; }

    LOGPALETTE logical{};
    HPALETTE palette = 0;
};

TEST_F(Palettes, RealisingInTheForegroundTakesTheFreeEntriesInOrder)
{
    EXPECT_EQ(selectAndRealise(), animatedEntries);
    for (int i = 0; i < animatedEntries; ++i) {
        EXPECT_EQ(system(10 + i).red, i) << i;
        EXPECT_EQ(system(10 + i).green, 255 - i) << i;
        EXPECT_EQ(drawnIndex(PALETTEINDEX(static_cast<WORD>(i))), 10 + i) << i;
    }
    EXPECT_EQ(system(245).red, 0);
    // Out-of-range indices draw with the last entry, as on Windows.
    EXPECT_EQ(drawnIndex(PALETTEINDEX(235)), 244);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(0xFFFF)), 244);
    // Realising it again takes nothing new until it is unrealised.
    EXPECT_EQ(RealizePalette(dc), 0);
    EXPECT_TRUE(UnrealizeObject(palette));
    EXPECT_EQ(RealizePalette(dc), animatedEntries);
}

TEST_F(Palettes, AnimatingChangesOnlyTheNamedReservedEntriesAndNoPixel)
{
    logical.palPalEntry[6].peFlags = 0;  // not reserved: it keeps its colour
    selectAndRealise();
    stroke(3, PALETTEINDEX(5), POINT{5, 5}, POINT{9, 5});
    const std::vector<std::string> before = picture();

    PALETTEENTRY changes[3];
    for (BYTE i = 0; i < 3; ++i) changes[i] = PALETTEENTRY{200, static_cast<BYTE>(100 + i), 7, PC_RESERVED};
    AnimatePalette(palette, 4, 3, changes);
    EXPECT_EQ(picture(), before);
    EXPECT_EQ(system(13).red, 3);  // entry 3, before the range
    EXPECT_EQ(system(14).green, 100);
    EXPECT_EQ(system(15).green, 101);
    EXPECT_EQ(system(16).red, 6);  // entry 6 is not reserved
    EXPECT_EQ(system(17).red, 7);  // entry 7, after the range

    // The logical palette holds the new colours too: realised afresh, it
    // brings them back after the default palette has been in effect.
    SelectPalette(dc, defaultPalette(), FALSE);
    RealizePalette(dc);
    SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(RealizePalette(dc), animatedEntries);
    EXPECT_EQ(system(14).green, 100);
    EXPECT_EQ(system(15).green, 101);

    // Entries past the end of the palette are ignored.
    AnimatePalette(palette, 234, 3, changes);
    EXPECT_EQ(system(244).green, 100);
}

TEST_F(Palettes, TheDefaultPaletteFreesTheEntriesAndKeepsTheirColours)
{
    selectAndRealise();
    SelectPalette(dc, defaultPalette(), FALSE);
    EXPECT_EQ(RealizePalette(dc), 0);
    EXPECT_EQ(system(20).red, 10);
    // Pens now name entries of the default palette, mapped to the statics.
    EXPECT_EQ(drawnIndex(PALETTEINDEX(3)), 3);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(10)), 246);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(19)), 255);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(100)), 255);

    LOGPALETTE other{0x300, 2, {}};
    other.palPalEntry[0] = PALETTEENTRY{9, 9, 9, PC_RESERVED};
    other.palPalEntry[1] = PALETTEENTRY{8, 8, 8, PC_RESERVED};
    const HPALETTE second = CreatePalette(&other);
    SelectPalette(dc, second, FALSE);
    EXPECT_EQ(RealizePalette(dc), 2);
    EXPECT_EQ(system(10).red, 9);
    EXPECT_EQ(system(11).red, 8);
    EXPECT_EQ(system(12).red, 2);  // left over from the first palette
    EXPECT_EQ(drawnIndex(PALETTEINDEX(1)), 11);
    SelectPalette(dc, defaultPalette(), FALSE);
    RealizePalette(dc);
    DeleteObject(second);
}

TEST_F(Palettes, AnUnrealisedPaletteDrawsWithTheNearestStaticColours)
{
    logical.palPalEntry[0] = PALETTEENTRY{250, 10, 10, PC_RESERVED};
    logical.palPalEntry[1] = PALETTEENTRY{0, 0, 120, PC_RESERVED};
    palette = CreatePalette(&logical);
    SelectPalette(dc, palette, FALSE);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(0)), 249);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(1)), 4);
    // Animating an unrealised palette changes its entries, not the screen.
    const PALETTEENTRY white{255, 255, 255, PC_RESERVED};
    AnimatePalette(palette, 0, 1, &white);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(0)), 255);
    EXPECT_EQ(system(10).red, 0);
}

TEST_F(Palettes, ABackgroundPaletteTakesNoEntries)
{
    logical.palPalEntry[0] = PALETTEENTRY{255, 0, 0, PC_RESERVED};
    palette = CreatePalette(&logical);
    SelectPalette(dc, palette, TRUE);
    EXPECT_EQ(RealizePalette(dc), 0);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(0)), 249);
    EXPECT_EQ(system(10).red, 0);
}

TEST_F(Palettes, DeletingARealisedPaletteFreesItsEntries)
{
    selectAndRealise();
    SelectPalette(dc, defaultPalette(), TRUE);  // deselected, still realised
    EXPECT_TRUE(DeleteObject(palette));
    palette = 0;
    LOGPALETTE other{0x300, 1, {}};
    other.palPalEntry[0] = PALETTEENTRY{1, 1, 1, PC_RESERVED};
    const HPALETTE second = CreatePalette(&other);
    SelectPalette(dc, second, FALSE);
    EXPECT_EQ(RealizePalette(dc), 1);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(0)), 10);
    SelectPalette(dc, defaultPalette(), FALSE);
    DeleteObject(second);
}

TEST(GdiColours, PlainColoursDrawWithTheNearestStaticColour)
{
    struct Case {
        COLORREF colour;
        std::uint8_t index;
    };
    const Case cases[] = {
        {RGB(0, 0, 0), 0},         {RGB(255, 255, 255), 255}, {RGB(250, 5, 5), 249},   {RGB(128, 0, 0), 1},
        {RGB(192, 192, 192), 7},   {RGB(160, 160, 164), 247}, {RGB(0, 0, 200), 252},   {RGB(255, 251, 240), 246},
        {RGB(166, 202, 240), 9},   {RGB(0, 255, 255), 254},   {RGB(128, 128, 128), 248},
        // (64, 64, 64) lies as far from black as from 800000, 008000, 000080
        // and 808080; the lowest index wins.
        {RGB(64, 64, 64), 0},
        // Flags in the high byte other than PALETTEINDEX are ignored.
        {0x02000000u | RGB(0, 255, 0), 250},
    };
    FakeHost host(4, 1);
    Session session(host);
    const RECT all{0, 0, 4, 1};
    const HDC dc = detail::createWindowDC(1, POINT{0, 0}, std::span<const RECT>(&all, 1));
    for (const Case& c : cases) {
        const HBRUSH brush = CreateSolidBrush(c.colour);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        EXPECT_EQ(session.frame().pixels[0], c.index) << std::hex << c.colour;
    }
    detail::destroyWindowDC(dc);
}

TEST(GdiColours, CreatePaletteRefusesEmptyAndOversizedPalettes)
{
    FakeHost host;
    Session session(host);
    LOGPALETTE logical{0x300, 0, {}};
    EXPECT_EQ(CreatePalette(&logical), 0);
    logical.palNumEntries = 257;
    EXPECT_EQ(CreatePalette(&logical), 0);
    EXPECT_EQ(CreatePalette(nullptr), 0);
    logical.palNumEntries = 256;
    const HPALETTE palette = CreatePalette(&logical);
    EXPECT_NE(palette, 0);
    EXPECT_TRUE(DeleteObject(palette));
    EXPECT_EQ(session.liveGdiObjects(), 0u);
}

// A palette too large for the free entries gets what is left; the rest draws
// with the nearest colour the system palette holds.
TEST_F(Palettes, AFullPaletteTakesTheFreeEntriesAndMatchesTheRest)
{
    logical.palNumEntries = 256;
    for (int i = 0; i < 256; ++i) logical.palPalEntry[i] = PALETTEENTRY{0, 0, static_cast<BYTE>(i), PC_RESERVED};
    EXPECT_EQ(selectAndRealise(), 236u);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(235)), 245);
    EXPECT_EQ(drawnIndex(PALETTEINDEX(255)), 252);  // pure blue is a static colour
}

}  // namespace
}  // namespace win16::testing
