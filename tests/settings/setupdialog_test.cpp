// Tests of the setup dialog run as setup mode runs it: what it shows when it
// opens (the defaults, values outside the ranges), what each scroll code and
// the mouse on a scroll bar do, the protection box and "&Set Password...", and
// what OK and Cancel leave in control.ini.
#include <filesystem>
#include <ostream>

#include "settings/setup_fixture.h"

namespace setup_testing {
namespace {

namespace fs = std::filesystem;
using saver_testing::saverProfile;

// gtest builds a fixture without arguments, so a test that needs another profile gets a derived
// class whose constructor hands the text on; the default constructor starts without a control.ini.
class SetupDialog : public SetupDialogTest {
protected:
    SetupDialog() = default;
    explicit SetupDialog(const std::string& profileText) : SetupDialogTest(profileText) {}
};

// One row per scroll bar: the IDs of the bar and of its number field, then the range and position
// expected. The type is that of GetScrollRange's output parameters.
struct NumberShown {
    std::int16_t bar;
    std::int16_t field;
    std::int16_t minimum;
    std::int16_t maximum;
    std::int16_t position;
};

TEST_F(SetupDialog, OpensWithTheDefaultsWhenTheProfileHasNoSectionAndCancelWritesNothing)
{
    const NumberShown defaults[] = {
        {IDC_COUNT_BAR, IDC_COUNT_FIELD, 1, 99, 4},          {IDC_SPASTICITY_BAR, IDC_SPASTICITY_FIELD, 1, 50, 25},
        {IDC_TAIL_LENGTH_BAR, IDC_TAIL_LENGTH_FIELD, 1, 100, 100}, {IDC_PEN_WIDTH_BAR, IDC_PEN_WIDTH_FIELD, 0, 200, 100},
        {IDC_TWEAK_BAR, IDC_TWEAK_FIELD, 1, 1000, 15},
    };
    script.at(OPEN_TICK, [&] {
        ASSERT_NE(setupDialog(), 0);
        for (const NumberShown& shown : defaults) {
            SCOPED_TRACE(shown.bar);
            std::int16_t minimum = 0;
            std::int16_t maximum = 0;
            GetScrollRange(item(shown.bar), SB_CTL, &minimum, &maximum);
            EXPECT_EQ(minimum, shown.minimum);
            EXPECT_EQ(maximum, shown.maximum);
            EXPECT_EQ(barPosition(shown.bar), shown.position);
            EXPECT_EQ(itemText(shown.field), std::to_string(shown.position));
            EXPECT_FALSE(IsWindowEnabled(item(shown.field))) << "the numbers are for showing only";
        }
        for (std::int16_t effect : {IDC_BUGIFY, IDC_STRIPED, IDC_SMOOTH, IDC_COURSE})
            EXPECT_FALSE(checked(effect)) << effect;
        EXPECT_TRUE(checked(IDC_RANDOM));
        EXPECT_TRUE(checked(IDC_SHIFTED));
        EXPECT_FALSE(checked(IDC_PASSWORD_PROTECTED));
        EXPECT_FALSE(IsWindowEnabled(item(IDC_SET_PASSWORD)));
        EXPECT_EQ(GetFocus(), item(IDOK)) << "the first tab stop";
        type("{Escape}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_FALSE(fs::exists(run.profilePath())) << "Cancel wrote something";
}

TEST_F(SetupDialog, OkWritesAllEightKeysInOrderEvenWhenNothingChanged)
{
    script.at(OPEN_TICK, [&] { type("{Enter}"); });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_EQ(profile(), "[Screen Saver.Gyrelle]\nGyrelles=4\nSpasticity=25\nTailLength=100\nPenWidth=100\n"
                         "Effect=4\nTweak=15\nPWProtected=0\nShifted=1\n");
    EXPECT_EQ(run.host().beeps(), 0) << "no message box for a profile that was written";
    EXPECT_EQ(run.session().liveProcInstances(), 0u);
}

class SetupDialogEffect : public SetupDialog {
protected:
    // 7 lies past the highest effect, 4, so it matches no button. Shifted=0 differs from the
    // default of 1 and shows that a valid value beside the bad one is still read and stored.
    SetupDialogEffect() : SetupDialog(saverProfile({"Effect=7", "Shifted=0"})) {}
};

TEST_F(SetupDialogEffect, AnEffectOutsideTheFiveChecksNoButtonAndOkStoresRandom)
{
    script.at(OPEN_TICK, [&] {
        for (std::int16_t effect : {IDC_BUGIFY, IDC_STRIPED, IDC_SMOOTH, IDC_COURSE, IDC_RANDOM})
            EXPECT_FALSE(checked(effect)) << effect;
        EXPECT_FALSE(checked(IDC_SHIFTED));
        type("{Enter}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_NE(profile().find("Effect=4\n"), std::string::npos) << profile();
    EXPECT_NE(profile().find("Shifted=0\n"), std::string::npos) << profile();
}

class SetupDialogCount : public SetupDialog {
protected:
    SetupDialogCount() : SetupDialog(saverProfile({"Gyrelles=150"})) {}
};

// The right arrow of the count's bar at its maximum.
TEST_F(SetupDialogCount, ACountAboveTheRangeIsShownUntilTheFirstScrollMessageAndOkStoresTheBarsPosition)
{
    script.at(OPEN_TICK, [&] {
        EXPECT_EQ(itemText(IDC_COUNT_FIELD), "150");
        EXPECT_EQ(barPosition(IDC_COUNT_BAR), 99);
        click(pointOf(item(IDC_COUNT_BAR), -4, 6));
    });
    script.at(OPEN_TICK + 100, [&] {
        EXPECT_EQ(itemText(IDC_COUNT_FIELD), "99");
        EXPECT_EQ(barPosition(IDC_COUNT_BAR), 99);
        type("{Enter}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_NE(profile().find("Gyrelles=99\n"), std::string::npos) << profile();
}

// thumb goes into the message as the thumb position and matters to the thumb codes; the other
// cases pass 0. expected is the bar's position after one message sent at 500.
struct ScrollCase {
    const char* name;
    WPARAM code;
    WORD thumb;
    std::int16_t expected;
};

void PrintTo(const ScrollCase& c, std::ostream* out) { *out << c.name; }

class SetupDialogScroll : public SetupDialog, public ::testing::WithParamInterface<ScrollCase> {
protected:
    // The count of 150 is there to betray whether one bar's message refreshes the other numbers:
    // its field turns to 99 even for codes that move nothing, such as SB_ENDSCROLL.
    SetupDialogScroll() : SetupDialog(saverProfile({"Tweak=500", "Gyrelles=150"})) {}
};

// The palette duration's bar starts at 500 of 1 to 1000; every field shows its
// bar's position afterwards, the count's 99 among them.
TEST_P(SetupDialogScroll, MovesThePositionByTheCodeWithinTheRangeAndShowsEveryNumber)
{
    const ScrollCase& c = GetParam();
    script.at(OPEN_TICK, [&] {
        const HWND bar = item(IDC_TWEAK_BAR);
        SendMessage(setupDialog(), WM_HSCROLL, c.code, MAKELONG(c.thumb, bar));
        EXPECT_EQ(barPosition(IDC_TWEAK_BAR), c.expected);
        EXPECT_EQ(itemText(IDC_TWEAK_FIELD), std::to_string(c.expected));
        EXPECT_EQ(itemText(IDC_COUNT_FIELD), "99");
        EXPECT_EQ(itemText(IDC_SPASTICITY_FIELD), "25");
        type("{Escape}");
    });
    EXPECT_EQ(runSetupMode(), 1);
}

// From 500 the line and page codes both go one step, to 499 or 501. A thumb position is taken as
// given and then held in the range: 42 stays 42, 5000 becomes 1000 and 0 becomes 1. Thumb
// tracking, the end of scrolling and the undefined code 9 leave 500.
INSTANTIATE_TEST_SUITE_P(Codes, SetupDialogScroll,
                         ::testing::Values(ScrollCase{"LineUp", SB_LINEUP, 0, 499},
                                           ScrollCase{"LineDown", SB_LINEDOWN, 0, 501},
                                           ScrollCase{"PageUpIsOneUnit", SB_PAGEUP, 0, 499},
                                           ScrollCase{"PageDownIsOneUnit", SB_PAGEDOWN, 0, 501},
                                           ScrollCase{"ThumbPosition", SB_THUMBPOSITION, 42, 42},
                                           ScrollCase{"ThumbPositionAboveTheRange", SB_THUMBPOSITION, 5000, 1000},
                                           ScrollCase{"ThumbPositionBelowTheRange", SB_THUMBPOSITION, 0, 1},
                                           ScrollCase{"ThumbTrackMovesNothing", SB_THUMBTRACK, 42, 500},
                                           ScrollCase{"Top", SB_TOP, 0, 1},
                                           ScrollCase{"Bottom", SB_BOTTOM, 0, 1000},
                                           ScrollCase{"EndScroll", SB_ENDSCROLL, 0, 500},
                                           ScrollCase{"UnknownCode", 9, 0, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

class SetupDialogAtMinimum : public SetupDialog {
protected:
    SetupDialogAtMinimum() : SetupDialog(saverProfile({"Gyrelles=1"})) {}
};

// The bar is 18 pixels high, so its arrows are 18 pixels wide; the thumb sits
// at the left, next to the left arrow.
TEST_F(SetupDialogAtMinimum, TheLeftArrowAtTheMinimumStaysThereAndAClickInTheShaftMovesByOne)
{
    script.at(OPEN_TICK, [&] { click(pointOf(item(IDC_COUNT_BAR), 4, 6)); });
    script.at(OPEN_TICK + 100, [&] {
        EXPECT_EQ(barPosition(IDC_COUNT_BAR), 1);
        EXPECT_EQ(itemText(IDC_COUNT_FIELD), "1");
        click(pointOf(item(IDC_COUNT_BAR), -30, 6));
    });
    script.at(OPEN_TICK + 200, [&] {
        EXPECT_EQ(barPosition(IDC_COUNT_BAR), 2);
        EXPECT_EQ(itemText(IDC_COUNT_FIELD), "2");
        EXPECT_EQ(GetFocus(), item(IDOK)) << "a bar without a tab stop leaves the focus alone";
        type("{Enter}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_NE(profile().find("Gyrelles=2\n"), std::string::npos) << profile();
}

// The thumb of the palette duration (15 of 1 to 1000) dragged past the
// right arrow: while it is held the number stays, at the release both move.
TEST_F(SetupDialog, ReleasingADraggedThumbSetsThePositionWhereItWasLetGoAndShowsIt)
{
    POINT grab{};
    POINT end{};
    script.at(OPEN_TICK, [&] {
        grab = pointOf(item(IDC_TWEAK_BAR), 20, 6);
        end = pointOf(item(IDC_TWEAK_BAR), -2, 8);
        run.host().scheduleButtonDown(OPEN_TICK, MouseButton::Left, grab.x, grab.y);
        run.host().scheduleMouseMove(OPEN_TICK + 50, (grab.x + end.x) / 2, end.y);
        run.host().scheduleMouseMove(OPEN_TICK + 100, end.x + 20, end.y);
    });
    script.at(OPEN_TICK + 150, [&] {
        EXPECT_EQ(barPosition(IDC_TWEAK_BAR), 15);
        EXPECT_EQ(itemText(IDC_TWEAK_FIELD), "15");
        run.host().scheduleButtonUp(OPEN_TICK + 160, MouseButton::Left, end.x + 20, end.y);
    });
    script.at(OPEN_TICK + 250, [&] {
        EXPECT_EQ(barPosition(IDC_TWEAK_BAR), 1000);
        EXPECT_EQ(itemText(IDC_TWEAK_FIELD), "1000");
        type("{Enter}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_NE(profile().find("Tweak=1000\n"), std::string::npos) << profile();
}

struct ProtectionCase {
    const char* name;
    const char* stored;
    bool checkedAtOpen;
};

void PrintTo(const ProtectionCase& c, std::ostream* out) { *out << c.name; }

class SetupDialogProtection : public SetupDialog, public ::testing::WithParamInterface<ProtectionCase> {
protected:
    // gtest sets the parameter before it constructs the fixture, so GetParam() works in the
    // initializer. The comment line and Tweak=20 give the byte comparison something beyond the
    // tested key that a rewrite of the file could disturb.
    SetupDialogProtection()
        : SetupDialog(std::string("; kept as it is\n") + saverProfile({GetParam().stored, "Tweak=20"}))
    {
    }
};

// Alt+P twice: each click flips the box, "&Set Password..." follows it, and
// Cancel leaves the file as it was, byte for byte.
TEST_P(SetupDialogProtection, TheBoxEnablesSetPasswordAndCancelLeavesTheStoredKey)
{
    const ProtectionCase& c = GetParam();
    const std::string before = profile();
    script.at(OPEN_TICK, [&] {
        EXPECT_EQ(checked(IDC_PASSWORD_PROTECTED), c.checkedAtOpen);
        EXPECT_EQ(IsWindowEnabled(item(IDC_SET_PASSWORD)) != 0, c.checkedAtOpen);
        type("{Alt+p}");
    });
    script.at(OPEN_TICK + 50, [&] {
        EXPECT_EQ(checked(IDC_PASSWORD_PROTECTED), !c.checkedAtOpen);
        EXPECT_EQ(IsWindowEnabled(item(IDC_SET_PASSWORD)) != 0, !c.checkedAtOpen);
        EXPECT_EQ(GetFocus(), item(IDC_PASSWORD_PROTECTED));
        type("{Alt+p}");
    });
    script.at(OPEN_TICK + 100, [&] {
        EXPECT_EQ(checked(IDC_PASSWORD_PROTECTED), c.checkedAtOpen);
        EXPECT_EQ(IsWindowEnabled(item(IDC_SET_PASSWORD)) != 0, c.checkedAtOpen);
        type("{Escape}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_EQ(profile(), before);
}

// A hand-edited 2 counts as on, as it does for the saver, and the first
// click turns protection off.
INSTANTIATE_TEST_SUITE_P(Stored, SetupDialogProtection,
                         ::testing::Values(ProtectionCase{"Off", "PWProtected=0", false},
                                           ProtectionCase{"On", "PWProtected=1", true},
                                           ProtectionCase{"HandEditedTwo", "PWProtected=2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

class SetupDialogHandEdited : public SetupDialog {
protected:
    SetupDialogHandEdited() : SetupDialog(saverProfile({"PWProtected=2"})) {}
};

TEST_F(SetupDialogHandEdited, OneClickOnAHandEditedProtectionTurnsItOffForOk)
{
    script.at(OPEN_TICK, [&] { click(centreOf(item(IDC_PASSWORD_PROTECTED))); });
    script.at(OPEN_TICK + 100, [&] {
        EXPECT_FALSE(checked(IDC_PASSWORD_PROTECTED));
        EXPECT_FALSE(IsWindowEnabled(item(IDC_SET_PASSWORD)));
        type("{Enter}");
    });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_NE(profile().find("PWProtected=0\n"), std::string::npos) << profile();
}

// A profile the user set up before: OK replaces the eight values in place
// with the controls' and keeps every other line.
class SetupDialogChanges : public SetupDialog {
protected:
    // Three of the eight keys are present and not in the order a new section gets, so the test can
    // tell replacing in place from writing the section anew.
    SetupDialogChanges()
        : SetupDialog("[Other]\nKey=1\n\n[Screen Saver.Gyrelle]\n; mine\nShifted=1\nEffect=2\nGyrelles=10\n")
    {
    }
};

TEST_F(SetupDialogChanges, OkStoresWhatTheControlsShowAndKeepsTheRestOfTheFile)
{
    script.at(OPEN_TICK, [&] {
        EXPECT_TRUE(checked(IDC_SMOOTH));
        click(centreOf(item(IDC_STRIPED)));
    });
    script.at(OPEN_TICK + 100, [&] {
        EXPECT_TRUE(checked(IDC_STRIPED));
        EXPECT_FALSE(checked(IDC_SMOOTH));
        click(centreOf(item(IDC_SHIFTED)));
    });
    script.at(OPEN_TICK + 200, [&] { click(pointOf(item(IDC_COUNT_BAR), -4, 6)); });
    script.at(OPEN_TICK + 300, [&] { click(centreOf(item(IDOK))); });
    EXPECT_EQ(runSetupMode(), 1);
    EXPECT_EQ(profile(), "[Other]\nKey=1\n\n[Screen Saver.Gyrelle]\n; mine\nShifted=0\nEffect=1\nGyrelles=11\n"
                         "Spasticity=25\nTailLength=100\nPenWidth=100\nTweak=15\nPWProtected=0\n");
}

}  // namespace
}  // namespace setup_testing
