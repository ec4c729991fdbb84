/* arrow.h -- the spin-arrow control: a narrow child window of class
   "cpArrow" that reports up and down to its parent as WM_VSCROLL while a
   mouse button is held on one of its halves, and the clamped step the parent
   applies for each report. It stands ready for setup dialogs; none of the
   saver's uses it. Its window procedure, ARROWCONTROLPROC, is among the
   module's exports (shell/module.h). */
#pragma once

#include <cstdint>

#include "shell/module.h"
#include "win16/windows.h"

#define ARROW_CLASS_NAME "cpArrow"

/* The codes of WM_VSCROLL that the control sends beyond the scroll bar's:
   the jumps of a Shift press with the right button. */
#define SPIN_UPPER_PRESET 4
#define SPIN_LOWER_PRESET 5

/* What stepSpinValue leaves in SpinRange.status. */
#define SPIN_IN_RANGE 0
#define SPIN_AT_MAXIMUM 2
#define SPIN_AT_MINIMUM 4

/* The parent's range for one value, passed to stepSpinValue. */
struct SpinRange {
    std::int16_t lineUpStep;
    std::int16_t lineDownStep;
    std::int16_t pageUpStep;
    std::int16_t pageDownStep;
    std::int16_t maximum;
    std::int16_t minimum;
    std::int16_t upperPreset;
    std::int16_t lowerPreset;
    win16::BYTE status;
};

/* Registers the class "cpArrow" for the module; non-zero on success. */
win16::ATOM registerSpinArrow(win16::HINSTANCE instance);

/* Widens the control by one pixel when its width is even, so that the two
   arrows have a middle column. 1 when the width was odd and nothing changed,
   0 when the control was widened. */
std::int16_t padArrowWidth(win16::HWND control);

/* The screen rectangle in the window's client coordinates; client may be the
   same record as screen. */
void screenRectToClient(win16::HWND window, const win16::RECT* screen, win16::RECT* client);

/* The auto-repeat's timer procedure, called through its procedure instance. */
void repeatTick(win16::HWND window, win16::UINT message, win16::UINT timerId, win16::DWORD time);

/* The new value for a WM_VSCROLL code: a step, or a jump to a bound or a
   preset, clamped to the range; status tells whether and where it was
   clamped. */
std::int16_t stepSpinValue(std::int16_t code, std::int16_t value, SpinRange* range);
