// Tests of the scene driver through the saver window: the eraser's delay and
// exact retracing, the colour sweep, the pen widths, the scene's lifetime and
// its renewal within a timer message, a restart that keeps the device context
// and the palette animator, and the end time across the wrap of the tick count.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "base/ticks.h"
#include "palette/random.h"
#include "scene/saver_run.h"
#include "scene/scene.h"
#include "settings/settings.h"

namespace {

using namespace saver_testing;

// The tick of every message of the given name that reached the saver window.
std::vector<std::uint32_t> messageTicks(const std::vector<TraceLine>& lines, const std::string& name)
{
    std::vector<std::uint32_t> ticks;
    for (const TraceLine& line : lines)
        if (line.name == "msg" && line.fields.size() == 2 && line.fields[1] == name)
            ticks.push_back(static_cast<std::uint32_t>(line.unsignedField(0)));
    return ticks;
}

// The end time that a scene started at the tick draws: the generator is seeded
// with the tick's low half, and the lifetime is the third draw.
std::uint32_t expectedEndTime(std::uint32_t startTick, int speedDivisor)
{
    seedRandom(static_cast<std::uint16_t>(startTick & 0xFFFF));
    drawRandom();
    drawRandom();
    std::int16_t r3 = drawRandom();
    return startTick + static_cast<std::uint32_t>(20 + r3 % (10 * speedDivisor)) * 1000u;
}

std::vector<Stroke> paletteStrokes(const std::vector<Stroke>& strokes)
{
    std::vector<Stroke> result;
    for (const Stroke& stroke : strokes)
        if (stroke.pen.isPalette()) result.push_back(stroke);
    return result;
}

struct EraseCase {
    const char* tailLength;
    int firstErasingStep;  // 0: no step erases
    int lag;               // steps between a segment and its black copy
};

void PrintTo(const EraseCase& c, std::ostream* out) { *out << "TailLength " << c.tailLength; }

class EraseDelay : public ::testing::TestWithParam<EraseCase> {};

// The eraser starts in the leading set's state and lags 3 x TailLength + 1
// steps, so each black stroke must repeat a coloured stroke segment for
// segment; with TailLength 100 nothing is ever erased.
TEST_P(EraseDelay, BlackStrokesRetraceTheLeadingStrokesAFixedNumberOfStepsLater)
{
    const EraseCase& c = GetParam();
    SaverRun run(160, 120, 7000, saverProfile({std::string("TailLength=") + c.tailLength, "Gyrelles=5"}));
    ASSERT_TRUE(run.createWindow());
    std::size_t mark = run.trace().mark();
    win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
    run.sendTimers(80);

    std::vector<Stroke> strokes = strokesOf(run.trace().linesSince(mark));
    int step = 0;
    int firstErasingStep = 0;
    std::vector<Stroke> leading;
    for (const Stroke& stroke : strokes) {
        if (stroke.pen.isPalette()) {
            step++;
            leading.push_back(stroke);
            continue;
        }
        ASSERT_EQ(stroke.pen.colour, 0u);
        if (firstErasingStep == 0) firstErasingStep = step;
        ASSERT_GT(step, c.lag);
        EXPECT_EQ(stroke.segments, leading[static_cast<std::size_t>(step - c.lag - 1)].segments) << "step " << step;
        EXPECT_EQ(stroke.segments.size(), leading.back().segments.size());
    }
    EXPECT_EQ(step, 400);
    EXPECT_EQ(firstErasingStep, c.firstErasingStep);
}

INSTANTIATE_TEST_SUITE_P(TailLengths, EraseDelay,
                         ::testing::Values(EraseCase{"1", 5, 4}, EraseCase{"0", 2, 1}, EraseCase{"2", 8, 7},
                                           EraseCase{"99", 299, 298}, EraseCase{"100", 0, 0}),
                         [](const auto& info) { return std::string("TailLength") + info.param.tailLength; });

TEST(ColourSweep, RunsUpToTheLastEntryAndBackToZeroThenStartsAgainWithANewScene)
{
    SaverRun run(64, 48, 1234, saverProfile({"Gyrelles=2"}));
    ASSERT_TRUE(run.createWindow());
    std::size_t mark = run.trace().mark();
    win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
    run.sendTimers(94);

    std::vector<Stroke> leading = paletteStrokes(strokesOf(run.trace().linesSince(mark)));
    ASSERT_EQ(leading.size(), 470u);
    for (std::size_t i = 0; i < leading.size(); i++) {
        long step = static_cast<long>(i) + 1;
        long phase = step % 468;
        long expected = phase <= 234 ? phase : 468 - phase;
        ASSERT_EQ(leading[i].pen.paletteIndex(), expected) << "step " << step;
    }
    EXPECT_EQ(leading[0].pen.paletteIndex(), 1);
    EXPECT_EQ(leading[233].pen.paletteIndex(), 234);
    EXPECT_EQ(leading[467].pen.paletteIndex(), 0);

    mark = run.trace().mark();
    win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
    run.sendTimers(1);
    std::vector<Stroke> renewed = paletteStrokes(strokesOf(run.trace().linesSince(mark)));
    ASSERT_EQ(renewed.size(), 5u);
    for (std::size_t i = 0; i < renewed.size(); i++) EXPECT_EQ(renewed[i].pen.paletteIndex(), static_cast<long>(i) + 1);
}

struct WidthCase {
    const char* penWidth;
    long constantWidth;  // 0: the width pulses
};

void PrintTo(const WidthCase& c, std::ostream* out) { *out << "PenWidth " << c.penWidth; }

class PenWidth : public ::testing::TestWithParam<WidthCase> {};

// The pulsing width is replayed from the scene's own phase step, with the
// phase kept in single precision as the scene keeps it; the eraser's pen has
// the width of the step that draws it.
TEST_P(PenWidth, IsConstantOrPulsesBetweenSeventyAndOneHundredForty)
{
    const WidthCase& c = GetParam();
    SaverRun run(64, 48, 99, saverProfile({std::string("PenWidth=") + c.penWidth, "TailLength=1", "Gyrelles=1"}));
    ASSERT_TRUE(run.createWindow());
    std::size_t mark = run.trace().mark();
    win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
    float phaseStep = sceneState.penPhaseStep;
    run.sendTimers(200);

    std::vector<Stroke> strokes = strokesOf(run.trace().linesSince(mark));
    float phase = 0;
    long stepWidth = -1;
    long least = 1000, most = 0;
    for (const Stroke& stroke : strokes) {
        if (stroke.pen.isPalette()) {
            if (c.constantWidth != 0) {
                stepWidth = c.constantWidth;
            } else {
                phase = static_cast<float>(static_cast<double>(phase) + static_cast<double>(phaseStep));
                stepWidth = 70 + static_cast<long>(std::trunc(std::fabs(70 * std::sin(static_cast<double>(phase)))));
            }
            least = std::min(least, stroke.pen.width);
            most = std::max(most, stroke.pen.width);
        }
        ASSERT_EQ(stroke.pen.width, stepWidth);
    }
    if (c.constantWidth == 0) {
        EXPECT_GE(least, 70);
        EXPECT_LE(most, 140);
        EXPECT_GT(most, least);
    } else {
        EXPECT_EQ(least, c.constantWidth);
        EXPECT_EQ(most, c.constantWidth);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, PenWidth,
                         ::testing::Values(WidthCase{"0", 0}, WidthCase{"1", 1}, WidthCase{"37", 37},
                                           WidthCase{"200", 200}),
                         [](const auto& info) { return std::string("PenWidth") + info.param.penWidth; });

struct LifetimeCase {
    const char* spasticity;
    int speedDivisor;
    long shortestSeconds;
    long longestSeconds;
};

void PrintTo(const LifetimeCase& c, std::ostream* out) { *out << "Spasticity " << c.spasticity; }

class SceneLifetime : public ::testing::TestWithParam<LifetimeCase> {};

// Over many seeds the lifetime takes whole seconds from 20 up to the limit
// that the spasticity sets, and reaches both ends.
TEST_P(SceneLifetime, TakesWholeSecondsWithinTheRangeOfTheSpasticity)
{
    const LifetimeCase& c = GetParam();
    SaverRun run(64, 48, 500, saverProfile({std::string("Spasticity=") + c.spasticity}));
    ASSERT_TRUE(run.createWindow());
    win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
    EXPECT_EQ(sceneState.speedDivisor, c.speedDivisor);

    long shortest = 1000000, longest = 0;
    for (std::uint16_t seed = 0; seed < 2000; seed++) {
        seedRandom(seed);
        generateScene();
        std::uint32_t lifetime = sceneState.endTime - win16::GetTickCount();
        ASSERT_EQ(lifetime % 1000, 0u);
        shortest = std::min(shortest, static_cast<long>(lifetime / 1000));
        longest = std::max(longest, static_cast<long>(lifetime / 1000));
    }
    EXPECT_EQ(shortest, c.shortestSeconds);
    EXPECT_EQ(longest, c.longestSeconds);
}

INSTANTIATE_TEST_SUITE_P(Spasticities, SceneLifetime,
                         ::testing::Values(LifetimeCase{"50", 1, 20, 29}, LifetimeCase{"25", 26, 20, 279},
                                           LifetimeCase{"1", 50, 20, 519}),
                         [](const auto& info) { return std::string("Spasticity") + info.param.spasticity; });

// The clock stands still within a message, so an expired scene is found by the
// first step of the first timer message after the end time; that step still
// draws with the old scene, and the other four already belong to the new one.
TEST(SceneRenewal, HappensInTheFirstTimerMessageAfterTheEndAndTheRestOfItsStepsBelongToTheNewScene)
{
    SaverRun run(64, 48, 40000, saverProfile({"Spasticity=50", "Gyrelles=3"}));
    ASSERT_TRUE(run.createWindow());
    ASSERT_TRUE(run.runFor(31000));

    std::vector<TraceLine> lines = run.trace().lines();
    std::vector<std::uint32_t> erases = messageTicks(lines, "WM_ERASEBKGND");
    ASSERT_EQ(erases.size(), 1u);
    std::uint32_t endTime = expectedEndTime(erases[0], 1);

    std::size_t firstTimer = 0;
    while (firstTimer < lines.size() && !(lines[firstTimer].name == "msg" && lines[firstTimer].fields[1] == "WM_TIMER"))
        firstTimer++;
    ASSERT_LT(firstTimer, lines.size());

    std::uint32_t messageTick = 0;
    std::uint32_t previousMessageTick = 0;
    int palettePensInMessage = 0;
    bool renewed = false;
    std::vector<long> indexesAfterRenewal;
    for (std::size_t i = firstTimer; i < lines.size(); i++) {
        const TraceLine& line = lines[i];
        if (line.name == "msg") {
            if (renewed) break;
            previousMessageTick = messageTick;
            messageTick = static_cast<std::uint32_t>(line.unsignedField(0));
            palettePensInMessage = 0;
        } else if (line.name == "CreatePen" && (line.unsignedField(2) & 0xFF000000u) == PALETTE_PEN_FLAG) {
            palettePensInMessage++;
            if (renewed) indexesAfterRenewal.push_back(static_cast<long>(line.unsignedField(2) & 0xFFFF));
        } else if (isClearScreen(line, 64, 48)) {
            ASSERT_FALSE(renewed);
            renewed = true;
            EXPECT_GT(messageTick, endTime);
            EXPECT_LE(previousMessageTick, endTime);
            EXPECT_EQ(palettePensInMessage, 1);
        }
    }
    ASSERT_TRUE(renewed);
    EXPECT_EQ(indexesAfterRenewal, (std::vector<long>{1, 2, 3, 4}));
}

// The program's generator, replayed on its own state so that a scene's draws
// can be followed one by one.
struct ReplayGenerator {
    std::uint32_t state;
    std::int16_t draw()
    {
        state = state * 214013u + 2531011u;
        return static_cast<std::int16_t>((state >> 16) & 0x7FFF);
    }
};

class SceneDraws : public ::testing::TestWithParam<int> {};

// The scene and the palette share one generator, so every parameter of a new
// scene depends on where the palette's draws fall among the scene's own: the
// effect's between the lifetime and the frequency limit, and the
// regeneration's (wave, spikes, frequencies, phases, stripes, fade) between
// the frequency limit and the first phase step.
TEST_P(SceneDraws, FallInTheirOrderWithThePalettesDrawsBetween)
{
    const int effect = GetParam();
    SaverRun run(640, 480, 3000, saverProfile({"Effect=" + std::to_string(effect), "Spasticity=20"}));
    ASSERT_TRUE(run.createWindow());
    win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
    ASSERT_NE(sceneState.animator, nullptr);
    const PaletteAnimator* animator = sceneState.animator;
    const int speedDivisor = 31;

    int plateauScenes = 0, spikedScenes = 0;
    for (std::uint16_t seed = 0; seed < 300; seed++) {
        seedRandom(seed);
        generateScene();
        ReplayGenerator r{seed};

        std::int16_t r1 = r.draw();
        std::int16_t r2 = r.draw();
        ASSERT_EQ(sceneState.penPhaseStep, static_cast<float>((r1 / 32767.0) / ((r2 % 5) + 5))) << "seed " << seed;
        std::int16_t r3 = r.draw();
        ASSERT_EQ(sceneState.endTime,
                  win16::GetTickCount() + static_cast<std::uint32_t>(20 + r3 % (10 * speedDivisor)) * 1000u);

        int spikes = r.draw() % 2, bugify = 0, striped = 0;
        if (effect == 0) bugify = 1;
        if (effect == 1) striped = 1;
        if (effect == 2) spikes = 0;
        if (effect == 3) spikes = 1;
        if (effect == 4) {
            if (r.draw() % 6 == 1) bugify = 1;
            else if (r.draw() % 6 == 1) striped = 1;
        }
        ASSERT_EQ(animator->spikes, spikes) << "seed " << seed;
        ASSERT_EQ(animator->bugify, bugify) << "seed " << seed;
        ASSERT_EQ(animator->striped, striped) << "seed " << seed;

        std::int16_t r4 = r.draw();
        std::int16_t limit = static_cast<std::int16_t>(r4 % 12 + 4);
        ASSERT_EQ(animator->frequencyLimit, limit) << "seed " << seed;
        if (r.draw() % 5 == 1) {
            plateauScenes++;
            for (int i = 0; i < 35 * 2; i++) r.draw();
        }
        if (spikes) {
            spikedScenes++;
            int count = r.draw() % 128 + 48;
            r.draw();  // the number of smoothing passes
            for (int i = 0; i < count * 2; i++) r.draw();
        }
        ASSERT_EQ(animator->redFrequency, r.draw() % limit + 2) << "seed " << seed;
        ASSERT_EQ(animator->greenFrequency, r.draw() % limit + 2) << "seed " << seed;
        ASSERT_EQ(animator->blueFrequency, r.draw() % limit + 2) << "seed " << seed;
        ASSERT_EQ(animator->redPhase, r.draw() % 235) << "seed " << seed;
        ASSERT_EQ(animator->greenPhase, r.draw() % 235) << "seed " << seed;
        ASSERT_EQ(animator->bluePhase, r.draw() % 235) << "seed " << seed;
        ASSERT_EQ(animator->stripeMultiplier, r.draw() % 15 + 5) << "seed " << seed;
        if (bugify) r.draw();  // the fade ratio

        const int divisors[] = {3, 5, 4};
        const float steps[] = {sceneState.params.phaseStep1, sceneState.params.phaseStep2,
                               sceneState.params.phaseStep3};
        for (int k = 0; k < 3; k++) {
            std::int16_t draw = r.draw();
            ASSERT_EQ(steps[k], static_cast<float>((draw / 32767.0 + 0.05) / (speedDivisor * divisors[k])))
                << "seed " << seed << " phase step " << k + 1;
        }
        ASSERT_EQ(sceneState.params.xFamily, r.draw() % 8 + 1) << "seed " << seed;
        ASSERT_EQ(sceneState.params.yFamily, r.draw() % 8 + 1) << "seed " << seed;
        ASSERT_EQ(sceneState.params.mirrored, r.draw() % 2) << "seed " << seed;
        ASSERT_EQ(sceneState.paletteIntervalMs, r.draw() % 20 + 30) << "seed " << seed;
        ASSERT_EQ(drawRandom(), r.draw()) << "seed " << seed << ": the scene took a draw too many or too few";
    }
    EXPECT_GT(plateauScenes, 0);
    if (effect != 2) {
        EXPECT_GT(spikedScenes, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Effects, SceneDraws, ::testing::Values(0, 1, 2, 3, 4),
                         [](const auto& info) { return "Effect" + std::to_string(info.param); });

TEST(SceneRestart, KeepsTheDeviceContextAndThePaletteAnimatorAndBlackensTheScreen)
{
    SaverRun run(64, 48, 2500);
    ASSERT_TRUE(run.createWindow());
    win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
    run.sendTimers(3);
    win16::HDC firstContext = sceneState.hdc;
    PaletteAnimator* firstAnimator = sceneState.animator;
    std::size_t gdiObjects = run.session().liveGdiObjects();
    std::size_t globalBlocks = run.session().liveGlobalBlocks();
    ASSERT_NE(firstContext, 0);
    ASSERT_NE(firstAnimator, nullptr);

    std::size_t mark = run.trace().mark();
    win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
    std::vector<TraceLine> restart = run.trace().linesSince(mark);

    EXPECT_EQ(sceneState.hdc, firstContext);
    EXPECT_EQ(sceneState.animator, firstAnimator);
    EXPECT_EQ(run.session().liveGdiObjects(), gdiObjects);
    EXPECT_EQ(run.session().liveGlobalBlocks(), globalBlocks);
    int clears = 0, timers = 0;
    for (const TraceLine& line : restart) {
        if (isClearScreen(line, 64, 48)) clears++;
        if (line.name == "SetTimer") {
            timers++;
            EXPECT_EQ(line.field(0), 0);
            EXPECT_EQ(line.field(1), 1);
        }
    }
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(timers, 1);
}

class TickWrap : public ::testing::TestWithParam<std::uint32_t> {};

// A scene that starts shortly before GetTickCount wraps ends past the wrap; it
// must live its whole lifetime and not be renewed at every step meanwhile.
TEST_P(TickWrap, ASceneEndingPastTheWrapRunsItsWholeLifetime)
{
    SaverRun run(64, 48, GetParam(), saverProfile({"Spasticity=50", "Gyrelles=2"}));
    ASSERT_TRUE(run.createWindow());
    ASSERT_TRUE(run.runFor(31000));

    std::vector<TraceLine> lines = run.trace().lines();
    std::vector<std::uint32_t> erases = messageTicks(lines, "WM_ERASEBKGND");
    ASSERT_EQ(erases.size(), 1u);
    std::uint32_t endTime = expectedEndTime(erases[0], 1);
    ASSERT_LT(endTime, erases[0]) << "the end time must lie past the wrap";

    std::uint32_t messageTick = 0;
    int renewals = 0;
    for (const TraceLine& line : lines) {
        if (line.name == "msg") messageTick = static_cast<std::uint32_t>(line.unsignedField(0));
        if (isClearScreen(line, 64, 48) && messageTick != erases[0]) {
            renewals++;
            EXPECT_TRUE(base::tickIsAfter(messageTick, endTime));
            EXPECT_FALSE(base::tickIsAfter(messageTick, endTime + 55));
        }
    }
    EXPECT_EQ(renewals, 1);
}

INSTANTIATE_TEST_SUITE_P(StartTicks, TickWrap,
                         ::testing::Values(0xFFFFFFFFu - 3000u, 0xFFFFFFFFu - 19000u, 0xFFFFFFFFu - 60u),
                         [](const auto& info) { return "Tick" + std::to_string(info.param); });

// When SetTimer fails no step runs and the window procedure does not end the
// scene on WM_DESTROY; the context and the animator are released all the same.
TEST(SceneEnd, ReleasesTheContextAndTheAnimatorEvenWithoutATimer)
{
    SaverRun run(64, 48, 100);
    std::size_t gdiObjects = run.session().liveGdiObjects();
    std::size_t globalBlocks = run.session().liveGlobalBlocks();
    ASSERT_TRUE(run.createWindow());
    win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
    ASSERT_NE(sceneState.animator, nullptr);
    win16::KillTimer(saverWindow, 0);
    sceneState.timerId = 0;

    win16::DestroyWindow(saverWindow);
    EXPECT_EQ(sceneState.hdc, 0);
    EXPECT_EQ(sceneState.animator, nullptr);
    EXPECT_EQ(sceneState.animatorCreated, 0);
    EXPECT_EQ(run.session().liveGdiObjects(), gdiObjects);
    EXPECT_EQ(run.session().liveGlobalBlocks(), globalBlocks);
}

TEST(SceneEnd, RestoresThePaletteReleasesEverythingAndEndsTheLoopWithZero)
{
    SaverRun run(64, 48, 100);
    std::size_t gdiObjects = run.session().liveGdiObjects();
    std::size_t globalBlocks = run.session().liveGlobalBlocks();
    ASSERT_TRUE(run.createWindow());
    ASSERT_TRUE(run.runFor(2000));
    ASSERT_NE(sceneState.timerId, 0);

    std::size_t mark = run.trace().mark();
    win16::DestroyWindow(saverWindow);
    std::vector<TraceLine> end = run.trace().linesSince(mark);
    int kills = 0, clears = 0;
    for (const TraceLine& line : end) {
        if (line.name == "KillTimer") kills++;
        if (isClearScreen(line, 64, 48)) clears++;
    }
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(run.session().liveGdiObjects(), gdiObjects);
    EXPECT_EQ(run.session().liveGlobalBlocks(), globalBlocks);
    EXPECT_FALSE(run.runFor(1000));
    EXPECT_EQ(run.quitCode(), 0);
}

}  // namespace
