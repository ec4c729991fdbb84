/* animator.cpp -- the palette animator: fills the 235 animated entries with
   colours read from the wave table, shapes them by the chosen effect, rotates
   them one entry per tick and renews them when the palette's time is up. The
   wave shapes themselves are built in wavetables.cpp. */
#include "palette/animator.h"

#include <cstdlib>
#include <cstring>

#include "palette/random.h"
#include "palette/wavetables.h"

using namespace win16;

#define EFFECT_BUGIFY 0
#define EFFECT_STRIPED 1
#define EFFECT_SMOOTH 2
#define EFFECT_COURSE 3
#define EFFECT_RANDOM 4

#define WAVE_INDEX_MASK (WAVE_ENTRIES - 1)

/* The nearest single-precision values to 1/32766 and 1/32767, and the
   smallest fade factor before a run starts afresh at full intensity. */
#define STRIPE_SCALE 3.0519441e-05f
#define FADE_SCALE 3.0518509e-05f
#define FADE_FLOOR 9.9999997e-06f

std::int16_t currentEffect = EFFECT_RANDOM;
HPALETTE paletteHandle;
HPALETTE previousPalette;

PaletteAnimator* createPaletteAnimator(HDC hdc)
{
    HGLOBAL selfHandle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PaletteAnimator));
    if (selfHandle == 0)
        return NULL;
    PaletteAnimator* animator = static_cast<PaletteAnimator*>(GlobalLock(selfHandle));
    if (animator == NULL) {
        GlobalFree(selfHandle);
        return NULL;
    }
    animator->selfHandle = selfHandle;

    /* The block is as large as the declared LOGPALETTE, so CreatePalette may
       read the record whole. */
    HGLOBAL logPaletteHandle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LOGPALETTE));
    LOGPALETTE* logPalette = NULL;
    if (logPaletteHandle != 0)
        logPalette = static_cast<LOGPALETTE*>(GlobalLock(logPaletteHandle));
    if (logPalette == NULL) {
        if (logPaletteHandle != 0)
            GlobalFree(logPaletteHandle);
        GlobalUnlock(selfHandle);
        GlobalFree(selfHandle);
        return NULL;
    }
    animator->logPaletteHandle = logPaletteHandle;
    animator->logPalette = logPalette;

    for (int i = 0; i < ANIMATED_ENTRIES; i++)
        logPalette->palPalEntry[i].peFlags = PC_RESERVED;
    logPalette->palNumEntries = ANIMATED_ENTRIES;
    logPalette->palVersion = 0x300;

    animator->paletteDevice = 1;
    animator->hdc = hdc;
    animator->durationMs = 15000;
    animator->shifted = 1;
    animator->striped = 0;
    animator->bugify = 0;
    animator->spikes = 0;
    animator->rotateOnly = 0;
    animator->nextTickAt = 0;
    animator->regenerateAt = 0;
    animator->fadeBase = 0.5f;
    animator->fadeSpan = 0.4f;

    HPALETTE palette = CreatePalette(logPalette);
    if (palette == 0) {
        GlobalUnlock(logPaletteHandle);
        GlobalFree(logPaletteHandle);
        GlobalUnlock(selfHandle);
        GlobalFree(selfHandle);
        return NULL;
    }
    paletteHandle = palette;
    previousPalette = SelectPalette(hdc, paletteHandle, FALSE);
    RealizePalette(hdc);
    return animator;
}

/* The spikes draw is taken for every effect, even those that then decide
   the flag themselves, so the sequence of draws does not depend on it. */
void selectEffect(PaletteAnimator* animator, std::int16_t code)
{
    if (animator == NULL)
        return;
    if (code != -1)
        currentEffect = code;
    animator->bugify = 0;
    animator->striped = 0;
    animator->spikes = static_cast<std::int16_t>(drawRandom() % 2);
    switch (currentEffect) {
    case EFFECT_BUGIFY:
        animator->bugify = 1;
        break;
    case EFFECT_STRIPED:
        animator->striped = 1;
        break;
    case EFFECT_SMOOTH:
        animator->spikes = 0;
        break;
    case EFFECT_COURSE:
        animator->spikes = 1;
        break;
    default:
        if (drawRandom() % 6 == 1)
            animator->bugify = 1;
        if (animator->bugify == 0 && drawRandom() % 6 == 1)
            animator->striped = 1;
        break;
    }
}

