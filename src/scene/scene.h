/* scene.h -- the scene driver: starts a scene on every background erase, runs
   the animation steps, renews expired scenes and tears everything down. */
#pragma once

#include <cstdint>

#include "palette/animator.h"
#include "scene/curves.h"
#include "win16/windows.h"

struct SceneState {
    win16::HWND hwnd;
    win16::HDC hdc;
    win16::UINT timerId;
    PaletteAnimator* animator;
    std::int16_t animatorCreated;
    CurveParams params;
    CurveSet leading;
    CurveSet eraser;
    std::int16_t speedDivisor;
    std::int16_t eraseDelay;
    std::int16_t currentPenWidth;
    std::int16_t pulsingPen;
    float penPhase;
    float penPhaseStep;
    std::int16_t colourIndex;
    std::int16_t colourStep;
    std::int16_t stepsBeforeErase;
    std::uint32_t endTime;
    std::int16_t expired;
    std::int32_t paletteIntervalMs;
};

extern SceneState sceneState;

void startScene(win16::HWND hwnd);
void generateScene();
void stepScene();
void clearScreen();
void endScene();

/* True while the cursor lies in the bottom-right corner, where it keeps the
   saver from starting. */
bool cursorInCorner();
