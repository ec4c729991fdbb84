// What scripted events carry and do to the host's own state (cursor, screen
// size), and what a present records.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/headless/headless_host.h"

namespace {

using win16::HostEventKind;
using win16::MouseButton;

// Events come out in the order of their ticks, and one key press becomes two events at the same
// tick, so six scheduling calls give seven rows in the table. Only the KeyDown half carries the
// character; the KeyUp row expects 0 there.
TEST(HeadlessHostEvents, CarryTheirKeysCharactersButtonsAndPositions)
{
    host::HeadlessHost host(100, 80, 0);
    host.scheduleKeyPress(10, 0x41, 'a');
    host.scheduleButtonDown(20, MouseButton::Right, 5, 6);
    host.scheduleButtonUp(21, MouseButton::Right, 7, 8);
    host.scheduleFocusLoss(30);
    host.scheduleMouseMove(40, 99, 79);
    host.scheduleClose(50);

    struct Expected {
        HostEventKind kind;
        std::uint32_t tick;
        std::uint16_t virtualKey;
        std::uint8_t character;
        MouseButton button;
        int x;
        int y;
    };
    const Expected expected[] = {
        {HostEventKind::KeyDown, 10, 0x41, 'a', MouseButton::Left, 0, 0},
        {HostEventKind::KeyUp, 10, 0x41, 0, MouseButton::Left, 0, 0},
        {HostEventKind::ButtonDown, 20, 0, 0, MouseButton::Right, 5, 6},
        {HostEventKind::ButtonUp, 21, 0, 0, MouseButton::Right, 7, 8},
        {HostEventKind::FocusLost, 30, 0, 0, MouseButton::Left, 0, 0},
        {HostEventKind::MouseMove, 40, 0, 0, MouseButton::Left, 99, 79},
        {HostEventKind::Close, 50, 0, 0, MouseButton::Left, 0, 0},
    };
    for (const Expected& want : expected) {
        // A wait without a deadline moves the host's clock to the tick of the event it returns.
        // That is why tickCount is read after the wait and compared with the event's own tick.
        const auto event = host.waitEvent(std::nullopt);
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->kind, want.kind);
        EXPECT_EQ(host.tickCount(), want.tick);
        EXPECT_EQ(event->virtualKey, want.virtualKey);
        EXPECT_EQ(event->character, want.character);
        // The button means something only for button events. Left in the other rows just fills the
        // field and is not compared.
        if (want.kind == HostEventKind::ButtonDown || want.kind == HostEventKind::ButtonUp) {
            EXPECT_EQ(event->button, want.button);
        }
        EXPECT_EQ(event->x, want.x);
        EXPECT_EQ(event->y, want.y);
    }
    EXPECT_EQ(host.scheduledEvents(), 0u);
}

TEST(HeadlessHostEvents, MouseEventsMoveTheCursorWhenTheyAreDeliveredNotBefore)
{
    host::HeadlessHost host(100, 80, 0);
    int x = -1;
    int y = -1;
    // The cursor starts at the centre of the screen: 100 / 2 = 50 and 80 / 2 = 40. The -1 values
    // show that both outputs are written.
    host.cursorPosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 40);

    host.scheduleMouseMove(10, 3, 4);
    host.scheduleButtonDown(20, MouseButton::Left, 60, 70);
    // Two moves are now queued, yet the position must still be the centre, because a queued event
    // has no effect until it is delivered.
    host.cursorPosition(x, y);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 40);

    host.waitEvent(std::nullopt);
    host.cursorPosition(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);

    // A position set by the program holds until the next mouse event is delivered, which then
    // overrides it with its own 60, 70.
    host.setCursorPosition(11, 12);
    host.cursorPosition(x, y);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 12);

    host.waitEvent(std::nullopt);
    host.cursorPosition(x, y);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 70);
}

TEST(HeadlessHostEvents, AResizeChangesTheScreenWhenDelivered)
{
    host::HeadlessHost host(100, 80, 0);
    host.scheduleScreenResize(5, 320, 200);
    // The old width stays in force while the resize is queued, so code that reads the size before
    // taking the event sees 100.
    EXPECT_EQ(host.screenWidth(), 100);
    const auto event = host.waitEvent(std::nullopt);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->kind, HostEventKind::ScreenResized);
    EXPECT_EQ(host.screenWidth(), 320);
    EXPECT_EQ(host.screenHeight(), 200);
}

TEST(HeadlessHostEvents, RefusesScreensWithoutPixels)
{
    EXPECT_THROW(host::HeadlessHost(0, 10), std::invalid_argument);
    EXPECT_THROW(host::HeadlessHost(10, -1), std::invalid_argument);
    host::HeadlessHost host(10, 10);
    // A resize is checked when it is scheduled, not when it is delivered, so the throw comes from
    // this call without any wait.
    EXPECT_THROW(host.scheduleScreenResize(1, 0, 5), std::invalid_argument);
}

TEST(HeadlessHostPresent, CountsPresentsKeepsTheTickAndShowsTheFrameToTheObserver)
{
    host::HeadlessHost host(2, 2, 500);
    EXPECT_FALSE(host.lastPresentTick().has_value());

    std::vector<std::uint32_t> ticks;
    std::vector<std::uint8_t> lastPixels;
    win16::Colour lastColour{};
    // The observer is handed a view of the pixels, so it copies them into lastPixels for the
    // checks made after present has returned.
    host.setPresentObserver([&](const win16::FrameView& frame, const win16::SystemColours& colours,
                                std::uint32_t tick) {
        ticks.push_back(tick);
        lastPixels.assign(frame.pixels.begin(), frame.pixels.end());
        // Pixels are indices into the colours: the first pixel is 7, so this reads colours[7], the
        // one entry that is set below.
        lastColour = colours[frame.pixels[0]];
    });

    const std::uint8_t pixels[] = {7, 1, 2, 3};
    win16::SystemColours colours{};
    colours[7] = {0x12, 0x34, 0x56};
    host.present({pixels, 2, 2}, colours);
    // Nothing is queued, so this wait runs to its deadline and leaves the clock at 555. The first
    // present is recorded at the starting tick, 500.
    host.waitEvent(555u);
    host.present({pixels, 2, 2}, colours);

    EXPECT_EQ(host.presents(), 2);
    EXPECT_EQ(host.lastPresentTick(), std::optional<std::uint32_t>(555u));
    EXPECT_EQ(ticks, (std::vector<std::uint32_t>{500, 555}));
    EXPECT_EQ(lastPixels, (std::vector<std::uint8_t>{7, 1, 2, 3}));
    EXPECT_EQ(lastColour.red, 0x12);
    EXPECT_EQ(lastColour.blue, 0x56);
}

TEST(HeadlessHostPresent, StartsWithTheArrowAndKeepsTheCursorShapeItWasGiven)
{
    host::HeadlessHost host(4, 4);
    EXPECT_EQ(host.cursorShape(), win16::PointerShape::Arrow);
    // Each shape is read back straight after it is set, so a host that ignored the second change
    // would still report Hidden.
    for (const win16::PointerShape shape : {win16::PointerShape::Hidden, win16::PointerShape::IBeam}) {
        host.setCursorShape(shape);
        EXPECT_EQ(host.cursorShape(), shape);
    }
}

}  // namespace
