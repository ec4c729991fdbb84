// The headless host's virtual clock, event script and cursor. Drawing itself
// happens in win16; this host only counts and hands on what is presented.
#include "host/headless/headless_host.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/ticks.h"

namespace host {

// The size check runs in the body, after the initialisers have already halved the size to put the
// cursor mid-screen: 640 by 480 starts it at 320, 240.
HeadlessHost::HeadlessHost(int width, int height, std::uint32_t startTick)
    : width_(width), height_(height), startTick_(startTick), cursorX_(width / 2), cursorY_(height / 2)
{
    if (width <= 0 || height <= 0) throw std::invalid_argument("a headless screen needs a positive size");
}

// Turns a wrapping 32-bit tick into 64-bit milliseconds since the start by adding its signed
// distance from the present to elapsed_. With elapsed_ at 1000 and tickCount() at 5, tick 15 gives
// 1010, and tick 4294967295, six before now, gives 994.
std::int64_t HeadlessHost::timeOfTick(std::uint32_t tick) const
{
    return static_cast<std::int64_t>(elapsed_) + base::ticksUntil(tickCount(), tick);
}

void HeadlessHost::advanceTo(std::int64_t at)
{
    // Virtual time never runs backwards, so an overdue event leaves the clock where it stands.
    // This also keeps a negative time from reaching the unsigned cast below.
    if (at <= static_cast<std::int64_t>(elapsed_)) return;
    elapsed_ = static_cast<std::uint64_t>(at);
}

// Needs a non-empty events_: for an empty one it would return 0, which is no valid index. The list
// is unsorted, hence the full scan.
std::size_t HeadlessHost::nextEventIndex() const
{
    std::size_t best = 0;
    for (std::size_t index = 1; index < events_.size(); ++index) {
        const ScheduledEvent& event = events_[index];
        // Equal times fall back to the scheduling order. Times 50, 20, 20 with orders 0, 1, 2
        // select index 1.
        if (event.at < events_[best].at || (event.at == events_[best].at && event.order < events_[best].order)) {
            best = index;
        }
    }
    return best;
}

// Never sleeps: it moves the virtual clock straight to whichever comes first, the next event or
// the deadline. An empty result means the deadline was reached. A requested stop wins over both
// and leaves clock and script untouched.
std::optional<win16::HostEvent> HeadlessHost::waitEvent(std::optional<std::uint32_t> deadline)
{
    if (stopRequested_ && stopRequested_()) return win16::HostEvent{.kind = win16::HostEventKind::Close};
    const std::optional<std::int64_t> deadlineAt = deadline ? std::optional(timeOfTick(*deadline)) : std::nullopt;
    if (!events_.empty()) {
        const std::size_t index = nextEventIndex();
        // A copy, because the erase below would invalidate a reference into events_.
        const ScheduledEvent next = events_[index];
        // An event due at the deadline itself is delivered first: its message is
        // then posted before the timer of that tick is made.
        if (!deadlineAt || next.at <= *deadlineAt) {
            events_.erase(events_.begin() + static_cast<std::ptrdiff_t>(index));
            // The clock moves before the event is handed out, so the caller handles it at the
            // event's own time.
            advanceTo(next.at);
            deliver(next.event);
            return next.event;
        }
    }
    if (deadlineAt) {
        advanceTo(*deadlineAt);
        return std::nullopt;
    }
    // Nothing is scripted and nothing waits for a time: no event will ever come.
    return win16::HostEvent{.kind = win16::HostEventKind::Close};
}

// Screen size and cursor change when an event is taken, not when it is scheduled. For
// ScreenResized, x and y carry the width and height.
void HeadlessHost::deliver(const win16::HostEvent& event)
{
    switch (event.kind) {
    case win16::HostEventKind::MouseMove:
    case win16::HostEventKind::ButtonDown:
    case win16::HostEventKind::ButtonUp:
        cursorX_ = event.x;
        cursorY_ = event.y;
        break;
    case win16::HostEventKind::ScreenResized:
        width_ = event.x;
        height_ = event.y;
        break;
    default:
        break;
    }
}

void HeadlessHost::present(const win16::FrameView& frame, const win16::SystemColours& colours)
{
    ++presents_;
    lastPresentTick_ = tickCount();
    // Called after the count and tick are updated, so an observer that asks the host finds this
    // frame included.
    if (observer_) observer_(frame, colours, tickCount());
}

void HeadlessHost::cursorPosition(int& x, int& y) const
{
    x = cursorX_;
    y = cursorY_;
}

void HeadlessHost::setCursorPosition(int x, int y)
{
    cursorX_ = x;
    cursorY_ = y;
}

// The tick is resolved against the clock at the time of this call. One that has already passed is
// delivered late, at the current time.
void HeadlessHost::schedule(std::uint32_t tick, const win16::HostEvent& event)
{
    addEvent(timeOfTick(tick), event);
}

void HeadlessHost::scheduleAfterStart(std::uint64_t elapsedMs, const win16::HostEvent& event)
{
    constexpr std::uint64_t latest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // Without the cap, a larger value would turn negative in the cast and come before every other
    // event.
    addEvent(static_cast<std::int64_t>(std::min(elapsedMs, latest)), event);
}

void HeadlessHost::addEvent(std::int64_t at, const win16::HostEvent& event)
{
    // Rejecting a bad size here lets deliver assign it unchecked.
    if (event.kind == win16::HostEventKind::ScreenResized && (event.x <= 0 || event.y <= 0)) {
        throw std::invalid_argument("a headless screen needs a positive size");
    }
    events_.push_back(ScheduledEvent{at, nextOrder_++, event});
}

void HeadlessHost::scheduleKeyDown(std::uint32_t tick, std::uint16_t virtualKey, std::uint8_t character)
{
    schedule(tick, {.kind = win16::HostEventKind::KeyDown, .virtualKey = virtualKey, .character = character});
}

void HeadlessHost::scheduleKeyUp(std::uint32_t tick, std::uint16_t virtualKey)
{
    schedule(tick, {.kind = win16::HostEventKind::KeyUp, .virtualKey = virtualKey});
}

void HeadlessHost::scheduleKeyPress(std::uint32_t tick, std::uint16_t virtualKey, std::uint8_t character)
{
    // Both share one tick; the order number keeps the press ahead of the release.
    scheduleKeyDown(tick, virtualKey, character);
    scheduleKeyUp(tick, virtualKey);
}

void HeadlessHost::scheduleMouseMove(std::uint32_t tick, int x, int y)
{
    schedule(tick, {.kind = win16::HostEventKind::MouseMove, .x = x, .y = y});
}

void HeadlessHost::scheduleButtonDown(std::uint32_t tick, win16::MouseButton button, int x, int y)
{
    schedule(tick, {.kind = win16::HostEventKind::ButtonDown, .button = button, .x = x, .y = y});
}

void HeadlessHost::scheduleButtonUp(std::uint32_t tick, win16::MouseButton button, int x, int y)
{
    schedule(tick, {.kind = win16::HostEventKind::ButtonUp, .button = button, .x = x, .y = y});
}

void HeadlessHost::scheduleFocusLoss(std::uint32_t tick)
{
    schedule(tick, {.kind = win16::HostEventKind::FocusLost});
}

void HeadlessHost::scheduleClose(std::uint32_t tick)
{
    schedule(tick, {.kind = win16::HostEventKind::Close});
}

void HeadlessHost::scheduleScreenResize(std::uint32_t tick, int width, int height)
{
    schedule(tick, {.kind = win16::HostEventKind::ScreenResized, .x = width, .y = height});
}

}  // namespace host
