// The web host's clock, input and presenting. Everything the browser does is
// on the page's side (web/page.js, Module.host); this file asks it through a
// handful of small JavaScript calls.
#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/ticks.h"

// The page's side of the host. gyr_wait is the one call that suspends the
// program: ASYNCIFY unwinds the C++ stack into the browser's event loop and
// rewinds it when the page wakes it, for an event or at the timeout.
EM_ASYNC_JS(void, gyr_wait, (double milliseconds), { await Module.host.wait(milliseconds); });
EM_JS(int, gyr_next_event, (int* out), { return Module.host.nextEvent(out >> 2); });
EM_JS(void, gyr_put_rows, (const void* rgba, int width, int height, int first, int count),
      { Module.host.putRows(rgba, width, height, first, count); });
EM_JS(void, gyr_frame_shown, (), { Module.host.frameShown(); });
EM_JS(void, gyr_cursor_shape, (int shape), { Module.host.cursorShape(shape); });
EM_JS(void, gyr_beep, (), { Module.host.beep(); });
EM_JS(void, gyr_windows, (const int* rectangles, int count), { Module.host.windows(rectangles >> 2, count); });

namespace host::web {
namespace {

// The fields of a queued event, as Module.host.nextEvent writes them.
enum EventField { Kind, VirtualKey, Character, Modifiers, Button, X, Y, FieldCount };
constexpr int altFlag = 1;
constexpr int shiftFlag = 2;
constexpr int controlFlag = 4;

// A virtual run gives the browser a turn now and then, so that the page can
// paint and take input while a long run goes on.
constexpr unsigned virtualWaitsPerYield = 64;

std::uint32_t rgbaOf(const win16::Colour& colour)
{
    return static_cast<std::uint32_t>(colour.red) | static_cast<std::uint32_t>(colour.green) << 8 |
           static_cast<std::uint32_t>(colour.blue) << 16 | 0xFF000000u;
}

}  // namespace

WebHost::WebHost(const WebHostOptions& options)
    : width_(std::max(1, options.width)),
      height_(std::max(1, options.height)),
      clock_(options.clock),
      startTick_(options.startTick),
      startMs_(emscripten_get_now()),
      durationMs_(options.durationMs),
      cursorX_(width_ / 2),
      cursorY_(height_ / 2)
{
}

std::uint32_t WebHost::tickCount() const
{
    if (clock_ == Clock::Virtual) return startTick_ + static_cast<std::uint32_t>(elapsed_);
    return startTick_ + static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now() - startMs_));
}

std::optional<win16::HostEvent> WebHost::nextQueuedEvent()
{
    int fields[FieldCount] = {};
    if (gyr_next_event(fields) == 0) return std::nullopt;
    win16::HostEvent event;
    event.kind = static_cast<win16::HostEventKind>(fields[Kind]);
    event.virtualKey = static_cast<std::uint16_t>(fields[VirtualKey]);
    event.character = static_cast<std::uint8_t>(fields[Character]);
    event.altDown = (fields[Modifiers] & altFlag) != 0;
    event.shiftDown = (fields[Modifiers] & shiftFlag) != 0;
    event.controlDown = (fields[Modifiers] & controlFlag) != 0;
    event.button = static_cast<win16::MouseButton>(fields[Button]);
    event.x = fields[X];
    event.y = fields[Y];
    switch (event.kind) {
    case win16::HostEventKind::MouseMove:
    case win16::HostEventKind::ButtonDown:
    case win16::HostEventKind::ButtonUp:
        cursorX_ = std::clamp(event.x, 0, width_ - 1);
        cursorY_ = std::clamp(event.y, 0, height_ - 1);
        break;
    case win16::HostEventKind::ScreenResized:
        width_ = std::max(1, event.x);
        height_ = std::max(1, event.y);
        break;
    default:
        break;
    }
    return event;
}

// As the headless host's clock: queued input first, then straight on to the
// deadline; the end of the run comes as a Close before a timer due with it.
std::optional<win16::HostEvent> WebHost::waitVirtual(std::optional<std::uint32_t> deadline)
{
    if (++waitsSinceYield_ >= virtualWaitsPerYield) {
        waitsSinceYield_ = 0;
        gyr_wait(0);
    }
    for (;;) {
        if (auto event = nextQueuedEvent()) return event;
        const std::int64_t endAt = static_cast<std::int64_t>(durationMs_);
        const std::optional<std::int64_t> deadlineAt =
            deadline ? std::optional(static_cast<std::int64_t>(elapsed_) + base::ticksUntil(tickCount(), *deadline))
                     : std::nullopt;
        if (!closeSent_ && (!deadlineAt || endAt <= *deadlineAt)) {
            closeSent_ = true;
            elapsed_ = std::max<std::uint64_t>(elapsed_, durationMs_);
            return win16::HostEvent{.kind = win16::HostEventKind::Close};
        }
        if (deadlineAt) {
            if (*deadlineAt > static_cast<std::int64_t>(elapsed_)) elapsed_ = static_cast<std::uint64_t>(*deadlineAt);
            return std::nullopt;
        }
        // After the end nothing but the page's input can come.
        gyr_wait(-1);
    }
}

