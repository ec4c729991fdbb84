// The headless host's virtual clock and its event script: where the clock jumps,
// in which order events come, and what an idle host says.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "host/headless/headless_host.h"

namespace {

using win16::HostEventKind;

// One wait from a given start: expectedTick is where the clock must stand afterwards, whether an
// event or the deadline ended the wait. An empty deadline means waiting without limit.
struct ClockCase {
    const char* name;
    std::uint32_t start;
    std::vector<std::uint32_t> eventTicks;  // each a key press of a distinct key
    std::optional<std::uint32_t> deadline;
    bool expectEvent;
    std::uint32_t expectedTick;
};

class VirtualClockWait : public ::testing::TestWithParam<ClockCase> {};

TEST_P(VirtualClockWait, JumpsToTheNextEventOrTheDeadlineWhicheverComesFirst)
{
    const ClockCase& c = GetParam();
    host::HeadlessHost host(8, 6, c.start);
    for (std::size_t index = 0; index < c.eventTicks.size(); ++index) {
        // Keys count up from 0x41, so every scheduled event could be told apart by its key.
        host.scheduleKeyDown(c.eventTicks[index], static_cast<std::uint16_t>(0x41 + index));
    }
    const auto event = host.waitEvent(c.deadline);
    EXPECT_EQ(event.has_value(), c.expectEvent);
    // The kind is looked at only when an event was both expected and delivered; a mismatch is
    // already reported above.
    if (event && c.expectEvent) {
        EXPECT_EQ(event->kind, HostEventKind::KeyDown);
    }
    EXPECT_EQ(host.tickCount(), c.expectedTick);
    // Nothing moves the clock outside a wait.
    EXPECT_EQ(host.tickCount(), c.expectedTick);
}

// Distances are counted forward from the start, across the wrap. From 0xFFFFFF00 the deadline
// 0xFFFFFFFF is 255 ms ahead and the event at 0x10 is 272 ms ahead, so the deadline wins although
// 0x10 is the smaller number. An event at 50 with the clock at 100 is overdue: it is delivered,
// but the clock never goes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualClockWait,
    ::testing::Values(
        ClockCase{"DeadlineOnly", 100, {}, 155, false, 155},
        ClockCase{"DeadlineBeforeEvent", 100, {300}, 155, false, 155},
        ClockCase{"EventBeforeDeadline", 100, {120}, 155, true, 120},
        ClockCase{"EventAtTheDeadlineComesFirst", 100, {155}, 155, true, 155},
        ClockCase{"EventWithoutDeadline", 100, {4000}, std::nullopt, true, 4000},
        ClockCase{"PassedDeadlineReturnsAtOnce", 100, {}, 40, false, 100},
        ClockCase{"DeadlineNowReturnsAtOnce", 100, {500}, 100, false, 100},
        ClockCase{"OverdueEventKeepsTheClock", 100, {50}, 155, true, 100},
        ClockCase{"DeadlineAcrossTheWrap", 0xFFFFFFF0u, {}, 0x20, false, 0x20},
        ClockCase{"EventAcrossTheWrapBeforeDeadline", 0xFFFFFFF0u, {0x05}, 0x20, true, 0x05},
        ClockCase{"DeadlineAcrossTheWrapBeforeEvent", 0xFFFFFFF0u, {0x30}, 0x20, false, 0x20},
        ClockCase{"DeadlineJustBeforeTheWrapBeforeEventAfterIt", 0xFFFFFF00u, {0x10}, 0xFFFFFFFFu, false,
                  0xFFFFFFFFu},
        ClockCase{"EventJustBeforeTheWrapBeforeDeadlineAfterIt", 0xFFFFFF00u, {0xFFFFFFFEu}, 0x10, true,
                  0xFFFFFFFEu}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

TEST(HeadlessHost, DeliversEventsInTickOrderAndSameTickEventsInScheduleOrder)
{
    // Ticks straddle the wrap, and are scheduled out of order.
    host::HeadlessHost host(8, 6, 0xFFFFFFF0u);
    // Seen from the start, D lies 32 ms ahead, A 8 ms, and B and C both 18 ms. D is scheduled
    // first but comes last, and B precedes C only because it was scheduled earlier.
    host.scheduleKeyDown(0x10, 'D');
    host.scheduleKeyDown(0xFFFFFFF8u, 'A');
    host.scheduleKeyDown(0x02, 'B');
    host.scheduleKeyDown(0x02, 'C');
    host.scheduleKeyDown(0xFFFFFF00u, 'Z');  // already overdue: first, at the current tick

    struct Seen {
        std::uint16_t key;
        std::uint32_t tick;
    };
    std::vector<Seen> seen;
    // The loop stops when the script is empty, because a further wait without a deadline would
    // answer with a close that nobody scheduled.
    while (host.scheduledEvents() > 0) {
        const auto event = host.waitEvent(std::nullopt);
        ASSERT_TRUE(event.has_value());
        seen.push_back({event->virtualKey, host.tickCount()});
    }
    // Fatal, since the loop below indexes the five expected entries by the number seen.
    ASSERT_EQ(seen.size(), 5u);
    const Seen expected[] = {{'Z', 0xFFFFFFF0u}, {'A', 0xFFFFFFF8u}, {'B', 0x02}, {'C', 0x02}, {'D', 0x10}};
    for (std::size_t index = 0; index < seen.size(); ++index) {
        EXPECT_EQ(seen[index].key, expected[index].key) << "event " << index;
        EXPECT_EQ(seen[index].tick, expected[index].tick) << "event " << index;
    }
}

TEST(HeadlessHost, AnIdleHostWithoutDeadlineSaysCloseAndKeepsItsClock)
{
    host::HeadlessHost host(8, 6, 777);
    // Repeated waits show that the close is a lasting answer of the idle host and not a single
    // event that gets used up.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto event = host.waitEvent(std::nullopt);
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->kind, HostEventKind::Close);
        EXPECT_EQ(host.tickCount(), 777u);
    }
}

