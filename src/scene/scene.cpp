/* scene.cpp -- the scene driver: draws a scene's random parameters, runs its
   animation steps, blackens the screen and renews the scene when its lifetime
   is over, and releases what it holds at the end. The window procedure that
   calls it and the curves it moves live in their own files. */
#include "scene/scene.h"

#include <cmath>
#include <cstddef>

#include "palette/animator.h"
#include "palette/random.h"
#include "scene/curves.h"
#include "settings/settings.h"
#include "shell/module.h"

using namespace win16;

SceneState sceneState;

/* Trails longer than this many steps are never erased: a "TailLength" of 100
   or more switches the eraser off. */
#define NO_ERASE_DELAY 300

/* The settings come from a profile that anyone may edit by hand, so each is
   limited where the scene uses it: the curve sets hold only CURVE_POINTS
   points, and the pace divides by the speed divisor. */
static std::int16_t limitedCount()
{
    std::int16_t count = saverSettings.count;
    if (count < 1)
        return 1;
    if (count > CURVE_POINTS)
        return CURVE_POINTS;
    return count;
}

static std::int16_t limitedSpeedDivisor()
{
    std::int16_t spasticity = saverSettings.spasticity;
    if (spasticity < 1)
        spasticity = 1;
    if (spasticity > 50)
        spasticity = 50;
    return static_cast<std::int16_t>(51 - spasticity);
}

/* A negative length erases at once, as 0 does; anything from 100 up switches
   the eraser off, as 100 does. */
static std::int16_t limitedEraseDelay()
{
    std::int32_t delay = 3 * static_cast<std::int32_t>(saverSettings.tailLength);
    if (delay < 0)
        return 0;
    if (delay > NO_ERASE_DELAY)
        return NO_ERASE_DELAY;
    return static_cast<std::int16_t>(delay);
}

/* A width read above 32767 arrives negative; it is taken as 0, the pulsing
   pen, rather than handed to CreatePen. */
static std::int16_t limitedPenWidth()
{
    return saverSettings.penWidth < 0 ? 0 : saverSettings.penWidth;
}

/* The profile stores the duration as an unsigned number of seconds, so it is
   multiplied as one; 65535 seconds still fits 32 bits in milliseconds. */
static std::uint32_t paletteDurationMs()
{
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(saverSettings.tweak)) * 1000u;
}

static float phaseStep(std::int16_t draw, std::int16_t divisorFactor)
{
    return static_cast<float>((static_cast<double>(draw) / 32767 + 0.05) /
                              (static_cast<double>(sceneState.speedDivisor) * divisorFactor));
}

void clearScreen()
{
    PatBlt(sceneState.hdc, 0, 0, saverSettings.screenWidth, saverSettings.screenHeight, BLACKNESS);
}

void startScene(HWND hwnd)
{
    RECT client;

    seedRandom(static_cast<std::uint16_t>(GetTickCount() & 0xFFFF));
    sceneState.hwnd = hwnd;
    if (sceneState.hdc == 0)
        sceneState.hdc = GetDC(hwnd);
    GetClientRect(hwnd, &client);
    saverSettings.screenWidth = client.right;
    saverSettings.screenHeight = client.bottom;
    clearScreen();
    loadSettingStrings();
    readSettings();
    generateScene();
    sceneState.timerId = SetTimer(hwnd, 0, 1, NULL);
}

