// What the front ends read of the environment for a session: the timer
// granularity from GYRELLES_TIMER_MS, where a value that is no whole number of
// milliseconds from 1 up keeps the 55 ms of Windows 3.1.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "apps/environment.h"
#include "win16/fake_host.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace win16::testing {
namespace {

TEST(TimerGranularity, ComesFromGyrellesTimerMsWhenTheSessionStarts)
{
    struct Case {
        const char* value;
        std::uint32_t firstTick;
    };
    const Case cases[] = {{"10", 10}, {"1", 1}, {"0", 55}, {"ten", 55}, {"", 55}};
    for (const Case& entry : cases) {
        setenv("GYRELLES_TIMER_MS", entry.value, 1);
        FakeHost host;
        Session session(host, sessionSettingsFromEnvironment());
        SetTimer(0, 0, 1, nullptr);
        MSG message;
        ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
        EXPECT_EQ(message.message, WM_TIMER);
        EXPECT_EQ(host.tickCount(), entry.firstTick) << entry.value;
    }
    unsetenv("GYRELLES_TIMER_MS");
}

}  // namespace
}  // namespace win16::testing
