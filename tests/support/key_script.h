// Keys for tests in one notation, scheduled on the headless host's virtual
// clock. A plain character types itself as a keyboard sends it: letters and
// digits on their keys (capitals with Shift held), space on the space bar,
// Tab, Backspace, Enter and Escape on theirs, anything else on no key of its
// own. A name in braces presses that key: {Left} {Right} {Up} {Down} {Home}
// {End} {PgUp} {PgDn} {Del} {Back} {Tab} {Space} {Enter} {Escape} {F1} {F4},
// with "Shift+", "Ctrl+" or "Alt+" before the name to hold those.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "host/headless/headless_host.h"
#include "win16/windows.h"

namespace test_support {

// A virtual key that no window answers, for a typed character that has no
// key of its own.
constexpr std::uint16_t noKey = 0xFF;

// The key-down events the script presses, in order; a name the notation does
// not know fails the test.
inline std::vector<win16::HostEvent> keyPresses(std::string_view script)
{
    std::vector<win16::HostEvent> presses;
    for (std::size_t at = 0; at < script.size(); ++at) {
        win16::HostEvent down{.kind = win16::HostEventKind::KeyDown};
        if (script[at] != '{') {
            const auto typed = static_cast<std::uint8_t>(script[at]);
            down.character = typed;
            down.virtualKey = noKey;
            if (typed >= 'a' && typed <= 'z') down.virtualKey = static_cast<std::uint16_t>(typed - 'a' + 'A');
            if ((typed >= 'A' && typed <= 'Z') || (typed >= '0' && typed <= '9')) down.virtualKey = typed;
            down.shiftDown = typed >= 'A' && typed <= 'Z';
            // These characters are their keys' codes.
            if (typed == ' ' || typed == '\t' || typed == '\b' || typed == '\r' || typed == 0x1B) down.virtualKey = typed;
        } else {
            const std::size_t close = script.find('}', at);
            std::string_view name = script.substr(at + 1, close - at - 1);
            at = close;
            for (bool more = true; more;) {
                more = false;
                const std::pair<std::string_view, bool win16::HostEvent::*> modifiers[] = {
                    {"Shift+", &win16::HostEvent::shiftDown},
                    {"Ctrl+", &win16::HostEvent::controlDown},
                    {"Alt+", &win16::HostEvent::altDown}};
                for (const auto& [prefix, flag] : modifiers) {
                    if (name.starts_with(prefix)) {
                        down.*flag = true;
                        name.remove_prefix(prefix.size());
                        more = true;
                    }
                }
            }
            const std::pair<std::string_view, std::uint16_t> keys[] = {
                {"Left", win16::VK_LEFT},    {"Right", win16::VK_RIGHT}, {"Up", win16::VK_UP},
                {"Down", win16::VK_DOWN},    {"Home", win16::VK_HOME},   {"End", win16::VK_END},
                {"PgUp", win16::VK_PRIOR},   {"PgDn", win16::VK_NEXT},   {"Del", win16::VK_DELETE},
                {"Back", win16::VK_BACK},    {"Tab", win16::VK_TAB},     {"Space", win16::VK_SPACE},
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
        presses.push_back(down);
    }
    return presses;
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
        win16::HostEvent up = down;
        up.kind = win16::HostEventKind::KeyUp;
        up.character = 0;
        host.schedule(tick, down);
        host.schedule(tick + timing.upAfter, up);
        tick += timing.apart;
    }
    return tick;
}

}  // namespace test_support
