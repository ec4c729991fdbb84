// Tests of the change-password dialog, run with DialogBox over a stand-in for
// the setup dialog and driven by keys on the virtual clock: its two states,
// the enabling rules after every change of a field, what OK writes, the two
// error messages with the fields they empty and the focus they set, a write
// that fails, the twenty-character limit, and the ways to cancel.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <ostream>
#include <string>

#include "password/password_fixture.h"

namespace {

using namespace password_testing;

// The dialog seen from inside its loop: which controls are enabled, the
// default button and the focus, as one line that a failure shows whole.
std::string stateOf(win16::HWND dialog)
{
    std::string state;
    for (const int id : {IDC_OLD_PASSWORD_LABEL, IDC_OLD_PASSWORD, IDC_NEW_PASSWORD_LABEL, IDC_NEW_PASSWORD,
                         IDC_RETYPE_PASSWORD_LABEL, IDC_RETYPE_PASSWORD, int{win16::IDOK}}) {
        state += enabled(dialog, static_cast<std::int16_t>(id)) ? "+" : "-";
    }
    state += " default " + std::to_string(defaultId(dialog));
    state += " focus " + std::to_string(win16::GetDlgCtrlID(win16::GetFocus()));
    return state;
}

// Enabled: old label, old field, new label, new field, retype label, retype
// field, OK.
const std::string withPassword = "++----+ default 1 focus 104";
const std::string withoutPassword = "--++++- default 2 focus 105";

struct Opening {
    const char* stored;
    const char* state;
};

void PrintTo(const Opening& opening, std::ostream* out) { *out << (opening.stored ? opening.stored : "<none>"); }

class ChangePasswordOpening : public ChangePasswordRun, public ::testing::WithParamInterface<Opening> {
protected:
    ChangePasswordOpening() : ChangePasswordRun(protectedProfile(GetParam().stored)) {}
};

TEST_P(ChangePasswordOpening, ChoosesItsStateByWhetherAPasswordIsStored)
{
    const std::string before = run_.profile();
    std::string state;
    std::string caption;
    win16::POINT offset{};
    script_.at(now() + 100, [&] {
        const win16::HWND dialog = active();
        state = stateOf(dialog);
        caption = windowText(dialog);
        // 8, 16 dialog units from the owner's client area: 337 / 208 pixels
        // each across in the bold Helv 8, 1.5 down.
        win16::POINT ownerOrigin{0, 0};
        win16::ClientToScreen(owner_, &ownerOrigin);
        win16::ClientToScreen(dialog, &offset);
        offset.x = static_cast<std::int16_t>(offset.x - ownerOrigin.x);
        offset.y = static_cast<std::int16_t>(offset.y - ownerOrigin.y);
    });
    script_.type(now() + 200, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    EXPECT_EQ(state, GetParam().state);
    EXPECT_EQ(caption, "Change Password");
    EXPECT_EQ(offset.x, 13);
    EXPECT_EQ(offset.y, 24);
    EXPECT_EQ(run_.profile(), before);
    EXPECT_EQ(storedPassword[0], '\0') << "the stored value is cleared when the dialog ends";
}

INSTANTIATE_TEST_SUITE_P(States, ChangePasswordOpening,
                         ::testing::Values(Opening{"gyrelles", withPassword.c_str()},
                                           Opening{nullptr, withoutPassword.c_str()},
                                           Opening{"", withoutPassword.c_str()}));

class ChangePassword : public ChangePasswordRun {};

class SetPassword : public ChangePasswordRun {
protected:
    SetPassword() : ChangePasswordRun(protectedProfile(nullptr)) {}
};

// With a password stored, the new fields follow whether the old one holds
// text; OK stays enabled and the default throughout.
TEST_F(ChangePassword, TheNewFieldsFollowTheOldField)
{
    std::vector<std::string> states;
    auto look = [&] { states.push_back(stateOf(active())); };
    std::uint32_t t = now() + 100;
    t = script_.type(t, "g");
    script_.at(t + 20, look);
    script_.type(t + 40, "{Back}");
    script_.at(t + 80, look);
    t = script_.type(t + 100, "gy");
    script_.type(t + 20, "{Tab}");
    t = script_.type(t + 60, "n");
    script_.at(t + 20, look);
    script_.type(t + 40, "{Tab}");
    t = script_.type(t + 80, "r");
    script_.at(t + 20, look);
    script_.type(t + 100, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    EXPECT_EQ(states, (std::vector<std::string>{"+++++++ default 1 focus 104", "++----+ default 1 focus 104",
                                                "+++++++ default 1 focus 105", "+++++++ default 1 focus 106"}));
}

// With none stored, OK is enabled and the default exactly while the new field
// holds text; the retype field changes nothing, and Enter with the new field
// empty is Cancel.
TEST_F(SetPassword, OkFollowsTheNewFieldAndEnterWithItEmptyCancels)
{
    std::vector<std::string> states;
    auto look = [&] { states.push_back(stateOf(active())); };
    std::uint32_t t = script_.type(now() + 100, "n");
    script_.at(t + 20, look);
    script_.type(t + 40, "{Back}");
    script_.at(t + 80, look);
    script_.type(t + 100, "{Tab}");
    t = script_.type(t + 140, "retyped");
    script_.at(t + 20, look);
    script_.type(t + 100, "{Enter}");
    EXPECT_EQ(runDialog(), 0);
    EXPECT_EQ(states, (std::vector<std::string>{"--+++++ default 1 focus 105", "--++++- default 2 focus 105",
                                                "--++++- default 2 focus 106"}));
    EXPECT_EQ(storedValue(), "<none>") << "nothing is written on Cancel";
}

struct Change {
    const char* stored;
    const char* oldText;
    const char* newText;
    const char* retyped;
    const char* storedAfter;
};

void PrintTo(const Change& change, std::ostream* out)
{
    *out << (change.stored ? change.stored : "<none>") << " " << change.oldText << " -> " << change.newText << "/"
         << change.retyped;
}

// Fills the fields the way the dialog's state lets the user reach them: the
// old field first when a password is stored, then Tab to the next.
std::uint32_t fill(ModalScript& script, std::uint32_t t, const Change& change)
{
    if (change.stored != nullptr && change.stored[0] != '\0') {
        t = script.type(t, change.oldText);
        script.type(t, "{Tab}");
        t += 40;
    }
    t = script.type(t, change.newText);
    script.type(t, "{Tab}");
    return script.type(t + 40, change.retyped);
}

class ChangePasswordOk : public ChangePasswordRun, public ::testing::WithParamInterface<Change> {
protected:
    ChangePasswordOk() : ChangePasswordRun(protectedProfile(GetParam().stored)) {}
};

// The old password counts in any letter case, and so do the two new entries
// against each other; both new fields left empty remove the password.
TEST_P(ChangePasswordOk, WritesTheEncodedNewPassword)
{
    const std::uint32_t t = fill(script_, now() + 100, GetParam());
    script_.type(t + 50, "{Enter}");
    EXPECT_EQ(runDialog(), 1);
    EXPECT_EQ(storedValue(), encoded(GetParam().storedAfter));
    EXPECT_EQ(storedPassword[0], '\0');
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangePasswordOk,
                         ::testing::Values(Change{nullptr, "", "Secret", "secret", "secret"},
                                           Change{"", "", "new", "NEW", "new"},
                                           Change{"gyrelles", "GYRELLES", "abc", "aBc", "abc"},
                                           Change{"gyrelles", "gyrelles", "", "", ""},
                                           Change{"\xE9t\xE9", "\xC9T\xC9", "\xFF\x80", "\xFF\x80", "\xFF\x80"}));

// The value in the file is the encoding's, byte for byte, and nothing else of
// the profile changes; a removed password leaves the key with no value, and
// the next opening has no password.
TEST_F(SetPassword, StoresTheKnownEncodingAndARemovalLeavesAnEmptyValue)
{
    std::uint32_t t = script_.type(now() + 100, "gyrelles");
    script_.type(t, "{Tab}");
    t = script_.type(t + 40, "gyrelles");
    script_.type(t + 50, "{Enter}");
    ASSERT_EQ(runDialog(), 1);
    EXPECT_EQ(run_.profile(), "[Screen Saver.Gyrelle]\nPWProtected=1\n\n[ScreenSaver]\nPassword=m{O('Hgv\n");

    t = script_.type(now() + 100, "gyrelles");
    script_.type(t + 50, "{Enter}");
    ASSERT_EQ(runDialog(), 1);
    EXPECT_EQ(run_.profile(), "[Screen Saver.Gyrelle]\nPWProtected=1\n\n[ScreenSaver]\nPassword=\n");

    std::string state;
    script_.at(now() + 100, [&] { state = stateOf(active()); });
    script_.type(now() + 200, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    EXPECT_EQ(state, withoutPassword);
}

struct Refusal {
    Change change;  // storedAfter unused: nothing is written
    const char* message;
    const char* fieldsAfter;  // old/new/retype
    const char* stateAfter;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { PrintTo(refusal.change, out); }

const char* const wrongOld =
    "The value for Old Password is not correct.\n\nCheck your screen-saver password, and then try again.";
const char* const mismatch = "The values for New Password and Retype New Password do not match.\n\nTry again.";

class ChangePasswordRefusal : public ChangePasswordRun, public ::testing::WithParamInterface<Refusal> {
protected:
    ChangePasswordRefusal() : ChangePasswordRun(protectedProfile(GetParam().change.stored)) {}
};

// The message box has the dialog's caption and the stop icon's beep; once it
// is dismissed the fields are emptied, the enabling rules have applied again,
// the focus is placed, and the dialog is still open; nothing was written.
TEST_P(ChangePasswordRefusal, ShowsItsMessageEmptiesTheFieldsAndPlacesTheFocus)
{
    const Refusal& refusal = GetParam();
    const std::string before = run_.profile();
    std::uint32_t t = now() + 100;
    if (refusal.change.oldText[0] != '\0' || refusal.change.newText[0] != '\0') t = fill(script_, t, refusal.change);
    int beepsBefore = 0;
    script_.at(t + 30, [&] { beepsBefore = run_.host().beeps(); });
    script_.type(t + 50, "{Enter}");
    std::string box;
    int beeps = 0;
    script_.at(t + 150, [&] {
        box = windowText(active()) + "|" + staticTexts(active());
        beeps = run_.host().beeps() - beepsBefore;
    });
    script_.type(t + 200, "{Enter}");
    std::string after;
    script_.at(t + 300, [&] {
        const win16::HWND dialog = active();
        after = itemText(dialog, IDC_OLD_PASSWORD) + "/" + itemText(dialog, IDC_NEW_PASSWORD) + "/" +
                itemText(dialog, IDC_RETYPE_PASSWORD) + " " + stateOf(dialog);
    });
    script_.type(t + 400, "{Escape}");
    EXPECT_EQ(runDialog(), 0);
    EXPECT_EQ(box, std::string("Change Password|") + refusal.message);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(after, std::string(refusal.fieldsAfter) + " " + refusal.stateAfter);
    EXPECT_EQ(run_.profile(), before);
}

// An emptied old field disables the new fields again; an emptied new field,
// with no password stored, disables OK and makes Cancel the default.
INSTANTIATE_TEST_SUITE_P(
    Refusals, ChangePasswordRefusal,
    ::testing::Values(Refusal{{"gyrelles", "wrong", "abc", "abc", ""}, wrongOld, "//", "++----+ default 1 focus 104"},
                      Refusal{{"gyrelles", "6<relles", "abc", "abc", ""}, wrongOld, "//", "++----+ default 1 focus 104"},
                      Refusal{{"Zx7#q", "3(7#q", "abc", "abc", ""}, wrongOld, "//", "++----+ default 1 focus 104"},
                      Refusal{{"gyrelles", "", "", "", ""}, wrongOld, "//", "++----+ default 1 focus 104"},
                      Refusal{{"gyrelles", "gyrelles", "abc", "abd", ""}, mismatch, "gyrelles//",
                              "+++++++ default 1 focus 105"},
                      Refusal{{nullptr, "", "abc", "abcd", ""}, mismatch, "//", "--++++- default 2 focus 105"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
