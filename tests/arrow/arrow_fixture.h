// A spin arrow on the headless host: a plain parent window that records every
// WM_VSCROLL with the tick it came at, one cpArrow child, scripted mouse
// events on the virtual clock and a message loop that runs up to a tick.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arrow/arrow.h"
#include "host/headless/headless_host.h"
#include "shell/module.h"
#include "support/picture.h"
#include "support/session_test.h"
#include "support/window_class.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace arrow_testing {

using namespace win16;

struct Report {
    std::uint32_t tick;
    WPARAM code;
    bool operator==(const Report&) const = default;
};

inline void PrintTo(const Report& report, std::ostream* out) { *out << report.code << "@" << report.tick; }

constexpr WORD ARROW_ID = 77;
constexpr std::int16_t PARENT_X = 10;
constexpr std::int16_t PARENT_Y = 10;
constexpr std::int16_t ARROW_X = 20;
constexpr std::int16_t ARROW_Y = 10;

class ArrowFixture : public test_support::HeadlessSessionTest {
protected:
    explicit ArrowFixture(std::int16_t arrowWidth = 15, std::int16_t arrowHeight = 15, unsigned granularity = 1)
        : SessionTest(80, 60, 1000)
    {
        current = this;
        session.setTimerGranularity(granularity);
        instanceHandle = programInstance();
        EXPECT_NE(registerSpinArrow(instanceHandle), 0);
        EXPECT_NE(test_support::registerClass("SpinParent", parentProcedure,
                {.background = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))}), 0);
        parent = CreateWindow("SpinParent", "", WS_POPUP | WS_VISIBLE, PARENT_X, PARENT_Y, 60, 40, 0, 0,
                              instanceHandle, nullptr);
        arrow = CreateWindow(ARROW_CLASS_NAME, "", WS_CHILD | WS_VISIBLE, ARROW_X, ARROW_Y, arrowWidth, arrowHeight,
                             parent, ARROW_ID, instanceHandle, nullptr);
        EXPECT_NE(arrow, 0);
        runUntil(1000);
    }
    ~ArrowFixture() override
    {
        if (IsWindow(parent)) DestroyWindow(parent);
        instanceHandle = 0;
        current = nullptr;
    }

    static LRESULT parentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_VSCROLL && current != nullptr) {
            EXPECT_EQ(LOWORD(static_cast<DWORD>(lParam)), ARROW_ID);
            EXPECT_EQ(HIWORD(static_cast<DWORD>(lParam)), current->arrow);
            current->reports.push_back(Report{GetTickCount(), wParam});
            if (current->onReport) current->onReport(wParam);
            return 0;
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    // Screen points of the arrow: a column through its middle and a row of
    // its upper half, of its middle row and of its lower half.
    int arrowLeft() const { return PARENT_X + ARROW_X; }
    int arrowTop() const { return PARENT_Y + ARROW_Y; }
    int middleX() const { return arrowLeft() + 7; }
    int upperY() const { return arrowTop() + 2; }
    int middleRowY() const
    {
        RECT rect;
        GetWindowRect(arrow, &rect);
        return (rect.top + rect.bottom) / 2;
    }
    int lowerY() const
    {
        RECT rect;
        GetWindowRect(arrow, &rect);
        return rect.bottom - 3;
    }

    void buttonDown(std::uint32_t tick, MouseButton button, int x, int y, bool shift = false)
    {
        HostEvent event{.kind = HostEventKind::ButtonDown, .shiftDown = shift, .button = button, .x = x, .y = y};
        host.schedule(tick, event);
    }
    void buttonUp(std::uint32_t tick, MouseButton button, int x, int y)
    {
        host.scheduleButtonUp(tick, button, x, y);
    }

    // A timer of the parent's own marks the tick, so that the loop stops there
    // rather than at the next scripted event, or at the end of the script.
    void runUntil(std::uint32_t tick)
    {
        constexpr UINT deadlineTimer = 0x7777;
        MSG message;
        if (static_cast<std::int32_t>(GetTickCount() - tick) < 0)
            SetTimer(parent, deadlineTimer, static_cast<UINT>(tick - GetTickCount()), nullptr);
        while (static_cast<std::int32_t>(GetTickCount() - tick) < 0) {
            if (!GetMessage(&message, 0, 0, 0)) return;
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        KillTimer(parent, deadlineTimer);
        while (PeekMessage(&message, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }

    std::uint8_t pixel(int x, int y) const { return test_support::pixelAt(session.frame(), x, y); }

    // The arrow's window as text: '.' black, '-' button face, '#' white,
    // 'g' shadow grey, '?' anything else.
    std::vector<std::string> arrowPicture() const
    {
        RECT rect;
        GetWindowRect(arrow, &rect);
        return test_support::picture(session.frame(), rect.left, rect.top, rect.right, rect.bottom, [](std::uint8_t index) {
            switch (index) {
            case 0: return '.';
            case 7: return '-';
            case 255: return '#';
            case 248: return 'g';
            default: return '?';
            }
        });
    }

    HWND parent = 0;
    HWND arrow = 0;
    std::vector<Report> reports;
    std::function<void(WPARAM)> onReport;
    static inline ArrowFixture* current = nullptr;
};

}  // namespace arrow_testing
