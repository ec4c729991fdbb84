// A script for code that runs its own modal loops (dialog boxes, message
// boxes, menus) on the headless host: keys in the notation of key_script.h
// and clicks scheduled on the virtual clock, and actions (checks, and the
// input that follows them) run at the first message that a loop takes at or
// after the tick a test names. Every modal loop hands its messages to the
// message-filter hook, which is where the script runs them; a marker, a
// key-up that no window answers, is scheduled at each action's tick so that
// a message comes then, and the hook takes it away. A hook of the program's
// that keeps a loop's messages from the hooks after it (as the help hook does
// in message boxes and menus) would keep them from the script too, so each
// action also has a task timer, due at its tick, that runs it when the hook
// did not. A script still running at its deadline fails the test and ends
// every loop, so no test can wait for ever.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "host/headless/headless_host.h"
#include "support/key_script.h"
#include "support/window_text.h"
#include "win16/windows.h"

namespace test_support {

class ModalScript {
public:
    // deadline: the tick from which a loop still running is a failure; none,
    // and the test ends its loops itself. typing: how keys go when a test
    // types them without saying.
    explicit ModalScript(host::HeadlessHost& host, std::optional<std::uint32_t> deadline = std::nullopt,
                         KeyTiming typing = {})
        : host_(host), deadline_(deadline), typing_(typing)
    {
        current_ = this;
        previous_ = win16::SetWindowsHook(win16::WH_MSGFILTER, &ModalScript::filter);
    }
    ~ModalScript()
    {
        win16::UnhookWindowsHook(win16::WH_MSGFILTER, &ModalScript::filter);
        current_ = nullptr;
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    // Puts the script's hook before hooks installed after it, so that it sees
    // what they keep from the hooks after them.
    void hookFirst()
    {
        win16::UnhookWindowsHook(win16::WH_MSGFILTER, &ModalScript::filter);
        previous_ = win16::SetWindowsHook(win16::WH_MSGFILTER, &ModalScript::filter);
    }

    // Runs the action at the first message a modal loop hands the script at
    // or after the tick, or when the action's timer comes if no such message
    // reached the script first; actions of the same tick run in the order
    // they were given. An action may add actions, and script input from the
    // clock's tick on.
    void at(std::uint32_t tick, std::function<void()> action)
    {
        actions_.push_back(Action{tick, std::move(action), false});
        std::stable_sort(actions_.begin(), actions_.end(),
                         [](const Action& a, const Action& b) { return a.tick < b.tick; });
        host_.scheduleKeyUp(tick, markerKey);
        const auto delay = static_cast<std::int32_t>(tick - win16::GetTickCount());
        win16::SetTimer(0, 0, static_cast<win16::UINT>(std::max(delay, 1)), &ModalScript::timerDue);
    }

    // Types the keys from the tick on; returns the tick after them.
    std::uint32_t type(std::uint32_t tick, std::string_view keys) { return type(tick, keys, typing_); }
    std::uint32_t type(std::uint32_t tick, std::string_view keys, KeyTiming timing)
    {
        return scheduleKeys(host_, tick, keys, timing);
    }

    // A left click at a screen point; returns the tick the button goes up.
    std::uint32_t click(std::uint32_t tick, int x, int y, ClickTiming timing = {})
    {
        return scheduleClick(host_, tick, x, y, timing);
    }

    // True when every action has run.
    bool finished() const
    {
        return std::all_of(actions_.begin(), actions_.end(), [](const Action& action) { return action.done; });
    }

private:
    struct Action {
        std::uint32_t tick;
        std::function<void()> run;
        bool done;
    };

    static win16::LRESULT filter(std::int16_t code, win16::WPARAM wParam, win16::MSG* message)
    {
        if (current_ == nullptr) return win16::DefHookProc(code, wParam, message, nullptr);
        current_->runDue();
        if (message != nullptr && message->message == win16::WM_KEYUP && message->wParam == markerKey) return 1;
        return win16::DefHookProc(code, wParam, message, &current_->previous_);
    }

    static void timerDue(win16::HWND, win16::UINT, win16::UINT timer, win16::DWORD)
    {
        win16::KillTimer(0, timer);
        if (current_ != nullptr) current_->runDue();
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
        if (deadline_ && now >= *deadline_ && !expired_) {
            expired_ = true;
            ADD_FAILURE() << "a dialog was still open at tick " << now;
            win16::PostQuitMessage(0);
        }
    }

    host::HeadlessHost& host_;
    std::optional<std::uint32_t> deadline_;
    KeyTiming typing_;
    std::vector<Action> actions_;
    bool expired_ = false;
    win16::HOOKPROC previous_ = nullptr;
    static inline ModalScript* current_ = nullptr;
};

}  // namespace test_support
