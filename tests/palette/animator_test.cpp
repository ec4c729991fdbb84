// Tests of the palette animator on a running system: creation and teardown,
// the colours of a regeneration, the rotations with and without "Bugify" and
// "Shifted", the palette duration, a device without a palette, and the pace
// of the ticks, across the wrap of the tick count as well.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "palette/animator.h"
#include "palette/random.h"
#include "palette/wavetables.h"
#include "support/fake_host.h"
#include "win16/session.h"
#include "win16/trace.h"

namespace {

using win16::PALETTEENTRY;

// Adding 100 to this tick wraps to 0, so a case can start just before the wrap and run past it.
constexpr std::uint32_t nearWrap = 0xFFFFFFFFu - 99u;  // 2^32 - 100

// The component that the wave table gives for a counter, without stripes.
int waveComponent(std::int32_t frequency, std::int32_t counter, std::int32_t phase)
{
    // In a freshly computed palette entry i comes from counter i, so tests can predict an entry
    // from its index. The result does not hold for entries that the fade or the stripes have
    // dimmed.
    return std::abs(WaveTable[(frequency * counter + phase) % 2048]) >> 6;
}

class PaletteAnimatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The device context is taken before the counts, so the baselines include it and any later
        // difference belongs to the animator.
        dc_ = win16::GetDC(win16::GetDesktopWindow());
        baseObjects_ = session_.liveGdiObjects();
        baseBlocks_ = session_.liveGlobalBlocks();
    }

    void TearDown() override
    {
        // A test that destroys the animator itself must clear animator_, or it would be destroyed
        // twice here. The animator goes before the device context it was created with.
        if (animator_ != nullptr)
            destroyPaletteAnimator(animator_);
        // The sink is detached before the file is closed, so no later trace output can reach a
        // closed file.
        win16::trace::setSink(nullptr);
        if (traceFile_ != nullptr)
            std::fclose(traceFile_);
        win16::ReleaseDC(win16::GetDesktopWindow(), dc_);
    }

    // A new animator with the scene's usual set-up for one effect.
    PaletteAnimator* create(std::int16_t effect, std::uint16_t seed = 1)
    {
        animator_ = createPaletteAnimator(dc_);
        EXPECT_NE(animator_, nullptr);
        // Seeding after the creation makes the test's draw sequence begin with selectEffect. No
        // palette is computed here; a test calls regeneratePalette when it has set the clock and
        // any other fields.
        seedRandom(seed);
        selectEffect(animator_, effect);
        setFadeRange(animator_, 0.6f, 0.2f);
        // With a limit of 15 the frequencies are drawn from 2 to 16.
        setFrequencyLimit(animator_, 15);
        return animator_;
    }

    void startTrace()
    {
        traceFile_ = std::tmpfile();
        win16::trace::setSink(traceFile_);
    }

    // Counts all calls traced since startTrace, not just those since the last count. It needs
    // startTrace first, because it reads the file opened there.
    int animateCalls()
    {
        // The file is open for both writing and reading. Output has to be flushed and the position
        // moved before reading, and moved again before writing goes on, which is the reason for
        // the seek to the end after the loop.
        std::fflush(traceFile_);
        std::rewind(traceFile_);
        char line[8192];
        int calls = 0;
        // The prefix includes the space after the name, 15 characters in all, so a longer name
        // that merely starts the same way is not counted.
        while (std::fgets(line, sizeof line, traceFile_) != nullptr)
            if (std::strncmp(line, "AnimatePalette ", 15) == 0)
                calls++;
        std::fseek(traceFile_, 0, SEEK_END);
        return calls;
    }

    void snapshot(PALETTEENTRY (&entries)[ANIMATED_ENTRIES]) const
    {
        // The parameter is a reference to an array, so sizeof gives the size of all the entries
        // and not that of a pointer.
        std::memcpy(entries, animator_->logPalette->palPalEntry, sizeof entries);
    }

    const PALETTEENTRY& entry(int index) const { return animator_->logPalette->palPalEntry[index]; }

    test_support::FakeHost host_{320, 200};
    win16::Session session_{host_};
    win16::HDC dc_ = 0;
    PaletteAnimator* animator_ = nullptr;
    std::size_t baseObjects_ = 0;
    std::size_t baseBlocks_ = 0;
    std::FILE* traceFile_ = nullptr;
};

