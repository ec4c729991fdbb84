// The setup dialog on the headless host: a saver run with a control.ini of its
// own, setup mode started through WinMain as gyr starts it, a script
// (support/modal_script.h) whose probes run at given ticks inside the dialog's
// modal loops, clicks and keys aimed at the dialog's controls, a
// message-filter hook under the program's own that sees what the program's
// hook passes on, and a stand-in for the change-password dialog put into the
// module's exports.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/ids.h"
#include "resources/resources.h"
#include "scene/saver_run.h"
#include "settings/settings.h"
#include "shell/exported_dialog_stand_in.h"
#include "shell/module.h"
#include "shell/shell.h"
#include "support/modal_script.h"
#include "support/window_text.h"
#include "win16/kernel/resources.h"
#include "win16/windows.h"

namespace setup_testing {

using namespace win16;
using saver_testing::SaverRun;

constexpr std::uint32_t START_TICK = 1000;
// The modal loop has shown and painted the dialog by then.
constexpr std::uint32_t OPEN_TICK = 1100;

// A message that a hook saw: to which window, and what.
struct Filtered {
    std::int16_t code;
    HWND window;
    UINT message;
    WPARAM wParam;
};

// The stand-in for the change-password dialog: OK and Cancel end it.
inline constexpr DialogItem standInItems[] = {
    {"EDIT", "", 200, 6, 6, 80, 12, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_PASSWORD},
    {"BUTTON", "OK", IDOK, 92, 6, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 92, 24, 40, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
};
inline constexpr DialogTemplate standInTemplate{
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 20, 20, 140, 44, "Stand-in", 8, "Helv",
    standInItems};
inline constexpr DialogResource dialogsWithStandIn[] = {
    {IDD_SETUP, &setupDialogTemplate},
    {IDD_CHANGE_PASSWORD, &standInTemplate},
};

class SetupDialogTest : public ::testing::Test {
protected:
    explicit SetupDialogTest(const std::string& profileText = "") : run(640, 480, START_TICK, profileText)
    {
        current = this;
        run.session().setTimerGranularity(1);
    }
    ~SetupDialogTest() override
    {
        EXPECT_TRUE(script.finished()) << "a probe did not run";
        current = nullptr;
    }

    // Setup mode as gyr runs it, with the command line; the exit code.
    std::int16_t runSetupMode(const std::string& commandLine = "")
    {
        std::vector<char> text(commandLine.begin(), commandLine.end());
        text.push_back('\0');
        return WinMain(programInstance(), 0, text.data(), SW_SHOWNORMAL);
    }

    // "&Set Password..." opens the stand-in, which records what it hears.
    void standInForChangePassword()
    {
        registerDialogTemplates(dialogsWithStandIn);
        changePasswordStandIn.emplace(ORD_DLGCHANGEPASSWORD, standInProcedure);
    }
    // The module exports no change-password procedure at all.
    void noChangePasswordProcedure() { changePasswordStandIn.emplace(ORD_DLGCHANGEPASSWORD, nullptr); }

    // A hook of the test's own, set before the start-up sets the program's,
    // so that it hears every message the program's hook hands on.
    void hookUnderTheProgram() { SetWindowsHook(WH_MSGFILTER, testHook); }

    // The visible top-level window with the caption, 0 when there is none.
    HWND windowCalled(const std::string& caption)
    {
        for (const TopLevelWindow& window : run.host().topLevelWindows()) {
            if (test_support::windowText(window.handle) == caption) return window.handle;
        }
        return 0;
    }
    HWND setupDialog() { return windowCalled("Gyrelle Setup"); }
    HWND item(std::int16_t id) { return GetDlgItem(setupDialog(), id); }

    std::string itemText(std::int16_t id) { return test_support::itemText(setupDialog(), id); }
    std::int16_t barPosition(std::int16_t id) { return GetScrollPos(item(id), SB_CTL); }
    bool checked(std::int16_t id) { return IsDlgButtonChecked(setupDialog(), id) != 0; }

    // A screen point of a control, dx and dy from its top-left corner; a
    // negative distance counts from the right or bottom edge.
    POINT pointOf(HWND control, int dx, int dy) const
    {
        RECT rect;
        GetWindowRect(control, &rect);
        POINT point;
        point.x = static_cast<std::int16_t>(dx >= 0 ? rect.left + dx : rect.right + dx);
        point.y = static_cast<std::int16_t>(dy >= 0 ? rect.top + dy : rect.bottom + dy);
        return point;
    }
    POINT centreOf(HWND control) const
    {
        RECT rect;
        GetWindowRect(control, &rect);
        return POINT{static_cast<std::int16_t>((rect.left + rect.right) / 2),
                     static_cast<std::int16_t>((rect.top + rect.bottom) / 2)};
    }

    // A click now: down, and up 20 ms later.
    void click(POINT point)
    {
        script.click(GetTickCount(), point.x, point.y, test_support::ClickTiming{.moveFirst = false, .upAfter = 20});
    }
    // Keys now, in the notation of support/key_script.h, each down and up at once.
    void type(std::string_view keys)
    {
        script.type(GetTickCount(), keys, test_support::KeyTiming{.upAfter = 0, .apart = 0});
    }

    std::string profile() const { return run.profile(); }

    SaverRun run;
    test_support::ModalScript script{run.host()};
    std::vector<Filtered> filtered;
    std::vector<UINT> heardByStandIn;
    HWND standIn = 0;

private:
    static BOOL standInProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM)
    {
        if (current == nullptr) return FALSE;
        current->heardByStandIn.push_back(message);
        if (message == WM_INITDIALOG) current->standIn = dialog;
        if (message == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
            EndDialog(dialog, static_cast<std::int16_t>(wParam));
            return TRUE;
        }
        return message == WM_INITDIALOG;
    }

    static LRESULT testHook(std::int16_t code, WPARAM, MSG* message)
    {
        if (current != nullptr && message != nullptr)
            current->filtered.push_back(Filtered{code, message->hwnd, message->message, message->wParam});
        return 0;
    }

    // In place while a test wants its own change-password procedure (or none).
    std::optional<ExportedDialogStandIn> changePasswordStandIn;
    static inline SetupDialogTest* current = nullptr;
};

}  // namespace setup_testing