TEST(HeadlessHost, RunsOutOfScriptThenWaitsOnlyForDeadlines)
{
    host::HeadlessHost host(8, 6, 0);
    host.scheduleClose(1000);
    // The deadline at 55 comes before the close at 1000, so the wait returns empty and the close
    // stays scheduled.
    EXPECT_FALSE(host.waitEvent(55u).has_value());
    EXPECT_EQ(host.tickCount(), 55u);
    const auto close = host.waitEvent(std::nullopt);
    ASSERT_TRUE(close.has_value());
    EXPECT_EQ(close->kind, HostEventKind::Close);
    EXPECT_EQ(host.tickCount(), 1000u);
    // The script is now empty, but a wait with a deadline still just runs to it. Only a wait
    // without one makes an idle host say close.
    EXPECT_FALSE(host.waitEvent(1055u).has_value());
    EXPECT_EQ(host.tickCount(), 1055u);
}

TEST(HeadlessHost, ReachesEventsMoreThanAWrapOfTheClockAheadAndCountsTheTimeInSixtyFourBits)
{
    // Fifty days of waits on a 55 ms timer would take long; a day's steps do.
    constexpr std::uint64_t day = 24ull * 3600 * 1000;
    // Fifty days are 4,320,000,000 ms, more than the 4,294,967,296 a 32-bit clock can count, so
    // the close cannot be placed by a tick alone.
    constexpr std::uint64_t fiftyDays = 50 * day;
    host::HeadlessHost host(8, 6, 0xFFFF0000u);
    host.scheduleAfterStart(fiftyDays, {.kind = HostEventKind::Close});
    int wraps = 0;
    // Forty-nine waits of one day each stop a day short of the close, so all of them must end at
    // their deadline.
    for (std::uint64_t step = 1; step < 50; ++step) {
        const std::uint32_t before = host.tickCount();
        EXPECT_FALSE(host.waitEvent(host.tickCount() + static_cast<std::uint32_t>(day)).has_value()) << step;
        // A day is far shorter than a full turn of the clock, so a step can wrap once at most, and
        // a tick lower than the one before shows it.
        if (host.tickCount() < before) ++wraps;
        EXPECT_EQ(host.elapsedMs(), step * day);
    }
    const std::uint32_t before = host.tickCount();
    // The close is one day ahead and the deadline two, so the event must end this wait.
    const auto close = host.waitEvent(host.tickCount() + static_cast<std::uint32_t>(2 * day));
    if (host.tickCount() < before) ++wraps;
    ASSERT_TRUE(close.has_value()) << "the close fifty days on comes before a deadline two days later";
    EXPECT_EQ(close->kind, HostEventKind::Close);
    EXPECT_EQ(host.elapsedMs(), fiftyDays);
    // The cast drops the upper bits of the sum, just as the 32-bit clock does.
    EXPECT_EQ(host.tickCount(), static_cast<std::uint32_t>(0xFFFF0000u + fiftyDays));
    // The start is 65,536 ms below the wrap, so the first crossing falls in the first day. The
    // second comes 4,295,032,832 ms after the start, within the fiftieth day, and is counted by
    // the check after the last wait.
    EXPECT_EQ(wraps, 2) << "from just below the wrap, fifty days cross it twice";
}

TEST(HeadlessHost, AStopRequestClosesAtTheNextWaitWithoutMovingTheClock)
{
    host::HeadlessHost host(8, 6, 100);
    bool stop = false;
    // The flag is captured by reference, so setting it later is seen by the host at its next wait.
    host.setStopRequest([&] { return stop; });
    host.scheduleKeyDown(120, 'A');
    // While the flag is false the wait behaves as usual and runs to 110, short of the key at 120.
    EXPECT_FALSE(host.waitEvent(110u).has_value());
    stop = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The key at 120 lies before this deadline and would otherwise be delivered. The stop
        // request goes ahead of it, and does so again on the second wait.
        const auto event = host.waitEvent(200u);
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->kind, HostEventKind::Close);
        EXPECT_EQ(host.tickCount(), 110u);
    }
    EXPECT_EQ(host.scheduledEvents(), 1u) << "the script is left as it was";
}

}  // namespace
