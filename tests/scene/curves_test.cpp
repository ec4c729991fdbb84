// Tests of the curve generator: the starting fan of multipliers, the first
// advances, the bit-identical replay that the eraser relies on, the limits of
// a hand-edited count, and the segments that a draw makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "scene/curves.h"

namespace {

CurveParams makeParams(std::int16_t count, std::int16_t width, std::int16_t height, std::int16_t xFamily,
                       std::int16_t yFamily)
{
    CurveParams params{};
    params.count = count;
    params.centreX = static_cast<std::int16_t>(width / 2);
    params.centreY = static_cast<std::int16_t>(height / 2);
    params.amplitude = static_cast<float>(params.centreX);
    params.xFamily = xFamily;
    params.yFamily = yFamily;
    params.phaseStep1 = 0.0123f;
    params.phaseStep2 = 0.0371f;
    params.phaseStep3 = 0.0057f;
    params.mirrored = 0;
    return params;
}

TEST(CurveSetStart, SpreadsFourMultipliersFromTheLastPointUp)
{
    CurveSet set;
    std::memset(&set, 0x5A, sizeof set);
    CurveParams params = makeParams(4, 640, 480, 1, 1);
    initCurveSet(&set, &params);
    const float expected[] = {4.712388f, 3.141592f, 1.570796f, 0.0f};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(set.points[i].multiplier, expected[i]) << "point " << i;
        EXPECT_EQ(set.points[i].x, 320);
        EXPECT_EQ(set.points[i].y, 240);
    }
    EXPECT_EQ(set.points[3].multiplier, 0.0f);
    EXPECT_EQ(set.phase1, 0.0f);
    EXPECT_EQ(set.phase2, 0.0f);
    EXPECT_EQ(set.phase3, 0.0f);
    EXPECT_EQ(set.sinPhase3, 0.0f);
}

// With all phases 0 only family 6 has a non-zero outer factor, and its inner
// angle is 0 as well, so x stays at the centre for every family and y moves
// by trunc(amplitude x sin 1) for family 6 only.
TEST(CurveSetFirstAdvance, LeavesEveryPointAtTheCentreExceptFamilySixInY)
{
    struct Size {
        std::int16_t width, height, count;
    };
    const Size sizes[] = {{640, 480, 4}, {1024, 768, 99}, {801, 601, 1}};
    for (const Size& size : sizes) {
        for (std::int16_t xFamily = 1; xFamily <= 8; xFamily++) {
            for (std::int16_t yFamily = 1; yFamily <= 8; yFamily++) {
                CurveParams params = makeParams(size.count, size.width, size.height, xFamily, yFamily);
                CurveSet set;
                initCurveSet(&set, &params);
                advanceCurveSet(&set, &params);
                int expectedY = params.centreY;
                if (yFamily == 6)
                    expectedY += static_cast<int>(params.amplitude * std::sin(1.0));
                for (int i = 0; i < size.count; i++) {
                    const CurvePoint& point = set.points[i];
                    ASSERT_EQ(point.x, params.centreX) << xFamily << "/" << yFamily << " point " << i;
                    ASSERT_EQ(point.y, expectedY) << xFamily << "/" << yFamily << " point " << i;
                    ASSERT_EQ(point.prevX, params.centreX);
                    ASSERT_EQ(point.prevY, params.centreY);
                }
            }
        }
    }
}

TEST(CurveSetFirstAdvance, GivesFamilySixItsOffsetOfTwoHundredSixtyNineOnAVgaScreen)
{
    CurveParams params = makeParams(4, 640, 480, 1, 6);
    CurveSet set;
    initCurveSet(&set, &params);
    advanceCurveSet(&set, &params);
    EXPECT_EQ(set.points[0].y, 240 + 269);
}

TEST(CurveSetAdvance, DriftsThePhasesAndSwaysTheWholeFanAlike)
{
    CurveParams params = makeParams(10, 640, 480, 2, 5);
    CurveSet set;
    initCurveSet(&set, &params);
    float before[10];
    for (int i = 0; i < 10; i++)
        before[i] = set.points[i].multiplier;
    advanceCurveSet(&set, &params);

    EXPECT_EQ(set.phase1, params.phaseStep1);
    EXPECT_EQ(set.phase2, params.phaseStep2);
    EXPECT_EQ(set.phase3, params.phaseStep3);
    EXPECT_EQ(set.sinPhase3, static_cast<float>(std::sin(static_cast<double>(params.phaseStep3))));
    float drift = static_cast<float>(0.01 * std::sin(static_cast<double>(params.phaseStep1) + params.phaseStep2));
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(set.points[i].multiplier, before[i] + drift) << "point " << i;
}