void setFadeRange(PaletteAnimator* animator, float base, float span)
{
    if (animator == NULL)
        return;
    animator->fadeBase = base;
    animator->fadeSpan = span;
}

void setFrequencyLimit(PaletteAnimator* animator, std::int16_t limit)
{
    if (animator == NULL)
        return;
    animator->frequencyLimit = limit;
}

/* Both the stripes and the fade scale a component by a single-precision
   factor and truncate the product toward zero. */
static BYTE scaleComponent(BYTE component, float factor)
{
    return static_cast<BYTE>(static_cast<int>(static_cast<double>(component) * factor));
}

/* One colour component from the wave table at the component's own frequency
   and phase. The index is taken modulo 2048 in unsigned arithmetic: for every
   count the saver reaches it is the plain remainder, and a counter that ran
   for years could never index outside the table. */
static BYTE computeComponent(const PaletteAnimator* animator, std::int32_t* counter, std::int32_t frequency,
                             std::int32_t phase)
{
    std::uint32_t step = static_cast<std::uint32_t>(*counter);
    std::uint32_t waveIndex = (static_cast<std::uint32_t>(frequency) * step + static_cast<std::uint32_t>(phase)) &
                              WAVE_INDEX_MASK;
    BYTE component = static_cast<BYTE>(std::abs(static_cast<std::int32_t>(WaveTable[waveIndex])) >> 6);
    if (animator->striped) {
        std::uint32_t sineIndex = (static_cast<std::uint32_t>(animator->stripeMultiplier) * step) & WAVE_INDEX_MASK;
        float factor = static_cast<float>(std::abs(static_cast<std::int32_t>(SineTable[sineIndex]))) * STRIPE_SCALE;
        component = scaleComponent(component, factor);
    }
    *counter = static_cast<std::int32_t>(step + 1);
    return component;
}

void computeRed(PaletteAnimator* animator, std::int16_t index)
{
    animator->logPalette->palPalEntry[index].peRed =
        computeComponent(animator, &animator->redCounter, animator->redFrequency, animator->redPhase);
}

void computeGreen(PaletteAnimator* animator, std::int16_t index)
{
    animator->logPalette->palPalEntry[index].peGreen =
        computeComponent(animator, &animator->greenCounter, animator->greenFrequency, animator->greenPhase);
}

void computeBlue(PaletteAnimator* animator, std::int16_t index)
{
    animator->logPalette->palPalEntry[index].peBlue =
        computeComponent(animator, &animator->blueCounter, animator->blueFrequency, animator->bluePhase);
}

void computeEntry(PaletteAnimator* animator, std::int16_t index)
{
    computeRed(animator, index);
    computeGreen(animator, index);
    computeBlue(animator, index);
    animator->logPalette->palPalEntry[index].peFlags = PC_RESERVED;
}

/* Runs of entries fade geometrically from full intensity; once the factor
   has all but vanished the next run starts again at 1. */
void fadePalette(PaletteAnimator* animator)
{
    float factor = 1.0f;
    double draw = drawRandom();
    float ratio = static_cast<float>(draw * FADE_SCALE * animator->fadeSpan + animator->fadeBase);
    for (int i = 0; i < ANIMATED_ENTRIES; i++) {
        PALETTEENTRY* entry = &animator->logPalette->palPalEntry[i];
        entry->peRed = scaleComponent(entry->peRed, factor);
        entry->peGreen = scaleComponent(entry->peGreen, factor);
        entry->peBlue = scaleComponent(entry->peBlue, factor);
        factor = static_cast<float>(static_cast<double>(ratio) * factor);
        if (factor < FADE_FLOOR)
            factor = 1.0f;
    }
}

/* A limit below 1 would reach a modulus by zero; such an animator draws
   every frequency as 2, the slowest. */
static std::int16_t drawFrequency(const PaletteAnimator* animator)
{
    std::int16_t limit = animator->frequencyLimit < 1 ? 1 : animator->frequencyLimit;
    return static_cast<std::int16_t>(drawRandom() % limit + 2);
}

