// A test bench for the control classes and the caret: a headless session with
// a plain white parent window that records the notifications its children send
// (WM_COMMAND and WM_HSCROLL), children made in it, the dialog font, and a loop
// that runs the virtual clock up to a given tick.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/headless/headless_host.h"
#include "support/key_script.h"
#include "support/message_loop.h"
#include "support/picture.h"
#include "support/session_test.h"
#include "support/window_class.h"
#include "support/window_text.h"
#include "win16/session.h"
#include "win16/trace.h"
#include "win16/windows.h"

namespace win16::testing {

struct Notification {
    UINT message;  // WM_COMMAND or WM_HSCROLL
    WPARAM wParam;
    LPARAM lParam;
    std::uint32_t tick;
};

class ControlTest : public test_support::HeadlessSessionTest {
protected:
    explicit ControlTest(int width = 200, int height = 60) : SessionTest(width, height, 1000)
    {
        current = this;
        EXPECT_NE(test_support::registerClass("ControlParent", parentProcedure,
                {.background = static_cast<HBRUSH>(COLOR_WINDOW + 1)}), 0);
        parent = CreateWindow("ControlParent", "", WS_POPUP | WS_VISIBLE, 0, 0, static_cast<std::int16_t>(width),
                              static_cast<std::int16_t>(height), 0, 0, 0, nullptr);
        font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, "Helv");
        pump();
    }
    ~ControlTest() override
    {
        DestroyWindow(parent);
        DeleteObject(font);
        current = nullptr;
    }

    static LRESULT parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (current != nullptr && current->onParentMessage) current->onParentMessage(message, wParam, lParam);
        if (current != nullptr && (message == WM_COMMAND || message == WM_HSCROLL)) {
            current->notifications.push_back(Notification{message, wParam, lParam, GetTickCount()});
            if (current->onNotification) current->onNotification(current->notifications.back());
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    // A child of the parent in the dialog font, painted.
    HWND child(const char* className, const char* text, DWORD style, std::int16_t x, std::int16_t y,
               std::int16_t width, std::int16_t height, WORD id = 100)
    {
        const HWND window = CreateWindow(className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                                         id, 0, nullptr);
        SendMessage(window, WM_SETFONT, font, FALSE);
        InvalidateRect(window, nullptr, TRUE);
        pump();
        return window;
    }

    // Every posted message, paint and due timer, without moving the clock.
    void pump() { test_support::pump(); }

    // Runs the message loop until the clock reaches the tick and nothing is
    // left to do then; scripted input on the way is delivered as it comes.
    // Returns the names of the messages the loop dispatched, the stop key's aside.
    std::vector<std::string> runUntil(std::uint32_t tick)
    {
        host.scheduleKeyUp(tick, test_support::markerKey);
        std::vector<std::string> dispatched;
        MSG message;
        while (static_cast<std::int32_t>(host.tickCount() - tick) < 0 ||
               PeekMessage(&message, 0, 0, 0, PM_NOREMOVE)) {
            if (!GetMessage(&message, 0, 0, 0)) break;
            if (message.message != WM_KEYUP || message.wParam != test_support::markerKey) {
                dispatched.emplace_back(trace::messageName(message.message));
            }
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        return dispatched;
    }

    // Scripts keys in the notation of support/key_script.h from the tick on,
    // one a millisecond, and runs them. Returns the tick after the last key.
    std::uint32_t type(std::string_view script, std::uint32_t tick = 0)
    {
        if (tick == 0) tick = host.tickCount() + 1;
        tick = test_support::scheduleKeys(host, tick, script);
        runUntil(tick);
        return tick;
    }

    // A left click at a screen point: down at the tick, up `held` ms later.
    void clickAt(std::uint32_t tick, int x, int y, std::uint32_t held = 1)
    {
        test_support::scheduleClick(host, tick, x, y, test_support::ClickTiming{.moveFirst = false, .upAfter = held});
    }

    static std::string textOf(HWND window) { return test_support::windowText(window); }

    std::uint8_t pixel(int x, int y) const { return test_support::pixelAt(session.frame(), x, y); }

    // The window's client area as rows of characters: '#' black, '.' white,
    // '-' grey 808080, '+' grey C0C0C0, 'o' dark blue, '?' anything else.
    std::vector<std::string> picture(HWND window) const
    {
        RECT rect;
        GetClientRect(window, &rect);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        return test_support::picture(session.frame(), origin.x, origin.y, origin.x + rect.right, origin.y + rect.bottom,
                                     [](std::uint8_t index) {
                                         switch (index) {
                                         case 0: return '#';
                                         case 255: return '.';
                                         case 248: return '-';
                                         case 7: return '+';
                                         case 4: return 'o';
                                         default: return '?';
                                         }
                                     });
    }

    std::vector<Notification> takeNotifications() { return std::exchange(notifications, {}); }

    HWND parent = 0;
    HFONT font = 0;
    std::vector<Notification> notifications;
    std::function<void(const Notification&)> onNotification;
    // Sees every message the parent gets, before it is recorded.
    std::function<void(UINT message, WPARAM wParam, LPARAM lParam)> onParentMessage;
    static inline ControlTest* current = nullptr;
};

}  // namespace win16::testing
