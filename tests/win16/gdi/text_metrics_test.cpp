// What text measures: TEXTMETRIC of the 8-point faces and the System font as
// their files give them, the face a CreateFont request gets, GetTextExtent,
// the stock fonts, the dialog base units, and the characters the fonts lack.
#include <cstring>

#include "win16/gdi/text_fixture.h"
#include "win16/gdi/font_source.h"

namespace win16::testing {
namespace {

using TextMetrics = BitmapTextTest<64, 24>;

// Zeroes the structure first, so a failed call leaves zeros to compare. EXPECT_TRUE records the
// failure and goes on; the ASSERT forms return without a value, so they cannot stand in a function
// that returns one.
TEXTMETRIC metricsOf(HDC dc)
{
    TEXTMETRIC metrics{};
    EXPECT_TRUE(GetTextMetrics(dc, &metrics));
    return metrics;
}

// weight is what the test asks for and tmWeight what the font reports. In each row the height is
// the ascent plus the descent: 10 + 2 = 12 for Helv and 14 + 4 = 18 for System.
struct MetricsCase {
    const char* face;
    std::int16_t weight;
    std::int16_t height, ascent, descent, internalLeading, averageWidth, maximumWidth, tmWeight;
};

TEST_F(TextMetrics, TheEightPointFacesAndTheSystemFontReportTheirFilesMetrics)
{
    const MetricsCase cases[] = {
        {"Helv", FW_NORMAL, 12, 10, 2, 1, 6, 11, 400},
        {"Helv", FW_BOLD, 12, 10, 2, 1, 7, 11, 700},
        {"System", FW_BOLD, 18, 14, 4, 1, 9, 16, 700},
    };
    for (const MetricsCase& expected : cases) {
        SCOPED_TRACE(std::string(expected.face) + " " + std::to_string(expected.weight));
        // Height 0 leaves the size open, so each row also checks the default size of its face.
        SelectObject(dc, font(expected.face, 0, expected.weight));
        const TEXTMETRIC metrics = metricsOf(dc);
        EXPECT_EQ(metrics.tmHeight, expected.height);
        EXPECT_EQ(metrics.tmAscent, expected.ascent);
        EXPECT_EQ(metrics.tmDescent, expected.descent);
        // The cell less this leading is the em that a negative height asks for: 12 - 1 = 11 for
        // Helv, 18 - 1 = 17 for System.
        EXPECT_EQ(metrics.tmInternalLeading, expected.internalLeading);
        EXPECT_EQ(metrics.tmExternalLeading, 0);
        EXPECT_EQ(metrics.tmAveCharWidth, expected.averageWidth);
        EXPECT_EQ(metrics.tmMaxCharWidth, expected.maximumWidth);
        EXPECT_EQ(metrics.tmWeight, expected.tmWeight);
        EXPECT_EQ(metrics.tmItalic, 0);
        EXPECT_EQ(metrics.tmUnderlined, 0);
        EXPECT_EQ(metrics.tmStruckOut, 0);
        EXPECT_EQ(metrics.tmFirstChar, 0x20);
        EXPECT_EQ(metrics.tmLastChar, 0xFF);
        EXPECT_EQ(metrics.tmDefaultChar, 0x80);
        EXPECT_EQ(metrics.tmBreakChar, 0x20);
        EXPECT_EQ(metrics.tmPitchAndFamily, FF_SWISS | 1);  // the low bit: variable pitch
        EXPECT_EQ(metrics.tmCharSet, ANSI_CHARSET);
        EXPECT_EQ(metrics.tmOverhang, 0);
        EXPECT_EQ(metrics.tmDigitizedAspectX, 100);
        EXPECT_EQ(metrics.tmDigitizedAspectY, 100);
    }
}

// The scalable stand-in reports these cells without the files, so the files
// must agree with them.
TEST_F(TextMetrics, EveryFaceOfTheCatalogueHasTheCellOfItsFile)
{
    for (const gdi::text::FaceEntry& entry : gdi::text::faceCatalogue()) {
        SCOPED_TRACE(entry.fileStem);
        const bool bold = entry.weight == gdi::text::FaceWeight::Bold;
        // A negative height names the em without the internal leading, so the entry's own
        // pixelSize must bring back that entry and not a neighbouring size.
        SelectObject(dc, font("Helv", static_cast<std::int16_t>(-entry.pixelSize), bold ? FW_BOLD : FW_NORMAL));
        const TEXTMETRIC metrics = metricsOf(dc);
        EXPECT_EQ(metrics.tmAscent, entry.ascent);
        EXPECT_EQ(metrics.tmDescent, entry.descent);
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, entry.pixelSize);
        EXPECT_EQ(metrics.tmWeight, bold ? 700 : 400);
    }
}

// A height above zero means the cell, below zero the em, and zero the default size. In these rows
// the weight that comes back is 400 or 700, whatever was asked.
struct Request {
    const char* face;
    std::int16_t height;
    std::int16_t weight;
    std::int16_t expectedHeight;
    std::int16_t expectedWeight;
};

TEST_F(TextMetrics, ARequestGetsItsFacesLargestSizeThatDoesNotExceedIt)
{
    // Requests on both sides of a step pin the rule. Helv has ems of 11 and 14 pixels in cells of
    // 12 and 16, so -13 stays at 11 and -14 moves up, while 15 stays at the cell of 12 and 16
    // moves up. The weight turns in the same way between 599 and 600.
    const Request requests[] = {
        {"Helv", 0, FW_NORMAL, 12, 400},            // the usual size is 8 points
        {"MS Sans Serif", -11, FW_NORMAL, 12, 400},  // the same face by its other name
        {"hELV", -11, FW_DONTCARE, 12, 400},         // names compare without case
        {"Helv", 12, FW_NORMAL, 12, 400},            // positive: the cell height
        {"Helv", -13, FW_NORMAL, 12, 400},           // between sizes: the smaller
        {"Helv", -14, FW_NORMAL, 16, 400},           // 10 points
        {"Helv", 16, FW_NORMAL, 16, 400},
        {"Helv", 15, FW_NORMAL, 12, 400},
        {"Helv", -5, FW_NORMAL, 12, 400},            // below every size: the smallest
        {"Helv", -200, FW_NORMAL, 35, 400},          // above: the largest, 24 points
        {"Helv", -11, FW_SEMIBOLD, 12, 700},         // semibold and heavier are bold
        {"Helv", -11, FW_SEMIBOLD - 1, 12, 400},
        {"Helv", -17, FW_BOLD, 18, 700},
        {"System", 0, FW_NORMAL, 18, 700},           // one face, one size, bold
        {"System", -30, FW_NORMAL, 18, 700},
        {"", 0, FW_NORMAL, 18, 700},                 // no name and no size: System
        {"Courier", -11, FW_NORMAL, 12, 400},        // an unknown name with a size: Helv
    };
    for (const Request& request : requests) {
        SCOPED_TRACE(std::string(request.face) + " " + std::to_string(request.height) + " " +
                     std::to_string(request.weight));
        SelectObject(dc, font(request.face, request.height, request.weight));
        const TEXTMETRIC metrics = metricsOf(dc);
        EXPECT_EQ(metrics.tmHeight, request.expectedHeight);
        EXPECT_EQ(metrics.tmWeight, request.expectedWeight);
    }
}

TEST_F(TextMetrics, CreateFontIndirectTakesTheSameRequestAndANullOneIsRefused)
{
    LOGFONT logical{};
    logical.lfHeight = -11;
    logical.lfWeight = FW_BOLD;
    logical.lfUnderline = 1;
    // The 13 characters of the name and the terminating null make 14 bytes.
    std::memcpy(logical.lfFaceName, "MS Sans Serif", 14);
    const HFONT handle = CreateFontIndirect(&logical);
    ASSERT_NE(handle, 0);
    SelectObject(dc, handle);
    const TEXTMETRIC metrics = metricsOf(dc);
    EXPECT_EQ(metrics.tmHeight, 12);
    EXPECT_EQ(metrics.tmWeight, 700);
    EXPECT_EQ(metrics.tmUnderlined, 1);
    // A font still selected into a context is not deleted, so the System font takes its place
    // first.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(DeleteObject(handle));
    EXPECT_EQ(CreateFontIndirect(nullptr), 0);
    // A null face name is accepted, unlike a null LOGFONT.
    const HFONT nameless = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
    EXPECT_NE(nameless, 0);
    EXPECT_EQ(session.liveGdiObjects(), 2u);  // the bench's DC and the nameless font
    EXPECT_TRUE(DeleteObject(nameless));
}

TEST_F(TextMetrics, GetTextExtentGivesTheAdvancesInTheLowWordAndTheHeightInTheHigh)
{
    SelectObject(dc, font("Helv", -11));
    // The A advances 7 pixels and the g 6, which gives 13; the next line measures the A alone.
    EXPECT_EQ(GetTextExtent(dc, "Ag", 2), static_cast<DWORD>(MAKELONG(13, 12)));
    EXPECT_EQ(GetTextExtent(dc, "Ag", 1), static_cast<DWORD>(MAKELONG(7, 12)));
    EXPECT_EQ(GetTextExtent(dc, "&Ag", 3), static_cast<DWORD>(MAKELONG(8 + 13, 12)));  // "&" is a character here
    // An empty text has no width but still the height of the font. A zero context differs: it
    // gives 0 in both words.
    EXPECT_EQ(GetTextExtent(dc, "", 0), static_cast<DWORD>(MAKELONG(0, 12)));
    EXPECT_EQ(GetTextExtent(0, "Ag", 2), 0u);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    EXPECT_EQ(HIWORD(GetTextExtent(dc, "Ag", 2)), 18);
}

// Two logical units to a pixel: a font 22 units high is the 11-pixel face, and
// what it measures comes back doubled.
TEST_F(TextMetrics, ScaledMappingModesTakeFontHeightsAndMeasuresInLogicalUnits)
{
    // The extents count only in the scalable mapping modes, so the mode is set before them.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 2, 2);
    SetViewportExt(dc, 1, 1);
    SelectObject(dc, font("Helv", -22));
    // On the screen the text is 13 by 12 pixels, as in the unscaled test; times two this is 26 by
    // 24.
    EXPECT_EQ(GetTextExtent(dc, "Ag", 2), static_cast<DWORD>(MAKELONG(26, 24)));
    const TEXTMETRIC metrics = metricsOf(dc);
    EXPECT_EQ(metrics.tmHeight, 24);
    EXPECT_EQ(metrics.tmAscent, 20);
    EXPECT_EQ(metrics.tmAveCharWidth, 12);
    SetMapMode(dc, MM_TEXT);
}

TEST_F(TextMetrics, TheStockFontsAreSystemAndTheEightPointHelvAndANewContextHasSystem)
{
    const HFONT system = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    const HFONT variable = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    ASSERT_NE(system, 0);
    ASSERT_NE(variable, 0);
    EXPECT_NE(system, variable);
    EXPECT_EQ(metricsOf(dc).tmHeight, 18);
    EXPECT_EQ(SelectObject(dc, variable), system);
    EXPECT_EQ(metricsOf(dc).tmHeight, 12);
    EXPECT_EQ(metricsOf(dc).tmWeight, 400);
    // A stock font is refused whether it is selected, as this one is, or not, as the next one.
    EXPECT_FALSE(DeleteObject(variable));
    EXPECT_FALSE(DeleteObject(system));
    const HFONT own = font("Helv", -11, FW_BOLD);
    EXPECT_EQ(SelectObject(dc, own), variable);
    EXPECT_FALSE(DeleteObject(own));  // still selected
    EXPECT_EQ(SelectObject(dc, system), own);
    EXPECT_TRUE(DeleteObject(own));
}

TEST_F(TextMetrics, DialogBaseUnitsAreTheRoundedLetterWidthAndTheHeight)
{
    // helvR08's 52 letters are 318 pixels wide, helvB12's 520: (318 / 26 + 1) / 2 = 6
    // and (520 / 26 + 1) / 2 = 10.
    const detail::DialogBaseUnits dialog = detail::dialogBaseUnits(font("MS Sans Serif", -11));
    EXPECT_EQ(dialog.width, 6);
    EXPECT_EQ(dialog.height, 12);
    const detail::DialogBaseUnits system = detail::dialogBaseUnits(0);
    EXPECT_EQ(system.width, 10);
    EXPECT_EQ(system.height, 18);
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(10, 18));
    // dc still has the System font: 520 pixels over 52 letters is 10 each. Its tmAveCharWidth is
    // 9, so the base unit cannot be taken from TEXTMETRIC.
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", 52)), 520);
}

