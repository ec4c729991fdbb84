// The batched wide-line fill against the fill it replaced: random sets of
// capsules filled as one union must leave exactly the frame that filling them
// one by one with the old fill leaves, over random backgrounds and clip boxes.
// GYRELLES_CAPSULE_ROUNDS sets how many capsules are drawn (`make
// differential` draws a million) and GYRELLES_CAPSULE_SEED the random
// sequence; the defaults keep the suite fast and repeatable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "win16/gdi/allocation_scope.h"
#include "win16/gdi/fixture.h"
#include "win16/gdi/raster.h"
#include "win16/gdi/reference_capsule.h"

namespace win16::testing {
namespace {

long capsuleRounds()
{
    const char* text = std::getenv("GYRELLES_CAPSULE_ROUNDS");
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : 20000;
}

unsigned capsuleSeed()
{
    const char* text = std::getenv("GYRELLES_CAPSULE_SEED");
    return text != nullptr && *text != '\0' ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 1992u;
}

struct Scenery {
    int width, height;
    std::vector<gdi::Box> clip;
    std::int32_t penWidth;
    std::vector<gdi::CapsuleSegment> segments;
};

// A set of capsules the way callers make them: mostly short strokes of one
// wide pen, some zero-length, some long and from far outside, on screens of
// any shape, clipped to up to three boxes that do not overlap.
Scenery makeScenery(std::mt19937& random)
{
    Scenery scenery;
    scenery.width = std::uniform_int_distribution<int>(1, 260)(random);
    scenery.height = std::uniform_int_distribution<int>(1, 200)(random);
    const int parts = std::uniform_int_distribution<int>(1, 3)(random);
    // Boxes from horizontal bands, each band's box somewhere inside it.
    for (int part = 0; part < parts; ++part) {
        const int top = scenery.height * part / parts;
        const int bottom = scenery.height * (part + 1) / parts;
        std::uniform_int_distribution<int> column(-20, scenery.width + 20);
        int left = column(random), right = column(random);
        if (left > right) std::swap(left, right);
        scenery.clip.push_back(gdi::intersect(gdi::Box{left, top, right, bottom},
                                              gdi::Box{0, 0, scenery.width, scenery.height}));
    }
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    std::uniform_int_distribution<int> narrow(2, 12), pen(2, 90), wide(90, 700);
    scenery.penWidth = kind < 3 ? narrow(random) : kind < 8 ? pen(random) : wide(random);
    const int count = std::uniform_int_distribution<int>(1, 40)(random);
    std::uniform_int_distribution<int> x(-60, scenery.width + 60), y(-60, scenery.height + 60);
    std::uniform_int_distribution<int> step(-30, 30), far(-(1 << 20), 1 << 20), chance(0, 19);
    for (int i = 0; i < count; ++i) {
        gdi::CapsuleSegment segment{{x(random), y(random)}, {}};
        const int shape = chance(random);
        if (shape == 0) {
            segment.to = segment.from;
        } else if (shape == 1) {
            segment.from = {far(random), far(random)};
            segment.to = {scenery.width - segment.from.x, scenery.height - segment.from.y};
        } else if (shape == 2) {
            segment.to = {segment.from.x + step(random), segment.from.y};
        } else if (shape == 3) {
            segment.to = {segment.from.x, segment.from.y + step(random)};
        } else {
            segment.to = {segment.from.x + step(random), segment.from.y + step(random)};
        }
        scenery.segments.push_back(segment);
    }
    return scenery;
}

std::vector<std::uint8_t> background(const Scenery& scenery, std::mt19937& random)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(scenery.width * scenery.height));
    std::uniform_int_distribution<int> value(0, 3);
    for (std::uint8_t& pixel : pixels) pixel = static_cast<std::uint8_t>(value(random));
    return pixels;
}

TEST(CapsuleUnion, FillsExactlyWhatTheOldFillFilledOneCapsuleAtATime)
{
    std::mt19937 random(capsuleSeed());
    gdi::CapsuleFill fill;
    long drawn = 0;
    for (int round = 0; drawn < capsuleRounds(); ++round) {
        const Scenery scenery = makeScenery(random);
        std::vector<std::uint8_t> expected = background(scenery, random);
        std::vector<std::uint8_t> batched = expected;
        const gdi::Surface reference{expected.data(), scenery.width, scenery.height};
        for (const gdi::CapsuleSegment& segment : scenery.segments) {
            referenceDrawCapsule(reference, scenery.clip, segment.from, segment.to, scenery.penWidth, 9);
        }
        fill.fill(gdi::Surface{batched.data(), scenery.width, scenery.height}, scenery.clip, scenery.segments,
                  scenery.penWidth, 9);
        drawn += static_cast<long>(scenery.segments.size());
        if (batched != expected) {
            std::string what = "round " + std::to_string(round) + ", " + std::to_string(scenery.width) + " x " +
                               std::to_string(scenery.height) + ", width " + std::to_string(scenery.penWidth) + ":";
            for (const gdi::CapsuleSegment& segment : scenery.segments) {
                what += " (" + std::to_string(segment.from.x) + "," + std::to_string(segment.from.y) + ")-(" +
                        std::to_string(segment.to.x) + "," + std::to_string(segment.to.y) + ")";
            }
            FAIL() << what;
        }
    }
}

// Every pixel of a heavily overlapping set is written about once, not once
// per capsule: that is the point of the union.
TEST(CapsuleUnion, WritesEachPixelOfAnOverlappingSetAboutOnce)
{
    std::vector<std::uint8_t> pixels(400 * 300, 0);
    const gdi::Surface surface{pixels.data(), 400, 300};
    const gdi::Box all{0, 0, 400, 300};
    std::vector<gdi::CapsuleSegment> segments;
    // A curve's worth of short strokes, and its mirror image, drawn in the
    // order a mirrored scene draws them.
    for (int i = 0; i < 100; ++i) {
        const gdi::DevicePoint from{100 + i, 100 + (i * 7) % 40};
        const gdi::DevicePoint to{from.x + 5, from.y + 3};
        segments.push_back({from, to});
        segments.push_back({{400 - from.x, from.y}, {400 - to.x, to.y}});
    }
    gdi::CapsuleFill fill;
    fill.fill(surface, std::span<const gdi::Box>(&all, 1), segments, 60, 7);
    std::int64_t covered = 0;
    for (const std::uint8_t pixel : pixels) covered += pixel != 0 ? 1 : 0;
    EXPECT_LE(fill.written().pixels, covered + covered / 50);
    EXPECT_LT(fill.written().spans, 300 * 3);
}

TEST_F(GdiFixture, ABatchOfWideLinesAllocatesNothingOnceWarm)
{
    const HPEN pen = CreatePen(PS_SOLID, 9, RGB(255, 255, 255));
    SelectObject(dc, pen);
    const auto drawSome = [&] {
        for (int i = 0; i < 300; ++i) {
            MoveTo(dc, static_cast<std::int16_t>(i % 16), static_cast<std::int16_t>(i % 12));
            LineTo(dc, static_cast<std::int16_t>(15 - i % 16), static_cast<std::int16_t>(i % 7));
        }
        (void)session.frame();
    };
    drawSome();
    {
        allocation_counter::Scope scope;
        drawSome();
        EXPECT_EQ(scope.count(), 0);
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
}

}  // namespace
}  // namespace win16::testing
