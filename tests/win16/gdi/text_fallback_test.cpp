// Sessions without the bitmap fonts: the scalable stand-in that fontconfig
// finds, drawn without anti-aliasing in the bitmap faces' cells and, for the
// faces of dialogs, in their widths; damaged font files; boxes when there is
// no font at all; and the folder override itself.
#include <filesystem>
#include <ios>

#include "win16/gdi/text_fixture.h"
#include "win16/gdi/font_source.h"
#include "win16/gdi/helvetica_widths.h"

namespace win16::testing {
namespace {

using gdi::text::FontSourceKind;

TEXTMETRIC metricsOf(HDC dc)
{
    TEXTMETRIC metrics{};
    EXPECT_TRUE(GetTextMetrics(dc, &metrics));
    return metrics;
}

// The cells of the 8-point faces and of System, whatever draws them.
void expectBitmapCells(TextBench& bench)
{
    const HDC dc = bench.dc;
    SelectObject(dc, bench.font("Helv", -11));
    TEXTMETRIC metrics = metricsOf(dc);
    EXPECT_EQ(metrics.tmHeight, 12);
    EXPECT_EQ(metrics.tmAscent, 10);
    EXPECT_EQ(metrics.tmInternalLeading, 1);
    SelectObject(dc, bench.font("Helv", -11, FW_BOLD));
    EXPECT_EQ(metricsOf(dc).tmHeight, 12);
    EXPECT_EQ(metricsOf(dc).tmWeight, 700);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    metrics = metricsOf(dc);
    EXPECT_EQ(metrics.tmHeight, 18);
    EXPECT_EQ(metrics.tmAscent, 14);
    EXPECT_EQ(metrics.tmWeight, 700);
    const detail::DialogBaseUnits units = detail::dialogBaseUnits(0);
    EXPECT_GT(units.width, 0);
    EXPECT_EQ(units.height, 18);
}

TEST(TextFallback, WithoutTheBitmapFontsAScalableSansDrawsInTheSameCellsWithoutAntiAliasing)
{
    TextBench bench(FontSetting::NoBitmaps, 40, 16);
    ASSERT_EQ(detail::fontSourceKind(), FontSourceKind::Scalable);
    expectBitmapCells(bench);

    // A capital I of a hinted one-bit rendering is one solid stem, as tall as
    // the bitmap face's capitals, standing on the baseline.
    SelectObject(bench.dc, bench.font("Helv", -11));
    SetTextColor(bench.dc, RGB(255, 255, 255));
    SetBkMode(bench.dc, TRANSPARENT);
    TextOut(bench.dc, 2, 2, "I", 1);
    int lit = 0;
    int lowest = -1;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 40; ++x) {
            const std::uint8_t index = bench.pixel(x, y);
            EXPECT_TRUE(index == 0 || index == 255) << x << "," << y;
            if (index == 255) {
                ++lit;
                lowest = y;
            }
        }
    }
    EXPECT_GE(lit, 7);
    EXPECT_EQ(lowest, 2 + 10 - 1);
    bench.deleteFonts();
}

TEST(TextFallback, BitmapFilesThatAreNoFontsLeaveTheScalableStandIn)
{
    TextBench bench(FontSetting::DamagedBitmaps, 16, 12);
    EXPECT_EQ(detail::fontSourceKind(), FontSourceKind::Scalable);
    expectBitmapCells(bench);
    bench.deleteFonts();
}

TEST(TextFallback, TheFolderOverrideIsWhereTheBitmapFontsAreTaken)
{
    TextBench bench(FontSetting::LinkedBitmaps, 16, 12);
    if (!std::filesystem::exists(std::filesystem::path(debianBitmapFolder()) / "helvR08-ISO8859-1.pcf.gz")) {
        requireBitmapFonts();  // the links lead nowhere: fails under CI, skips elsewhere
        return;
    }
    EXPECT_EQ(detail::fontSourceKind(), FontSourceKind::Bitmap);
    // Only the three faces are there: every regular size is the 8-point one.
    SelectObject(bench.dc, bench.font("Helv", -20));
    EXPECT_EQ(metricsOf(bench.dc).tmHeight, 12);
    bench.deleteFonts();
}