void regeneratePalette(PaletteAnimator* animator)
{
    if (animator == NULL)
        return;
    animator->regenerateAt = GetTickCount() + animator->durationMs;

    switch (drawRandom() % 5) {
    case 0:
        buildTriangleWave();
        break;
    case 1:
        buildPlateauWave();
        break;
    default:
        copySineWave();
        break;
    }
    if (animator->spikes)
        addSpikes();

    animator->redFrequency = drawFrequency(animator);
    animator->greenFrequency = drawFrequency(animator);
    animator->blueFrequency = drawFrequency(animator);
    animator->redPhase = drawRandom() % ANIMATED_ENTRIES;
    animator->greenPhase = drawRandom() % ANIMATED_ENTRIES;
    animator->bluePhase = drawRandom() % ANIMATED_ENTRIES;
    animator->stripeMultiplier = static_cast<std::int16_t>(drawRandom() % 15 + 5);

    animator->redCounter = 0;
    animator->blueCounter = 0;
    animator->greenCounter = 0;
    for (std::int16_t i = 0; i < ANIMATED_ENTRIES; i++)
        computeEntry(animator, i);

    if (animator->bugify) {
        fadePalette(animator);
        animator->rotateOnly = 1;
    } else {
        animator->rotateOnly = 0;
    }
}

/* Once the device has said it has no palette, the animator stops for good;
   the rotation that finds it out still hands its colours over. */
void rotatePalette(PaletteAnimator* animator)
{
    if (animator == NULL || animator->paletteDevice == 0)
        return;
    animator->paletteDevice = static_cast<std::int16_t>(GetDeviceCaps(animator->hdc, RASTERCAPS) & RC_PALETTE);

    if (tickIsLater(GetTickCount(), animator->regenerateAt)) {
        selectEffect(animator, -1);
        regeneratePalette(animator);
    }

    PALETTEENTRY* entries = animator->logPalette->palPalEntry;
    PALETTEENTRY first = entries[0];
    std::memmove(&entries[0], &entries[1], (ANIMATED_ENTRIES - 1) * sizeof(PALETTEENTRY));

    if (animator->rotateOnly) {
        entries[ANIMATED_ENTRIES - 1] = first;
    } else {
        computeEntry(animator, ANIMATED_ENTRIES - 1);
        if (animator->shifted) {
            for (int k = 0; k <= ANIMATED_ENTRIES - 2; k++)
                entries[k].peGreen = entries[k + 1].peGreen;
            for (int k = 0; k <= ANIMATED_ENTRIES - 3; k++)
                entries[k].peBlue = entries[k + 2].peBlue;
            computeGreen(animator, ANIMATED_ENTRIES - 1);
            computeBlue(animator, ANIMATED_ENTRIES - 2);
            computeBlue(animator, ANIMATED_ENTRIES - 1);
        }
    }

    AnimatePalette(paletteHandle, 0, ANIMATED_ENTRIES, &entries[0]);
}

/* Tick counts are compared by their signed difference, so the rotations keep
   their pace across the wrap of GetTickCount instead of running flat out
   until the count itself wraps. */
void tickPalette(PaletteAnimator* animator, std::int32_t intervalMs)
{
    if (animator == NULL)
        return;
    if (animator->tickedOnce && !tickIsLater(GetTickCount(), animator->nextTickAt))
        return;
    rotatePalette(animator);
    animator->nextTickAt = GetTickCount() + static_cast<std::uint32_t>(intervalMs);
    animator->tickedOnce = 1;
}

void destroyPaletteAnimator(PaletteAnimator* animator)
{
    if (animator == NULL)
        return;
    UnrealizeObject(previousPalette);
    SelectPalette(animator->hdc, previousPalette, FALSE);
    RealizePalette(animator->hdc);
    DeleteObject(paletteHandle);

    HGLOBAL selfHandle = animator->selfHandle;
    GlobalUnlock(animator->logPaletteHandle);
    GlobalFree(animator->logPaletteHandle);
    GlobalUnlock(selfHandle);
    GlobalFree(selfHandle);
    paletteHandle = 0;
    previousPalette = 0;
}
