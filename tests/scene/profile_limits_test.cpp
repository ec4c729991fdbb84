// Tests of settings from a hand-edited profile: every key with values that the
// setup dialog never writes must still give a running saver that draws, keeps
// its pens and points within bounds, and frees everything at the end.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "scene/saver_run.h"
#include "scene/scene.h"
#include "settings/settings.h"

namespace {

using namespace saver_testing;

class HandEditedProfile : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(HandEditedProfile, StillGivesARunningSaver)
{
    const auto& [key, value] = GetParam();
    SaverRun run(64, 48, 77000, saverProfile({std::string(key) + "=" + value}));
    std::size_t gdiObjects = run.session().liveGdiObjects();
    std::size_t globalBlocks = run.session().liveGlobalBlocks();
    ASSERT_TRUE(run.createWindow());
    std::size_t mark = run.trace().mark();
    ASSERT_TRUE(run.runFor(4000));

    EXPECT_NE(sceneState.timerId, 0);
    EXPECT_GE(sceneState.params.count, 1);
    EXPECT_LE(sceneState.params.count, 100);
    EXPECT_GE(sceneState.speedDivisor, 1);
    EXPECT_LE(sceneState.speedDivisor, 50);
    EXPECT_GE(sceneState.eraseDelay, 0);
    EXPECT_LE(sceneState.eraseDelay, 300);
    int leadingPens = 0;
    for (const PenUse& pen : pensOf(run.trace().linesSince(mark))) {
        EXPECT_GE(pen.width, 0);
        if (pen.isPalette()) leadingPens++;
    }
    EXPECT_GT(leadingPens, 250) << "about 18 timer messages of five steps each second";

    win16::DestroyWindow(saverWindow);
    EXPECT_FALSE(run.runFor(100));
    EXPECT_EQ(run.session().liveGdiObjects(), gdiObjects);
    EXPECT_EQ(run.session().liveGlobalBlocks(), globalBlocks);
}

INSTANTIATE_TEST_SUITE_P(KeysAndValues, HandEditedProfile,
                         ::testing::Combine(::testing::Values("Gyrelles", "Spasticity", "TailLength", "PenWidth",
                                                              "Tweak", "Effect", "PWProtected", "Shifted"),
                                            ::testing::Values("0", "-1", "51", "65535", "abc", "150", "32768")),
                         [](const auto& info) {
                             return nameOf(std::get<0>(info.param)) + "Is" + nameOf(std::get<1>(info.param));
                         });

// Counts beyond the curve sets' capacity are limited to it, and a spasticity
// that would divide by zero or below is limited to the setup dialog's range.
TEST(HandEditedProfileLimits, AreTheNearestValuesThatTheSceneCanRun)
{
    struct Case {
        const char* entry;
        std::int16_t count, speedDivisor, eraseDelay, penWidth;
    };
    const Case cases[] = {{"Gyrelles=0", 1, 26, 300, 100},    {"Gyrelles=150", 100, 26, 300, 100},
                          {"Gyrelles=65535", 1, 26, 300, 100}, {"Gyrelles=100", 100, 26, 300, 100},
                          {"Spasticity=51", 4, 1, 300, 100},   {"Spasticity=0", 4, 50, 300, 100},
                          {"Spasticity=65535", 4, 50, 300, 100}, {"TailLength=150", 4, 26, 300, 100},
                          {"TailLength=65535", 4, 26, 0, 100}, {"TailLength=0", 4, 26, 0, 100},
                          {"PenWidth=65535", 4, 26, 300, 0},   {"PenWidth=32767", 4, 26, 300, 32767}};
    SaverRun run(64, 48, 1000);
    ASSERT_TRUE(run.createWindow());
    for (const Case& c : cases) {
        run.writeProfile(saverProfile({c.entry}));
        win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
        EXPECT_EQ(sceneState.params.count, c.count) << c.entry;
        EXPECT_EQ(sceneState.speedDivisor, c.speedDivisor) << c.entry;
        EXPECT_EQ(sceneState.eraseDelay, c.eraseDelay) << c.entry;
        EXPECT_EQ(sceneState.currentPenWidth, c.penWidth) << c.entry;
    }
}

// The palette duration is an unsigned number of seconds, so the largest value
// a profile can hold still gives 65535 seconds rather than a negative product.
TEST(HandEditedProfileLimits, TakeThePaletteDurationAsUnsignedSeconds)
{
    SaverRun run(64, 48, 1000, saverProfile({"Tweak=65535"}));
    ASSERT_TRUE(run.createWindow());
    win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
    ASSERT_NE(sceneState.animator, nullptr);
    EXPECT_EQ(sceneState.animator->durationMs, 65535000u);
}

}  // namespace
