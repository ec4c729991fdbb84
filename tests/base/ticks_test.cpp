// The wrap-safe tick comparison: later is a positive signed difference, so the
// order holds across the wrap of the 32-bit clock.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/ticks.h"

namespace {

TEST(Ticks, CompareByTheirSignedDifferenceAcrossTheWrap)
{
    struct Case {
        std::uint32_t now;
        std::uint32_t tick;
        std::int32_t until;
        bool reached;
        bool tickAfterNow;
    };
    const Case cases[] = {
        {100, 100, 0, true, false},
        {100, 155, 55, false, true},
        {155, 100, -55, true, false},
        {0xFFFFFFF0u, 0x10u, 0x20, false, true},
        {0x10u, 0xFFFFFFF0u, -0x20, true, false},
        {0, 0x7FFFFFFFu, 0x7FFFFFFF, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << " " << c.tick);
        EXPECT_EQ(base::ticksUntil(c.now, c.tick), c.until);
        EXPECT_EQ(base::tickReached(c.now, c.tick), c.reached);
        EXPECT_EQ(base::tickIsAfter(c.tick, c.now), c.tickAfterNow);
    }
}

}  // namespace
