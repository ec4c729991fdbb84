// A long run of the whole saver on a small screen: many scenes, palettes and
// the wrap of the tick count, with the live GDI objects and global blocks
// watched between timer messages. GYRELLES_SOAK_HOURS sets the virtual hours
// (2 by default; `make soak` runs 1200, fifty days, which cross the wrap twice).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "scene/saver_run.h"
#include "scene/scene.h"
#include "shell/shell.h"

namespace {

using namespace saver_testing;

std::uint32_t soakHours()
{
    const char* text = std::getenv("GYRELLES_SOAK_HOURS");
    long hours = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
    return hours > 0 ? static_cast<std::uint32_t>(hours) : 2;
}

TEST(SaverSoak, RunsForHoursAcrossTheTickWrapWithoutLosingObjectsOrMemory)
{
    constexpr std::uint32_t hour = 3600u * 1000u;
    const std::uint32_t startTick = 0u - hour;
    const std::uint32_t hours = soakHours();
    // The run's length is no tick: it is counted in 64 bits, so that a run of
    // more than 49.7 days passes the wrap more than once.
    const std::uint64_t length = std::uint64_t{hours} * hour;
    const std::uint64_t expectedWraps = (std::uint64_t{startTick} + length) >> 32;
    // Many scenes, fast palettes and the eraser on, so every kind of object
    // is made and freed many times.
    SaverRun run(64, 48, startTick, saverProfile({"Spasticity=50", "Tweak=10", "TailLength=3", "Gyrelles=3", "PenWidth=1"}));
    win16::trace::setSink(nullptr);
    std::size_t gdiBefore = run.session().liveGdiObjects();
    std::size_t blocksBefore = run.session().liveGlobalBlocks();

    bool sampled = false;
    std::size_t gdiRunning = 0, blocksRunning = 0;
    long samples = 0, changes = 0;
    std::uint64_t wraps = 0;
    std::uint32_t lastTick = startTick;
    run.host().setPresentObserver([&](const win16::FrameView&, const win16::SystemColours&, std::uint32_t tick) {
        if (sceneState.timerId == 0) return;
        if (tick < lastTick) ++wraps;
        lastTick = tick;
        std::size_t gdi = run.session().liveGdiObjects();
        std::size_t blocks = run.session().liveGlobalBlocks();
        if (!sampled) {
            sampled = true;
            gdiRunning = gdi;
            blocksRunning = blocks;
        } else if (gdi != gdiRunning || blocks != blocksRunning) {
            changes++;
        }
        samples++;
    });
    run.host().scheduleAfterStart(length, {.kind = win16::HostEventKind::KeyDown, .virtualKey = win16::VK_SPACE});

    char commandLine[] = "/s";
    std::int16_t exitCode = WinMain(win16::programInstance(), 0, commandLine, win16::SW_SHOWNORMAL);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(run.host().elapsedMs(), length);
    EXPECT_GE(wraps, 1u);
    EXPECT_EQ(wraps, expectedWraps);
    EXPECT_GT(samples, static_cast<long>(hours) * 60000);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(run.session().liveGdiObjects(), gdiBefore);
    EXPECT_EQ(run.session().liveGlobalBlocks(), blocksBefore);
    EXPECT_EQ(run.session().liveProcInstances(), 0u);
}

}  // namespace
