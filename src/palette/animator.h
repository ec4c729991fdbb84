/* animator.h -- the 235-entry animated palette: filled from the wave table,
   shaped by an effect, rotated one entry per tick and renewed when its
   duration runs out. */
#pragma once

#include <cstdint>

#include "win16/windows.h"

#define ANIMATED_ENTRIES 235

struct PaletteAnimator {
    win16::HGLOBAL selfHandle;
    win16::LOGPALETTE* logPalette;
    win16::HGLOBAL logPaletteHandle;
    std::int32_t redCounter;
    std::int32_t blueCounter;
    std::int32_t greenCounter;
    std::int32_t redFrequency;
    std::int32_t greenFrequency;
    std::int32_t blueFrequency;
    std::int32_t redPhase;
    std::int32_t greenPhase;
    std::int32_t bluePhase;
    std::uint32_t durationMs;
    std::uint32_t regenerateAt;
    std::uint32_t nextTickAt;
    float fadeBase;
    float fadeSpan;
    std::int16_t frequencyLimit;
    std::int16_t stripeMultiplier;
    std::int16_t shifted;
    std::int16_t striped;
    std::int16_t bugify;
    std::int16_t spikes;
    std::int16_t paletteDevice;
    std::int16_t rotateOnly;
    win16::HDC hdc;
    /* Zero until the first tick has rotated; that tick is due whatever the
       tick count, so a machine up for weeks still starts its palette. */
    std::int16_t tickedOnce;
};

extern std::int16_t currentEffect;
extern win16::HPALETTE paletteHandle;
extern win16::HPALETTE previousPalette;

/* Returns NULL, having freed whatever it took, when a memory block or the
   palette cannot be made. Every other operation does nothing when handed
   NULL, so a scene can go on without a palette of its own. */
PaletteAnimator* createPaletteAnimator(win16::HDC hdc);
void selectEffect(PaletteAnimator* animator, std::int16_t code);
void setFadeRange(PaletteAnimator* animator, float base, float span);
void setFrequencyLimit(PaletteAnimator* animator, std::int16_t limit);
void regeneratePalette(PaletteAnimator* animator);
void tickPalette(PaletteAnimator* animator, std::int32_t intervalMs);
void destroyPaletteAnimator(PaletteAnimator* animator);

/* Internal operations, declared for the tests. */
void rotatePalette(PaletteAnimator* animator);
void computeEntry(PaletteAnimator* animator, std::int16_t index);
void computeRed(PaletteAnimator* animator, std::int16_t index);
void computeGreen(PaletteAnimator* animator, std::int16_t index);
void computeBlue(PaletteAnimator* animator, std::int16_t index);
void fadePalette(PaletteAnimator* animator);

/* True when tick count a is later than b: their signed 32-bit difference is
   positive, so the comparison holds across the wrap of GetTickCount. */
inline bool tickIsLater(std::uint32_t a, std::uint32_t b)
{
    return static_cast<std::int32_t>(a - b) > 0;
}