TEST(CurveSetAdvance, KeepsTheLastPositionAsThePreviousOne)
{
    CurveParams params = makeParams(25, 800, 600, 3, 7);
    CurveSet set;
    initCurveSet(&set, &params);
    for (int step = 0; step < 40; step++) {
        CurveSet before = set;
        advanceCurveSet(&set, &params);
        for (int i = 0; i < 25; i++) {
            ASSERT_EQ(set.points[i].prevX, before.points[i].x) << "step " << step << " point " << i;
            ASSERT_EQ(set.points[i].prevY, before.points[i].y) << "step " << step << " point " << i;
        }
    }
}

// The eraser retraces the leading set only if two sets from the same
// parameters agree bit for bit, whatever their memory held before.
TEST(CurveSetAdvance, GivesTwoSetsBitIdenticalStateForEveryFamily)
{
    for (std::int16_t xFamily = 1; xFamily <= 8; xFamily++) {
        for (std::int16_t yFamily = 1; yFamily <= 8; yFamily++) {
            CurveParams params = makeParams(37, 1280, 1024, xFamily, yFamily);
            CurveSet leading;
            CurveSet eraser;
            std::memset(&leading, 0x00, sizeof leading);
            std::memset(&eraser, 0xA5, sizeof eraser);
            initCurveSet(&leading, &params);
            initCurveSet(&eraser, &params);
            for (int step = 0; step < 150; step++)
                advanceCurveSet(&leading, &params);
            for (int step = 0; step < 150; step++)
                advanceCurveSet(&eraser, &params);
            std::size_t used = offsetof(CurveSet, points) + 37 * sizeof(CurvePoint);
            ASSERT_EQ(std::memcmp(&leading, &eraser, used), 0) << xFamily << "/" << yFamily;
        }
    }
}

TEST(CurveSetAdvance, MovesThePointsOffTheCentreOverTime)
{
    for (std::int16_t family = 1; family <= 8; family++) {
        CurveParams params = makeParams(8, 640, 480, family, family);
        CurveSet set;
        initCurveSet(&set, &params);
        bool movedX = false;
        bool movedY = false;
        for (int step = 0; step < 400; step++) {
            advanceCurveSet(&set, &params);
            for (int i = 0; i < 8; i++) {
                movedX = movedX || set.points[i].x != params.centreX;
                movedY = movedY || set.points[i].y != params.centreY;
                ASSERT_LE(std::abs(set.points[i].x - params.centreX), 320);
                ASSERT_LE(std::abs(set.points[i].y - params.centreY), 320);
            }
        }
        EXPECT_TRUE(movedX) << "family " << family;
        EXPECT_TRUE(movedY) << "family " << family;
    }
}

// A set followed by a guard, so that a write past the 100th point shows.
struct GuardedSet {
    CurveSet set;
    unsigned char guard[512];
};

TEST(CurveSetLimits, UseOneToOneHundredPointsWhateverTheCount)
{
    struct Case {
        std::int16_t count;
        int used;
    };
    const Case cases[] = {{0, 1}, {-3, 1}, {-32768, 1}, {1, 1}, {100, 100}, {101, 100}, {150, 100}, {32767, 100}};
    for (const Case& c : cases) {
        GuardedSet guarded;
        std::memset(&guarded, 0x77, sizeof guarded);
        CurveParams params = makeParams(c.count, 640, 480, 4, 6);
        initCurveSet(&guarded.set, &params);
        EXPECT_EQ(guarded.set.points[c.used - 1].multiplier, 0.0f) << "count " << c.count;
        EXPECT_NEAR(guarded.set.points[0].multiplier, 6.283184 * (c.used - 1) / c.used, 1e-4) << "count " << c.count;
        for (int step = 0; step < 5; step++)
            advanceCurveSet(&guarded.set, &params);
        drawCurveSet(&guarded.set, &params, 640, 480, 0);
        for (unsigned char byte : guarded.guard)
            ASSERT_EQ(byte, 0x77) << "count " << c.count;
        EXPECT_NE(guarded.set.points[c.used - 1].prevX, 0x7777) << "count " << c.count;
        if (c.used < CURVE_POINTS) {
            EXPECT_EQ(guarded.set.points[c.used].x, 0x7777) << "count " << c.count;
        }
    }
}

}  // namespace