TEST_F(PaletteAnimatorTest, StartsBlackSelectedAndWithItsDefaults)
{
    animator_ = createPaletteAnimator(dc_);
    ASSERT_NE(animator_, nullptr);
    EXPECT_NE(paletteHandle, 0);
    EXPECT_EQ(animator_->logPalette->palVersion, 0x300);
    EXPECT_EQ(animator_->logPalette->palNumEntries, ANIMATED_ENTRIES);
    for (int i = 0; i < ANIMATED_ENTRIES; i++) {
        ASSERT_EQ(entry(i).peRed | entry(i).peGreen | entry(i).peBlue, 0) << "entry " << i;
        ASSERT_EQ(entry(i).peFlags, win16::PC_RESERVED) << "entry " << i;
    }
    EXPECT_EQ(animator_->paletteDevice, 1);
    EXPECT_EQ(animator_->hdc, dc_);
    EXPECT_EQ(animator_->durationMs, 15000u);
    EXPECT_EQ(animator_->shifted, 1);
    EXPECT_EQ(animator_->rotateOnly, 0);
    // Zero means that neither time has been set yet: the first tick rotates at once, as the pace
    // tests below rely on.
    EXPECT_EQ(animator_->nextTickAt, 0u);
    EXPECT_EQ(animator_->regenerateAt, 0u);
    EXPECT_EQ(animator_->fadeBase, 0.5f);
    EXPECT_EQ(animator_->fadeSpan, 0.4f);
    // The limit starts at 0, which a regeneration must accept; it then uses the frequency 2
    // throughout.
    EXPECT_EQ(animator_->frequencyLimit, 0);
    // Creation adds one GDI object and two global blocks. The next test checks that destruction
    // returns exactly these.
    EXPECT_EQ(session_.liveGdiObjects(), baseObjects_ + 1);
    EXPECT_EQ(session_.liveGlobalBlocks(), baseBlocks_ + 2);
}

TEST_F(PaletteAnimatorTest, FreesEverythingItTookWhenDestroyedAndCanBeMadeAgain)
{
    // Each round is compared with the counts from before the first one, so even a single object
    // left behind by any round is noticed.
    for (int round = 0; round < 3; round++) {
        create(2);
        regeneratePalette(animator_);
        tickPalette(animator_, 30);
        destroyPaletteAnimator(animator_);
        // This keeps TearDown from destroying the animator a second time.
        animator_ = nullptr;
        EXPECT_EQ(paletteHandle, 0);
        EXPECT_EQ(session_.liveGdiObjects(), baseObjects_) << "round " << round;
        EXPECT_EQ(session_.liveGlobalBlocks(), baseBlocks_) << "round " << round;
    }
}

