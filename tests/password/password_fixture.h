// The password dialogs on the headless host, as the program runs them: a
// protected saver whose prompt opens on a key, and the change-password dialog
// run with DialogBox over a window that stands in for the setup dialog. Both
// come with a script (support/modal_script.h) that types a key every 20 ms,
// each up 5 ms after it went down, and the profile written first.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "password/encoding.h"
#include "password/password.h"
#include "resources/ids.h"
#include "scene/saver_run.h"
#include "support/modal_script.h"
#include "support/window_class.h"
#include "win16/user/user.h"

namespace password_testing {

using namespace saver_testing;
using test_support::itemText;
using test_support::ModalScript;
using test_support::windowText;

// How the password tests type.
constexpr test_support::KeyTiming typing{.upAfter = 5, .apart = 20};

inline bool enabled(win16::HWND dialog, std::int16_t id)
{
    return win16::IsWindowEnabled(win16::GetDlgItem(dialog, id)) != 0;
}

inline std::int16_t defaultId(win16::HWND dialog)
{
    return static_cast<std::int16_t>(win16::LOWORD(
        static_cast<win16::DWORD>(win16::SendMessage(dialog, win16::DM_GETDEFID, 0, 0))));
}


inline std::string encoded(const std::string& plain)
{
    char buffer[PASSWORD_BUFFER_SIZE] = {};
    std::memcpy(buffer, plain.data(), std::min<std::size_t>(plain.size(), PASSWORD_LENGTH));
    encodePassword(buffer);
    return buffer;
}

// A profile with protection on and the password stored (nullptr: no key).
inline std::string protectedProfile(const char* password, const char* protection = "1")
{
    std::string text = std::string("[Screen Saver.Gyrelle]\nPWProtected=") + protection + "\n";
    if (password != nullptr) text += "[ScreenSaver]\nPassword=" + encoded(password) + "\n";
    return text;
}

// The stored value as the dialogs read it.
inline std::string storedValue()
{
    char value[64] = {};
    win16::GetPrivateProfileString("ScreenSaver", "Password", "<none>", value, sizeof value, "control.ini");
    return value;
}

// The texts of a window's static children (those that answer DLGC_STATIC:
// there are no group boxes in these dialogs), icons and empty ones left out,
// joined by "|".
inline std::string staticTexts(win16::HWND window)
{
    std::string texts;
    for (win16::HWND child = win16::GetWindow(window, win16::GW_CHILD); child != 0;
         child = win16::GetWindow(child, win16::GW_HWNDNEXT)) {
        const std::string text = windowText(child);
        const auto style = static_cast<win16::DWORD>(win16::GetWindowLong(child, win16::GWL_STYLE));
        if (win16::SendMessage(child, win16::WM_GETDLGCODE, 0, 0) != win16::DLGC_STATIC || text.empty() ||
            (style & win16::SS_TYPEMASK) == win16::SS_ICON)
            continue;
        texts += (texts.empty() ? "" : "|") + text;
    }
    return texts;
}

inline win16::HICON itemIcon(win16::HWND dialog, std::int16_t id)
{
    return static_cast<win16::HICON>(win16::SendDlgItemMessage(dialog, id, win16::STM_GETICON, 0, 0));
}

// A protected saver that has run for a while, its scene started, ready for
// a key to open the prompt. Ticks of the script count from start().
class ProtectedSaver : public ::testing::Test {
protected:
    explicit ProtectedSaver(const std::string& profile = protectedProfile("gyrelles"), int width = 640,
                            int height = 480)
        : run_(width, height, 1000, profile)
    {
        // The dialogs' flags are process-wide: each test starts them afresh.
        noticeShowing = 0;
        noticeDismissed = 0;
    }
    void SetUp() override
    {
        ASSERT_TRUE(run_.createWindow());
        ASSERT_TRUE(run_.runFor(300));
    }
    // Closed as the system closes it, while the script still guards against
    // a loop that does not end.
    void TearDown() override
    {
        if (win16::IsWindow(saverWindow)) win16::SendMessage(saverWindow, win16::WM_CLOSE, 0, 0);
    }

    std::uint32_t start() const { return 1300; }

    // Runs the saver until the tick; false when it ended.
    bool runUntil(std::uint32_t tick) { return run_.runUntil(tick); }
    bool saverRunning() const { return win16::IsWindow(saverWindow) != 0; }

    // The prompt, or the notice over it: the active window while it is open.
    static win16::HWND active() { return win16::GetActiveWindow(); }

    SaverRun run_;
    ModalScript script_{run_.host(), 61000, typing};
};

// A window standing in for the setup dialog, which owns the change-password
// dialog; its timer keeps messages coming through the dialog's loop while it
// waits.
class ChangePasswordRun : public ::testing::Test {
protected:
    explicit ChangePasswordRun(const std::string& profile = protectedProfile("gyrelles"))
        : run_(640, 480, 1000, profile)
    {
        instanceHandle = win16::programInstance();
        loadSettingStrings();
        storedPassword[0] = '\0';
        helpStarted = 0;
        test_support::registerClass("SetupStandIn", win16::DefWindowProc,
                {.background = static_cast<win16::HBRUSH>(win16::COLOR_WINDOW + 1)});
        owner_ = win16::CreateWindow("SetupStandIn", "Setup", win16::WS_POPUP | win16::WS_CAPTION | win16::WS_VISIBLE,
                                     100, 80, 400, 300, 0, 0, instanceHandle, nullptr);
        win16::SetTimer(owner_, 1, 10, nullptr);
        run_.drainQueue();
    }
    ~ChangePasswordRun() override
    {
        if (win16::IsWindow(owner_)) win16::DestroyWindow(owner_);
        storedPassword[0] = '\0';
        helpStarted = 0;
    }

    // Ticks of the script count from now().
    std::uint32_t now() const { return win16::GetTickCount(); }

    // Runs the dialog to its end; its answer, or -1 when it could not be made.
    std::int16_t runDialog()
    {
        const win16::DLGPROC procedure = win16::MakeProcInstance(&DLGCHANGEPASSWORD, instanceHandle);
        const std::int16_t result =
            win16::DialogBox(instanceHandle, win16::MAKEINTRESOURCE(IDD_CHANGE_PASSWORD), owner_, procedure);
        win16::FreeProcInstance(procedure);
        return result;
    }

    static win16::HWND active() { return win16::GetActiveWindow(); }

    SaverRun run_;
    win16::HWND owner_ = 0;
    ModalScript script_{run_.host(), 1000 + 120000, typing};
};

}  // namespace password_testing
