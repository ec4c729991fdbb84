// A test bench for dialogs: a headless session on its virtual clock, a dialog
// procedure that records what it hears and ends the dialog on the commands a
// test names, an owner window that records its messages, a "Field" class that
// stands in for an edit field (it wants characters and has a selection), a
// template with every kind of control, and scripted keys and clicks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/headless_host.h"
#include "support/key_script.h"
#include "support/message_loop.h"
#include "support/session_test.h"
#include "support/window_class.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"
#include "win16/trace.h"
#include "win16/windows.h"

namespace win16::testing {

// One message as a window procedure got it. Dialog, field and owner share one list in order of
// arrival, and `window` tells them apart.
struct Heard {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Ids of the test template's controls.
constexpr std::int16_t nameLabel = 100;
constexpr std::int16_t nameField = 101;
constexpr std::int16_t shiftedBox = 110;
constexpr std::int16_t effectsFrame = 120;
constexpr std::int16_t bugifyRadio = 121;
constexpr std::int16_t stripedRadio = 122;
constexpr std::int16_t smoothRadio = 123;
constexpr std::int16_t helpButton = 130;

// The order matters: it is the tab order, and a WS_GROUP item starts a group that runs to the next
// one. So OK and Cancel form one group, Shifted stands alone, and Effects opens the group of the
// three radio buttons, of which only Bugify is a tab stop. Striped and Smooth share the mnemonic
// T, which the key tests use.
inline constexpr DialogItem testItems[] = {
    {"STATIC", "&Name:", nameLabel, 6, 8, 30, 10, SS_LEFT | WS_VISIBLE},
    {"Field", "Gyrelle", nameField, 40, 6, 80, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP},
    {"BUTTON", "OK", IDOK, 140, 6, 46, 14, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "Cancel", IDCANCEL, 140, 24, 46, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "&Shifted", shiftedBox, 6, 26, 60, 12, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
    {"BUTTON", "&Effects", effectsFrame, 6, 42, 80, 52, BS_GROUPBOX | WS_VISIBLE | WS_GROUP},
    {"BUTTON", "&Bugify", bugifyRadio, 12, 54, 60, 12, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP},
    {"BUTTON", "S&triped", stripedRadio, 12, 66, 60, 12, BS_AUTORADIOBUTTON | WS_VISIBLE},
    {"BUTTON", "Smoo&th", smoothRadio, 12, 78, 60, 12, BS_AUTORADIOBUTTON | WS_VISIBLE},
    {"BUTTON", "&Help", helpButton, 140, 42, 46, 14, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP},
};

// WS_VISIBLE is absent, so a test that wants to see the dialog must show it or run it modally.
inline constexpr DialogTemplate testTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 20, 10, 192, 100, "Test", 8, "Helv", testItems};

class DialogFixture : public test_support::HeadlessSessionTest {
public:
    explicit DialogFixture(int width = 640, int height = 480) : SessionTest(width, height, 1000)
    {
        current = this;
        test_support::registerClass("Field", fieldProcedure);
        test_support::registerClass("Owner", ownerProcedure,
                {.background = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))});
    }
    ~DialogFixture() override { current = nullptr; }

