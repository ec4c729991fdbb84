// Tests of the setup dialog with what lies around it: the window that owns it
// in each setup mode, "&Set Password..." opening the change-password dialog
// (a stand-in here) and giving the focus back to OK, F1 in both dialogs, and
// the message box when OK cannot write the profile, and a disk that fills in
// the middle of the save.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "settings/setup_fixture.h"
#include "support/window_class.h"

namespace setup_testing {
namespace {

namespace fs = std::filesystem;
using saver_testing::saverProfile;

struct OwnerCase {
    const char* commandLine;
    bool ownedByActive;
};

void PrintTo(const OwnerCase& c, std::ostream* out) { *out << "\"" << c.commandLine << "\""; }

class SetupOwner : public SetupDialogTest, public ::testing::WithParamInterface<OwnerCase> {};

// A window of another program's stands for the active window that started
// setup, as the Control Panel was.
TEST_P(SetupOwner, IsTheActiveWindowForTheCFormsAndNoneOtherwise)
{
    ASSERT_NE(test_support::registerClass("ControlPanel", DefWindowProc), 0);
    const HWND panel = CreateWindow("ControlPanel", "Control Panel", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0,
                                    nullptr);
    ASSERT_EQ(GetActiveWindow(), panel);
    script.at(OPEN_TICK, [&] {
        ASSERT_NE(setupDialog(), 0);
        EXPECT_EQ(GetWindow(setupDialog(), GW_OWNER), GetParam().ownedByActive ? panel : HWND{0});
        EXPECT_EQ(GetActiveWindow(), setupDialog());
        type("{Escape}");
    });
    EXPECT_EQ(runSetupMode(GetParam().commandLine), 1);
}

// The option letter counts in either case and with a slash, a dash or no prefix, but text after
// it, as in /c 1234, takes the owner away. gtest allows no spaces or slashes in test names, hence
// nameOf().
INSTANTIATE_TEST_SUITE_P(CommandLines, SetupOwner,
                         ::testing::Values(OwnerCase{"/c", true}, OwnerCase{"-C", true}, OwnerCase{"c", true},
                                           OwnerCase{"", false}, OwnerCase{"/p", false},
                                           OwnerCase{"/c 1234", false}),
                         [](const auto& info) { return saver_testing::nameOf(info.param.commandLine); });

class SetPassword : public SetupDialogTest {
protected:
    // Protection has to be on in the profile, because otherwise the dialog opens with the Set
    // Password button disabled and neither its mnemonic nor a click would do anything.
    SetPassword() : SetupDialogTest(saverProfile({"PWProtected=1"})) {}
};

// Alt+S is the button's mnemonic, so it clicks it.
TEST_F(SetPassword, OpensTheChangePasswordDialogOverTheSetupAndGivesTheFocusBackToOk)
{
    standInForChangePassword();
    script.at(OPEN_TICK, [&] { type("{Alt+s}"); });
    script.at(OPEN_TICK + 100, [&] {
        ASSERT_NE(standIn, 0);
        EXPECT_EQ(GetActiveWindow(), standIn);
        EXPECT_EQ(GetWindow(standIn, GW_OWNER), setupDialog());
        EXPECT_FALSE(IsWindowEnabled(setupDialog())) << "the change-password dialog is modal";
        EXPECT_EQ(run.session().liveProcInstances(), 3u) << "the hook's, the setup's and the stand-in's";
        type("{Escape}");
    });
    script.at(OPEN_TICK + 200, [&] {
        EXPECT_FALSE(IsWindow(standIn));
        EXPECT_EQ(GetActiveWindow(), setupDialog());
        EXPECT_EQ(GetFocus(), item(IDOK));
        EXPECT_EQ(run.session().liveProcInstances(), 2u);
        type("{Escape}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_EQ(run.session().liveProcInstances(), 0u);
}

// Two ways to leave the button without a procedure to call: the export is there but no instance of
// it can be made, or the export table holds a null pointer.
struct MissingProcedureCase {
    const char* name;
    bool refuseInstances;
};

void PrintTo(const MissingProcedureCase& c, std::ostream* out) { *out << c.name; }

class SetPasswordWithout : public SetPassword, public ::testing::WithParamInterface<MissingProcedureCase> {};

// The button takes the focus as it is clicked, and keeps it.
TEST_P(SetPasswordWithout, AProcedureInstanceNothingHappens)
{
    standInForChangePassword();
    if (!GetParam().refuseInstances) noChangePasswordProcedure();
    script.at(OPEN_TICK, [&] {
        if (GetParam().refuseInstances) run.session().setProcInstances(ProcInstances::Refused);
        click(centreOf(item(IDC_SET_PASSWORD)));
    });
    script.at(OPEN_TICK + 100, [&] {
        EXPECT_EQ(standIn, 0);
        EXPECT_EQ(GetActiveWindow(), setupDialog());
        EXPECT_EQ(GetFocus(), item(IDC_SET_PASSWORD));
        run.session().setProcInstances(ProcInstances::Available);
        type("{Escape}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_EQ(run.session().liveProcInstances(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Missing, SetPasswordWithout,
                         ::testing::Values(MissingProcedureCase{"InstancesRefused", true},
                                           MissingProcedureCase{"NoExportedProcedure", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The list holds what the test's own hook heard, which is what the program's hook let through; a
// false answer therefore means the key-down was swallowed. Key-up messages do not count.
bool sawKey(const std::vector<Filtered>& filtered, WPARAM virtualKey)
{
    for (const Filtered& message : filtered)
        if (message.message == WM_KEYDOWN && message.wParam == virtualKey) return true;
    return false;
}

// Keeps order and repeats, so comparing the result with a list of one window checks the target and
// that the help message came exactly once.
std::vector<HWND> helpPostedTo(const std::vector<Filtered>& filtered)
{
    std::vector<HWND> windows;
    for (const Filtered& message : filtered)
        if (message.message == helpMessage) windows.push_back(message.window);
    return windows;
}

TEST_F(SetupDialogTest, F1InTheSetupDialogChangesNothingAndTheKeyGoesNoFurther)
{
    hookUnderTheProgram();
    script.at(OPEN_TICK, [&] { type("{F1}"); });
    script.at(OPEN_TICK + 100, [&] {
        EXPECT_FALSE(sawKey(filtered, VK_F1)) << "the program's hook passed F1 on";
        EXPECT_EQ(helpPostedTo(filtered), std::vector<HWND>{setupDialog()});
        EXPECT_EQ(GetActiveWindow(), setupDialog());
        EXPECT_EQ(GetFocus(), item(IDOK));
        EXPECT_TRUE(run.host().helpRequests().empty());
        type("{Escape}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_FALSE(fs::exists(run.profilePath()));
}

// The stand-in's first control is its password field, which has the focus.
TEST_F(SetPassword, F1InTheChangePasswordFieldPostsTheHelpMessageToThatDialogAlone)
{
    standInForChangePassword();
    hookUnderTheProgram();
    script.at(OPEN_TICK, [&] { type("{Alt+s}"); });
    script.at(OPEN_TICK + 100, [&] {
        ASSERT_NE(standIn, 0);
        EXPECT_EQ(GetFocus(), GetDlgItem(standIn, 200));
        filtered.clear();
        type("{F1}");
    });
    script.at(OPEN_TICK + 200, [&] {
        EXPECT_FALSE(sawKey(filtered, VK_F1));
        EXPECT_EQ(helpPostedTo(filtered), std::vector<HWND>{standIn});
        EXPECT_NE(std::find(heardByStandIn.begin(), heardByStandIn.end(), helpMessage), heardByStandIn.end());
        type("{Escape}");
    });
    script.at(OPEN_TICK + 300, [&] { type("{Escape}"); });
    EXPECT_EQ(runSetupMode(), 1);
}

struct UnwritableCase {
    const char* name;
    // Makes the Windows directory, under the test's folder, unwritable;
    // gives the folder to name in GYRELLES_HOME.
    fs::path (*prepare)(const fs::path& base);
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

// Ways that stop even root, who writes into read-only folders.
fs::path folderUnderAFile(const fs::path& base)
{
    // A regular file stands where the path needs a folder, so file/home can neither be opened nor
    // created. The temporary stream closes at the end of the statement, which leaves the file on
    // disk.
    std::ofstream(base / "file") << "not a folder";
    return base / "file" / "home";
}

fs::path profileIsAFolder(const fs::path& base)
{
    fs::create_directories(base / "home" / "control.ini");
    return base / "home";
}

class SettingsNotSaved : public SetupDialogTest, public ::testing::WithParamInterface<UnwritableCase> {
protected:
    void SetUp() override
    {
        base = run.profilePath();
        base = base.parent_path() / "unwritable";
        // Must exist before prepare() runs, since folderUnderAFile() writes a file straight into
        // it.
        fs::create_directories(base);
        home = GetParam().prepare(base);
        setenv("GYRELLES_HOME", home.c_str(), 1);
    }
    fs::path base;
    fs::path home;
};

// The box is owned by the setup dialog, carries its caption and names the
// whole path; the dialog ends once the user has read it.
TEST_P(SettingsNotSaved, OkTellsWhichFileCouldNotBeWrittenAndThenEndsTheDialog)
{
    HWND setup = 0;
    script.at(OPEN_TICK, [&] {
        setup = setupDialog();
        type("{Enter}");
    });
    script.at(OPEN_TICK + 100, [&] {
        const HWND box = GetActiveWindow();
        ASSERT_NE(box, setup);
        EXPECT_EQ(GetWindow(box, GW_OWNER), setup);
        EXPECT_EQ(test_support::windowText(box), "Gyrelle Setup");
        std::string message;
        for (HWND child = GetWindow(box, GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT))
            message += test_support::windowText(child) + "|";
        const std::string path = (home / "control.ini").string();
        // A path wider than the box is broken over lines at its separators.
        std::erase(message, '\n');
        EXPECT_NE(message.find("The settings could not be saved, because " + path + " cannot be written."),
                  std::string::npos)
            << message;
        EXPECT_GE(run.host().beeps(), 1);
        EXPECT_TRUE(IsWindow(setup)) << "the dialog waits for the box";
        type("{Enter}");
    });
    EXPECT_EQ(runSetupMode(), 1);
}

INSTANTIATE_TEST_SUITE_P(Folders, SettingsNotSaved,
                         ::testing::Values(UnwritableCase{"FolderUnderAFile", folderUnderAFile},
                                           UnwritableCase{"ProfileIsAFolder", profileIsAFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

// The text of the message box that is active, its controls' texts joined.
std::string activeMessage()
{
    std::string message;
    for (HWND child = GetWindow(GetActiveWindow(), GW_CHILD); child != 0; child = GetWindow(child, GW_HWNDNEXT))
        message += test_support::windowText(child) + "|";
    return message;
}

class SetupDiskFills : public SetupDialogTest {
protected:
    SetupDiskFills() : SetupDialogTest(saverProfile({"PWProtected=1"})) {}
};

// The profile may grow to 100 bytes: one key at a time, OK's writes would
// fill it after "Effect", so the settings before it would be saved and the
// rest not. The save is one replacement of the whole file, so it keeps the
// old settings, protection on, and the message that says so is true.
TEST_F(SetupDiskFills, ADiskThatFillsInTheMiddleOfTheSaveKeepsEveryOldSetting)
{
    const std::string before = profile();
    std::string message;
    script.at(OPEN_TICK, [&] {
        type("{Alt+p}");
        type("{Enter}");
    });
    script.at(OPEN_TICK + 100, [&] {
        message = activeMessage();
        type("{Enter}");
    });
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    const rlimit full{100, old.rlim_max};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const std::int16_t result = runSetupMode();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, 1);
    EXPECT_NE(message.find("The settings could not be saved"), std::string::npos) << message;
    EXPECT_EQ(profile(), before);
    // With room for the whole file, the same save writes all eight keys.
    script.at(GetTickCount() + (OPEN_TICK - START_TICK), [&] {
        type("{Alt+p}");
        type("{Enter}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_EQ(profile(), "[Screen Saver.Gyrelle]\nPWProtected=0\nGyrelles=4\nSpasticity=25\nTailLength=100\n"
                         "PenWidth=100\nEffect=4\nTweak=15\nShifted=1\n");
}

}  // namespace
}  // namespace setup_testing