// The whole draw sequence of a regeneration without spikes: the shape, three
// frequencies, three phases and the stripe step, in this order.
TEST_F(PaletteAnimatorTest, RegeneratesFromItsDrawsInOrderAndComputesEveryEntry)
{
    // The seeds must between them give different shapes. Each round computes the expected draws
    // first, then seeds again and runs the real functions, and compares the draw that follows.
    for (std::uint16_t seed : {1, 2, 3, 4, 5, 77, 1234, 40000}) {
        if (animator_ != nullptr)
            destroyPaletteAnimator(animator_);
        create(2, seed);
        seedRandom(seed);
        drawRandom();  // the spikes draw of selectEffect
        // The shape is 0 to 4. Shape 1 takes 70 draws of its own, and they have to be skipped here
        // or all the values after them would be wrong.
        int shape = drawRandom() % 5;
        if (shape == 1)
            for (int i = 0; i < 70; i++)
                drawRandom();
        int frequencies[3], phases[3];
        // The remainder by the limit is 0 to 14, so frequencies run from 2 to 16. Phases run from
        // 0 to 234 and the stripe step from 5 to 19.
        for (int& frequency : frequencies)
            frequency = drawRandom() % 15 + 2;
        for (int& phase : phases)
            phase = drawRandom() % 235;
        // The stripe step is drawn even though effect 2 has no stripes, so the number of draws
        // does not depend on the effect.
        int stripe = drawRandom() % 15 + 5;
        int next = drawRandom();

        seedRandom(seed);
        selectEffect(animator_, 2);
        regeneratePalette(animator_);
        EXPECT_EQ(drawRandom(), next) << "seed " << seed;
        // Shape 0 is recognised by one sample at full height, and shapes 2 to 4 leave the plain
        // sine. For shape 1 the table is not compared directly; only its draws and the entries
        // computed from it are checked.
        if (shape == 0) {
            EXPECT_EQ(WaveTable[529], 16383) << "seed " << seed;
        } else if (shape >= 2) {
            EXPECT_EQ(std::memcmp(WaveTable, SineTable, sizeof WaveTable), 0) << "seed " << seed;
        }
        EXPECT_EQ(animator_->redFrequency, frequencies[0]);
        EXPECT_EQ(animator_->greenFrequency, frequencies[1]);
        EXPECT_EQ(animator_->blueFrequency, frequencies[2]);
        EXPECT_EQ(animator_->redPhase, phases[0]);
        EXPECT_EQ(animator_->greenPhase, phases[1]);
        EXPECT_EQ(animator_->bluePhase, phases[2]);
        EXPECT_EQ(animator_->stripeMultiplier, stripe);
        // The counters start at 0 and move once for each of the 235 entries, so they end on the
        // counter of the next entry to be computed.
        EXPECT_EQ(animator_->redCounter, 235);
        EXPECT_EQ(animator_->greenCounter, 235);
        EXPECT_EQ(animator_->blueCounter, 235);
        EXPECT_EQ(animator_->rotateOnly, 0);
        for (int i = 0; i < ANIMATED_ENTRIES; i++) {
            // The expected value is read from the wave table that the regeneration has just built,
            // so this checks how the entries use the table and not the table's contents.
            ASSERT_EQ(entry(i).peRed, waveComponent(frequencies[0], i, phases[0])) << "seed " << seed << " entry " << i;
            ASSERT_EQ(entry(i).peGreen, waveComponent(frequencies[1], i, phases[1])) << "seed " << seed << " entry " << i;
            ASSERT_EQ(entry(i).peBlue, waveComponent(frequencies[2], i, phases[2])) << "seed " << seed << " entry " << i;
            ASSERT_EQ(entry(i).peFlags, win16::PC_RESERVED);
        }
    }
}

TEST_F(PaletteAnimatorTest, DrawsTheSlowestFrequenciesWhenNoLimitWasSet)
{
    // A limit of 0 cannot be used as a divisor, and a negative one gives no sensible range. Both
    // must end in the lowest frequency, 2, for all three colours.
    for (std::int16_t limit : {0, -5}) {
        if (animator_ != nullptr)
            destroyPaletteAnimator(animator_);
        animator_ = createPaletteAnimator(dc_);
        ASSERT_NE(animator_, nullptr);
        animator_->frequencyLimit = limit;
        seedRandom(9);
        selectEffect(animator_, 2);
        regeneratePalette(animator_);
        EXPECT_EQ(animator_->redFrequency, 2) << "limit " << limit;
        EXPECT_EQ(animator_->greenFrequency, 2) << "limit " << limit;
        EXPECT_EQ(animator_->blueFrequency, 2) << "limit " << limit;
    }
}

TEST_F(PaletteAnimatorTest, KeepsStripedColoursAtHalfIntensityAtMost)
{
    // Effect 1 sets the stripes, whose factor never exceeds about 0.5; 255 * 0.5 is cut to 127.
    create(1, 11);
    regeneratePalette(animator_);
    for (int i = 0; i < ANIMATED_ENTRIES; i++) {
        ASSERT_LE(entry(i).peRed, 127) << "entry " << i;
        ASSERT_LE(entry(i).peGreen, 127) << "entry " << i;
        ASSERT_LE(entry(i).peBlue, 127) << "entry " << i;
    }
}

