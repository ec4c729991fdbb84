// Spans of several colours gathered and written top layer first: the frame
// must end exactly as writing every span in turn leaves it, and no pixel is
// written twice.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "win16/gdi/span_layers.h"

namespace win16::gdi {
namespace {

// Compares SpanLayers with a plain model that paints spans by memset. Hand-picked overlaps and
// then 500 random rounds pass through one helper, which feeds both sides the same spans in the
// same order. Order matters, because a later span covers an earlier one.
constexpr int width = 64;
constexpr int height = 6;

// Both ends are inclusive, so first must not exceed last, and both must lie within the row.
struct Layer {
    std::int32_t row, first, last;
    std::uint8_t colour;
};

// The spans written in turn, and through the layers, on the same background.
void expectLayersMatchWritingInTurn(const std::vector<Layer>& layers, const char* what)
{
    // A background of 7 exposes stray writes of any other colour outside the spans.
    std::vector<std::uint8_t> inTurn(width * height, 7);
    std::vector<std::uint8_t> layered(inTurn);
    SpanLayers gathered;
    for (const Layer& layer : layers) {
        // Row 2, columns 3 to 9 fills 7 bytes from offset 2 * 64 + 3 = 131.
        std::memset(inTurn.data() + layer.row * width + layer.first, layer.colour,
                    static_cast<std::size_t>(layer.last - layer.first + 1));
        gathered.add(layer.row, layer.first, layer.last, layer.colour);
    }
    gathered.write(Surface{layered.data(), width, height});
    EXPECT_EQ(layered, inTurn) << what;
    // The expected count is the union of the spans, not their summed lengths: 0 to 40 with 10 to
    // 20 inside gives 41, not 52.
    std::int64_t shown = 0;
    std::vector<bool> covered(inTurn.size(), false);
    for (const Layer& layer : layers) {
        for (std::int32_t x = layer.first; x <= layer.last; ++x) covered[static_cast<std::size_t>(layer.row * width + x)] = true;
    }
    for (const bool pixel : covered) shown += pixel ? 1 : 0;
    EXPECT_EQ(gathered.written().pixels, shown) << what << ": each pixel once";
    EXPECT_TRUE(gathered.empty());
}

TEST(SpanLayers, EndsAsWritingEverySpanInTurnWritingEachPixelOnce)
{
    const struct {
        const char* what;
        std::vector<Layer> layers;
    } cases[] = {
        {"one span", {{2, 3, 9, 1}}},
        {"a later span inside an earlier one", {{0, 0, 40, 1}, {0, 10, 20, 2}}},
        {"an earlier span inside a later one", {{0, 10, 20, 1}, {0, 0, 40, 2}}},
        {"spans that touch", {{1, 0, 9, 1}, {1, 10, 19, 2}, {1, 20, 29, 3}}},
        {"a span over the gap between two later ones", {{3, 0, 63, 1}, {3, 5, 10, 2}, {3, 20, 30, 3}}},
        {"a later span bridging earlier ones", {{3, 5, 10, 1}, {3, 20, 30, 2}, {3, 8, 25, 3}}},
        {"single pixels at both edges", {{5, 0, 0, 1}, {5, 63, 63, 2}, {5, 0, 63, 3}, {5, 63, 63, 4}}},
        {"rows apart", {{0, 0, 10, 1}, {5, 50, 60, 2}, {0, 5, 15, 3}}},
    };
    for (const auto& test : cases) expectLayersMatchWritingInTurn(test.layers, test.what);

    // The fixed seed makes a failing round repeatable with the same standard library.
    std::mt19937 random(12);
    std::uniform_int_distribution<int> row(0, height - 1), column(0, width - 1), colour(0, 255), count(1, 40);
    for (int round = 0; round < 500; ++round) {
        std::vector<Layer> layers;
        for (int span = count(random); span > 0; --span) {
            int first = column(random);
            int last = column(random);
            // Without the swap, a reversed pair could give memset a negative length, which becomes
            // huge as size_t.
            if (first > last) std::swap(first, last);
            layers.push_back(Layer{row(random), first, last, static_cast<std::uint8_t>(colour(random))});
        }
        expectLayersMatchWritingInTurn(layers, "random spans");
    }
}

}  // namespace
}  // namespace win16::gdi
