/* curves.h -- the moving points of the Gyrelles: sets of up to 100 points on
   curves of nested sines and cosines, advanced and drawn as line segments. */
#pragma once

#include <cstdint>

#include "win16/windows.h"

#define CURVE_POINTS 100

struct CurvePoint {
    std::int16_t x;
    std::int16_t y;
    std::int16_t prevX;
    std::int16_t prevY;
    float multiplier;
};

struct CurveSet {
    float phase1;
    float phase2;
    float phase3;
    float sinPhase3;
    CurvePoint points[CURVE_POINTS];
};

struct CurveParams {
    std::int16_t count;
    std::int16_t centreX;
    std::int16_t centreY;
    float amplitude;
    std::int16_t xFamily;
    std::int16_t yFamily;
    float phaseStep1;
    float phaseStep2;
    float phaseStep3;
    std::int16_t mirrored;
};

/* All three use params->count limited to 1..100, so a hand-edited count can
   neither write past the points nor leave a set empty. */
void initCurveSet(CurveSet* set, const CurveParams* params);
void advanceCurveSet(CurveSet* set, const CurveParams* params);
void drawCurveSet(const CurveSet* set, const CurveParams* params, std::int16_t width, std::int16_t height,
                  win16::HDC hdc);