std::optional<win16::HostEvent> WebHost::waitEvent(std::optional<std::uint32_t> deadline)
{
    if (clock_ == Clock::Virtual) return waitVirtual(deadline);
    for (;;) {
        if (auto event = nextQueuedEvent()) return event;
        if (!deadline) {
            gyr_wait(-1);
            continue;
        }
        const std::int32_t remaining = base::ticksUntil(tickCount(), *deadline);
        if (remaining <= 0) return std::nullopt;
        gyr_wait(remaining);
    }
}

void WebHost::convertRows(const win16::FrameView& frame, int first, int last)
{
    for (int y = first; y <= last; ++y) {
        const std::size_t offset = static_cast<std::size_t>(y) * static_cast<std::size_t>(frame.width);
        const std::uint8_t* from = frame.pixels.data() + offset;
        std::uint32_t* to = rgba_.get() + offset;
        for (int x = 0; x < frame.width; ++x) to[x] = table_[from[x]];
    }
}

// Only the rows that changed are converted and put, each run of them with
// one call; a change of the palette changes every row. A canvas that was just
// made or resized is black, so rows that show only black need no put then.
void WebHost::present(const win16::FrameView& frame, const win16::SystemColours& colours)
{
    if (clock_ == Clock::Virtual && elapsed_ >= durationMs_) return;
    const std::size_t size = static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
    if (frame.width <= 0 || frame.height <= 0 || frame.pixels.size() < size) return;
    const bool coloursChanged =
        !anyShown_ || std::memcmp(colours.data(), shownColours_.data(), sizeof(win16::Colour) * colours.size()) != 0;
    const bool resized = shownSize_ != size || shownWidth_ != frame.width;
    constexpr std::uint32_t black = 0xFF000000u;
    if (coloursChanged) {
        for (std::size_t index = 0; index < colours.size(); ++index) {
            table_[index] = rgbaOf(colours[index]);
            black_[index] = table_[index] == black;
        }
        shownColours_ = colours;
    }
    if (resized) {
        shown_ = std::make_unique_for_overwrite<std::uint8_t[]>(size);
        rgba_ = std::make_unique_for_overwrite<std::uint32_t[]>(size);
        shownSize_ = size;
        shownWidth_ = frame.width;
        canvasBlank_ = true;
        // The canvas takes the new size, and is black, even if no row is put.
        gyr_put_rows(rgba_.get(), frame.width, frame.height, 0, 0);
    }
    const bool everyRow = coloursChanged || resized;
    const std::size_t stride = static_cast<std::size_t>(frame.width);
    int runStart = -1;
    bool anyPut = false;
    const auto endRun = [&](int end) {
        if (runStart < 0) return;
        anyPut = true;
        rowsPut_ += static_cast<std::uint64_t>(end - runStart);
        gyr_put_rows(rgba_.get(), frame.width, frame.height, runStart, end - runStart);
        runStart = -1;
    };
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* row = frame.pixels.data() + static_cast<std::size_t>(y) * stride;
        std::uint8_t* kept = shown_.get() + static_cast<std::size_t>(y) * stride;
        bool changed = everyRow || std::memcmp(row, kept, stride) != 0;
        if (changed && canvasBlank_) {
            changed = !std::all_of(row, row + stride, [&](std::uint8_t pixel) { return black_[pixel]; });
        }
        if (!changed) {
            if (everyRow) std::memcpy(kept, row, stride);
            endRun(y);
            continue;
        }
        std::memcpy(kept, row, stride);
        convertRows(frame, y, y);
        if (runStart < 0) runStart = y;
    }
    endRun(frame.height);
    if (anyPut) {
        ++presents_;
        gyr_frame_shown();
    }
    anyShown_ = true;
    canvasBlank_ = false;
}

void WebHost::cursorPosition(int& x, int& y) const
{
    x = cursorX_;
    y = cursorY_;
}

// A page cannot move the pointer; win16's idea of where it is moves instead.
void WebHost::setCursorPosition(int x, int y)
{
    cursorX_ = x;
    cursorY_ = y;
}

void WebHost::setCursorShape(win16::PointerShape shape) { gyr_cursor_shape(static_cast<int>(shape)); }

void WebHost::topLevelWindowsChanged(std::span<const win16::TopLevelWindow> windowsTopFirst)
{
    std::vector<int> rectangles;
    for (const win16::TopLevelWindow& window : windowsTopFirst) {
        rectangles.insert(rectangles.end(),
                          {window.handle, window.left, window.top, window.right, window.bottom, window.active ? 1 : 0});
    }
    gyr_windows(rectangles.data(), static_cast<int>(windowsTopFirst.size()));
}

void WebHost::beep() { gyr_beep(); }

}  // namespace host::web
