// Tests of the entry point: the mode that each command line selects, the exit
// codes of both modes and of a second instance, the saver window's class and
// placement, and the clean-up of the hook's procedure instance.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "scene/saver_run.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "shell/saver.h"
#include "shell/shell.h"

namespace {

using namespace saver_testing;

// Calls the entry point as the system would. A nonzero previousInstance makes the call look like
// the start of a second instance.
std::int16_t runWinMain(const std::string& text, win16::HINSTANCE previousInstance = 0)
{
    // WinMain gets a writable, zero-terminated buffer, so the text is copied and the terminator
    // added by hand. An empty text still gives a valid one-byte buffer.
    std::vector<char> commandLine(text.begin(), text.end());
    commandLine.push_back('\0');
    return WinMain(win16::programInstance(), previousInstance, commandLine.data(), win16::SW_SHOWNORMAL);
}

// A single "msg" line in the trace is taken as proof that the saver window existed and received
// messages.
bool sawSaverWindow(TraceCapture& trace)
{
    for (const TraceLine& line : trace.lines())
        if (line.name == "msg") return true;
    return false;
}

struct ModeCase {
    const char* commandLine;
    bool saverMode;
};

// Used by the test framework to describe a parameter. The quotes keep an empty command line
// visible and tell "/s " from "/s".
void PrintTo(const ModeCase& c, std::ostream* out) { *out << "\"" << c.commandLine << "\""; }

class ModeDispatch : public ::testing::TestWithParam<ModeCase> {};

// A saver-mode run is ended by a key press two virtual seconds in; setup mode
// returns at once, as its dialog cannot be shown yet.
TEST_P(ModeDispatch, ComparesTheWholeCommandLineWithoutRegardToCase)
{
    const ModeCase& c = GetParam();
    SaverRun run(64, 48, 0);
    // Scheduled before the call because WinMain returns only when the run is over; without the key
    // a saver-mode run would have nothing to end it.
    run.host().scheduleKeyDown(2000, win16::VK_SPACE);

    std::int16_t exitCode = runWinMain(c.commandLine);

    EXPECT_EQ(sawSaverWindow(run.trace()), c.saverMode);
    EXPECT_EQ(exitCode, c.saverMode ? 0 : 1);
    // The handle is not cleared when the run ends, so afterwards it still tells whether a window
    // was ever created.
    EXPECT_EQ(saverWindow != 0, c.saverMode);
    EXPECT_EQ(run.session().liveProcInstances(), 0u) << "the hook's instance is freed at the end";
}

// The display chooses full screen or the desktop by the same rule, before a
// session exists.
TEST_P(ModeDispatch, TellsTheDisplayTheSameModeBeforeTheStart)
{
    EXPECT_EQ(saverModeRequested(GetParam().commandLine) != 0, GetParam().saverMode);
}

// Only a lone s in either case, bare or after one slash or dash, selects saver mode. Near misses
// such as "/s ", " /s" and "/ss" go to setup, which rules out trimming and prefix matching. The
// sixteen values run through both tests above, and nameOf has to give each one a distinct name, as
// the framework rejects duplicates.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ModeDispatch,
    ::testing::Values(ModeCase{"/s", true}, ModeCase{"-s", true}, ModeCase{"s", true}, ModeCase{"/S", true},
                      ModeCase{"-S", true}, ModeCase{"S", true}, ModeCase{"/c", false}, ModeCase{"-C", false},
                      ModeCase{"c", false}, ModeCase{"", false}, ModeCase{"/p", false}, ModeCase{"/s ", false},
                      ModeCase{" /s", false}, ModeCase{"/c 123", false}, ModeCase{"/ss", false},
                      ModeCase{"saver", false}),
    [](const auto& info) { return nameOf(info.param.commandLine); });

