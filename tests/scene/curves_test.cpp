// Tests of the curve generator: the starting fan of multipliers, the first
// advances, the bit-identical replay that the eraser relies on, the limits of
// a hand-edited count, and the segments that a draw makes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "scene/curves.h"
#include "support/fake_host.h"
#include "win16/session.h"
#include "win16/trace.h"

namespace {

// The centre is rounded down, so 801 x 601 gives 400, 300. The amplitude is half the width for
// both axes, which lets y leave a screen that is wider than it is high. The count is passed on
// unclamped, as the limits test needs.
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
    // Fills the set with a pattern first, so that a field which initCurveSet leaves unset does not
    // pass as 0 by luck.
    std::memset(&set, 0x5A, sizeof set);
    CurveParams params = makeParams(4, 640, 480, 1, 1);
    initCurveSet(&set, &params);
    // Point i starts at 2 pi x (count - 1 - i) / count, so four points lie a quarter turn apart
    // and the last one is at 0.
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
    // The sizes cover a small fan, a nearly full one and a single point; 801 x 601 adds a centre
    // that has to be rounded down.
    const Size sizes[] = {{640, 480, 4}, {1024, 768, 99}, {801, 601, 1}};
    for (const Size& size : sizes) {
        for (std::int16_t xFamily = 1; xFamily <= 8; xFamily++) {
            for (std::int16_t yFamily = 1; yFamily <= 8; yFamily++) {
                CurveParams params = makeParams(size.count, size.width, size.height, xFamily, yFamily);
                CurveSet set;
                initCurveSet(&set, &params);
                advanceCurveSet(&set, &params);
                int expectedY = params.centreY;
                // The product is cut towards zero: 320 x 0.8415 = 269.3 gives 269, 512 gives 430
                // and 400 gives 336.
                if (yFamily == 6)
                    expectedY += static_cast<int>(params.amplitude * std::sin(1.0));
                for (int i = 0; i < size.count; i++) {
                    const CurvePoint& point = set.points[i];
                    ASSERT_EQ(point.x, params.centreX) << xFamily << "/" << yFamily << " point " << i;
                    ASSERT_EQ(point.y, expectedY) << xFamily << "/" << yFamily << " point " << i;
                    // The previous position is the one from initCurveSet, which puts every point
                    // at the centre.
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
    // Written as a plain number, so that it does not share the formula of the test above. The
    // result, 509, is already below the last row of a 480-line screen.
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

    // Exact comparison is right here, because each phase is a single step added to 0.
    EXPECT_EQ(set.phase1, params.phaseStep1);
    EXPECT_EQ(set.phase2, params.phaseStep2);
    EXPECT_EQ(set.phase3, params.phaseStep3);
    EXPECT_EQ(set.sinPhase3, static_cast<float>(std::sin(static_cast<double>(params.phaseStep3))));
    // The drift uses the phases after their step, not before: 0.01 x sin(0.0123 + 0.0371) is about
    // 0.000494. Every point gets the same amount, so the spacing of the fan stays the same apart
    // from rounding.
    double drift = 0.01 * std::sin(static_cast<double>(params.phaseStep1) + params.phaseStep2);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(set.points[i].multiplier, static_cast<float>(static_cast<double>(before[i]) + drift))
            << "point " << i;
}

// The formulas of the eight families, written out once more from their
// table, with the outer factor and the inner angle rounded to single
// precision and everything else, the drift included, in double precision.
struct ReferenceSet {
    // The phases start at 0 as initCurveSet leaves them. The multipliers have no default and must
    // be copied in before the first referenceAdvance.
    float phase1 = 0, phase2 = 0, phase3 = 0, sinPhase3 = 0;
    float multiplier[CURVE_POINTS];
    int x[CURVE_POINTS], y[CURVE_POINTS];
};

// The stored phases are floats but are widened before they are added, so the sums and sines are in
// double precision. The family must be 1 to 8, as it picks entry family - 1; x and y share this
// table.
double referenceOuter(const ReferenceSet& set, int family)
{
    double p1 = set.phase1, p2 = set.phase2, s3 = set.sinPhase3;
    const double outer[] = {std::sin(p1),      std::sin(p1),      std::sin(p1 + p2),           std::sin(p1 + s3),
                            std::sin(p1),      std::sin(s3 + std::cos(p1)), std::sin(s3), std::sin(p2 + s3)};
    return outer[family - 1];
}

// Works like referenceOuter, with the same range of families; its result scales a point's
// multiplier to give the inner angle.
double referenceInner(const ReferenceSet& set, int family)
{
    double p1 = set.phase1, p2 = set.phase2, s3 = set.sinPhase3;
    const double inner[] = {std::cos(p2),      std::sin(p1 + p2),           std::sin(p2), std::sin(p2 + s3),
                            std::sin(s3 + std::cos(p2)), std::sin(p1), std::sin(s3 + std::sin(s3)), std::sin(s3)};
    return inner[family - 1];
}

// The order of the steps matters: both coordinates are worked out from the phases and multipliers
// of the last step, and only then do the phases move and the multipliers drift. Moving the phases
// first would put every point one step ahead.
void referenceAdvance(ReferenceSet& set, const CurveParams& params)
{
    for (int i = params.count - 1; i >= 0; i--) {
        float outer = static_cast<float>(static_cast<double>(params.amplitude) * referenceOuter(set, params.xFamily));
        float inner = static_cast<float>(static_cast<double>(set.multiplier[i]) * referenceInner(set, params.xFamily));
        // Only the offset is cut towards zero, before the centre is added: an offset of -3.7 at
        // centre 512 gives 509, while cutting the sum 508.3 would give 508.
        set.x[i] = params.centreX + static_cast<int>(std::sin(static_cast<double>(inner)) * outer);
    }
    for (int i = params.count - 1; i >= 0; i--) {
        float outer = static_cast<float>(static_cast<double>(params.amplitude) * referenceOuter(set, params.yFamily));
        float inner = static_cast<float>(static_cast<double>(set.multiplier[i]) * referenceInner(set, params.yFamily));
        set.y[i] = params.centreY + static_cast<int>(std::cos(static_cast<double>(inner)) * outer);
    }
    // Each phase is rounded back to single precision at every step, so the rounding errors build
    // up in the same way as in the tested set.
    set.phase1 = static_cast<float>(static_cast<double>(set.phase1) + params.phaseStep1);
    set.phase2 = static_cast<float>(static_cast<double>(set.phase2) + params.phaseStep2);
    set.phase3 = static_cast<float>(static_cast<double>(set.phase3) + params.phaseStep3);
    set.sinPhase3 = static_cast<float>(std::sin(static_cast<double>(set.phase3)));
    // Uses the phases just advanced, so the new multipliers first affect the positions of the next
    // call.
    double drift = 0.01 * std::sin(static_cast<double>(set.phase1) + set.phase2);
    for (int i = 0; i < params.count; i++)
        set.multiplier[i] = static_cast<float>(static_cast<double>(set.multiplier[i]) + drift);
}

// Every family pair, over long enough for the phases to reach values where a
// wrong formula or a rounding in the wrong place changes the coordinates.
TEST(CurveSetAdvance, FollowsTheFormulasOfItsFamiliesExactly)
{
    for (std::int16_t xFamily = 1; xFamily <= 8; xFamily++) {
        for (std::int16_t yFamily = 1; yFamily <= 8; yFamily++) {
            CurveParams params = makeParams(7, 1024, 768, xFamily, yFamily);
            // Larger steps than the defaults: after 300 advances the phases are near 21.9, 12.4
            // and 8.9, so each has passed a full turn.
            params.phaseStep1 = 0.0731f;
            params.phaseStep2 = 0.0413f;
            params.phaseStep3 = 0.0297f;
            CurveSet set;
            initCurveSet(&set, &params);
            ReferenceSet reference;
            // Takes the starting fan from the tested set, so that this test judges the advance
            // alone and not the start.
            for (int i = 0; i < params.count; i++)
                reference.multiplier[i] = set.points[i].multiplier;
            for (int step = 0; step < 300; step++) {
                advanceCurveSet(&set, &params);
                referenceAdvance(reference, params);
                for (int i = 0; i < params.count; i++) {
                    ASSERT_EQ(set.points[i].x, reference.x[i])
                        << xFamily << "/" << yFamily << " step " << step << " point " << i;
                    ASSERT_EQ(set.points[i].y, reference.y[i])
                        << xFamily << "/" << yFamily << " step " << step << " point " << i;
                    ASSERT_EQ(set.points[i].multiplier, reference.multiplier[i])
                        << xFamily << "/" << yFamily << " step " << step << " point " << i;
                }
                ASSERT_EQ(set.sinPhase3, reference.sinPhase3);
            }
        }
    }
}

TEST(CurveSetAdvance, KeepsTheLastPositionAsThePreviousOne)
{
    CurveParams params = makeParams(25, 800, 600, 3, 7);
    CurveSet set;
    initCurveSet(&set, &params);
    for (int step = 0; step < 40; step++) {
        // A copy by value, taken before the call, since the advance overwrites the positions in
        // place.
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
            // The two fills differ, so any byte in the compared range that initCurveSet and the
            // advances leave alone makes the sets unequal.
            std::memset(&leading, 0x00, sizeof leading);
            std::memset(&eraser, 0xA5, sizeof eraser);
            initCurveSet(&leading, &params);
            initCurveSet(&eraser, &params);
            // One set runs all its steps before the other begins, as two sets at different places
            // on the same path do; the result must not depend on steps taken in turn.
            for (int step = 0; step < 150; step++)
                advanceCurveSet(&leading, &params);
            for (int step = 0; step < 150; step++)
                advanceCurveSet(&eraser, &params);
            // Compares the fields before the points and the 37 points in use. Points past the
            // count still hold the different fills, so comparing the whole struct would fail.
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
                // Both factors are sines or cosines of at most 1, so the offset cannot pass the
                // amplitude of 320. That limit holds for y too, although its centre is only 240.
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
    // The guard directly follows the set, so the first bytes written past its end change the
    // guard.
    CurveSet set;
    unsigned char guard[512];
};

TEST(CurveSetLimits, UseOneToOneHundredPointsWhateverTheCount)
{
    struct Case {
        std::int16_t count;
        int used;
    };
    // Counts below 1 act as 1 and counts above 100 as 100; the list includes both neighbours of
    // the upper limit and both ends of the 16-bit range.
    const Case cases[] = {{0, 1}, {-3, 1}, {-32768, 1}, {1, 1}, {100, 100}, {101, 100}, {150, 100}, {32767, 100}};
    for (const Case& c : cases) {
        GuardedSet guarded;
        std::memset(&guarded, 0x77, sizeof guarded);
        CurveParams params = makeParams(c.count, 640, 480, 4, 6);
        initCurveSet(&guarded.set, &params);
        // The last point in use starts at exactly 0, which shows where the fan ends and so which
        // count was really used.
        EXPECT_EQ(guarded.set.points[c.used - 1].multiplier, 0.0f) << "count " << c.count;
        // For 100 points the first multiplier is 6.283184 x 99 / 100 = 6.2204; for a single point
        // it is 0.
        EXPECT_NEAR(guarded.set.points[0].multiplier, 6.283184 * (c.used - 1) / c.used, 1e-4) << "count " << c.count;
        for (int step = 0; step < 5; step++)
            advanceCurveSet(&guarded.set, &params);
        drawCurveSet(&guarded.set, &params, 640, 480, 0);
        // Checked after the start, the advances and the draw, so a stray write by any of the three
        // shows.
        for (unsigned char byte : guarded.guard)
            ASSERT_EQ(byte, 0x77) << "count " << c.count;
        // A 16-bit field still holding the fill reads 0x7777. The last point in use must have been
        // written, and the one after it must not.
        EXPECT_NE(guarded.set.points[c.used - 1].prevX, 0x7777) << "count " << c.count;
        // With all points in use there is no next point in the array to look at.
        if (c.used < CURVE_POINTS) {
            EXPECT_EQ(guarded.set.points[c.used].x, 0x7777) << "count " << c.count;
        }
    }
}

// Records the MoveTo and LineTo calls of a draw through the call trace.
class CurveDrawing : public ::testing::Test {
protected:
    // The sink is set last, so that getting the device context is not part of the recorded trace.
    void SetUp() override
    {
        dc_ = win16::GetDC(win16::GetDesktopWindow());
        traceFile_ = std::tmpfile();
        win16::trace::setSink(traceFile_);
    }

    // The sink is removed before the file is closed, so that ReleaseDC cannot write to a closed
    // file. The session is still alive here, since members are destroyed after TearDown.
    void TearDown() override
    {
        win16::trace::setSink(nullptr);
        std::fclose(traceFile_);
        win16::ReleaseDC(win16::GetDesktopWindow(), dc_);
    }

    // Reads the whole trace from its start on each call, so a second draw into the same file would
    // be returned together with the first.
    std::vector<std::string> drawnLines()
    {
        // Buffered output has to reach the file before the stream changes from writing to reading.
        std::fflush(traceFile_);
        std::rewind(traceFile_);
        std::vector<std::string> lines;
        char line[256];
        while (std::fgets(line, sizeof line, traceFile_) != nullptr) {
            std::string text(line);
            if (!text.empty() && text.back() == '\n')
                text.pop_back();
            // The space after the name keeps longer call names out; all other traced calls are
            // dropped.
            if (text.rfind("MoveTo ", 0) == 0 || text.rfind("LineTo ", 0) == 0)
                lines.push_back(text);
        }
        return lines;
    }

    static void placePoint(CurveSet& set, int index, std::int16_t x, std::int16_t y, std::int16_t prevX,
                           std::int16_t prevY)
    {
        set.points[index].x = x;
        set.points[index].y = y;
        set.points[index].prevX = prevX;
        set.points[index].prevY = prevY;
    }

    test_support::FakeHost host_{640, 480};
    win16::Session session_{host_};
    win16::HDC dc_ = 0;
    std::FILE* traceFile_ = nullptr;
};

TEST_F(CurveDrawing, MirrorsEachSegmentIntoTheOtherQuadrantsInOrder)
{
    CurveParams params = makeParams(1, 640, 480, 1, 1);
    params.mirrored = 1;
    CurveSet set{};
    placePoint(set, 0, 100, 50, 110, 60);
    // Each line runs from the current position to the previous one. Mirroring takes x to 640 - x
    // and y to 480 - y, so 100, 50 becomes 540, 430. The order is plain, x mirrored, both
    // mirrored, y mirrored.
    drawCurveSet(&set, &params, 640, 480, dc_);
    EXPECT_EQ(drawnLines(), (std::vector<std::string>{"MoveTo 100 50", "LineTo 110 60", "MoveTo 540 50",
                                                      "LineTo 530 60", "MoveTo 540 430", "LineTo 530 420",
                                                      "MoveTo 100 430", "LineTo 110 420"}));
}

TEST_F(CurveDrawing, DrawsFromTheLastPointDownToTheFirstAndNothingElse)
{
    CurveParams params = makeParams(3, 640, 480, 1, 1);
    CurveSet set{};
    placePoint(set, 0, 1, 2, 3, 4);
    placePoint(set, 1, 5, 6, 7, 8);
    placePoint(set, 2, 9, 10, 11, 12);
    // Lies just past the count of 3, so its 99s must not appear among the lines.
    placePoint(set, 3, 99, 99, 99, 99);
    drawCurveSet(&set, &params, 640, 480, dc_);
    EXPECT_EQ(drawnLines(), (std::vector<std::string>{"MoveTo 9 10", "LineTo 11 12", "MoveTo 5 6", "LineTo 7 8",
                                                      "MoveTo 1 2", "LineTo 3 4"}));
}

TEST_F(CurveDrawing, PassesCoordinatesOutsideTheScreenUnchanged)
{
    CurveParams params = makeParams(1, 1024, 600, 1, 1);
    params.mirrored = 1;
    CurveSet set{};
    // No clipping and no wrap: 1024 - 1030 gives -6, 600 - (-150) gives 750 and 600 - 760 gives
    // -160.
    placePoint(set, 0, 700, -150, 1030, 760);
    drawCurveSet(&set, &params, 1024, 600, dc_);
    EXPECT_EQ(drawnLines(), (std::vector<std::string>{"MoveTo 700 -150", "LineTo 1030 760", "MoveTo 324 -150",
                                                      "LineTo -6 760", "MoveTo 324 750", "LineTo -6 -160",
                                                      "MoveTo 700 750", "LineTo 1030 -160"}));
}

TEST_F(CurveDrawing, DrawsTheSameSegmentsForTheLeadingSetAndItsEraser)
{
    CurveParams params = makeParams(12, 640, 480, 5, 6);
    params.mirrored = 1;
    CurveSet leading;
    CurveSet eraser;
    initCurveSet(&leading, &params);
    initCurveSet(&eraser, &params);
    for (int step = 0; step < 60; step++)
        advanceCurveSet(&leading, &params);
    drawCurveSet(&leading, &params, 640, 480, dc_);
    std::vector<std::string> leadingLines = drawnLines();
    // Starts a fresh file so that drawnLines returns the eraser's calls alone. Until setSink gets
    // the new file the sink is a closed one, so nothing that traces may run in between. TearDown
    // closes the new file.
    std::fclose(traceFile_);
    traceFile_ = std::tmpfile();
    win16::trace::setSink(traceFile_);
    for (int step = 0; step < 60; step++)
        advanceCurveSet(&eraser, &params);
    drawCurveSet(&eraser, &params, 640, 480, dc_);
    EXPECT_EQ(drawnLines(), leadingLines);
    // Twelve points, four quadrants and two calls for each segment make 96 lines; this also keeps
    // two empty lists from passing as equal.
    EXPECT_EQ(leadingLines.size(), 12u * 8u);
}

}  // namespace
