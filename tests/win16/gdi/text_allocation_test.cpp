// Warm text allocates nothing: once a font's glyphs are in its cache, drawing,
// measuring and laying out text make no allocation.
#include "win16/gdi/allocation_counter.h"
#include "win16/gdi/text_fixture.h"

namespace win16::testing {
namespace {

using WarmText = BitmapTextTest<320, 60>;

TEST_F(WarmText, DrawingAndMeasuringTextAllocatesNothingOnceItsGlyphsAreCached)
{
    const char* line = "The quick brown fox jumps over the lazy.";  // 40 characters
    const char* wrapped = "&Password protection keeps the screen\nlocked until the password is typed.";
    SelectObject(dc, font("MS Sans Serif", -11));
    RECT rect{0, 12, 160, 60};
    TEXTMETRIC metrics{};
    const auto drawEverything = [&] {
        TextOut(dc, 2, 0, line, 40);
        DrawText(dc, wrapped, -1, &rect, DT_WORDBREAK | DT_CENTER);
        RECT measured = rect;
        DrawText(dc, wrapped, -1, &measured, DT_WORDBREAK | DT_CALCRECT);
        GetTextExtent(dc, line, 40);
        GetTextMetrics(dc, &metrics);
    };
    drawEverything();
    SetBkMode(dc, OPAQUE);
    drawEverything();
    {
        allocation_counter::Scope scope;
        for (int repeat = 0; repeat < 10; ++repeat) drawEverything();
        EXPECT_EQ(scope.count(), 0);
    }
    // The counter does see a font's first use, which fills its cache.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    allocation_counter::Scope scope;
    TextOut(dc, 2, 0, line, 40);
    EXPECT_GT(scope.count(), 0);
}

}  // namespace
}  // namespace win16::testing
