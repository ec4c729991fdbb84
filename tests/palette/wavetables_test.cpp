// Tests of the sine table and of the operations that rebuild the wave table:
// exact values, the smoothing pass's rounding and direction, and the order in
// which each operation draws its random numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "palette/random.h"
#include "palette/wavetables.h"

namespace {

using Table = std::vector<std::int32_t>;

// Takes a snapshot that later builds cannot change, widened to 32 bits so that it compares
// directly with the replayed tables.
Table currentWave() { return Table(WaveTable, WaveTable + WAVE_ENTRIES); }

// The wave table is shared by all tests, so filling it first keeps what an earlier build left from
// passing for a fresh result.
void fillWave(std::int16_t value)
{
    for (int i = 0; i < WAVE_ENTRIES; i++)
        WaveTable[i] = value;
}

// The smoothing pass as the tests understand it, kept apart from the code so
// that the replayed builds below check the operations against it.
void referenceSmooth(Table& table, int top)
{
    // Works in place from the top down, so table[j + 1] is already smoothed while table[j - 1] is
    // still old. It reads entry top + 1, so top may be at most 2046 for a full table.
    for (int j = top; j >= 1; j--)
        table[j] = (table[j - 1] + table[j] + table[j + 1]) / 3;
}

TEST(SineTable, HoldsTheListedValues)
{
    struct Case {
        int index;
        int value;
    };
    // Entry i holds the sine of step i + 1, so the table starts at 50 and not at 0, peaks at entry
    // 511 and crosses zero at 1023 and 2047.
    const Case cases[] = {{0, 50},       {1, 101},    {2, 151},     {509, 16382}, {511, 16382},
                          {513, 16382},  {1023, 0},   {1533, -16382}, {1535, -16382}, {1537, -16382},
                          {1967, -3980}, {2047, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SineTable[c.index], c.value) << "entry " << c.index;
}

TEST(SineTable, FollowsTheRoundedSineEverywhereButItsOneException)
{
    for (int i = 0; i < WAVE_ENTRIES; i++) {
        // The formula gives about -3980.5015 here, which rounds to -3981, while the table holds
        // -3980.
        if (i == 1967)
            continue;
        long expected = std::lround(16382.0 * std::sin(2.0 * M_PI * (i + 1) / 2048.0));
        ASSERT_EQ(SineTable[i], expected) << "entry " << i;
    }
}

TEST(TriangleWave, RisesClipsFallsAndEndsWithoutClosing)
{
    fillWave(777);
    buildTriangleWave();
    struct Case {
        int index;
        int value;
    };
    // The wave climbs by 31 an entry: 528 * 31 = 16368, and the next step, 16399, is clipped to
    // 16383. The fall starts from the clipped value, reaches -16353 at entry 1585 and is clipped
    // to -16383. The last rise has 461 steps, ending at -16383 + 461 * 31 = -2092, short of the 0
    // at entry 0.
    const Case cases[] = {{0, 0},         {1, 31},        {528, 16368}, {529, 16383},
                          {530, 16352},   {1585, -16353}, {1586, -16383}, {1587, -16352}, {2047, -2092}};
    for (const Case& c : cases)
        EXPECT_EQ(WaveTable[c.index], c.value) << "entry " << c.index;
}

TEST(TriangleWave, IsTheSameOnEveryCallAndDrawsNothing)
{
    seedRandom(99);
    buildTriangleWave();
    Table first = currentWave();
    // Spoils the table so that the second call has to write every entry again.
    fillWave(-5);
    buildTriangleWave();
    EXPECT_EQ(currentWave(), first);
    // Had either build drawn a number, this would not be the first draw of seed 99.
    int next = drawRandom();
    seedRandom(99);
    EXPECT_EQ(next, drawRandom());
}

TEST(SmoothWave, CarriesASinglePeakDownwardButOnlyOneEntryUp)
{
    fillWave(0);
    WaveTable[1000] = 3000;
    smoothWave(2046);
    EXPECT_EQ(WaveTable[1002], 0);
    EXPECT_EQ(WaveTable[1001], 1000);
    EXPECT_EQ(WaveTable[1000], 1333);
    // Each entry below takes a third of the smoothed one above it: 1333 / 3 = 444, 444 / 3 = 148,
    // down to 1 / 3 = 0 at entry 993.
    const int below[] = {444, 148, 49, 16, 5, 1};
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(WaveTable[999 - k], below[k]) << "entry " << 999 - k;
    for (int j = 993; j >= 0; j--)
        ASSERT_EQ(WaveTable[j], 0) << "entry " << j;
}

TEST(SmoothWave, DividesTheSumTowardZero)
{
    struct Case {
        std::int16_t below, self, above;
        std::int16_t expected;
    };
    // Sums of -4 and -2 give -1 and 0, where rounding down would give -2 and -1. Three times 16383
    // is 49149, so the sum needs more than 16 bits.
    const Case cases[] = {
        {-1, -1, -2, -1},  {-1, -1, 0, 0},    {2, 2, 1, 1},
        {16383, 16383, 16383, 16383}, {-16383, -16383, -16383, -16383}, {-16383, 16383, -1, 0},
    };
    for (const Case& c : cases) {
        fillWave(0);
        WaveTable[0] = c.below;
        WaveTable[1] = c.self;
        WaveTable[2] = c.above;
        smoothWave(1);
        EXPECT_EQ(WaveTable[1], c.expected) << c.below << " " << c.self << " " << c.above;
        EXPECT_EQ(WaveTable[0], c.below);
        EXPECT_EQ(WaveTable[2], c.above);
    }
}

TEST(SmoothWave, WritesNothingAboveItsTopNorEntryZero)
{
    // Along an even slope of 37 the average of three neighbours is the middle one, so only the
    // jumps where the remainder wraps, first at entry 55, give the pass something to change.
    for (int i = 0; i < WAVE_ENTRIES; i++)
        WaveTable[i] = static_cast<std::int16_t>((i * 37) % 2000 - 1000);
    Table before = currentWave();
    smoothWave(1500);
    Table after = currentWave();
    EXPECT_EQ(after[0], before[0]);
    for (int i = 1501; i < WAVE_ENTRIES; i++)
        ASSERT_EQ(after[i], before[i]) << "entry " << i;
    // Without this, a pass that did nothing would satisfy the checks above.
    EXPECT_NE(after, before);
}

TEST(CopySineWave, CopiesTheWholeSineTable)
{
    fillWave(1);
    copySineWave();
    EXPECT_EQ(std::memcmp(WaveTable, SineTable, sizeof WaveTable), 0);
}

// Replays the plateau build from the seed: two draws per plateau, sign first.
Table replayPlateaus(std::uint16_t seed)
{
    seedRandom(seed);
    Table table(WAVE_ENTRIES);
    int level = 0;
    for (int i = 0; i < WAVE_ENTRIES; i++) {
        // A new level starts at entries 0, 60 and so on to 2040, which makes 35 plateaus, the last
        // only 8 entries long.
        if (i % 60 == 0) {
            // The two draws stand in separate statements because their order decides which number
            // becomes the sign.
            int sign = drawRandom();
            int magnitude = drawRandom();
            level = magnitude % 16383;
            if (sign % 2 == 1)
                level = -level;
        }
        table[i] = level;
    }
    // Entry 0 takes the last plateau's level, and as smoothing never writes it, it keeps that
    // level through all the passes.
    table[0] = table[2047];
    return table;
}

TEST(PlateauWave, IsThirtyFivePlateausSmoothedNinetySixTimes)
{
    for (std::uint16_t seed : {0, 1, 4242, 65535}) {
        Table expected = replayPlateaus(seed);
        EXPECT_EQ(expected[0], expected[2040]);
        EXPECT_EQ(expected[1], expected[59]);
        // With a top of 2045, entries 2046 and 2047 are read or left alone but never written.
        for (int pass = 0; pass < 96; pass++)
            referenceSmooth(expected, 2045);
        // The replay leaves the generator just after its 70th draw, so the same next number after
        // the real build shows that it drew equally many.
        int nextAfterBuild = drawRandom();

        seedRandom(seed);
        fillWave(3);
        buildPlateauWave();
        EXPECT_EQ(currentWave(), expected) << "seed " << seed;
        EXPECT_EQ(drawRandom(), nextAfterBuild) << "seed " << seed << ": 70 draws, no more, no fewer";
    }
}

TEST(PlateauWave, KeepsTheLastLevelInEntriesZeroAndTheTopTwo)
{
    Table plateaus = replayPlateaus(555);
    seedRandom(555);
    buildPlateauWave();
    EXPECT_EQ(WaveTable[0], plateaus[2047]);
    EXPECT_EQ(WaveTable[2046], plateaus[2047]);
    EXPECT_EQ(WaveTable[2047], plateaus[2047]);
}

TEST(Spikes, AreDrawnCountFirstThenPositionAndHeightAndSmoothedOverTheShape)
{
    for (std::uint16_t seed : {3, 1000, 31337}) {
        copySineWave();
        Table expected = currentWave();
        seedRandom(seed);
        // Gives 48 to 175 spikes and, from the next draw, 48 to 95 passes.
        int spikes = drawRandom() % 128 + 48;
        int passes = drawRandom() % 48 + 48;
        for (int s = 0; s < spikes; s++) {
            // Positions run from 2 to 2045, so a spike's three entries lie within 1 to 2046. Where
            // spikes overlap, the later one wins.
            int position = drawRandom() % 2044 + 2;
            int height = drawRandom() % 16383;
            expected[position - 1] = expected[position] = expected[position + 1] = height;
        }
        for (int pass = 0; pass < passes; pass++)
            referenceSmooth(expected, 2046);
        int nextAfterSpikes = drawRandom();

        seedRandom(seed);
        copySineWave();
        addSpikes();
        EXPECT_EQ(currentWave(), expected) << "seed " << seed;
        EXPECT_EQ(drawRandom(), nextAfterSpikes) << "seed " << seed;
    }
}

TEST(Spikes, NeverChangeTheFirstAndLastEntries)
{
    for (std::uint16_t seed = 0; seed < 300; seed++) {
        fillWave(0);
        // The ends get opposite extremes over a flat zero table, so that any write to them would
        // show.
        WaveTable[0] = -16383;
        WaveTable[2047] = 16383;
        seedRandom(seed);
        addSpikes();
        ASSERT_EQ(WaveTable[0], -16383) << "seed " << seed;
        ASSERT_EQ(WaveTable[2047], 16383) << "seed " << seed;
    }
}

TEST(WaveTable, StaysWithinTheIntensityRangeWhateverIsBuilt)
{
    for (std::uint16_t seed = 0; seed < 60; seed++) {
        seedRandom(seed);
        // Each of the three shapes gets 20 of the 60 seeds, and the spikes then go on from
        // wherever the build left the generator.
        switch (seed % 3) {
        case 0:
            buildTriangleWave();
            break;
        case 1:
            buildPlateauWave();
            break;
        default:
            copySineWave();
            break;
        }
        addSpikes();
        for (int i = 0; i < WAVE_ENTRIES; i++) {
            ASSERT_GE(WaveTable[i], -16383) << "seed " << seed << " entry " << i;
            ASSERT_LE(WaveTable[i], 16383) << "seed " << seed << " entry " << i;
        }
    }
}

}  // namespace
