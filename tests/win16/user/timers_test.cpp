// Timers on the fake host's virtual clock: rounding to the tick, cadence, no
// bursts after a late loop, KillTimer, timer procedures and the granularity.
#include <cstdlib>

#include "win16/user/fixture.h"
#include "win16/user/user.h"

namespace win16::testing {
namespace {

// Measures timers by a virtual clock: when GetMessage has nothing to return, the clock moves on to
// the next deadline, so expected ticks are exact and no real time passes. SetUp leaves one window
// with an emptied queue at tick 0. The tests then set timers, sometimes move the clock by hand to
// imitate a busy program, and read the arrivals through timerTicks(), which also dispatches
// everything it retrieves.
class Timers : public UserFixture {
protected:
    void SetUp() override
    {
        window = popup(0, 0, 64, 48);
        pump();
    }

    // The ticks at which the next WM_TIMER messages arrive through GetMessage.
    std::vector<std::uint32_t> timerTicks(int count)
    {
        std::vector<std::uint32_t> ticks;
        MSG message;
        // The loop also ends when GetMessage returns FALSE, and the result is then shorter than
        // count.
        while (static_cast<int>(ticks.size()) < count && GetMessage(&message, 0, 0, 0)) {
            if (message.message == WM_TIMER) ticks.push_back(host.tickCount());
            DispatchMessage(&message);
        }
        return ticks;
    }

    HWND window = 0;
};

TEST_F(Timers, IntervalsAreRoundedUpToWholeTicksOfFiftyFiveMilliseconds)
{
    struct Case {
        UINT elapse;
        std::uint32_t interval;
    };
    // Rounding goes up to a multiple of 55, with at least one tick: 0 gives 55, 56 gives 110, and
    // 1000 gives 19 * 55 = 1045.
    const Case cases[] = {{0, 55}, {1, 55}, {54, 55}, {55, 55}, {56, 110}, {110, 110}, {111, 165}, {1000, 1045}};
    for (const Case& entry : cases) {
        // The previous case left the clock two intervals further on, so it is put back for each
        // case.
        host.setTick(10000);
        SetTimer(window, 1, entry.elapse, nullptr);
        EXPECT_EQ(timerTicks(2), (std::vector<std::uint32_t>{10000 + entry.interval, 10000 + 2 * entry.interval}))
            << entry.elapse;
        KillTimer(window, 1);
    }
}

TEST_F(Timers, AWindowTimerNumberedZeroGetsANonZeroAnswerAndCarriesItsOwnNumber)
{
    // Zero is the answer for failure, so a timer numbered 0 is answered with 1.
    EXPECT_EQ(SetTimer(window, 0, 1, nullptr), 1);
    EXPECT_EQ(SetTimer(window, 9, 1, nullptr), 9);
    MSG message;
    ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
    EXPECT_EQ(message.message, WM_TIMER);
    // Both timers are due at 55 and the one set first comes first. Its message carries the number
    // 0 and not the answer 1.
    EXPECT_EQ(message.wParam, 0);
    EXPECT_EQ(message.hwnd, window);
    // 12345 is no window, so no timer is set.
    EXPECT_EQ(SetTimer(12345, 1, 1, nullptr), 0);
}

TEST_F(Timers, KillTimerStopsATimerNumberedZeroByTheAnswerSetTimerGave)
{
    const UINT answer = SetTimer(window, 0, 1, nullptr);
    EXPECT_TRUE(KillTimer(window, answer));
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, 0, 0, 0, PM_NOREMOVE));

    // A timer that really has that number is the one killed.
    SetTimer(window, 0, 1, nullptr);
    SetTimer(window, 1, 1, nullptr);
    EXPECT_TRUE(KillTimer(window, 1));
    ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
    // Timer 0 is the survivor: the answer 1 stands for it only while no timer is really numbered
    // 1.
    EXPECT_EQ(message.wParam, 0);
}