TEST_F(PaletteAnimatorTest, HandsAllItsEntriesToTheSystemPaletteAtEachRotation)
{
    create(2, 5);
    regeneratePalette(animator_);
    // Tracing starts after the regeneration, so the single call counted below belongs to the
    // rotation.
    startTrace();
    rotatePalette(animator_);
    EXPECT_EQ(animateCalls(), 1);
    const win16::SystemColours& colours = session_.systemColours();
    for (int i = 0; i < ANIMATED_ENTRIES; i++) {
        // Entry i lands in slot 10 + i of the system palette, so the 235 entries fill slots 10 to
        // 244.
        ASSERT_EQ(colours[10 + i].red, entry(i).peRed) << "entry " << i;
        ASSERT_EQ(colours[10 + i].green, entry(i).peGreen) << "entry " << i;
        ASSERT_EQ(colours[10 + i].blue, entry(i).peBlue) << "entry " << i;
    }
}

// A bugified palette is rotated as a ring: entries move but none is computed again. Computing new
// ones would break the fade, whose intensities belong to the positions they were given at
// regeneration.
TEST_F(PaletteAnimatorTest, ComesBackToItsStartAfter235BugifiedRotations)
{
    create(0, 21);
    // The clock stays at 1000 during all the rotations while the duration ends at 16000, so no
    // regeneration can disturb the ring.
    host_.setTick(1000);
    regeneratePalette(animator_);
    EXPECT_EQ(animator_->rotateOnly, 1);
    // The fade starts at full intensity, so entry 0 is still the plain wave component although the
    // rest of its run is dimmed.
    EXPECT_EQ(entry(0).peRed, waveComponent(animator_->redFrequency, 0, animator_->redPhase));
    PALETTEENTRY start[ANIMATED_ENTRIES];
    snapshot(start);

    rotatePalette(animator_);
    // Each entry takes over its successor, and the last one, 234, takes the old entry 0.
    for (int k = 0; k < ANIMATED_ENTRIES; k++)
        ASSERT_EQ(std::memcmp(&entry(k), &start[(k + 1) % ANIMATED_ENTRIES], 4), 0) << "entry " << k;
    // Counting from 1 allows for the rotation already made above, so the total is 235, one full
    // turn.
    for (int rotation = 1; rotation < ANIMATED_ENTRIES; rotation++)
        rotatePalette(animator_);
    PALETTEENTRY after[ANIMATED_ENTRIES];
    snapshot(after);
    EXPECT_EQ(std::memcmp(after, start, sizeof start), 0);
    // The counter has not moved since the regeneration, which confirms that no component was
    // computed.
    EXPECT_EQ(animator_->redCounter, 235);
}

TEST_F(PaletteAnimatorTest, SlidesRedGreenAndBlueByOneTwoAndThreeEntriesWhenShifted)
{
    create(2, 33);
    regeneratePalette(animator_);
    PALETTEENTRY before[ANIMATED_ENTRIES];
    snapshot(before);
    rotatePalette(animator_);

    const PaletteAnimator& a = *animator_;
    // Red moves by one entry, so 0 to 233 are copies and only 234 is new. Green moves by two and
    // blue by three, which leaves two and three new entries at the end.
    for (int k = 0; k <= 233; k++)
        ASSERT_EQ(entry(k).peRed, before[k + 1].peRed) << "entry " << k;
    for (int k = 0; k <= 232; k++)
        ASSERT_EQ(entry(k).peGreen, before[k + 2].peGreen) << "entry " << k;
    for (int k = 0; k <= 231; k++)
        ASSERT_EQ(entry(k).peBlue, before[k + 3].peBlue) << "entry " << k;
    // New entries continue the wave where the palette stopped: the regeneration used counters 0 to
    // 234, so the first new component of each colour has counter 235. Blue needs 235, 236 and 237
    // for entries 232 to 234, in that order.
    EXPECT_EQ(entry(234).peRed, waveComponent(a.redFrequency, 235, a.redPhase));
    EXPECT_EQ(entry(233).peGreen, waveComponent(a.greenFrequency, 235, a.greenPhase));
    EXPECT_EQ(entry(234).peGreen, waveComponent(a.greenFrequency, 236, a.greenPhase));
    EXPECT_EQ(entry(232).peBlue, waveComponent(a.blueFrequency, 235, a.bluePhase));
    EXPECT_EQ(entry(233).peBlue, waveComponent(a.blueFrequency, 236, a.bluePhase));
    EXPECT_EQ(entry(234).peBlue, waveComponent(a.blueFrequency, 237, a.bluePhase));
    // Each counter has moved by as many steps as its colour slid: 235 + 1, 235 + 2 and 235 + 3.
    EXPECT_EQ(a.redCounter, 236);
    EXPECT_EQ(a.greenCounter, 237);
    EXPECT_EQ(a.blueCounter, 238);
}

