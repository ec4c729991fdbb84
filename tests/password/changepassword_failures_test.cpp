// Tests of the change-password dialog where things go wrong or are given up:
// a new password that cannot be written (a Windows directory that cannot be
// made, a full disk) is reported and the dialog stays open with the old file
// whole; no field takes a twenty-first character; Escape, Alt+F4, the system
// menu's Close and the Cancel button all cancel and write nothing.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "password/password_fixture.h"

namespace {

using namespace password_testing;

// The files of a folder, hidden ones (a write's temporary file, the
// profile's lock) included.
std::vector<std::string> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    return names;
}

const char* const notSaved =
    "The new password could not be saved in control.ini, so the password has not been changed.\n\nMake sure that the "
    "disk is not full and that the file can be written, and then try again.";

class UnwritablePassword : public ChangePasswordRun {
protected:
    // Types the new password twice after the old one (when given), presses
    // OK, reads the message box, dismisses it and reads the dialog again.
    std::int16_t changeTo(const char* oldText, const char* newText)
    {
        std::uint32_t t = now() + 100;
        if (oldText != nullptr) {
            t = script_.type(t, oldText);
            script_.type(t, "{Tab}");
            t += 40;
        }
        t = script_.type(t, newText);
        script_.type(t, "{Tab}");
        t = script_.type(t + 40, newText);
        script_.type(t + 50, "{Enter}");
        script_.at(t + 150, [&] { box_ = windowText(active()) + "|" + staticTexts(active()); });
        script_.type(t + 200, "{Enter}");
        script_.at(t + 300, [&] {
            const win16::HWND dialog = active();
            after_ = itemText(dialog, IDC_OLD_PASSWORD) + "/" + itemText(dialog, IDC_NEW_PASSWORD) + "/" +
                     itemText(dialog, IDC_RETYPE_PASSWORD) + " focus " +
                     std::to_string(win16::GetDlgCtrlID(win16::GetFocus()));
        });
        script_.type(t + 400, "{Escape}");
        return runDialog();
    }

    std::string box_;
    std::string after_;
};

// The Windows directory lies under a file, so it can be neither read nor
// made, whoever runs the test: the dialog opens with no password stored.
TEST_F(UnwritablePassword, AFolderThatCannotBeMadeIsReportedAndTheDialogStaysOpen)
{
    const std::string before = run_.profile();
    setenv("GYRELLES_HOME", (run_.profilePath() + "/folder").c_str(), 1);
    EXPECT_EQ(changeTo(nullptr, "secret"), 0);
    EXPECT_EQ(box_, std::string("Change Password|") + notSaved);
    EXPECT_EQ(after_, "// focus 105");
    EXPECT_EQ(run_.profile(), before);
}

// A full disk: no file may grow, so the new profile cannot be written, while
// the old one still reads. The old file stays whole and no temporary file is
// left behind.
TEST_F(UnwritablePassword, AFullDiskIsReportedAndTheOldPasswordStays)
{
    const std::string before = run_.profile();
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const rlimit full{0, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const std::int16_t result = changeTo("gyrelles", "secret");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(box_, std::string("Change Password|") + notSaved);
    EXPECT_EQ(after_, "gyrelles// focus 105");
    EXPECT_EQ(run_.profile(), before);
    for (const std::string& name : filesIn(std::filesystem::path(run_.profilePath()).parent_path()))
        EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "a temporary file was left: " << name;
}

class ChangePasswordLimits : public ChangePasswordRun {};

TEST_F(ChangePasswordLimits, NoFieldTakesATwentyFirstCharacter)
{
    std::uint32_t t = script_.type(now() + 100, "gyrelles-and-more-than-20");
    script_.type(t, "{Tab}");
    t = script_.type(t + 40, "abcdefghijklmnopqrstuvwxy");
    script_.type(t, "{Tab}");
    t = script_.type(t + 40, "ABCDEFGHIJKLMNOPQRSTUVWXY");
    std::string texts;
    int beeps = 0;
    script_.at(t + 20, [&] {
        texts = itemText(active(), IDC_OLD_PASSWORD) + "/" + itemText(active(), IDC_NEW_PASSWORD) + "/" +
                itemText(active(), IDC_RETYPE_PASSWORD);
        beeps = run_.host().beeps();
    });
    script_.type(t + 50, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    EXPECT_EQ(texts, "gyrelles-and-more-th/abcdefghijklmnopqrst/ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(beeps, 15);
}

struct Cancel {
    const char* name;
    std::function<void(ModalScript&, std::uint32_t)> give;
};

void PrintTo(const Cancel& cancel, std::ostream* out) { *out << cancel.name; }

class ChangePasswordCancel : public ChangePasswordRun, public ::testing::WithParamInterface<Cancel> {};

// With every field filled in rightly, each way out but OK writes nothing.
TEST_P(ChangePasswordCancel, EndsTheDialogWithZeroAndWritesNothing)
{
    const std::string before = run_.profile();
    std::uint32_t t = script_.type(now() + 100, "gyrelles");
    script_.type(t, "{Tab}");
    t = script_.type(t + 40, "abc");
    script_.type(t, "{Tab}");
    t = script_.type(t + 40, "abc");
    GetParam().give(script_, t + 50);
    EXPECT_EQ(runDialog(), 0);
    EXPECT_EQ(run_.profile(), before);
    EXPECT_EQ(storedPassword[0], '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ChangePasswordCancel,
    ::testing::Values(
        Cancel{"Escape", [](ModalScript& script, std::uint32_t t) { script.type(t, "{Escape}"); }},
        Cancel{"AltF4", [](ModalScript& script, std::uint32_t t) {
                   script.type(t, "{Alt+F4}");
               }},
        Cancel{"SystemMenuClose",
               [](ModalScript& script, std::uint32_t t) {
                   script.type(t, "{Alt+Space}");
                   script.type(t + 100, "c");
               }},
        Cancel{"CancelButton",
               [](ModalScript& script, std::uint32_t t) {
                   script.at(t, [&script, t] {
                       win16::RECT rect;
                       win16::GetWindowRect(win16::GetDlgItem(win16::GetActiveWindow(), win16::IDCANCEL), &rect);
                       script.click(t + 20, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
                   });
               }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
