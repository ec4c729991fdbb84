// Keys and clicks for tests in one notation, scheduled on the headless
// host's virtual clock or queued on the fake host. A plain character types
// itself as a keyboard sends it: letters and digits on their keys (capitals
// with Shift held), space on the space bar, Tab, Backspace, Enter and Escape
// on theirs, anything else on no key of its own. A name in braces presses
// that key: {Left} {Right} {Up} {Down} {Home} {End} {PgUp} {PgDn} {Del}
// {Back} {Tab} {Space} {Enter} {Escape} {F1} {F4}, with "Shift+", "Ctrl+" or
// "Alt+" before the name to hold those; a single character in braces is that
// character typed with them held, so "{Alt+s}" is a mnemonic.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "host/headless/headless_host.h"
#include "support/fake_host.h"
#include "win16/windows.h"

namespace test_support {

// A virtual key that no window answers, for a typed character that has no
// key of its own.
constexpr std::uint16_t noKey = 0xFF;

// Another key that no window answers, for a marker: a key-up scheduled at a
// tick so that a loop takes a message then, which the test takes away.
constexpr std::uint16_t markerKey = 0xFC;

// The key-down event of a plain character.
inline win16::HostEvent typedKey(std::uint8_t typed)
{
    win16::HostEvent down{.kind = win16::HostEventKind::KeyDown, .virtualKey = noKey, .character = typed};
    if (typed >= 'a' && typed <= 'z') down.virtualKey = static_cast<std::uint16_t>(typed - 'a' + 'A');
    if ((typed >= 'A' && typed <= 'Z') || (typed >= '0' && typed <= '9')) down.virtualKey = typed;
    down.shiftDown = typed >= 'A' && typed <= 'Z';
    // These characters are their keys' codes.
    if (typed == ' ' || typed == '\t' || typed == '\b' || typed == '\r' || typed == 0x1B) down.virtualKey = typed;
    return down;
}

// The key-down events the script presses, in order; a name the notation does
// not know fails the test.
inline std::vector<win16::HostEvent> keyPresses(std::string_view script)
{
    std::vector<win16::HostEvent> presses;
    for (std::size_t at = 0; at < script.size(); ++at) {
        if (script[at] != '{') {
            presses.push_back(typedKey(static_cast<std::uint8_t>(script[at])));
            continue;
        }
        const std::size_t close = script.find('}', at);
        std::string_view name = script.substr(at + 1, close - at - 1);
        at = close;
        bool shift = false;
        bool control = false;
        bool alt = false;
        for (bool more = true; more;) {
            more = false;
            const std::pair<std::string_view, bool*> modifiers[] = {
                {"Shift+", &shift}, {"Ctrl+", &control}, {"Alt+", &alt}};
            for (const auto& [prefix, flag] : modifiers) {
                if (name.starts_with(prefix)) {
                    *flag = true;
                    name.remove_prefix(prefix.size());
                    more = true;
                }
            }
        }
        win16::HostEvent down{.kind = win16::HostEventKind::KeyDown};
        if (name.size() == 1) {
            down = typedKey(static_cast<std::uint8_t>(name[0]));
        } else {
            const std::pair<std::string_view, std::uint16_t> keys[] = {
                {"Left", win16::VK_LEFT},    {"Right", win16::VK_RIGHT},   {"Up", win16::VK_UP},
                {"Down", win16::VK_DOWN},    {"Home", win16::VK_HOME},     {"End", win16::VK_END},
                {"PgUp", win16::VK_PRIOR},   {"PgDn", win16::VK_NEXT},     {"Del", win16::VK_DELETE},
                {"Back", win16::VK_BACK},    {"Tab", win16::VK_TAB},       {"Space", win16::VK_SPACE},
                {"Enter", win16::VK_RETURN}, {"Escape", win16::VK_ESCAPE}, {"F1", win16::VK_F1},
                {"F4", win16::VK_F4}};
            for (const auto& [keyName, key] : keys) {
                if (keyName == name) down.virtualKey = key;
            }
            EXPECT_NE(down.virtualKey, 0) << "no key is called " << name;
            if (down.virtualKey == win16::VK_BACK) down.character = '\b';
            if (down.virtualKey == win16::VK_SPACE) down.character = ' ';
            if (down.virtualKey == win16::VK_RETURN) down.character = '\r';
        }
        down.shiftDown = down.shiftDown || shift;
        down.controlDown = control;
        down.altDown = alt;
        presses.push_back(down);
    }
    return presses;
}

// The key-up that ends a press: the same key and modifiers, no character.
inline win16::HostEvent keyUp(win16::HostEvent down)
{
    down.kind = win16::HostEventKind::KeyUp;
    down.character = 0;
    return down;
}

// When a scripted key goes up after it went down, and how far apart the
// presses are, in milliseconds of the virtual clock.
struct KeyTiming {
    std::uint32_t upAfter = 0;
    std::uint32_t apart = 1;
};

// Schedules the script's keys from the tick on; returns the tick at which
// the next key would go down.
inline std::uint32_t scheduleKeys(host::HeadlessHost& host, std::uint32_t tick, std::string_view script,
                                  KeyTiming timing = {})
{
    for (const win16::HostEvent& down : keyPresses(script)) {
        host.schedule(tick, down);
        host.schedule(tick + timing.upAfter, keyUp(down));
        tick += timing.apart;
    }
    return tick;
}

// Queues the script's keys on the fake host, each press down and up.
inline void queueKeys(FakeHost& host, std::string_view script)
{
    for (const win16::HostEvent& down : keyPresses(script)) {
        host.queueEvent(down);
        host.queueEvent(keyUp(down));
    }
}

// How a scripted click goes, in milliseconds of the virtual clock from the
// tick it is scheduled at: the pointer moves there first (or not), then the
// left button goes down and up.
struct ClickTiming {
    bool moveFirst = true;
    std::uint32_t downAfter = 0;
    std::uint32_t upAfter = 0;
};

// Schedules a left click at a screen point; returns the tick the button goes up.
inline std::uint32_t scheduleClick(host::HeadlessHost& host, std::uint32_t tick, int x, int y,
                                   ClickTiming timing = {})
{
    if (timing.moveFirst) host.scheduleMouseMove(tick, x, y);
    host.scheduleButtonDown(tick + timing.downAfter, win16::MouseButton::Left, x, y);
    host.scheduleButtonUp(tick + timing.upAfter, win16::MouseButton::Left, x, y);
    return tick + timing.upAfter;
}

}  // namespace test_support