TEST_F(PaletteAnimatorTest, ScrollsAllComponentsTogetherWhenNotShifted)
{
    create(2, 34);
    animator_->shifted = 0;
    regeneratePalette(animator_);
    // After 235 rotations none of the first entries is left, so 300 rotations also check entries
    // made entirely by rotating. After rotation r, entry k holds the component of counter k + r.
    for (int rotation = 1; rotation <= 300; rotation++) {
        rotatePalette(animator_);
        const PaletteAnimator& a = *animator_;
        for (int k = 0; k < ANIMATED_ENTRIES; k++) {
            ASSERT_EQ(entry(k).peRed, waveComponent(a.redFrequency, k + rotation, a.redPhase)) << rotation << "/" << k;
            ASSERT_EQ(entry(k).peGreen, waveComponent(a.greenFrequency, k + rotation, a.greenPhase)) << rotation << "/" << k;
            ASSERT_EQ(entry(k).peBlue, waveComponent(a.blueFrequency, k + rotation, a.bluePhase)) << rotation << "/" << k;
        }
    }
}

TEST_F(PaletteAnimatorTest, RegeneratesAtTheFirstRotationAfterTheDuration)
{
    create(2, 8);
    host_.setTick(5000);
    regeneratePalette(animator_);
    // The time is the current tick plus the duration: 5000 + 15000 = 20000.
    EXPECT_EQ(animator_->regenerateAt, 20000u);
    host_.setTick(20000);
    // The comparison is strict. At exactly 20000 the old palette just rotates, and its counter
    // goes from 235 to 236; at 20001 a new one is made and the next time becomes 35001.
    rotatePalette(animator_);
    EXPECT_EQ(animator_->regenerateAt, 20000u);
    EXPECT_EQ(animator_->redCounter, 236);
    host_.setTick(20001);
    rotatePalette(animator_);
    EXPECT_EQ(animator_->regenerateAt, 35001u);
    // The new palette starts from counter 0 and has already moved on by one.
    EXPECT_EQ(animator_->redCounter, 236);
    EXPECT_EQ(animator_->spikes, 0) << "the effect in force, Smooth, is selected again";
}

TEST_F(PaletteAnimatorTest, FreezesAfterOneRotationOnADeviceWithoutAPalette)
{
    session_.setPaletteCapability(win16::PaletteCapability::NoPalette);
    create(2, 3);
    host_.setTick(100);
    // This sets the end of the duration to 15100, so the tick at 20000 is past it and the new end
    // becomes 35000.
    regeneratePalette(animator_);
    startTrace();
    host_.setTick(20000);  // past the duration: the first rotation regenerates
    tickPalette(animator_, 30);
    EXPECT_EQ(animateCalls(), 1);
    EXPECT_EQ(animator_->paletteDevice, 0);
    EXPECT_EQ(animator_->regenerateAt, 35000u);
    PALETTEENTRY frozen[ANIMATED_ENTRIES];
    snapshot(frozen);
    std::int32_t counter = animator_->redCounter;

    // Every one of these ticks is past the 30 ms interval, and the last two are past 35000 as
    // well. On a palette device they would rotate and regenerate; here nothing may change.
    for (std::uint32_t tick : {20031u, 20100u, 40000u, 100000u}) {
        host_.setTick(tick);
        tickPalette(animator_, 30);
    }
    EXPECT_EQ(animateCalls(), 1);
    EXPECT_EQ(animator_->regenerateAt, 35000u);
    EXPECT_EQ(animator_->redCounter, counter);
    PALETTEENTRY after[ANIMATED_ENTRIES];
    snapshot(after);
    EXPECT_EQ(std::memcmp(after, frozen, sizeof frozen), 0);
}

