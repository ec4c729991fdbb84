// A bench for the non-client area: the window manager's bench on a screen big
// enough for a few dialogs, a white-backed class that records its messages,
// and framed windows of the styles that dialogs have.
#pragma once

#include <string_view>

#include "support/key_script.h"
#include "support/window_class.h"
#include "win16/user/fixture.h"

namespace win16::testing {

class NonClientFixture : public UserFixture {
protected:
    explicit NonClientFixture(int width = 240, int height = 120) : UserFixture(width, height)
    {
        EXPECT_NE(test_support::registerClass("Framed", recordingProcedure,
                {.background = static_cast<HBRUSH>(COLOR_WINDOW + 1), .cursor = LoadCursor(0, IDC_IBEAM)}), 0);
    }

    static constexpr DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;

    // A dialog-like window: caption, system menu and the modal frame.
    HWND dialog(std::int16_t x, std::int16_t y, std::int16_t width, std::int16_t height, const char* text,
                DWORD style = dialogStyle, DWORD exStyle = WS_EX_DLGMODALFRAME)
    {
        return CreateWindowEx(exStyle, "Framed", text, style, x, y, width, height, 0, 0, 0, nullptr);
    }

    // Delivers the host's queued events and dispatches what they make.
    void deliver()
    {
        while (host.queuedEvents() > 0) {
            PeekMessage(nullptr, 0, 0, 0, PM_NOREMOVE);
            pump();
        }
        pump();
    }

    // Queues the keys, in the notation of support/key_script.h, each down and up.
    void type(std::string_view keys) { test_support::queueKeys(host, keys); }
    void mouse(HostEventKind kind, int x, int y)
    {
        host.queueEvent(HostEvent{.kind = kind, .x = x, .y = y});
    }
    void click(int x, int y)
    {
        mouse(HostEventKind::ButtonDown, x, y);
        mouse(HostEventKind::ButtonUp, x, y);
    }
};

}  // namespace win16::testing
