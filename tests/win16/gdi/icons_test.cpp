// Icons: registering pictures (and refusing malformed ones), LoadIcon for the
// system's and the program's icons, and DrawIcon's pixels, transparency,
// clipping and placement under a mapping mode.
#include <array>
#include <initializer_list>
#include <string>

#include "win16/gdi/fixture.h"
#include "win16/kernel/resources.h"

namespace win16::testing {
namespace {

using Picture = std::vector<std::string>;

// A test picture: a red 4 x 3 block at the top left, a blue diagonal, a green
// bottom-right pixel and transparency everywhere else.
struct TestPicture {
    // The rows are pointers into these strings, so a TestPicture must outlive every use of its
    // rows, and a copy's rows would still point at the original's text.
    std::array<std::string, iconSize> text;
    std::array<const char*, iconSize> rows{};

    TestPicture()
    {
        for (int y = 0; y < iconSize; ++y) {
            std::string row(iconSize, '.');
            for (int x = 0; x < iconSize; ++x) {
                // The red block is tested first and wins where it meets the diagonal: (0,0), (1,1)
                // and (2,2) are red, and the first blue pixel is (3,3).
                if (x < 4 && y < 3) row[x] = 'R';
                else if (x == y) row[x] = 'B';
            }
            text[y] = row;
        }
        text[iconSize - 1][iconSize - 1] = 'G';
        // The pointers are taken last because assigning a whole row above may replace a string's
        // buffer.
        for (int y = 0; y < iconSize; ++y) rows[y] = text[y].c_str();
    }
};

const IconColour legend[] = {
    {'.', transparentPixel}, {'R', RGB(255, 0, 0)}, {'B', RGB(0, 0, 255)}, {'G', RGB(0, 255, 0)}};

class Icons : public GdiFixture {
protected:
    Icons() : GdiFixture(16, 12)
    {
        // Number 32513 is the one LoadIcon finds as IDI_HAND. The program's list is emptied next,
        // so that no test starts with program icons registered earlier.
        const IconPicture pictures[] = {{32513, testPicture.rows, legend}};
        EXPECT_TRUE(registerSystemIcons(pictures));
        EXPECT_TRUE(registerProgramIcons({}));
    }
    // This body runs before testPicture is destroyed and before the base class ends the session.
    ~Icons() override { registerSystemIcons({}); }