void generateScene()
{
    std::int16_t r1, r2, r3, r4, r5, r6, r7, r8, r9, r10, r11;
    std::int32_t lifetimeSeconds;

    sceneState.params.count = limitedCount();
    sceneState.speedDivisor = limitedSpeedDivisor();
    sceneState.eraseDelay = limitedEraseDelay();
    sceneState.currentPenWidth = limitedPenWidth();

    /* A failed creation leaves the flag at 0, so the next scene tries again
       and the scene meanwhile draws without a palette of its own. */
    if (!sceneState.animatorCreated)
        sceneState.animator = createPaletteAnimator(sceneState.hdc);
    if (sceneState.animator != NULL) {
        sceneState.animator->durationMs = paletteDurationMs();
        sceneState.animator->shifted = saverSettings.shifted;
        sceneState.animatorCreated = 1;
    }

    sceneState.penPhase = 0;
    r1 = drawRandom();
    r2 = drawRandom();
    sceneState.penPhaseStep = static_cast<float>((static_cast<double>(r1) / 32767) / ((r2 % 5) + 5));

    sceneState.pulsingPen = sceneState.currentPenWidth == 0 ? 1 : 0;

    r3 = drawRandom();
    lifetimeSeconds = 20 + r3 % (10 * sceneState.speedDivisor);
    sceneState.endTime = GetTickCount() + static_cast<std::uint32_t>(lifetimeSeconds) * 1000u;

    selectEffect(sceneState.animator, saverSettings.effect);
    setFadeRange(sceneState.animator, 0.6f, 0.2f);
    r4 = drawRandom();
    setFrequencyLimit(sceneState.animator, static_cast<std::int16_t>((r4 % 12) + 4));
    regeneratePalette(sceneState.animator);

    r5 = drawRandom();
    sceneState.params.phaseStep1 = phaseStep(r5, 3);
    r6 = drawRandom();
    sceneState.params.phaseStep2 = phaseStep(r6, 5);
    r7 = drawRandom();
    sceneState.params.phaseStep3 = phaseStep(r7, 4);

    sceneState.params.centreX = static_cast<std::int16_t>(saverSettings.screenWidth / 2);
    sceneState.params.centreY = static_cast<std::int16_t>(saverSettings.screenHeight / 2);

    r8 = drawRandom();
    sceneState.params.xFamily = static_cast<std::int16_t>((r8 % 8) + 1);
    r9 = drawRandom();
    sceneState.params.yFamily = static_cast<std::int16_t>((r9 % 8) + 1);

    sceneState.params.amplitude = static_cast<float>(sceneState.params.centreX);
    sceneState.stepsBeforeErase = 0;

    r10 = drawRandom();
    if (mirroringRule == MIRRORING_ALWAYS)
        sceneState.params.mirrored = 1;
    else if (mirroringRule == MIRRORING_NEVER)
        sceneState.params.mirrored = 0;
    else
        sceneState.params.mirrored = static_cast<std::int16_t>(r10 % 2);

    initCurveSet(&sceneState.eraser, &sceneState.params);
    initCurveSet(&sceneState.leading, &sceneState.params);
    advanceCurveSet(&sceneState.eraser, &sceneState.params);
    advanceCurveSet(&sceneState.leading, &sceneState.params);

    sceneState.colourStep = 1;
    sceneState.colourIndex = 0;
    sceneState.expired = 0;

    r11 = drawRandom();
    sceneState.paletteIntervalMs = (r11 % 20) + 30;
}

static void drawSet(CurveSet* set, COLORREF colour)
{
    HPEN pen = CreatePen(PS_SOLID, sceneState.currentPenWidth, colour);
    SelectObject(sceneState.hdc, pen);
    advanceCurveSet(set, &sceneState.params);
    drawCurveSet(set, &sceneState.params, saverSettings.screenWidth, saverSettings.screenHeight, sceneState.hdc);
    DeleteObject(SelectObject(sceneState.hdc, GetStockObject(BLACK_PEN)));
}

void stepScene()
{
    /* A timer message that arrives before the first scene start or after the
       end has no scene to move. */
    if (sceneState.hdc == 0)
        return;

    tickPalette(sceneState.animator, sceneState.paletteIntervalMs);

    if (sceneState.pulsingPen) {
        sceneState.penPhase =
            static_cast<float>(static_cast<double>(sceneState.penPhase) + static_cast<double>(sceneState.penPhaseStep));
        sceneState.currentPenWidth = static_cast<std::int16_t>(
            70 + static_cast<std::int16_t>(std::trunc(std::fabs(70 * std::sin(static_cast<double>(sceneState.penPhase))))));
    }

    sceneState.colourIndex = static_cast<std::int16_t>(sceneState.colourIndex + sceneState.colourStep);
    if (sceneState.colourIndex == ANIMATED_ENTRIES - 1 || sceneState.colourIndex == 0)
        sceneState.colourStep = static_cast<std::int16_t>(-sceneState.colourStep);

    drawSet(&sceneState.leading, PALETTEINDEX(static_cast<WORD>(sceneState.colourIndex)));

    /* Without an eraser the count goes on for the scene's whole life, so it
       stops short of the 16-bit wrap. */
    if (sceneState.eraseDelay < NO_ERASE_DELAY && sceneState.stepsBeforeErase > sceneState.eraseDelay)
        drawSet(&sceneState.eraser, RGB(0, 0, 0));
    else if (sceneState.stepsBeforeErase < 32767)
        sceneState.stepsBeforeErase++;

    /* The end time is compared by its signed difference from the tick count,
       so a scene whose end lies past the wrap of GetTickCount still runs its
       whole lifetime instead of expiring at every step until the wrap. */
    if (tickIsLater(GetTickCount(), sceneState.endTime))
        sceneState.expired = 1;

    if (sceneState.expired) {
        clearScreen();
        generateScene();
    }
}

void endScene()
{
    clearScreen();
    destroyPaletteAnimator(sceneState.animator);
    ReleaseDC(sceneState.hwnd, sceneState.hdc);
    sceneState.animator = NULL;
    sceneState.animatorCreated = 0;
    sceneState.hdc = 0;
    sceneState.timerId = 0;
}