TEST(SaverMode, RunsUntilInputAndReleasesEverythingItTook)
{
    SaverRun run(320, 200, 5000);
    // Counted after the session is set up but before WinMain, so that objects the session itself
    // owns appear on both sides of the comparison and only leftovers of the run show as a
    // difference.
    std::size_t gdiObjects = run.session().liveGdiObjects();
    std::size_t globalBlocks = run.session().liveGlobalBlocks();
    run.host().scheduleKeyDown(9000, win16::VK_SPACE);

    EXPECT_EQ(runWinMain("/s"), 0);

    std::vector<TraceLine> lines = run.trace().lines();
    std::uint32_t lastTick = 0;
    int timers = 0;
    for (const TraceLine& line : lines)
        if (line.name == "msg") {
            // Field 0 of a message line is its tick and field 1 its name. Each message overwrites
            // the tick, so the loop ends with that of the last one; 9000 means nothing was handled
            // after the key press.
            lastTick = static_cast<std::uint32_t>(line.unsignedField(0));
            if (line.fields[1] == "WM_TIMER") timers++;
        }
    EXPECT_EQ(lastTick, 9000u) << "the key press ends the run";
    EXPECT_GT(timers, 60);
    EXPECT_EQ(run.session().liveGdiObjects(), gdiObjects);
    EXPECT_EQ(run.session().liveGlobalBlocks(), globalBlocks);
    EXPECT_EQ(run.session().liveProcInstances(), 0u);
}

// The display asks before the start whether to hold the input; its answer is
// the run's decision, which the saver keeps: protection switched on in the
// profile after the question does not make the key ask for a password. The
// next run decides afresh.
TEST(SaverMode, TheDisplaysGrabAndTheWakeUpFollowOneDecisionPerRun)
{
    SaverRun run(64, 48, 5000, saverProfile({"PWProtected=0"}));
    EXPECT_EQ(saverWantsInputGrab("/s"), 0);
    run.writeProfile(saverProfile({"PWProtected=1"}));
    EXPECT_EQ(saverWantsInputGrab("/s"), 0) << "decided once";
    run.host().scheduleKeyDown(7000, win16::VK_SPACE);

    EXPECT_EQ(runWinMain("/s"), 0);

    std::uint32_t lastTick = 0;
    for (const TraceLine& line : run.trace().lines())
        if (line.name == "msg") lastTick = static_cast<std::uint32_t>(line.unsignedField(0));
    EXPECT_EQ(lastTick, 7000u) << "the key ends the unprotected run at once";
    EXPECT_EQ(saverWantsInputGrab("/s"), 1) << "the next run reads the profile again";
}

TEST(SaverMode, CoversTheScreenWithATopMostPopupOfTheSaverClass)
{
    SaverRun run(320, 200, 0);
    // The window is created without going through WinMain, so it is still alive while its
    // properties are read.
    ASSERT_TRUE(run.createWindow());
    win16::RECT rect;
    win16::GetWindowRect(saverWindow, &rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.right, 320);
    EXPECT_EQ(rect.bottom, 200);
    auto style = static_cast<win16::DWORD>(win16::GetWindowLong(saverWindow, win16::GWL_STYLE));
    // The mask picks out four bits: popup and visible must be set, child and caption must be
    // clear. Other style bits may have any value.
    EXPECT_EQ(style & (win16::WS_POPUP | win16::WS_VISIBLE | win16::WS_CHILD | win16::WS_CAPTION),
              win16::WS_POPUP | win16::WS_VISIBLE);
    EXPECT_NE(win16::GetWindowLong(saverWindow, win16::GWL_EXSTYLE) & static_cast<win16::LONG>(win16::WS_EX_TOPMOST), 0);
    EXPECT_EQ(win16::GetWindowWord(saverWindow, win16::GWW_HINSTANCE), instanceHandle);

    win16::RECT client;
    win16::GetClientRect(saverWindow, &client);
    // The screen size in the settings is compared only after the saver has run for a while, and
    // against the client area, which is what it can draw on.
    ASSERT_TRUE(run.runFor(500));
    EXPECT_EQ(saverSettings.screenWidth, client.right);
    EXPECT_EQ(saverSettings.screenHeight, client.bottom);
}

