// A tiny Host for the tests that need no headless host: a settable screen size and clock, queued
// input events, stored cursor state and counts of presents and beeps. It
// draws nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "base/ticks.h"
#include "win16/host.h"

namespace test_support {

class FakeHost : public win16::Host {
public:
    FakeHost(int width = 16, int height = 12) : width_(width), height_(height) {}

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void setScreenSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }

    std::uint32_t tickCount() const override { return tick_; }
    void setTick(std::uint32_t tick) { tick_ = tick; }

    void queueEvent(const win16::HostEvent& event) { events_.push_back(event); }
    std::size_t queuedEvents() const { return events_.size(); }

    // Queued events come first; with none left the virtual clock jumps to the
    // deadline, and without a deadline the run is over.
    std::optional<win16::HostEvent> waitEvent(std::optional<std::uint32_t> deadline) override
    {
        if (!events_.empty()) {
            win16::HostEvent event = events_.front();
            events_.pop_front();
            return event;
        }
        if (deadline) {
            // Wrapping arithmetic: only move forward, never back past a wrap.
            if (base::tickIsAfter(*deadline, tick_)) tick_ = *deadline;
            return std::nullopt;
        }
        return win16::HostEvent{.kind = win16::HostEventKind::Close};
    }
    bool mayDeliverInput() const override { return !events_.empty(); }

    void present(const win16::FrameView& frame, const win16::SystemColours& colours) override
    {
        ++presents_;
        lastPixels_.assign(frame.pixels.begin(), frame.pixels.end());
        lastWidth_ = frame.width;
        lastHeight_ = frame.height;
        lastColours_ = colours;
    }
    int presents() const { return presents_; }
    const std::vector<std::uint8_t>& lastPixels() const { return lastPixels_; }
    int lastWidth() const { return lastWidth_; }
    int lastHeight() const { return lastHeight_; }
    const win16::SystemColours& lastColours() const { return lastColours_; }

    void cursorPosition(int& x, int& y) const override
    {
        x = cursorX_;
        y = cursorY_;
    }
    void setCursorPosition(int x, int y) override
    {
        cursorX_ = x;
        cursorY_ = y;
    }
    void setCursorShape(win16::PointerShape shape) override { cursorShape_ = shape; }
    win16::PointerShape cursorShape() const { return cursorShape_; }
    void beep() override { ++beeps_; }
    int beeps() const { return beeps_; }

private:
    int width_;
    int height_;
    std::uint32_t tick_ = 0;
    std::deque<win16::HostEvent> events_;
    int presents_ = 0;
    std::vector<std::uint8_t> lastPixels_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
    win16::SystemColours lastColours_{};
    int cursorX_ = 0;
    int cursorY_ = 0;
    win16::PointerShape cursorShape_ = win16::PointerShape::Arrow;
    int beeps_ = 0;
};

}  // namespace test_support
