// The web host: the program compiled to WebAssembly, shown in the page's
// canvas. The page's script (web/page.js) queues the DOM's input as host
// events and puts the rows that the host converts; waiting for input gives
// control back to the browser through ASYNCIFY, so a modal loop blocks in C++
// as it does on Windows while the page stays responsive.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "win16/host.h"

namespace host::web {

// How the host's clock runs: the browser's, or virtual as the headless host's
// (it stands still while a message is handled and jumps to each deadline),
// for tests that compare the canvas with a headless recording.
enum class Clock { Browser, Virtual };

struct WebHostOptions {
    int width = 640;
    int height = 480;
    Clock clock = Clock::Browser;
    std::uint32_t startTick = 0;
    // Virtual clock only: the run gets a Close at this time since the start,
    // and nothing presented from then on reaches the canvas, as in
    // `gyrelles --record`.
    std::uint64_t durationMs = 0;
};

class WebHost : public win16::Host {
public:
    explicit WebHost(const WebHostOptions& options);

    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    std::uint32_t tickCount() const override;
    std::optional<win16::HostEvent> waitEvent(std::optional<std::uint32_t> deadline) override;
    void present(const win16::FrameView& frame, const win16::SystemColours& colours) override;
    void cursorPosition(int& x, int& y) const override;
    void setCursorPosition(int x, int y) override;
    void setCursorShape(win16::PointerShape shape) override;
    void topLevelWindowsChanged(std::span<const win16::TopLevelWindow> windowsTopFirst) override;
    void beep() override;

    // How many frames reached the canvas, and how many rows of them.
    std::uint64_t presents() const { return presents_; }
    std::uint64_t rowsPut() const { return rowsPut_; }

private:
    std::optional<win16::HostEvent> nextQueuedEvent();
    std::optional<win16::HostEvent> waitVirtual(std::optional<std::uint32_t> deadline);
    void convertRows(const win16::FrameView& frame, int first, int last);

    int width_;
    int height_;
    Clock clock_;
    std::uint32_t startTick_;
    double startMs_ = 0;
    std::uint64_t elapsed_ = 0;  // virtual clock only
    std::uint64_t durationMs_;
    bool closeSent_ = false;
    unsigned waitsSinceYield_ = 0;
    int cursorX_ = 0;
    int cursorY_ = 0;
    // The frame as last put, the colours it was put with, and the canvas's
    // pixels as RGBA.
    // Left unfilled when made: every row of a new frame is written before it
    // is read, and filling megabytes of fresh memory would cost a new run's
    // first frame several milliseconds.
    std::unique_ptr<std::uint8_t[]> shown_;
    std::size_t shownSize_ = 0;
    win16::SystemColours shownColours_{};
    int shownWidth_ = 0;
    bool anyShown_ = false;
    bool canvasBlank_ = true;  // the canvas shows only black: just made, or resized
    std::unique_ptr<std::uint32_t[]> rgba_;
    std::array<bool, 256> black_{};  // the entries that the palette shows black
    std::array<std::uint32_t, 256> table_{};
    std::uint64_t presents_ = 0;
    std::uint64_t rowsPut_ = 0;
};

}  // namespace host::web
