// MulDiv, which the dialog manager scales dialog units and point sizes with:
// the product formed in 32 bits and rounded to the nearest, halves away from
// zero, and -1 for a zero denominator or a result past 16 bits.
#include <gtest/gtest.h>

#include "win16/windows.h"

namespace win16::testing {
namespace {

TEST(MulDiv, RoundsHalvesAwayFromZeroAndFailsWithMinusOne)
{
    struct Case {
        std::int16_t number;
        std::int16_t numerator;
        std::int16_t denominator;
        std::int16_t result;
    };
    for (const Case entry : {Case{8, 96, 72, 11}, Case{287, 6, 4, 431}, Case{-287, 6, 4, -431}, Case{287, -6, 4, -431},
                             Case{287, 6, -4, -431}, Case{1, 1, 3, 0}, Case{2, 1, 3, 1}, Case{32767, 2, 2, 32767},
                             Case{30000, 30000, 1, -1}, Case{5, 5, 0, -1}, Case{0, 7, 3, 0}}) {
        EXPECT_EQ(MulDiv(entry.number, entry.numerator, entry.denominator), entry.result)
            << entry.number << " * " << entry.numerator << " / " << entry.denominator;
    }
}

}  // namespace
}  // namespace win16::testing
