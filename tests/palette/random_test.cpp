// Tests of the program's random generator: its sequence, and what a seed sets.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "palette/random.h"

namespace {

// Reseeds on every call, so each result depends on its two arguments alone and not on the draws of
// an earlier test.
std::vector<int> draws(std::uint16_t seed, int count)
{
    seedRandom(seed);
    std::vector<int> result;
    for (int i = 0; i < count; i++)
        result.push_back(drawRandom());
    return result;
}

TEST(RandomGenerator, GivesTheClassicSequenceForSeedOne)
{
    EXPECT_EQ(draws(1, 10), (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
}

TEST(RandomGenerator, StartsFromTheSeedItselfWithAnEmptyUpperHalf)
{
    // State 0 -> 2531011, whose upper half is 38; state 0xFFFF -> 0xFFFF * 214013 + 2531011.
    EXPECT_EQ(draws(0, 1), std::vector<int>{38});
    // The unsigned arithmetic wraps modulo 2^32, here to 1142971078, whose upper half is 17440.
    std::uint32_t state = 0xFFFFu * 214013u + 2531011u;
    EXPECT_EQ(draws(0xFFFF, 1), std::vector<int>{static_cast<int>((state >> 16) & 0x7FFF)});
}

TEST(RandomGenerator, ReseedingRestartsTheSequenceWhateverWasDrawnBefore)
{
    std::vector<int> first = draws(12345, 50);
    // These draws move the state well away from the seed, so the second list can match only if
    // reseeding replaces the state whole.
    for (int i = 0; i < 1000; i++)
        drawRandom();
    EXPECT_EQ(draws(12345, 50), first);
}

TEST(RandomGenerator, StaysWithinFifteenBitsOverALongRun)
{
    seedRandom(777);
    int highest = 0;
    for (int i = 0; i < 200000; i++) {
        int value = drawRandom();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
        if (value > highest)
            highest = value;
    }
    // The bounds above would also pass for a stuck generator; this one demands values near the
    // top.
    EXPECT_GT(highest, 32700);
}

}  // namespace
