// A script for the password dialogs on the headless host: keys and clicks
// scheduled on the virtual clock, and checks that run inside the dialogs'
// modal loops at the ticks a test names, through a message-filter hook that
// every modal loop calls. A script that is still running at its deadline
// fails the test and ends every loop, so no test can wait for ever.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/key_script.h"
#include "host/headless/headless_host.h"
#include "win16/windows.h"

namespace password_testing {

struct Modifiers {
    bool shift = false;
    bool alt = false;
    bool control = false;
};

class DialogScript {
public:
    // deadline: the tick from which a loop still running is a failure.
    DialogScript(host::HeadlessHost& host, std::uint32_t deadline) : host_(host), deadline_(deadline)
    {
        current_ = this;
        previous_ = win16::SetWindowsHook(win16::WH_MSGFILTER, &DialogScript::filter);
    }
    ~DialogScript()
    {
        win16::UnhookWindowsHook(win16::WH_MSGFILTER, &DialogScript::filter);
        current_ = nullptr;
    }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    // Puts the script's hook before hooks installed after it, so that it sees
    // what they keep from the hooks after them.
    void hookFirst()
    {
        win16::UnhookWindowsHook(win16::WH_MSGFILTER, &DialogScript::filter);
        previous_ = win16::SetWindowsHook(win16::WH_MSGFILTER, &DialogScript::filter);
    }

    // Runs the action at the first message of a modal loop at or after the
    // tick; actions of the same tick run in the order they were given.
    void at(std::uint32_t tick, std::function<void()> action)
    {
        actions_.push_back(Action{tick, order_++, std::move(action), false});
        std::stable_sort(actions_.begin(), actions_.end(),
                         [](const Action& a, const Action& b) { return a.tick < b.tick; });
    }

    void key(std::uint32_t tick, std::uint16_t virtualKey, std::uint8_t character = 0, Modifiers modifiers = {})
    {
        win16::HostEvent down{.kind = win16::HostEventKind::KeyDown,
                              .virtualKey = virtualKey,
                              .character = character,
                              .altDown = modifiers.alt,
                              .shiftDown = modifiers.shift,
                              .controlDown = modifiers.control};
        win16::HostEvent up = down;
        up.kind = win16::HostEventKind::KeyUp;
        up.character = 0;
        host_.schedule(tick, down);
        host_.schedule(tick + 5, up);
    }

    // Types the text from the tick on in the notation of
    // support/key_script.h, one key every 20 ms, each up 5 ms after it went
    // down; returns the tick after it.
    std::uint32_t type(std::uint32_t tick, std::string_view text)
    {
        return test_support::scheduleKeys(host_, tick, text, test_support::KeyTiming{.upAfter = 5, .apart = 20});
    }

    void click(std::uint32_t tick, int x, int y)
    {
        host_.scheduleMouseMove(tick, x, y);
        host_.scheduleButtonDown(tick + 5, win16::MouseButton::Left, x, y);
        host_.scheduleButtonUp(tick + 10, win16::MouseButton::Left, x, y);
    }

    // True when every action has run.
    bool finished() const
    {
        return std::all_of(actions_.begin(), actions_.end(), [](const Action& action) { return action.done; });
    }

private:
    struct Action {
        std::uint32_t tick;
        std::uint64_t order;
        std::function<void()> run;
        bool done;
    };

    static win16::LRESULT filter(std::int16_t code, win16::WPARAM wParam, win16::MSG* message)
    {
        if (current_ != nullptr) current_->runDue();
        return win16::DefHookProc(code, wParam, message, current_ != nullptr ? &current_->previous_ : nullptr);
    }

    void runDue()
    {
        const std::uint32_t now = win16::GetTickCount();
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            if (actions_[i].done || actions_[i].tick > now) continue;
            actions_[i].done = true;
            // The action may add actions; it is called from a copy.
            const std::function<void()> run = actions_[i].run;
            run();
        }
        if (now >= deadline_ && !expired_) {
            expired_ = true;
            ADD_FAILURE() << "a dialog was still open at tick " << now;
            win16::PostQuitMessage(0);
        }
    }

    host::HeadlessHost& host_;
    std::uint32_t deadline_;
    std::vector<Action> actions_;
    std::uint64_t order_ = 0;
    bool expired_ = false;
    win16::HOOKPROC previous_ = nullptr;
    static inline DialogScript* current_ = nullptr;
};

// What a dialog shows of itself, for checks inside its loop.
inline std::string windowText(win16::HWND window)
{
    char text[256] = {};
    win16::GetWindowText(window, text, sizeof text);
    return text;
}

inline std::string itemText(win16::HWND dialog, std::int16_t id)
{
    char text[256] = {};
    win16::GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

inline bool enabled(win16::HWND dialog, std::int16_t id)
{
    return win16::IsWindowEnabled(win16::GetDlgItem(dialog, id)) != 0;
}

inline std::int16_t defaultId(win16::HWND dialog)
{
    return static_cast<std::int16_t>(win16::LOWORD(
        static_cast<win16::DWORD>(win16::SendMessage(dialog, win16::DM_GETDEFID, 0, 0))));
}

}  // namespace password_testing