TEST_F(Timers, ALateLoopGetsOneTimerMessageAndTheCadenceStartsAgainFromNow)
{
    SetTimer(window, 1, 55, nullptr);
    EXPECT_EQ(timerTicks(1), (std::vector<std::uint32_t>{55}));
    host.setTick(400);  // the loop was busy for several intervals
    // The intervals missed between 110 and 385 yield a single message at 400. The next is due at
    // 400 + 55 = 455, not at 440 as the old cadence would have it.
    EXPECT_EQ(timerTicks(3), (std::vector<std::uint32_t>{400, 455, 510}));
}

TEST_F(Timers, ATimerThatIsSetAgainStartsItsIntervalAnew)
{
    SetTimer(window, 1, 55, nullptr);
    host.setTick(50);
    SetTimer(window, 1, 55, nullptr);
    // Counted from the second call, 50 + 55 = 105; the first deadline at 55 is gone.
    EXPECT_EQ(timerTicks(1), (std::vector<std::uint32_t>{105}));
}

TEST_F(Timers, KillTimerDropsTheDueMessageAndStopsTheTimer)
{
    SetTimer(window, 1, 55, nullptr);
    // 200 is rounded up to 220, so at tick 60 only timer 1 is due.
    SetTimer(window, 2, 200, nullptr);
    host.setTick(60);
    MSG message;
    // PM_NOREMOVE leaves the message waiting, so the peek after KillTimer shows that it was
    // dropped and not merely read.
    ASSERT_TRUE(PeekMessage(&message, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_TRUE(KillTimer(window, 1));
    EXPECT_FALSE(PeekMessage(&message, 0, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(KillTimer(window, 1));
    EXPECT_EQ(timerTicks(1), (std::vector<std::uint32_t>{220}));
    ASSERT_EQ(received.back().wParam, 2);
}

TEST_F(Timers, DestroyingTheWindowKillsItsTimers)
{
    SetTimer(window, 1, 55, nullptr);
    DestroyWindow(window);
    MSG message;
    // With no timer left, the wait has no deadline and the fake host ends the run.
    ASSERT_FALSE(GetMessage(&message, 0, 0, 0));
    // The clock has not moved, so no wait for the old deadline at 55 took place.
    EXPECT_EQ(host.tickCount(), 0u);
}

std::vector<std::pair<UINT, DWORD>> procedureCalls;
void timerProcedure(HWND, UINT, UINT id, DWORD tick) { procedureCalls.emplace_back(id, tick); }

TEST_F(Timers, ATimerProcedureIsCalledByDispatchMessageInsteadOfTheWindowProcedure)
{
    // Without a window the given number is not used; the answer is a new number that identifies
    // the timer.
    const UINT taskTimer = SetTimer(0, 0, 110, timerProcedure);
    EXPECT_NE(taskTimer, 0);
    EXPECT_NE(SetTimer(0, 0, 110, timerProcedure), taskTimer);
    // The second task timer has the number after the first and must go, or its call at 110 would
    // be in the list too.
    KillTimer(0, static_cast<UINT>(taskTimer + 1));
    SetTimer(window, 3, 55, timerProcedure);
    received.clear();
    timerTicks(3);
    // Timer 3 runs at 55 and 110 and the task timer at 110, which makes the three messages asked
    // for.
    EXPECT_EQ(procedureCalls, (std::vector<std::pair<UINT, DWORD>>{{3, 55}, {taskTimer, 110}, {3, 110}}));
    for (const Received& entry : received) EXPECT_NE(entry.message, WM_TIMER);
}

TEST_F(Timers, TheGranularityCanBeChangedForTheSession)
{
    detail::setTimerGranularity(10);
    SetTimer(window, 1, 1, nullptr);
    EXPECT_EQ(timerTicks(2), (std::vector<std::uint32_t>{10, 20}));
    SetTimer(window, 1, 25, nullptr);
    // The clock stands at 20, and 25 is rounded up to 30 with ticks of 10, which gives 50.
    EXPECT_EQ(timerTicks(1), (std::vector<std::uint32_t>{50}));
}

}  // namespace
}  // namespace win16::testing