TEST(SaverMode, ASecondInstanceEndsAtOnceWithZeroAndShowsNothing)
{
    SaverRun run(64, 48, 0);
    std::size_t gdiObjects = run.session().liveGdiObjects();
    // Any nonzero previous instance will do. No input is scheduled, so the call has to return by
    // itself.
    EXPECT_EQ(runWinMain("/s", 1), 0);
    EXPECT_EQ(saverWindow, 0);
    EXPECT_FALSE(sawSaverWindow(run.trace()));
    EXPECT_EQ(run.host().scheduledEvents(), 0u);
    EXPECT_EQ(run.session().liveGdiObjects(), gdiObjects);
    EXPECT_EQ(run.session().liveProcInstances(), 0u);
}

TEST(SaverMode, TheCursorInTheCornerEndsTheRunWithZeroWithoutALoop)
{
    SaverRun run(64, 48, 0);
    // On a 64 by 48 screen this is the last pixel, in the bottom right corner. It is set after the
    // session exists and before WinMain looks at it.
    win16::SetCursorPos(63, 47);
    run.host().scheduleKeyDown(2000, win16::VK_SPACE);
    EXPECT_EQ(runWinMain("/s"), 0);
    EXPECT_EQ(saverWindow, 0);
    // A message loop would have consumed the scheduled key, so finding it still pending shows that
    // none ran. The key also keeps a failing test from looping forever.
    EXPECT_EQ(run.host().scheduledEvents(), 1u) << "no message loop ran";
}

struct SetupCase {
    const char* commandLine;
    win16::ProcInstances procInstances;
    std::int16_t exitCode;
};

void PrintTo(const SetupCase& c, std::ostream* out)
{
    *out << "\"" << c.commandLine << "\""
         << (c.procInstances == win16::ProcInstances::Refused ? ", instances refused" : "");
}

class SetupMode : public ::testing::TestWithParam<SetupCase> {};

// Exit code 1 is the normal result of setup mode; 0 marks the case where the procedure instance is
// refused. In both cases no instance may be left over and no saver window may appear.
TEST_P(SetupMode, ReturnsOneUnlessTheDialogsProcedureInstanceCannotBeMade)
{
    const SetupCase& c = GetParam();
    SaverRun run(64, 48, 0);
    // Has to come before WinMain, which asks for the instance while it runs.
    run.session().setProcInstances(c.procInstances);
    EXPECT_EQ(runWinMain(c.commandLine), c.exitCode);
    EXPECT_EQ(run.session().liveProcInstances(), 0u);
    EXPECT_EQ(saverWindow, 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, SetupMode,
                         ::testing::Values(SetupCase{"", win16::ProcInstances::Available, 1},
                                           SetupCase{"/c", win16::ProcInstances::Available, 1},
                                           SetupCase{"", win16::ProcInstances::Refused, 0},
                                           SetupCase{"-c", win16::ProcInstances::Refused, 0}),
                         [](const auto& info) {
                             // The suffix is needed because the empty command line occurs twice,
                             // once with instances available and once refused.
                             return nameOf(info.param.commandLine) +
                                    (info.param.procInstances == win16::ProcInstances::Refused ? "Refused" : "Available");
                         });

// Uses setup mode because it goes through the same start-up and returns without needing any input.
TEST(StartUp, RegistersTheHelpMessageUnderTheSettingsSectionName)
{
    SaverRun run(64, 48, 0);
    EXPECT_EQ(runWinMain(""), 1);
    EXPECT_STREQ(settingsSectionName, "Screen Saver.Gyrelle");
    // Registered messages are numbered from 0xC000 upwards, so a lower value would mean that
    // registration failed or never happened.
    EXPECT_GE(helpMessage, 0xC000);
    // Registering the same text again returns the same number, which shows the name that the
    // start-up used.
    EXPECT_EQ(helpMessage, win16::RegisterWindowMessage("Screen Saver.Gyrelle"));
    EXPECT_EQ(instanceHandle, win16::programInstance());
}

}  // namespace
