// The caret: one per task, a solid block that blinks by inverting the screen
// under it, drawn like any window painting into what is visible of its window.
// It blinks on the session's clock from within the message loop, so no window
// sees a timer or a message for it.
#include <algorithm>

#include "base/ticks.h"
#include "win16/gdi/gdi.h"
#include "win16/user/state.h"

namespace win16 {
namespace user {
namespace {

CaretState& caret() { return state()->caret; }

// Inverts the boxes; inverting the same boxes again puts the pixels back.
void invert(std::span<const RECT> boxes)
{
    if (boxes.empty()) return;
    const HDC dc = detail::createWindowDC(caret().window, POINT{0, 0}, boxes);
    const RECT all = bounds(boxes);
    InvertRect(dc, &all);
    detail::destroyWindowDC(dc);
}

void takeOff()
{
    CaretState& record = caret();
    invert(record.inverted);
    record.inverted.clear();
}

void putOn()
{
    CaretState& record = caret();
    const Window* window = find(record.window);
    if (window == nullptr || !reallyVisible(*window)) return;
    const POINT origin = clientOrigin(*window);
    const RECT rect = makeRect(origin.x + record.position.x, origin.y + record.position.y,
                               origin.x + record.position.x + record.width, origin.y + record.position.y + record.height);
    Region boxes = visibleRegion(*window, Area::Client);
    intersect(boxes, rect);
    invert(boxes);
    record.inverted = std::move(boxes);
}

// Shows the caret solid from now on, for one blink time: after it appears or
// moves it stays put while the user types or moves it on.
void restartBlink()
{
    CaretState& record = caret();
    takeOff();
    record.blinkOn = true;
    putOn();
    record.nextBlink = now() + record.blinkTime;
}

bool shows() { return caret().window != 0 && caret().hideCount == 0; }

bool ownedBy(HWND window)
{
    const CaretState& record = caret();
    return record.window != 0 && (window == 0 || window == record.window);
}

void hide()
{
    CaretState& record = caret();
    if (record.hideCount++ == 0) takeOff();
}

void show()
{
    CaretState& record = caret();
    if (record.hideCount == 0) return;
    if (--record.hideCount == 0) restartBlink();
}

void destroy()
{
    CaretState& record = caret();
    takeOff();
    const std::uint32_t generation = record.generation;
    const UINT blinkTime = record.blinkTime;
    record = CaretState{};
    record.generation = generation;
    record.blinkTime = blinkTime;
}

}  // namespace

CaretHold::CaretHold()
{
    if (state() == nullptr || caret().window == 0) return;
    heldGeneration_ = caret().generation;
    hide();
}

CaretHold::~CaretHold()
{
    if (!heldGeneration_ || state() == nullptr || caret().window == 0 || caret().generation != *heldGeneration_) return;
    CaretState& record = caret();
    // The hold does not restart the blink: a caret that was showing comes back
    // in the same phase, a caret in its off phase stays off.
    if (record.hideCount > 0 && --record.hideCount == 0 && record.blinkOn) putOn();
}

void blinkCaretIfDue()
{
    if (!shows()) return;
    CaretState& record = caret();
    const std::uint32_t tick = now();
    if (!base::tickReached(tick, record.nextBlink)) return;
    record.blinkOn = !record.blinkOn;
    if (record.blinkOn) {
        putOn();
    } else {
        takeOff();
    }
    // A loop that fell behind blinks once and goes on from now, without a burst.
    std::uint32_t next = record.nextBlink + record.blinkTime;
    if (base::tickReached(tick, next)) next = tick + record.blinkTime;
    record.nextBlink = next;
}

std::optional<std::uint32_t> caretBlinkDue()
{
    if (!shows()) return std::nullopt;
    return caret().nextBlink;
}

void hideCaretForPaint(HWND window, HDC paintDc)
{
    CaretState& record = caret();
    // A window painting may draw over its children, so a caret in any of them goes too.
    if (record.window == 0 || paintDc == 0 || !isDescendant(record.window, window)) return;
    hide();
    record.paintsHiding.push_back(paintDc);
}

void showCaretAfterPaint(HDC paintDc)
{
    CaretState& record = caret();
    const auto found = std::find(record.paintsHiding.begin(), record.paintsHiding.end(), paintDc);
    if (found == record.paintsHiding.end()) return;
    record.paintsHiding.erase(found);
    show();
}

void caretWindowGoing(HWND window)
{
    if (caret().window == window && window != 0) destroy();
}

}  // namespace user

using namespace user;

void CreateCaret(HWND window, HBITMAP, std::int16_t width, std::int16_t height)
{
    if (state() == nullptr || find(window) == nullptr) return;
    if (caret().window != 0) destroy();
    CaretState& record = caret();
    // Only the solid caret is drawn: this system has no bitmaps, and a grey
    // caret (bitmap 1) would need a pattern the 8-bit screen cannot invert.
    record.window = window;
    record.width = width > 0 ? width : 1;
    record.height = height > 0 ? height : 1;
    ++record.generation;
}

void DestroyCaret()
{
    if (state() != nullptr && caret().window != 0) destroy();
}

void HideCaret(HWND window)
{
    if (state() != nullptr && ownedBy(window)) hide();
}

void ShowCaret(HWND window)
{
    if (state() != nullptr && ownedBy(window)) show();
}

void SetCaretPos(std::int16_t x, std::int16_t y)
{
    if (state() == nullptr || caret().window == 0) return;
    CaretState& record = caret();
    takeOff();
    record.position = POINT{x, y};
    // A caret that shows is drawn solid at its new place, even when the place
    // is the old one, so it stays still while the user types.
    if (shows()) restartBlink();
}

void GetCaretPos(POINT* point)
{
    if (point == nullptr) return;
    *point = state() != nullptr ? caret().position : POINT{0, 0};
}

UINT GetCaretBlinkTime() { return state() != nullptr ? caret().blinkTime : 0; }

void SetCaretBlinkTime(UINT milliseconds)
{
    if (state() == nullptr || milliseconds == 0) return;
    caret().blinkTime = milliseconds;
    if (shows()) caret().nextBlink = now() + milliseconds;
}

}  // namespace win16