TEST_F(TextMetrics, SingleQuotationMarksDrawAsTheGraveAndTheApostropheOfAnIsoFont)
{
    SelectObject(dc, font("Helv", -11));
    // Clears before each drawing, so a picture holds one character and two pictures can be
    // compared whole.
    const auto drawn = [&](const char* text) {
        clear();
        TextOut(dc, 2, 2, text, 1);
        return picture();
    };
    EXPECT_EQ(drawn("\x91"), drawn("`"));
    EXPECT_EQ(drawn("\x92"), drawn("'"));
    // The two marks must differ, or the comparisons above would also hold if both bytes drew the
    // same glyph.
    EXPECT_NE(drawn("`"), drawn("'"));
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "\x91\x92", 2)), LOWORD(GetTextExtent(dc, "`'", 2)));
}

TEST_F(TextMetrics, BytesWithoutAGlyphDrawTheFontsDefaultCharacter)
{
    SelectObject(dc, font("Helv", -11));
    const auto drawn = [&](const char* text) {
        clear();
        TextOut(dc, 2, 2, text, 1);
        return picture();
    };
    const std::vector<std::string> blank(24, std::string(64, '.'));
    const std::vector<std::string> missing = drawn("\x80");
    // If the default character drew nothing, the comparisons below would also pass for bytes that
    // are simply skipped.
    EXPECT_NE(missing, blank);
    // 0x01 lies below tmFirstChar, 0x20, while 0x7F and 0x9F lie inside the range and have no
    // glyph; both kinds end at the same character.
    EXPECT_EQ(drawn("\x01"), missing);
    EXPECT_EQ(drawn("\x7F"), missing);
    EXPECT_EQ(drawn("\x9F"), missing);
    EXPECT_NE(drawn("\xA9"), missing);  // the copyright sign is in the font
    EXPECT_GT(LOWORD(GetTextExtent(dc, "\x80", 1)), 0);
}

}  // namespace
}  // namespace win16::testing
