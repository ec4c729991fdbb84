// The headless host: a screen in memory and a virtual clock, with input events
// scripted at given ticks. It is what tests and recordings run the saver on; it
// never touches a real display and never reads the wall clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win16/host.h"

namespace host {

// Sees every frame the host is given, with the tick at which it was given.
using PresentObserver =
    std::function<void(const win16::FrameView& frame, const win16::SystemColours& colours, std::uint32_t tick)>;

// A help page the host was asked to show.
struct HelpRequest {
    std::filesystem::path page;
    std::string anchor;

    friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

// How the host answers a request to show help: as a desktop that showed it,
// or as a machine without one, which is what a headless host is unless a
// test says otherwise.
enum class HelpAnswer { Shown, Refused };

// Whether the host stands for a window manager that moves windows by the
// pointer itself (desktop mode under one) or leaves the move to win16.
enum class WindowMoveAnswer { LeftToWin16, Taken };

// A window that win16 asked the host to move by the pointer, pressed at x, y.
struct MoveRequest {
    std::uint16_t window;
    int x;
    int y;

    friend bool operator==(const MoveRequest&, const MoveRequest&) = default;
};

class HeadlessHost : public win16::Host {
public:
    HeadlessHost(int width, int height, std::uint32_t startTick = 0);

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }

    // The virtual clock. It stands still while a message is handled and moves
    // only inside waitEvent, straight to the next scripted event or to the
    // deadline, whichever comes first.
    std::uint32_t tickCount() const override { return startTick_ + static_cast<std::uint32_t>(elapsed_); }
    // The virtual time since the start tick, counted in 64 bits: the tick
    // count wraps every 49.7 days, the length of a run does not.
    std::uint64_t elapsedMs() const { return elapsed_; }
    std::optional<win16::HostEvent> waitEvent(std::optional<std::uint32_t> deadline) override;
    bool mayDeliverInput() const override { return !events_.empty(); }

    void present(const win16::FrameView& frame, const win16::SystemColours& colours) override;

    void cursorPosition(int& x, int& y) const override;
    void setCursorPosition(int x, int y) override;
    void setCursorShape(win16::PointerShape shape) override { cursorShape_ = shape; }
    void topLevelWindowsChanged(std::span<const win16::TopLevelWindow> windowsTopFirst) override
    {
        topLevelWindows_.assign(windowsTopFirst.begin(), windowsTopFirst.end());
        ++topLevelReports_;
    }
    void beep() override { ++beeps_; }
    bool startWindowMove(std::uint16_t handle, int x, int y) override
    {
        moveRequests_.push_back({handle, x, y});
        return moveAnswer_ == WindowMoveAnswer::Taken;
    }
    bool openHelp(const std::filesystem::path& page, std::string_view anchor) override
    {
        helpRequests_.push_back({page, std::string(anchor)});
        return helpAnswer_ == HelpAnswer::Shown;
    }

    // Scripting. Events are delivered in the order of their ticks; events of the
    // same tick in the order they were scheduled. A tick is taken as the one
    // nearest to the clock when the event is scheduled, as the signed 32-bit
    // difference says, so ticks from 2^31 ms on are reached with
    // scheduleAfterStart. An event whose tick has already passed is delivered
    // at the next wait without moving the clock.
    void schedule(std::uint32_t tick, const win16::HostEvent& event);
    // An event at a virtual time since the start tick, however far ahead.
    void scheduleAfterStart(std::uint64_t elapsedMs, const win16::HostEvent& event);
    void scheduleKeyDown(std::uint32_t tick, std::uint16_t virtualKey, std::uint8_t character = 0);
    void scheduleKeyUp(std::uint32_t tick, std::uint16_t virtualKey);
    // A key press as a keyboard makes it: KeyDown with its character, then KeyUp.
    void scheduleKeyPress(std::uint32_t tick, std::uint16_t virtualKey, std::uint8_t character = 0);
    void scheduleMouseMove(std::uint32_t tick, int x, int y);
    void scheduleButtonDown(std::uint32_t tick, win16::MouseButton button, int x, int y);
    void scheduleButtonUp(std::uint32_t tick, win16::MouseButton button, int x, int y);
    void scheduleFocusLoss(std::uint32_t tick);
    void scheduleClose(std::uint32_t tick);
    void scheduleScreenResize(std::uint32_t tick, int width, int height);
    std::size_t scheduledEvents() const { return events_.size(); }

    // Asked at the start of every wait; once it answers true, the wait returns
    // a Close event at once without moving the clock, so a run that is asked
    // to stop (a signal) stops at its next message however far its end is.
    void setStopRequest(std::function<bool()> requested) { stopRequested_ = std::move(requested); }

    // Observation.
    void setPresentObserver(PresentObserver observer) { observer_ = std::move(observer); }
    int presents() const { return presents_; }
    // The tick of the latest present; nothing when there was none.
    std::optional<std::uint32_t> lastPresentTick() const { return lastPresentTick_; }
    win16::PointerShape cursorShape() const { return cursorShape_; }
    // The top-level windows as win16 last reported them, top first.
    const std::vector<win16::TopLevelWindow>& topLevelWindows() const { return topLevelWindows_; }
    // How often win16 reported them.
    int topLevelReports() const { return topLevelReports_; }
    int beeps() const { return beeps_; }
    // Every request to show help, answered or refused, oldest first.
    const std::vector<HelpRequest>& helpRequests() const { return helpRequests_; }
    void setHelpAnswer(HelpAnswer answer) { helpAnswer_ = answer; }
    // Every request to move a window by the pointer, taken or not, oldest first.
    const std::vector<MoveRequest>& moveRequests() const { return moveRequests_; }
    void setWindowMoveAnswer(WindowMoveAnswer answer) { moveAnswer_ = answer; }

private:
    // Events are kept at their virtual time since the start; an overdue one
    // may lie before it.
    struct ScheduledEvent {
        std::int64_t at;
        std::uint64_t order;
        win16::HostEvent event;
    };

    // The virtual time of a tick: the one nearest to the clock.
    std::int64_t timeOfTick(std::uint32_t tick) const;
    void addEvent(std::int64_t at, const win16::HostEvent& event);
    void advanceTo(std::int64_t at);
    // The index of the event that comes first.
    std::size_t nextEventIndex() const;
    void deliver(const win16::HostEvent& event);

    int width_;
    int height_;
    std::uint32_t startTick_;
    std::uint64_t elapsed_ = 0;
    std::function<bool()> stopRequested_;
    std::vector<ScheduledEvent> events_;
    std::uint64_t nextOrder_ = 0;
    int presents_ = 0;
    std::optional<std::uint32_t> lastPresentTick_;
    PresentObserver observer_;
    int cursorX_ = 0;
    int cursorY_ = 0;
    win16::PointerShape cursorShape_ = win16::PointerShape::Arrow;
    std::vector<win16::TopLevelWindow> topLevelWindows_;
    int topLevelReports_ = 0;
    int beeps_ = 0;
    std::vector<HelpRequest> helpRequests_;
    HelpAnswer helpAnswer_ = HelpAnswer::Refused;
    std::vector<MoveRequest> moveRequests_;
    WindowMoveAnswer moveAnswer_ = WindowMoveAnswer::LeftToWin16;
};

}  // namespace host
