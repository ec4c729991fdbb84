// The caret of the task: the window that owns it, its size, place, hide count
// and blink phase, and the screen pixels it has inverted. Only USER's and the
// controls' files include it; the caret calls themselves are in caret.cpp.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "win16/windows.h"

namespace win16::user {

struct CaretState {
    HWND window = 0;  // the owner; 0 while there is no caret
    std::int16_t width = 0;
    std::int16_t height = 0;
    POINT position{0, 0};  // in the owner's client coordinates
    // ShowCaret takes one hide away, HideCaret, BeginPaint and a change of the
    // windows' layout add one; the caret shows only at 0. A new caret starts hidden.
    int hideCount = 1;
    bool blinkOn = false;             // the phase of the blink while it shows
    std::uint32_t nextBlink = 0;      // when the phase turns next
    std::vector<RECT> inverted;       // the screen pixels inverted now, to put back exactly
    std::vector<HDC> paintsHiding;    // BeginPaint's contexts that hid the caret, for EndPaint
    std::uint32_t generation = 0;     // counts the carets made, so a hold never touches a newer one
    UINT blinkTime = 530;
};

// Keeps the caret off the screen while windows move, appear or go, and draws
// it again afterwards in what is then visible of its window: the pixels it
// inverted are put back while they still hold what the caret drew over.
class CaretHold {
public:
    CaretHold();
    ~CaretHold();
    CaretHold(const CaretHold&) = delete;
    CaretHold& operator=(const CaretHold&) = delete;

private:
    std::optional<std::uint32_t> heldGeneration_;
};

// The caret's parts of the message loop and of painting (caret.cpp).
void blinkCaretIfDue();
std::optional<std::uint32_t> caretBlinkDue();
void hideCaretForPaint(HWND window, HDC paintDc);
void showCaretAfterPaint(HDC paintDc);
void caretWindowGoing(HWND window);

}  // namespace win16::user
