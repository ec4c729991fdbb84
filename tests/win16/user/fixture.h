// A test bench for the window manager: a session on a fake host, a window class
// whose procedure records every message it receives, and answers that a test
// can set for single messages (WM_CREATE -1, WM_NCACTIVATE 0 and the like).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/fake_host.h"
#include "support/message_loop.h"
#include "support/picture.h"
#include "support/session_test.h"
#include "support/window_class.h"
#include "win16/session.h"
#include "win16/trace.h"
#include "win16/windows.h"

namespace win16::testing {

struct Received {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class UserFixture : public test_support::FakeSessionTest {
protected:
    explicit UserFixture(int width = 64, int height = 48) : SessionTest(width, height)
    {
        current = this;
        registerClass("Recorder", 0);
        registerClass("Saving", CS_SAVEBITS);
        registerClass("Clicks", CS_DBLCLKS);
    }
    ~UserFixture() override { current = nullptr; }

    static void registerClass(const char* name, UINT style)
    {
        ASSERT_NE(test_support::registerClass(name, recordingProcedure,
                {.style = style, .background = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))}), 0);
    }

    static LRESULT recordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (current == nullptr) return DefWindowProc(window, message, wParam, lParam);
        current->received.push_back(Received{window, message, wParam, lParam});
        if (const auto answer = current->answers.find(message); answer != current->answers.end()) return answer->second;
        return DefWindowProc(window, message, wParam, lParam);
    }

    HWND popup(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, DWORD exStyle = 0,
               HWND owner = 0, const char* className = "Recorder")
    {
        return CreateWindowEx(exStyle, className, "", WS_POPUP | WS_VISIBLE, x, y, width, height, owner, 0, 0, nullptr);
    }

    // The names of the messages one window received, in order, then forgotten.
    std::vector<std::string> messagesOf(HWND window)
    {
        std::vector<std::string> names;
        for (const Received& entry : received) {
            if (entry.window == window) names.emplace_back(trace::messageName(entry.message));
        }
        return names;
    }

    std::vector<std::string> takeMessages()
    {
        std::vector<std::string> names;
        for (const Received& entry : received) names.emplace_back(trace::messageName(entry.message));
        received.clear();
        return names;
    }

    // Runs the message loop until nothing but a wait is left: every posted
    // message, paint and due timer is dispatched; the clock does not move.
    void pump() { test_support::pump(); }

    std::uint8_t pixel(int x, int y) const { return test_support::pixelAt(session.frame(), x, y); }

    std::vector<Received> received;
    std::map<UINT, LRESULT> answers;
    static inline UserFixture* current = nullptr;
};

}  // namespace win16::testing