// Each rotation of a palette without "Bugify" computes one more red component.
struct TickStep {
    std::uint32_t tick;
    bool rotates;
};

void runTicks(test_support::FakeHost& host, PaletteAnimator* animator, std::int32_t interval,
              std::initializer_list<TickStep> steps)
{
    for (const TickStep& step : steps) {
        host.setTick(step.tick);
        std::int32_t before = animator->redCounter;
        tickPalette(animator, interval);
        EXPECT_EQ(animator->redCounter - before, step.rotates ? 1 : 0) << "tick " << step.tick;
    }
}

TEST_F(PaletteAnimatorTest, RotatesOnlyAfterTheIntervalHasPassed)
{
    create(2, 4);
    animator_->durationMs = 1000000;
    host_.setTick(5000);
    regeneratePalette(animator_);
    // The first tick rotates at once. After a rotation at 5000 the next is due only once 5030 has
    // passed, so 5030 does nothing and 5031 rotates. The interval then runs from the tick that
    // rotated: 5061 is too early and 5062 is not. After the long gap to 9000 there is one
    // rotation, with no catching up at 9001.
    runTicks(host_, animator_, 30,
             {{5000, true}, {5000, false}, {5029, false}, {5030, false}, {5031, true}, {5031, false},
              {5061, false}, {5062, true}, {9000, true}, {9001, false}});
}

TEST_F(PaletteAnimatorTest, StartsAtOnceAndKeepsItsPaceAboveTwoToTheThirtyFirst)
{
    // Seen as a signed number this tick is negative, and its distance from the unset time of 0 is
    // over half the range. The first tick must rotate all the same. The next limit is 0x80000010 +
    // 30 = 0x8000002E, and only the tick after it rotates.
    host_.setTick(0x80000010u);
    create(2, 4);
    regeneratePalette(animator_);
    runTicks(host_, animator_, 30,
             {{0x80000010u, true}, {0x80000020u, false}, {0x8000002Eu, false}, {0x8000002Fu, true}});
}

TEST_F(PaletteAnimatorTest, KeepsItsPaceAcrossTheWrapOfTheTickCount)
{
    host_.setTick(nearWrap);
    create(2, 4);
    regeneratePalette(animator_);
    // The rotation at 0xFFFFFFF6, ten before the wrap, puts the next limit at 20. The ticks just
    // before the wrap are numerically far above 20 but must not rotate, nor may 0, 5 or 20 itself;
    // 21 does. The limit is then 51, so 40 waits and 52 rotates.
    runTicks(host_, animator_, 30,
             {{nearWrap, true},        {nearWrap + 20, false}, {nearWrap + 31, true},
              {0xFFFFFFF6u, true},     {0xFFFFFFFBu, false},   {0xFFFFFFFFu, false},
              {0u, false},             {5u, false},            {20u, false},
              {21u, true},             {40u, false},           {52u, true}});
}

TEST_F(PaletteAnimatorTest, RegeneratesOnlyWhenTheDurationHasRunOutAcrossTheWrap)
{
    create(2, 6);
    host_.setTick(nearWrap);
    regeneratePalette(animator_);
    // The sum wraps: 100 ticks are left before 0, so 15000 ends at 14900.
    EXPECT_EQ(animator_->regenerateAt, 14900u);
    // The first three ticks are greater than 14900 as plain numbers, yet they come before it in
    // time. A simple unsigned comparison would regenerate at once, at nearWrap + 1.
    for (std::uint32_t tick : {nearWrap + 1, 0xFFFFFFCEu, 0xFFFFFFFFu, 0u, 14000u, 14900u}) {
        host_.setTick(tick);
        rotatePalette(animator_);
        ASSERT_EQ(animator_->regenerateAt, 14900u) << "tick " << tick;
    }
    // The first tick past the limit regenerates, and the next limit is 14901 + 15000 = 29901.
    host_.setTick(14901);
    rotatePalette(animator_);
    EXPECT_EQ(animator_->regenerateAt, 29901u);
}

}  // namespace
