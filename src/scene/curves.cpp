/* curves.cpp -- the curve generator: puts a set of points at its start,
   moves every point one step along its family of nested sines and cosines,
   and draws the newest segment of each point. It draws no random numbers and
   holds no state of its own. */
#include "scene/curves.h"

#include <cmath>

using namespace win16;

/* Slightly less than two pi; the fan of multipliers was always spread with
   this value. */
#define FAN_ANGLE 6.283184f
#define DRIFT_SCALE 0.01

/* A hand-edited profile can bring any count; the sets never use fewer than
   one point nor more than they hold. */
static int usedPoints(const CurveParams* params)
{
    if (params->count < 1)
        return 1;
    if (params->count > CURVE_POINTS)
        return CURVE_POINTS;
    return params->count;
}

void initCurveSet(CurveSet* set, const CurveParams* params)
{
    int count = usedPoints(params);
    float spacing = FAN_ANGLE / static_cast<float>(count);
    float multiplier = 0.0f;
    for (int i = count - 1; i >= 0; i--) {
        set->points[i].x = params->centreX;
        set->points[i].y = params->centreY;
        set->points[i].multiplier = multiplier;
        multiplier = multiplier + spacing;
    }
    set->phase1 = 0.0f;
    set->phase2 = 0.0f;
    set->phase3 = 0.0f;
    set->sinPhase3 = static_cast<float>(std::sin(0.0));
}

/* The outer factor and the inner function of a family. Both come back in
   double precision, as the sums inside the sines are formed from the stored
   single-precision phases; the caller rounds them to single precision when
   it stores the outer factor and the inner angle, and that rounding is what
   lets the eraser retrace the leading set bit for bit. */
static double outerFactor(const CurveSet* set, std::int16_t family)
{
    double phase1 = set->phase1;
    double phase2 = set->phase2;
    double s3 = set->sinPhase3;
    switch (family) {
    case 1:
    case 2:
    case 5:
        return std::sin(phase1);
    case 3:
        return std::sin(phase1 + phase2);
    case 4:
        return std::sin(phase1 + s3);
    case 6:
        return std::sin(s3 + std::cos(phase1));
    case 7:
        return std::sin(s3);
    case 8:
        return std::sin(phase2 + s3);
    default:
        return 0.0;
    }
}

static double innerFunction(const CurveSet* set, std::int16_t family)
{
    double phase1 = set->phase1;
    double phase2 = set->phase2;
    double s3 = set->sinPhase3;
    switch (family) {
    case 1:
        return std::cos(phase2);
    case 2:
        return std::sin(phase1 + phase2);
    case 3:
        return std::sin(phase2);
    case 4:
        return std::sin(phase2 + s3);
    case 5:
        return std::sin(s3 + std::cos(phase2));
    case 6:
        return std::sin(phase1);
    case 7:
        return std::sin(s3 + std::sin(s3));
    case 8:
        return std::sin(s3);
    default:
        return 0.0;
    }
}

void advanceCurveSet(CurveSet* set, const CurveParams* params)
{
    int count = usedPoints(params);
    double amplitude = params->amplitude;

    float outer = static_cast<float>(amplitude * outerFactor(set, params->xFamily));
    double inside = innerFunction(set, params->xFamily);
    for (int i = count - 1; i >= 0; i--) {
        CurvePoint* point = &set->points[i];
        float inner = static_cast<float>(static_cast<double>(point->multiplier) * inside);
        point->prevX = point->x;
        point->x = static_cast<std::int16_t>(params->centreX +
                                             static_cast<int>(std::sin(static_cast<double>(inner)) * outer));
    }

    outer = static_cast<float>(amplitude * outerFactor(set, params->yFamily));
    inside = innerFunction(set, params->yFamily);
    for (int i = count - 1; i >= 0; i--) {
        CurvePoint* point = &set->points[i];
        float inner = static_cast<float>(static_cast<double>(point->multiplier) * inside);
        point->prevY = point->y;
        point->y = static_cast<std::int16_t>(params->centreY +
                                             static_cast<int>(std::cos(static_cast<double>(inner)) * outer));
    }

    set->phase1 = set->phase1 + params->phaseStep1;
    set->phase2 = set->phase2 + params->phaseStep2;
    set->phase3 = set->phase3 + params->phaseStep3;
    set->sinPhase3 = static_cast<float>(std::sin(static_cast<double>(set->phase3)));

    /* The drift is never stored: each multiplier is rounded once, after the
       drift has been added to it. */
    double drift = DRIFT_SCALE * std::sin(static_cast<double>(set->phase1) + set->phase2);
    for (int i = 0; i < count; i++)
        set->points[i].multiplier = static_cast<float>(static_cast<double>(set->points[i].multiplier) + drift);
}

/* Each segment runs from the new position back to the previous one, so the
   previous position's own pixel, already drawn by the last step, is left out. */
void drawCurveSet(const CurveSet* set, const CurveParams* params, std::int16_t width, std::int16_t height, HDC hdc)
{
    int count = usedPoints(params);
    for (int i = count - 1; i >= 0; i--) {
        const CurvePoint* point = &set->points[i];
        MoveTo(hdc, point->x, point->y);
        LineTo(hdc, point->prevX, point->prevY);
        if (params->mirrored) {
            std::int16_t x = static_cast<std::int16_t>(width - point->x);
            std::int16_t prevX = static_cast<std::int16_t>(width - point->prevX);
            std::int16_t y = static_cast<std::int16_t>(height - point->y);
            std::int16_t prevY = static_cast<std::int16_t>(height - point->prevY);
            MoveTo(hdc, x, point->y);
            LineTo(hdc, prevX, point->prevY);
            MoveTo(hdc, x, y);
            LineTo(hdc, prevX, prevY);
            MoveTo(hdc, point->x, y);
            LineTo(hdc, point->prevX, prevY);
        }
    }
}