    static BOOL dialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (current == nullptr) return FALSE;
        current->heard.push_back(Heard{dialog, message, wParam, lParam});
        if (message == WM_INITDIALOG) {
            // Known from here on, so onInit can use item(), and a modal test gets the handle
            // although DialogBox returns a result. It keeps the old value after the dialog is
            // gone.
            current->dialog = dialog;
            if (current->onInit) current->onInit(dialog);
            return current->initAnswer;
        }
        // The command's id becomes the dialog's result, so Enter on the default button returns
        // IDOK. A test that clears endOn keeps the dialog open.
        if (message == WM_COMMAND && current->endOn.contains(static_cast<std::int16_t>(wParam))) {
            EndDialog(dialog, static_cast<std::int16_t>(wParam));
            return TRUE;
        }
        return FALSE;
    }

    static LRESULT fieldProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // WM_GETDLGCODE is a question the dialog manager asks, so it is answered from fieldCode
        // and kept out of `heard`.
        if (current != nullptr && message != WM_GETDLGCODE) {
            current->heard.push_back(Heard{window, message, wParam, lParam});
        }
        if (message == WM_GETDLGCODE) return current != nullptr ? current->fieldCode : 0;
        return DefWindowProc(window, message, wParam, lParam);
    }

    static LRESULT ownerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (current != nullptr) {
            current->heard.push_back(Heard{window, message, wParam, lParam});
            // The low word of lParam is the dialog that went idle. A dialog without an owner of
            // this class never calls onIdle.
            if (message == WM_ENTERIDLE && current->onIdle) current->onIdle(static_cast<HWND>(LOWORD(lParam)));
        }
        return DefWindowProc(window, message, wParam, lParam);
    }

    HWND makeOwner(std::int16_t x = 0, std::int16_t y = 0, std::int16_t width = 640, std::int16_t height = 480)
    {
        return CreateWindow("Owner", "", WS_POPUP | WS_VISIBLE, x, y, width, height, 0, 0, 0, nullptr);
    }

    // A modeless copy of the test dialog, set up and painted.
    HWND openModeless(HWND owner = 0, const DialogTemplate& dialogTemplate = testTemplate)
    {
        const HWND made = CreateDialogIndirect(programInstance(), &dialogTemplate, owner, dialogProcedure);
        ShowWindow(made, SW_SHOWNORMAL);
        pump();
        return made;
    }

    // Handles everything that waits or is due now, keys through the dialog
    // manager; the clock does not move.
    void pump() { test_support::pump(dialog); }

    // Schedules keys in the notation of support/key_script.h from the tick
    // on, each down and up at once, `apart` ms after the one before: input
    // for a modal loop to come.
    void typeAt(std::uint32_t tick, std::string_view keys, std::uint32_t apart = 0)
    {
        test_support::scheduleKeys(host, tick, keys, test_support::KeyTiming{.upAfter = 0, .apart = apart});
    }
    // Keys now, handled.
    void type(std::string_view keys)
    {
        typeAt(host.tickCount(), keys);
        pump();
    }

    POINT centreOf(HWND control)
    {
        RECT rect;
        GetWindowRect(control, &rect);
        return POINT{static_cast<std::int16_t>((rect.left + rect.right) / 2),
                     static_cast<std::int16_t>((rect.top + rect.bottom) / 2)};
    }

    // A click now at the control's centre, the button down and up at once, and handled.
    void click(HWND control)
    {
        const POINT at = centreOf(control);
        test_support::scheduleClick(host, host.tickCount(), at.x, at.y, test_support::ClickTiming{.moveFirst = false});
        pump();
    }

    HWND item(std::int16_t id) const { return GetDlgItem(dialog, id); }

    // The ids of the WM_COMMANDs the dialog heard, in order.
    std::vector<std::int16_t> commands() const
    {
        std::vector<std::int16_t> ids;
        for (const Heard& entry : heard) {
            if (entry.window == dialog && entry.message == WM_COMMAND) {
                ids.push_back(static_cast<std::int16_t>(entry.wParam));
            }
        }
        return ids;
    }
    // Empties all of `heard`, not just the commands, so the next call sees later messages alone.
    std::vector<std::int16_t> takeCommands()
    {
        std::vector<std::int16_t> ids = commands();
        heard.clear();
        return ids;
    }

    std::size_t count(HWND window, UINT message) const
    {
        return static_cast<std::size_t>(std::count_if(heard.begin(), heard.end(), [&](const Heard& entry) {
            return entry.window == window && entry.message == message;
        }));
    }

    std::vector<Heard> heard;
    HWND dialog = 0;
    BOOL initAnswer = TRUE;
    // By default the field takes characters and arrows, and has its text selected when the dialog
    // manager moves the focus to it. A test may change this while the dialog is open, since it is
    // read at each WM_GETDLGCODE.
    LRESULT fieldCode = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    std::set<std::int16_t> endOn{IDOK, IDCANCEL};
    std::function<void(HWND)> onInit;
    std::function<void(HWND)> onIdle;
    static inline DialogFixture* current = nullptr;
};

}  // namespace win16::testing