    TestPicture testPicture;
};

TEST_F(Icons, LoadIconFindsOnlyRegisteredPictures)
{
    const HICON hand = LoadIcon(0, IDI_HAND);
    EXPECT_NE(hand, 0);
    EXPECT_EQ(LoadIcon(0, IDI_HAND), hand);
    EXPECT_EQ(LoadIcon(0, IDI_QUESTION), 0);
    // Icons are registered by number, so a name given as text finds nothing.
    EXPECT_EQ(LoadIcon(0, "hand"), 0);
    EXPECT_EQ(LoadIcon(programInstance(), IDI_HAND), 0) << "the program's own icons are apart";
    EXPECT_FALSE(DrawIcon(dc, 0, 0, LoadIcon(0, IDI_QUESTION)));

    // Both entries use the same rows and legend, yet 102 and 7 must get different handles: a
    // handle stands for the registered entry, not for its pixels.
    const IconPicture own[] = {{102, testPicture.rows, legend}, {7, testPicture.rows, legend}};
    EXPECT_TRUE(registerProgramIcons(own));
    const HICON program = LoadIcon(programInstance(), MAKEINTRESOURCE(102));
    EXPECT_NE(program, 0);
    EXPECT_NE(program, hand);
    EXPECT_NE(LoadIcon(programInstance(), MAKEINTRESOURCE(7)), program);
    EXPECT_EQ(LoadIcon(0, MAKEINTRESOURCE(102)), 0);
    EXPECT_EQ(LoadIcon(0x2F27, MAKEINTRESOURCE(102)), 0) << "another module's instance";
    EXPECT_TRUE(DrawIcon(dc, 0, 0, program));
}

TEST_F(Icons, MalformedPicturesAreLeftOut)
{
    TestPicture unknownSymbol;
    unknownSymbol.text[5][5] = 'X';
    TestPicture shortRow;
    shortRow.text[3].pop_back();
    shortRow.rows[3] = shortRow.text[3].c_str();
    const IconColour animated[] = {{'.', transparentPixel}, {'R', PALETTEINDEX(20)}, {'B', RGB(1, 2, 3)},
                                   {'G', RGB(0, 255, 0)}};
    const std::array<const char*, iconSize - 1> fewRows{};

    const IconPicture pictures[] = {
        {32513, unknownSymbol.rows, legend},    {32514, shortRow.rows, legend},
        {32515, testPicture.rows, animated},        {32516, fewRows, legend},
        {32511, testPicture.rows, legend},          {32512, testPicture.rows, legend},
        {32512, testPicture.rows, legend},
    };
    EXPECT_FALSE(registerSystemIcons(pictures));
    for (LPCSTR name :
         std::initializer_list<LPCSTR>{IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK, MAKEINTRESOURCE(32511)}) {
        EXPECT_EQ(LoadIcon(0, name), 0) << reinterpret_cast<std::uintptr_t>(name);
    }
    EXPECT_NE(LoadIcon(0, IDI_APPLICATION), 0) << "the well-formed picture, once";
}

TEST_F(Icons, DrawIconLeavesTransparentPixelsAndCutsAtTheScreen)
{
    const RECT all{0, 0, 16, 12};
    // On a white ground a transparent pixel shows as '#', while one wrongly drawn in black would
    // show as '.'.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // With the corner at (6, 2) the red block covers columns 6 to 9 of rows 2 to 4, and the
    // diagonal goes on from icon pixel (3,3) at (9,5) to (9,9) at (15,11).
    EXPECT_TRUE(DrawIcon(dc, 6, 2, LoadIcon(0, IDI_HAND)));
    EXPECT_TRUE(DrawIcon(dc, -28, -28, LoadIcon(0, IDI_HAND)));  // only its last four pixels of the diagonal land
    EXPECT_EQ(picture(), (Picture{"B###############", "#B##############", "##B###RRRR######", "###G##RRRR######",
                                  "######RRRR######", "#########B######", "##########B#####", "###########B####",
                                  "############B###", "#############B##", "##############B#", "###############B"}));
    EXPECT_FALSE(DrawIcon(0, 0, 0, LoadIcon(0, IDI_HAND)));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, 0));
}

// The icon keeps its 32 x 32 device pixels under any mapping; only its place
// is mapped. The visible part of the window clips it like any drawing.
TEST_F(Icons, DrawIconIsPlacedByTheMappingAndClippedToTheVisiblePart)
{
    // The gap in columns 8 to 11 must stay untouched, as must rows 6 and below on the right.
    const RECT visible[] = {{0, 0, 8, 12}, {12, 0, 16, 6}};
    const HDC partial = detail::createWindowDC(2, POINT{0, 0}, visible);
    SetMapMode(partial, MM_ANISOTROPIC);
    SetWindowExt(partial, 2, 2);
    SetViewportExt(partial, 1, 1);
    // Icon pixel (n, n) lands on (n - 6, n - 4), so the diagonal enters at (0,2) with n = 6 and
    // stops at (7,9) with n = 13, where the first rectangle ends. A picture scaled along with the
    // mapping would give other pixels.
    EXPECT_TRUE(DrawIcon(partial, -12, -8, LoadIcon(0, IDI_HAND)));  // device (-6, -4)
    EXPECT_EQ(picture(), (Picture{"................", "................", "B...............", ".B..............",
                                  "..B.............", "...B............", "....B...........", ".....B..........",
                                  "......B.........", ".......B........", "................", "................"}));
    detail::destroyWindowDC(partial);
}

}  // namespace
}  // namespace win16::testing
