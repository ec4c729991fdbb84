// Whole scenes drawn both ways: with wide lines batched into unions, and with
// every line filled at once by the fill that GDI used before batching. Every
// frame the saver presents must be the same, pixel for pixel and colour for
// colour. GYRELLES_SCENE_SECONDS lengthens the runs (`make differential`).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "scene/saver_run.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/reference_capsule.h"

namespace saver_testing {
namespace {

std::uint32_t sceneMilliseconds()
{
    const char* text = std::getenv("GYRELLES_SCENE_SECONDS");
    const long seconds = text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : 0;
    return seconds > 0 ? static_cast<std::uint32_t>(seconds) * 1000u : 12000u;
}

enum class Fill { Batched, OneByOne };

struct Frame {
    std::vector<std::uint8_t> pixels;
    win16::SystemColours colours;
    std::uint32_t tick;
};

std::vector<Frame> framesOf(const char* profile, std::int16_t mirroring, Fill fill)
{
    std::vector<Frame> frames;
    SaverRun run(320, 200, 1000, profile);
    if (fill == Fill::OneByOne) win16::detail::drawWideLinesWith(&win16::testing::referenceDrawCapsule);
    mirroringRule = mirroring;
    run.host().setPresentObserver([&](const win16::FrameView& frame, const win16::SystemColours& colours,
                                      std::uint32_t tick) {
        frames.push_back(Frame{{frame.pixels.begin(), frame.pixels.end()}, colours, tick});
    });
    EXPECT_TRUE(run.createWindow());
    run.runFor(sceneMilliseconds());
    mirroringRule = MIRRORING_DRAWN;
    return frames;
}

struct Scene {
    const char* name;
    const char* profile;
    std::int16_t mirroring;
};

class BothWays : public ::testing::TestWithParam<Scene> {};

TEST_P(BothWays, PresentEveryFrameAlike)
{
    const Scene& scene = GetParam();
    const std::vector<Frame> batched = framesOf(scene.profile, scene.mirroring, Fill::Batched);
    const std::vector<Frame> oneByOne = framesOf(scene.profile, scene.mirroring, Fill::OneByOne);
    ASSERT_GT(batched.size(), 100u);
    ASSERT_EQ(batched.size(), oneByOne.size());
    for (std::size_t i = 0; i < batched.size(); ++i) {
        ASSERT_EQ(batched[i].tick, oneByOne[i].tick) << "frame " << i;
        ASSERT_TRUE(batched[i].pixels == oneByOne[i].pixels) << "frame " << i << " at tick " << batched[i].tick;
        ASSERT_EQ(std::memcmp(batched[i].colours.data(), oneByOne[i].colours.data(), sizeof batched[i].colours), 0)
            << "frame " << i;
    }
}

void PrintTo(const Scene& scene, std::ostream* out) { *out << scene.name; }

const Scene scenes[] = {
    // The heaviest setting, mirrored: 99 curves, a 200-pixel pen, the eraser on.
    Scene{"Heaviest", "[Screen Saver.Gyrelle]\nGyrelles=99\nPenWidth=200\nTailLength=10\n", MIRRORING_ALWAYS},
    // The pulsing pen changes width every step; mirroring left to the scene.
    Scene{"PulsingPen", "[Screen Saver.Gyrelle]\nGyrelles=12\nPenWidth=0\nTailLength=4\nSpasticity=45\n",
          MIRRORING_DRAWN},
    // Narrow pens, where ties between pixel centres are the rule.
    Scene{"NarrowPen", "[Screen Saver.Gyrelle]\nGyrelles=30\nPenWidth=3\nTailLength=20\n", MIRRORING_ALWAYS},
    Scene{"Defaults", "", MIRRORING_NEVER},
};

std::string sceneName(const ::testing::TestParamInfo<Scene>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Scenes, BothWays, ::testing::ValuesIn(scenes), sceneName);

class OneFillPerMessage : public ::testing::TestWithParam<Scene> {};

// A timer message draws its five steps into one batch, filled once as the
// message ends: a call between the lines that filled them early would show
// here as more fills than messages.
TEST_P(OneFillPerMessage, EachTimerMessageFillsItsLinesOnce)
{
    const Scene& scene = GetParam();
    SaverRun run(320, 200, 1000, scene.profile);
    mirroringRule = scene.mirroring;
    ASSERT_TRUE(run.createWindow());
    const std::size_t mark = run.trace().mark();
    const std::size_t fillsBefore = run.session().wideLineFills();
    run.runFor(5000);
    mirroringRule = MIRRORING_DRAWN;
    std::size_t timerMessages = 0;
    for (const TraceLine& line : run.trace().linesSince(mark)) {
        if (line.name == "msg" && line.fields.size() > 1 && line.fields[1] == "WM_TIMER") ++timerMessages;
    }
    EXPECT_GT(timerMessages, 80u);
    EXPECT_EQ(run.session().wideLineFills() - fillsBefore, timerMessages);
}

INSTANTIATE_TEST_SUITE_P(Scenes, OneFillPerMessage, ::testing::ValuesIn(scenes), sceneName);

}  // namespace
}  // namespace saver_testing
