// Tests of the palette animator's colour arithmetic on a bare record: the
// effect flags and the draws they take, the stripes, the fade of "Bugify",
// and the operations' indifference to a missing animator. None of these
// needs a running system.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "palette/animator.h"
#include "palette/random.h"
#include "palette/wavetables.h"

namespace {

// A record and its palette block as the animator keeps them, zeroed.
struct BareAnimator {
    PaletteAnimator record{};
    win16::LOGPALETTE palette{};
    BareAnimator()
    {
        // The colour functions reach the entries through this pointer, so it must be set before
        // any of them is called on the record.
        record.logPalette = &palette;
        palette.palNumEntries = ANIMATED_ENTRIES;
    }
};

// What selectEffect must leave behind, worked out from the draws themselves.
struct ExpectedEffect {
    std::int16_t bugify, striped, spikes;
    int draws;
};

// Works out the result of selectEffect independently, from the same seed. The spikes draw comes
// first for every effect, even for 2 and 3, which then override its value. The generator is left
// advanced, so callers must seed again before they run the real function.
ExpectedEffect replayEffect(std::uint16_t seed, std::int16_t effect)
{
    seedRandom(seed);
    ExpectedEffect expected{0, 0, static_cast<std::int16_t>(drawRandom() % 2), 1};
    switch (effect) {
    case 0:
        expected.bugify = 1;
        break;
    case 1:
        expected.striped = 1;
        break;
    case 2:
        expected.spikes = 0;
        break;
    case 3:
        expected.spikes = 1;
        break;
    // Random takes one or two further draws. The first gives bugify with a chance of 1/6; only if
    // it fails is another taken for striped, so stripes have a chance of 5/6 * 1/6 = 5/36. The
    // total is 2 draws with bugify and 3 without it.
    default:
        expected.draws++;
        if (drawRandom() % 6 == 1) {
            expected.bugify = 1;
        } else {
            expected.draws++;
            if (drawRandom() % 6 == 1)
                expected.striped = 1;
        }
        break;
    }
    return expected;
}

// Code is what the caller passes and effectInForce is what must apply; they differ when code is
// -1, which keeps the current effect. The generator is seeded three times with the same seed: for
// the replay, for finding the next draw and for the real call.
void expectEffect(std::uint16_t seed, std::int16_t code, std::int16_t effectInForce)
{
    ExpectedEffect expected = replayEffect(seed, effectInForce);
    seedRandom(seed);
    for (int i = 0; i < expected.draws; i++)
        drawRandom();
    // This is the value that must follow the expected number of draws. If selectEffect took one
    // draw too many or too few, the draw after it would come from another place in the sequence.
    int nextDraw = drawRandom();

    BareAnimator animator;
    // The value 7 is neither 0 nor 1, so a flag that selectEffect forgets to write shows up in the
    // comparison.
    animator.record.bugify = animator.record.striped = animator.record.spikes = 7;
    seedRandom(seed);
    selectEffect(&animator.record, code);
    ASSERT_EQ(animator.record.bugify, expected.bugify) << "code " << code << " seed " << seed;
    ASSERT_EQ(animator.record.striped, expected.striped) << "code " << code << " seed " << seed;
    ASSERT_EQ(animator.record.spikes, expected.spikes) << "code " << code << " seed " << seed;
    ASSERT_EQ(drawRandom(), nextDraw) << "code " << code << " seed " << seed << ": wrong number of draws";
    ASSERT_EQ(currentEffect, effectInForce);
}

// Every case runs in a process of its own, so currentEffect is still the value
// it has at process start.
TEST(SelectEffect, KeepsRandomInForceWhenAskedToKeepTheEffectBeforeAnyOther)
{
    EXPECT_EQ(currentEffect, 4);
    for (std::uint16_t seed = 0; seed < 200; seed++)
        expectEffect(seed, -1, 4);
}

TEST(SelectEffect, TakesOneDrawForEachFixedEffectEvenWhereItOverridesTheSpikes)
{
    // Effects 2 and 3 do not need the random spikes value, but they must still consume its draw,
    // or every later draw of a regeneration would change.
    for (std::int16_t code = 0; code <= 3; code++)
        for (std::uint16_t seed = 0; seed < 100; seed++)
            expectEffect(seed, code, code);
}

TEST(SelectEffect, KeepsTheLastCodeInForceForLaterRegenerations)
{
    BareAnimator animator;
    // This call puts effect 1 in force; the calls with -1 below must then go on using it for every
    // seed.
    selectEffect(&animator.record, 1);
    for (std::uint16_t seed = 0; seed < 50; seed++)
        expectEffect(seed, -1, 1);
}

TEST(SelectEffect, TreatsAnUnknownCodeAsRandomAndKeepsIt)
{
    // Code 7 takes the random branch but is stored as 7, not turned into 4, so a later -1 would
    // find 7 in force.
    for (std::uint16_t seed = 0; seed < 200; seed++)
        expectEffect(seed, 7, 7);
    EXPECT_EQ(currentEffect, 7);
}

TEST(SelectEffect, GivesRandomBugifyStripesAndPlainPalettesWithTheirOwnDraws)
{
    int bugified = 0, striped = 0, plain = 0;
    for (std::uint16_t seed = 0; seed < 3000; seed++) {
        expectEffect(seed, 4, 4);
        BareAnimator animator;
        seedRandom(seed);
        selectEffect(&animator.record, 4);
        // The flags exclude each other because the stripes draw is taken only when the bugify draw
        // has failed.
        ASSERT_FALSE(animator.record.bugify && animator.record.striped);
        bugified += animator.record.bugify;
        striped += animator.record.striped;
        plain += !animator.record.bugify && !animator.record.striped;
    }
    // About 1/6, 5/36 and the rest of 3000.
    EXPECT_GT(bugified, 350);
    // Of 3000 seeds about 500 should be bugified, 417 striped and 2083 plain. The bounds are wide
    // because the seeds are consecutive and the counts only need to be plausible.
    EXPECT_LT(bugified, 650);
    EXPECT_GT(striped, 280);
    EXPECT_LT(striped, 560);
    EXPECT_GT(plain, 1800);
}

// The magnitude is taken before the shift, so -64 gives 1 just as 64 does. The shift drops the
// remainder: 63 gives 0, 8191 gives 127 and 16383 gives 255, the largest value a component can
// hold.
TEST(ComputeComponents, TakeTheMagnitudeOfTheWaveShiftedBySixBits)
{
    struct Case {
        std::int16_t wave;
        int component;
    };
    const Case cases[] = {{0, 0}, {63, 0}, {64, 1}, {-64, 1}, {16383, 255}, {-16383, 255}, {8191, 127}};
    for (const Case& c : cases) {
        BareAnimator animator;
        animator.record.redFrequency = 3;
        animator.record.redPhase = 100;
        animator.record.redCounter = 700;
        // Only the sample that must be read is set: 3 * 700 + 100 = 2200, which wraps to index 152
        // in the table of 2048.
        WaveTable[(3 * 700 + 100) % 2048] = c.wave;
        computeRed(&animator.record, 5);
        EXPECT_EQ(animator.palette.palPalEntry[5].peRed, c.component) << "wave " << c.wave;
        // Each computed component moves its counter on by one, whatever entry it was written to.
        EXPECT_EQ(animator.record.redCounter, 701);
    }
}

TEST(ComputeComponents, EachUseTheirOwnCounterFrequencyAndPhase)
{
    // A ramp makes the component reveal the index that was read, since i * 8 >> 6 is i / 8. Red
    // reads index 21 and gives 2, green reads 102 and gives 12, and blue reads 3434, wrapped to
    // 1386, and gives 173. A mixed-up counter, frequency or phase would give another number.
    for (int i = 0; i < WAVE_ENTRIES; i++)
        WaveTable[i] = static_cast<std::int16_t>(i * 8);
    BareAnimator animator;
    animator.record.redFrequency = 2;
    animator.record.greenFrequency = 5;
    animator.record.blueFrequency = 16;
    animator.record.redPhase = 1;
    animator.record.greenPhase = 2;
    animator.record.bluePhase = 234;
    animator.record.redCounter = 10;
    animator.record.greenCounter = 20;
    animator.record.blueCounter = 200;
    computeEntry(&animator.record, 234);
    const win16::PALETTEENTRY& entry = animator.palette.palPalEntry[234];
    EXPECT_EQ(entry.peRed, ((2 * 10 + 1) * 8) >> 6);
    EXPECT_EQ(entry.peGreen, ((5 * 20 + 2) * 8) >> 6);
    EXPECT_EQ(entry.peBlue, (((16 * 200 + 234) % 2048) * 8) >> 6);
    EXPECT_EQ(entry.peFlags, win16::PC_RESERVED);
    EXPECT_EQ(animator.record.redCounter, 11);
    EXPECT_EQ(animator.record.greenCounter, 21);
    EXPECT_EQ(animator.record.blueCounter, 201);
}

TEST(Stripes, HalveAFullComponentAtTheSinePeakAndBlackItOutAtTheZeros)
{
    // With a multiplier of 1 the counter is the sine index. The peak at 511 and the trough at 1535
    // dim alike because the magnitude is used, and 2048 + 511 shows the index wrapping.
    struct Case {
        std::int32_t counter;
        int component;
    };
    // Counter 0 reads the sine's first sample, 50: a factor of 0.0015.
    const Case cases[] = {{511, 127}, {1535, 127}, {2048 + 511, 127}, {1023, 0}, {2047, 0}, {0, 0}};
    for (const Case& c : cases) {
        // A flat table gives 255 at every index, so the frequency has no influence and the result
        // shows the stripe factor alone.
        for (int i = 0; i < WAVE_ENTRIES; i++)
            WaveTable[i] = 16383;
        BareAnimator animator;
        animator.record.striped = 1;
        animator.record.stripeMultiplier = 1;
        animator.record.greenFrequency = 7;
        animator.record.greenCounter = c.counter;
        computeGreen(&animator.record, 0);
        EXPECT_EQ(animator.palette.palPalEntry[0].peGreen, c.component) << "counter " << c.counter;
    }
}

TEST(Stripes, StepThroughTheSineByTheStripeMultiplier)
{
    for (int i = 0; i < WAVE_ENTRIES; i++)
        WaveTable[i] = 16383;
    BareAnimator animator;
    animator.record.striped = 1;
    animator.record.stripeMultiplier = 19;
    // The index is 19 times the counter and passes the end of the table first at counter 108: 2052
    // wraps to 4. Going up to 299 therefore covers more than two turns of the sine.
    for (std::int16_t counter = 0; counter < 300; counter++) {
        animator.record.blueCounter = counter;
        computeBlue(&animator.record, 0);
        // The factor scales a magnitude of 16383 to about 0.5, and 255 * 0.5 = 127.5 is cut to
        // 127. That is why no striped component can exceed 127.
        float factor = static_cast<float>(std::abs(SineTable[(19 * counter) % 2048])) * 3.0519441e-05f;
        ASSERT_EQ(animator.palette.palPalEntry[0].peBlue, static_cast<int>(255.0 * factor)) << "counter " << counter;
        ASSERT_LE(animator.palette.palPalEntry[0].peBlue, 127);
    }
}

// With every component at 255, what an entry holds after the fade is the fade's intensity itself.
BareAnimator fullBrightAnimator()
{
    BareAnimator animator;
    for (int i = 0; i < ANIMATED_ENTRIES; i++) {
        animator.palette.palPalEntry[i].peRed = 255;
        animator.palette.palPalEntry[i].peGreen = 255;
        animator.palette.palPalEntry[i].peBlue = 255;
        animator.palette.palPalEntry[i].peFlags = win16::PC_RESERVED;
    }
    return animator;
}

TEST(Fade, RunsGeometricallyAndRestartsAtFullIntensity)
{
    struct Case {
        float ratio;
        // Entry n of a run has the intensity ratio to the power n. With 0.6, entry 10 is 255 *
        // 0.00605 = 1.5, stored as 1, and entry 11 is 0.93, stored as 0. The run stays dark from
        // there until the restart at entry 23.
        int runLength;
        int firstDark;
    };
    const Case cases[] = {{0.6f, 23, 11}, {0.8f, 52, 25}};
    for (const Case& c : cases) {
        BareAnimator animator = fullBrightAnimator();
        // A span of 0 makes the ratio equal to its base, whatever the draw gives.
        setFadeRange(&animator.record, c.ratio, 0.0f);
        seedRandom(1);
        fadePalette(&animator.record);
        const win16::PALETTEENTRY* entries = animator.palette.palPalEntry;
        for (int i = 0; i < ANIMATED_ENTRIES; i++) {
            int inRun = i % c.runLength;
            if (inRun == 0) {
                ASSERT_EQ(entries[i].peRed, 255) << "ratio " << c.ratio << " entry " << i;
            } else if (inRun < c.firstDark) {
                ASSERT_GT(entries[i].peRed, 0) << "ratio " << c.ratio << " entry " << i;
                // Equal neighbours are allowed, since truncation can give two small intensities
                // the same value. The index i - 1 is valid because inRun is above 0 here.
                ASSERT_LE(entries[i].peRed, entries[i - 1].peRed) << "ratio " << c.ratio << " entry " << i;
            } else {
                ASSERT_EQ(entries[i].peRed, 0) << "ratio " << c.ratio << " entry " << i;
            }
            ASSERT_EQ(entries[i].peGreen, entries[i].peRed);
            ASSERT_EQ(entries[i].peBlue, entries[i].peRed);
            ASSERT_EQ(entries[i].peFlags, win16::PC_RESERVED);
        }
        EXPECT_EQ(entries[1].peRed, static_cast<int>(255.0 * c.ratio));
        // The generator must stand exactly one draw past the seed: the ratio is drawn even when
        // the span is 0, and the restarts within the palette draw nothing.
        int next = drawRandom();
        seedRandom(1);
        drawRandom();
        EXPECT_EQ(next, drawRandom()) << "one draw for the ratio";
    }
}

TEST(Fade, DrawsItsRatioWithinTheRange)
{
    for (std::uint16_t seed = 0; seed < 200; seed++) {
        BareAnimator animator = fullBrightAnimator();
        setFadeRange(&animator.record, 0.6f, 0.2f);
        seedRandom(seed);
        int draw = drawRandom();
        // The factor is 1/32767, so a draw of 32767 gives 1 and a ratio of 0.8. The sum is formed
        // in double and then rounded to float; computing it otherwise could change a truncated
        // component by one.
        float ratio = static_cast<float>(draw * 3.0518509e-05f * 0.2 + 0.6);
        seedRandom(seed);
        fadePalette(&animator.record);
        ASSERT_EQ(animator.palette.palPalEntry[1].peRed, static_cast<int>(255.0 * ratio)) << "seed " << seed;
        ASSERT_GE(animator.palette.palPalEntry[1].peRed, 153);
        ASSERT_LE(animator.palette.palPalEntry[1].peRed, 204);
    }
}

TEST(MissingAnimator, IsIgnoredByEveryOperationWithoutDrawing)
{
    seedRandom(31);
    int first = drawRandom();
    seedRandom(31);
    // The code must not be stored either: the last check expects currentEffect to be 4 still,
    // although 0 was asked for here.
    selectEffect(nullptr, 0);
    setFadeRange(nullptr, 0.6f, 0.2f);
    setFrequencyLimit(nullptr, 9);
    regeneratePalette(nullptr);
    rotatePalette(nullptr);
    tickPalette(nullptr, 30);
    destroyPaletteAnimator(nullptr);
    // Getting the first draw of the seed shows that none of the calls above touched the generator.
    EXPECT_EQ(drawRandom(), first);
    EXPECT_EQ(currentEffect, 4);
}

}  // namespace
