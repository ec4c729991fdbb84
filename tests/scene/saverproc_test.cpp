// Tests of the saver window's procedure: the corner refusal at its exact
// boundary, the five steps of a timer message, the results of the messages the
// scene consumes, and a destruction before any scene started.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "scene/saver_run.h"
#include "scene/scene.h"
#include "settings/settings.h"

namespace {

using namespace saver_testing;

// Distances count back from the right and bottom edges; on the 320 by 200 screen used here, {30,
// 1} puts the cursor at (290, 199).
struct CornerCase {
    int fromRight;   // the cursor's x is the screen's width minus this
    int fromBottom;  // the cursor's y is the screen's height minus this
    bool refused;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe a failing
// case.
void PrintTo(const CornerCase& c, std::ostream* out)
{
    *out << "width - " << c.fromRight << ", height - " << c.fromBottom;
}

class CornerRefusal : public ::testing::TestWithParam<CornerCase> {};

TEST_P(CornerRefusal, RefusesTheWindowOnlyWithTheCursorInTheThirtyPixelSquare)
{
    const CornerCase& c = GetParam();
    SaverRun run(320, 200, 0);
    std::size_t gdiObjects = run.session().liveGdiObjects();
    // The cursor must be in place before createWindow, because the refusal shows in that call's
    // result.
    win16::SetCursorPos(static_cast<std::int16_t>(320 - c.fromRight), static_cast<std::int16_t>(200 - c.fromBottom));

    EXPECT_EQ(run.createWindow(), !c.refused);
    EXPECT_EQ(saverWindow == 0, c.refused);
    if (c.refused) {
        EXPECT_EQ(run.session().liveGdiObjects(), gdiObjects) << "the desktop's context is released";
    }
}

// 30 is the last refused distance and 31 the first accepted one. The pairs (31, 1) and (1, 31)
// show that a single coordinate within range is not enough to refuse; {320, 200} is the screen's
// origin.
INSTANTIATE_TEST_SUITE_P(Positions, CornerRefusal,
                         ::testing::Values(CornerCase{30, 30, true}, CornerCase{1, 1, true}, CornerCase{30, 1, true},
                                           CornerCase{1, 30, true}, CornerCase{31, 1, false},
                                           CornerCase{1, 31, false}, CornerCase{31, 31, false},
                                           CornerCase{320, 200, false}, CornerCase{160, 100, false}),
                         [](const auto& info) {
                             return "Right" + std::to_string(info.param.fromRight) + "Bottom" +
                                    std::to_string(info.param.fromBottom);
                         });

TEST(SaverWindowProcedure, RunsFiveStepsPerTimerMessageAndAnswersTheSceneMessagesWithZero)
{
    SaverRun run(64, 48, 300);
    ASSERT_TRUE(run.createWindow());
    // This message starts the scene; without it the timer messages below would draw no pens.
    EXPECT_EQ(win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0), 0);
    for (int message = 0; message < 3; message++) {
        std::size_t mark = run.trace().mark();
        // The scene's own timer has the id 0, so the 7 shows that the steps run whatever id the
        // message carries.
        EXPECT_EQ(win16::SendMessage(saverWindow, win16::WM_TIMER, 7, 0), 0);
        int steps = 0;
        // Each step creates one palette pen for the leading set, so these count the steps; the
        // eraser's black pens are left out.
        for (const PenUse& pen : pensOf(run.trace().linesSince(mark)))
            if (pen.isPalette()) steps++;
        EXPECT_EQ(steps, 5);
    }
}

TEST(SaverWindowProcedure, ADestructionBeforeAnySceneOnlyEndsTheLoop)
{
    SaverRun run(64, 48, 300);
    ASSERT_TRUE(run.createWindow());
    ASSERT_EQ(sceneState.hdc, 0) << "no background has been erased yet";
    std::size_t mark = run.trace().mark();
    win16::DestroyWindow(saverWindow);
    // A running scene's end leaves both calls in the trace, so their absence shows that no scene
    // was ended here.
    for (const TraceLine& line : run.trace().linesSince(mark)) {
        EXPECT_NE(line.name, "KillTimer");
        EXPECT_NE(line.name, "PatBlt");
    }
    // False means that WM_QUIT ended the loop before the 1000 ms passed. The exit code starts at
    // -1, so the 0 below can only come from that message.
    EXPECT_FALSE(run.runFor(1000));
    EXPECT_EQ(run.quitCode(), 0);
}

TEST(SaverWindowProcedure, ATimerMessageBeforeAnySceneDrawsNothing)
{
    SaverRun run(64, 48, 300);
    ASSERT_TRUE(run.createWindow());
    ASSERT_EQ(sceneState.hdc, 0);
    std::size_t mark = run.trace().mark();
    EXPECT_EQ(win16::SendMessage(saverWindow, win16::WM_TIMER, 0, 0), 0);
    EXPECT_TRUE(pensOf(run.trace().linesSince(mark)).empty());
}

}  // namespace
