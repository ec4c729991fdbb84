// stepSpinValue: each code's step or jump, the clamping with the maximum
// tested first, the status it leaves, and steps that would pass the 16-bit
// limits.
#include <gtest/gtest.h>

#include <climits>

#include "arrow/arrow.h"

namespace {

struct StepCase {
    std::int16_t code;
    std::int16_t value;
    std::int16_t result;
    win16::BYTE status;
};

// Steps +1, -1, +10, -10 within 0..100, presets 80 and 20.
TEST(StepSpinValue, StepsJumpsAndClampsByTheTable)
{
    const StepCase cases[] = {
        {0, 50, 51, SPIN_IN_RANGE},    {1, 50, 49, SPIN_IN_RANGE},     {2, 50, 60, SPIN_IN_RANGE},
        {3, 50, 40, SPIN_IN_RANGE},    {4, 50, 80, SPIN_IN_RANGE},     {5, 50, 20, SPIN_IN_RANGE},
        {6, 50, 100, SPIN_IN_RANGE},   {7, 50, 0, SPIN_IN_RANGE},      {8, 50, 50, SPIN_IN_RANGE},
        {0, 100, 100, SPIN_AT_MAXIMUM}, {2, 95, 100, SPIN_AT_MAXIMUM}, {1, 0, 0, SPIN_AT_MINIMUM},
        {3, 5, 0, SPIN_AT_MINIMUM},    {0, 99, 100, SPIN_IN_RANGE},    {8, 150, 100, SPIN_AT_MAXIMUM},
        {9, 50, 50, SPIN_IN_RANGE},    {-1, -5, 0, SPIN_AT_MINIMUM},   {200, 70, 70, SPIN_IN_RANGE},
    };
    for (const StepCase& c : cases) {
        SpinRange range{1, -1, 10, -10, 100, 0, 80, 20, 0xFF};
        EXPECT_EQ(stepSpinValue(c.code, c.value, &range), c.result) << "code " << c.code << " value " << c.value;
        EXPECT_EQ(range.status, c.status) << "code " << c.code << " value " << c.value;
    }
}

// Presets and steps are the parent's choice and may lie outside the range.
// With the minimum above the maximum, a value above the maximum gives the
// maximum, being tested first, and any other value the minimum.
TEST(StepSpinValue, ClampsPresetsAndTestsTheMaximumFirst)
{
    SpinRange range{1, -1, 10, -10, 100, 0, 150, -20, 0};
    EXPECT_EQ(stepSpinValue(4, 50, &range), 100);
    EXPECT_EQ(range.status, SPIN_AT_MAXIMUM);
    EXPECT_EQ(stepSpinValue(5, 50, &range), 0);
    EXPECT_EQ(range.status, SPIN_AT_MINIMUM);
    SpinRange crossed{1, -1, 10, -10, 10, 20, 0, 0, 0};
    EXPECT_EQ(stepSpinValue(8, 15, &crossed), 10);
    EXPECT_EQ(crossed.status, SPIN_AT_MAXIMUM);
    EXPECT_EQ(stepSpinValue(8, 5, &crossed), 20);
    EXPECT_EQ(crossed.status, SPIN_AT_MINIMUM);
}

// A step past the 16-bit limits clamps to the bound it passed instead of
// wrapping round to the other one.
TEST(StepSpinValue, StepsPastTheSixteenBitLimitsClampToTheBoundPassed)
{
    SpinRange range{1000, -1000, 30000, -30000, SHRT_MAX, SHRT_MIN, 0, 0, 0};
    EXPECT_EQ(stepSpinValue(0, 32000, &range), SHRT_MAX);
    EXPECT_EQ(range.status, SPIN_AT_MAXIMUM);
    EXPECT_EQ(stepSpinValue(2, 32000, &range), SHRT_MAX);
    EXPECT_EQ(range.status, SPIN_AT_MAXIMUM);
    EXPECT_EQ(stepSpinValue(1, -32000, &range), SHRT_MIN);
    EXPECT_EQ(range.status, SPIN_AT_MINIMUM);
    EXPECT_EQ(stepSpinValue(3, -32000, &range), SHRT_MIN);
    EXPECT_EQ(range.status, SPIN_AT_MINIMUM);
    EXPECT_EQ(stepSpinValue(0, 31000, &range), 32000);
    EXPECT_EQ(range.status, SPIN_IN_RANGE);
}

}  // namespace