TEST(TextFallback, WithNoFontAtAllEveryCharacterIsABoxInTheSameCells)
{
    TextBench bench(FontSetting::NoFontsAtAll, 40, 16);
    ASSERT_EQ(detail::fontSourceKind(), FontSourceKind::Boxes);
    expectBitmapCells(bench);
    SelectObject(bench.dc, bench.font("Helv", -11));
    SetTextColor(bench.dc, RGB(255, 255, 255));
    SetBkMode(bench.dc, TRANSPARENT);
    TextOut(bench.dc, 0, 0, "a b", 3);
    const std::vector<std::string> drawn = bench.picture();
    EXPECT_EQ(drawn[2].substr(0, 12), "............");
    EXPECT_EQ(drawn[3].substr(0, 12), "####....####");
    EXPECT_EQ(drawn[6].substr(0, 12), "#..#....#..#");
    EXPECT_EQ(drawn[9].substr(0, 12), "####....####");
    EXPECT_EQ(drawn[10].substr(0, 12), "............");
    bench.deleteFonts();
}

// The widths kept for the stand-in are those of the bitmap files, and the
// stand-in draws in them, so that both lay a dialog out alike.
class KeptWidths : public ::testing::TestWithParam<FontSetting> {};

TEST_P(KeptWidths, AreTheBitmapFilesAndTheStandInDrawsInThem)
{
    TextBench bench(GetParam(), 16, 12);
    if (GetParam() == FontSetting::Installed) {
        requireBitmapFonts();
        if (!drawsWithBitmapFonts()) return;
    } else {
        ASSERT_EQ(detail::fontSourceKind(), FontSourceKind::Scalable);
    }
    struct Face {
        HGDIOBJ font;
        const gdi::text::CharacterWidths& widths;
    };
    const Face faces[] = {
        {bench.font("Helv", -11), gdi::text::helvR08Widths},
        {bench.font("MS Sans Serif", -11, FW_BOLD), gdi::text::helvB08Widths},
        {GetStockObject(SYSTEM_FONT), gdi::text::helvB12Widths},
    };
    int kept = 0;
    for (const Face& face : faces) {
        SelectObject(bench.dc, face.font);
        for (int character = 0x20; character <= 0xFF; ++character) {
            const int width = face.widths[static_cast<std::size_t>(character - 0x20)];
            if (width == 0) continue;
            const char text = static_cast<char>(character);
            EXPECT_EQ(LOWORD(GetTextExtent(bench.dc, &text, 1)), width) << std::hex << character;
            ++kept;
        }
    }
    EXPECT_EQ(kept, 3 * (0x100 - 0x20 - 0x21)) << "every character but DEL and 0x80..0x9F";
    bench.deleteFonts();
}

INSTANTIATE_TEST_SUITE_P(Sources, KeptWidths, ::testing::Values(FontSetting::Installed, FontSetting::NoBitmaps),
                         [](const auto& info) { return info.param == FontSetting::Installed ? "Bitmap" : "StandIn"; });

// Bold stays bold: a stand-in whose bold stems come out one pixel wide at the
// dialogs' size is struck twice, so that its "l" is two pixels wide.
class StandInBold : public ::testing::TestWithParam<FontSetting> {};

TEST_P(StandInBold, DrawsItsBoldStemsAtLeastTwoPixelsWide)
{
    TextBench bench(GetParam(), 16, 16);
    ASSERT_EQ(detail::fontSourceKind(), FontSourceKind::Scalable);
    for (const std::int16_t height : {std::int16_t{-11}, std::int16_t{0}}) {
        bench.clear();
        SelectObject(bench.dc, height != 0 ? bench.font("Helv", height, FW_BOLD) : GetStockObject(SYSTEM_FONT));
        SetTextColor(bench.dc, RGB(255, 255, 255));
        SetBkMode(bench.dc, TRANSPARENT);
        TextOut(bench.dc, 4, 0, "l", 1);
        const std::vector<std::string> drawn = bench.picture();
        bool wide = false;
        for (const std::string& row : drawn) wide = wide || row.find("##") != std::string::npos;
        EXPECT_TRUE(wide) << height;
    }
    bench.deleteFonts();
}

INSTANTIATE_TEST_SUITE_P(StandIns, StandInBold, ::testing::Values(FontSetting::NoBitmaps, FontSetting::WideStandIn),
                         [](const auto& info) { return info.param == FontSetting::NoBitmaps ? "Usual" : "Wide"; });

}  // namespace
}  // namespace win16::testing
