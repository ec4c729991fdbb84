// Whole headless runs of the saver: the GIF, the last frame and the trace that
// a run writes, what a wrapping clock and a run longer than the clock's range
// do to them, a run whose file fails, and a run stopped by a signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include "recorder/gif_reader.h"
#include "recorder/headless_fixture.h"
#include "recorder/headless_run.h"

namespace {

namespace fs = std::filesystem;

using recorder_testing::HeadlessRun;

TEST_F(HeadlessRun, RecordsOneFramePerTimerMessageWithDelaysThatAddUpToTheRun)
{
    options.gifPath = (folder / "out" / "run.gif").string();
    options.pngPath = (folder / "out" / "last.png").string();
    options.durationMs = 2000;
    ASSERT_EQ(runHeadless(options), 0);

    int width = 0;
    int height = 0;
    bool loops = false;
    const std::vector<ReadFrame> frames = readGif(options.gifPath, width, height, loops);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
    EXPECT_TRUE(loops);
    // One frame per 55 ms timer message, give or take the first black screen and
    // the frames that equal the one before.
    EXPECT_GE(frames.size(), 30u);
    EXPECT_LE(frames.size(), 2000u / 55u + 2u);
    int total = 0;
    for (const ReadFrame& frame : frames) total += frame.delay;
    EXPECT_EQ(total, 200);

    // The saver drew something in colour: the last frame is not all black.
    ASSERT_FALSE(frames.empty());
    const ReadFrame& last = frames.back();
    std::size_t coloured = 0;
    for (const std::uint8_t pixel : last.pixels) {
        const GifColorType& colour = last.colours[pixel];
        if (colour.Red != 0 || colour.Green != 0 || colour.Blue != 0) ++coloured;
    }
    EXPECT_GT(coloured, 0u);

    // The PNG holds the same last frame.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&image, options.pngPath.c_str()), 0) << image.message;
    EXPECT_EQ(image.width, 160u);
    EXPECT_EQ(image.height, 120u);
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
    for (std::size_t index = 0; index < last.pixels.size(); ++index) {
        const GifColorType& colour = last.colours[last.pixels[index]];
        ASSERT_EQ(rgb[index * 3], colour.Red) << "pixel " << index;
        ASSERT_EQ(rgb[index * 3 + 1], colour.Green) << "pixel " << index;
        ASSERT_EQ(rgb[index * 3 + 2], colour.Blue) << "pixel " << index;
    }
}

TEST_F(HeadlessRun, TracesEveryLineInItsFormatAndRepeatsExactly)
{
    options.durationMs = 1000;
    options.startTick = 5000;
    options.tracePath = (folder / "out" / "first.txt").string();
    ASSERT_EQ(runHeadless(options), 0);
    options.tracePath = (folder / "out" / "second.txt").string();
    ASSERT_EQ(runHeadless(options), 0);

    const std::vector<std::string> lines = readLines(folder / "out" / "first.txt");
    EXPECT_EQ(lines, readLines(folder / "out" / "second.txt"));
    ASSERT_FALSE(lines.empty());

    const std::regex number("-?[0-9]+");
    const std::vector<std::pair<std::string, std::regex>> formats = {
        {"msg", std::regex("msg [0-9]+ (WM_[A-Z]+|0x[0-9a-f]{4})")},
        {"SetTimer", std::regex("SetTimer -?[0-9]+ [0-9]+ [0-9]+")},
        {"KillTimer", std::regex("KillTimer -?[0-9]+")},
        {"CreatePen", std::regex("CreatePen [0-9]+ -?[0-9]+ 0x[0-9a-f]{8}")},
        {"MoveTo", std::regex("MoveTo -?[0-9]+ -?[0-9]+")},
        {"LineTo", std::regex("LineTo -?[0-9]+ -?[0-9]+")},
        {"PatBlt", std::regex("PatBlt -?[0-9]+ -?[0-9]+ -?[0-9]+ -?[0-9]+ 0x[0-9a-f]{6}")},
        {"AnimatePalette", std::regex("AnimatePalette [0-9]+ [0-9]+( [0-9a-f]{8})+")},
    };
    std::size_t timers = 0;
    std::uint32_t previousTimerTick = 0;
    bool sawCreate = false;
    bool sawDestroy = false;
    for (const std::string& line : lines) {
        const std::string name = line.substr(0, line.find(' '));
        for (const auto& [known, format] : formats) {
            if (name == known) {
                EXPECT_TRUE(std::regex_match(line, format)) << line;
            }
        }
        if (line.starts_with("msg ")) {
            const std::uint32_t tick = static_cast<std::uint32_t>(std::stoul(line.substr(4)));
            EXPECT_GE(tick, 5000u) << line;
            EXPECT_LE(tick, 6000u) << line;
            if (line.ends_with(" WM_CREATE")) sawCreate = true;
            if (line.ends_with(" WM_DESTROY")) sawDestroy = true;
            if (line.ends_with(" WM_TIMER")) {
                if (timers > 0) {
                    EXPECT_EQ(tick - previousTimerTick, 55u) << line;
                }
                previousTimerTick = tick;
                ++timers;
            }
        }
    }
    EXPECT_TRUE(sawCreate);
    EXPECT_TRUE(sawDestroy);
    EXPECT_GE(timers, 1000u / 55u - 1u);
    EXPECT_LE(timers, 1000u / 55u + 1u);
}

TEST_F(HeadlessRun, CrossesTheWrapOfTheClockAndStillEndsOnTime)
{
    options.startTick = 0xFFFFFFFFu - 600u;
    options.durationMs = 1200;
    options.tracePath = (folder / "out" / "wrap.txt").string();
    options.gifPath = (folder / "out" / "wrap.gif").string();
    ASSERT_EQ(runHeadless(options), 0);

    const std::vector<std::string> lines = readLines(options.tracePath);
    std::size_t timersBefore = 0;
    std::size_t timersAfter = 0;
    for (const std::string& line : lines) {
        if (!line.starts_with("msg ") || !line.ends_with(" WM_TIMER")) continue;
        const std::uint32_t tick = static_cast<std::uint32_t>(std::stoul(line.substr(4)));
        if (tick >= options.startTick) {
            ++timersBefore;
        } else {
            EXPECT_LT(tick, options.startTick + options.durationMs) << line;
            ++timersAfter;
        }
    }
    EXPECT_GE(timersBefore, 9u);
    EXPECT_GE(timersAfter, 9u);

    int width = 0;
    int height = 0;
    bool loops = false;
    const std::vector<ReadFrame> frames = readGif(options.gifPath, width, height, loops);
    int total = 0;
    for (const ReadFrame& frame : frames) total += frame.delay;
    EXPECT_EQ(total, 120);
}

TEST_F(HeadlessRun, FailsWithExitCodeOneAndWritesNothingWhenAFileCannotBeCreated)
{
    struct Case {
        const char* name;
        fs::path trace;
        fs::path gif;
        fs::path png;
    };
    const fs::path missing = folder / "out" / "missing";
    const Case cases[] = {
        {"Trace", missing / "t.txt", folder / "out" / "ok.gif", {}},
        {"Gif", folder / "out" / "ok.txt", missing / "a.gif", {}},
        {"Png", folder / "out" / "ok.txt", folder / "out" / "ok.gif", missing / "a.png"},
    };
    for (const Case& c : cases) {
        options.tracePath = c.trace.string();
        options.gifPath = c.gif.string();
        options.pngPath = c.png.string();
        options.durationMs = 200;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runHeadless(options), 1) << c.name;
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(error.starts_with("gyrelles: ")) << c.name << ": " << error;
        EXPECT_NE(error.find("missing/"), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << c.name << ": " << error;
    }
    // Every file is checked before the run, so none of the others is written.
    EXPECT_EQ(outputs(), 0u);
}

// Every output that goes to a device with no room, /dev/full, ends a run
// of days at its first failed write, with one line and exit code 1, and the
// other outputs' files stay as they were. Were the run to go on, the test
// would time out.
TEST_F(HeadlessRun, AnOutputWithNoRoomEndsTheRunAtItsFirstFailedWrite)
{
    const fs::path full = folder / "out" / "full";
    fs::create_symlink("/dev/full", full);
    const fs::path keptGif = folder / "out" / "kept.gif";
    const fs::path keptPng = folder / "out" / "kept.png";
    const fs::path newTrace = folder / "out" / "new.txt";
    struct Case {
        const char* name;
        fs::path trace;
        fs::path gif;
        fs::path png;
    };
    const Case cases[] = {
        {"trace", full, keptGif, keptPng},
        {"GIF", newTrace, full, keptPng},
        {"PNG", newTrace, keptGif, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(keptGif) << "an older recording";
        std::ofstream(keptPng) << "an older picture";
        options.tracePath = c.trace.string();
        options.gifPath = c.gif.string();
        options.pngPath = c.png.string();
        options.durationMs = 3ull * 24 * 3600 * 1000;
        testing::internal::CaptureStderr();
        EXPECT_EQ(runHeadless(options), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "gyrelles: cannot write " + full.string() + ": No space left on device\n");
        EXPECT_EQ(readLines(keptGif), std::vector<std::string>{"an older recording"});
        EXPECT_EQ(readLines(keptPng), std::vector<std::string>{"an older picture"});
        EXPECT_FALSE(fs::exists(newTrace)) << "the unfinished trace was left";
        EXPECT_EQ(outputs(), 3u) << "a temporary file was left";
    }
}

// On a screen of 60 x 60 or less the pointer, in the middle, lies in the
// bottom-right corner that keeps the saver from starting: the run says so and
// fails, and its files show the black screen; one pixel more either way and
// the saver draws.
TEST_F(HeadlessRun, ASaverThatDidNotStartOnATinyScreenIsToldAndFails)
{
    struct Case {
        int width;
        int height;
        bool starts;
    };
    const Case cases[] = {{60, 60, false}, {40, 30, false}, {1, 1, false}, {61, 60, true}, {60, 61, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        options.width = c.width;
        options.height = c.height;
        options.durationMs = 500;
        options.tracePath = (folder / "out" / "calls.txt").string();
        testing::internal::CaptureStderr();
        EXPECT_EQ(runHeadless(options), c.starts ? 0 : 1);
        const std::string said = testing::internal::GetCapturedStderr();
        const std::size_t lines = readLines(options.tracePath).size();
        if (c.starts) {
            EXPECT_EQ(said, "");
            EXPECT_GT(lines, 100u);
        } else {
            EXPECT_EQ(said, "gyrelles: the saver did not start: on a screen of " + std::to_string(c.width) + "x" +
                                std::to_string(c.height) +
                                " the pointer, in the middle, lies in the 30x30 corner at the bottom right, where "
                                "the saver does not start; give a --size wider or taller than 60\n");
            EXPECT_EQ(lines, 5u) << "the refused creation and the close";
        }
    }
}

TEST_F(HeadlessRun, ARunLongerThanTheClocksRangeLastsItsWholeLength)
{
    // On a screen this small the cursor, in the middle, is in the corner that
    // keeps the saver away, so it draws nothing and the run is quick; the
    // GIF's one picture must then last the whole run, past 2^32 ms.
    const std::uint64_t length = 0x100000000ull + 10000u;
    options.width = 40;
    options.height = 30;
    options.durationMs = length;
    options.gifPath = (folder / "out" / "long.gif").string();
    testing::internal::CaptureStderr();
    ASSERT_EQ(runHeadless(options), 1) << "the saver did not start";
    EXPECT_NE(testing::internal::GetCapturedStderr().find("the saver did not start"), std::string::npos);
    int width = 0;
    int height = 0;
    bool loops = false;
    const std::vector<ReadFrame> frames = readGif(options.gifPath, width, height, loops);
    std::uint64_t total = 0;
    for (const ReadFrame& frame : frames) total += static_cast<std::uint64_t>(frame.delay);
    EXPECT_EQ(total, (length + 5) / 10);
}

// A run in a child process whose trace goes to a FIFO: once the trace flows,
// the child gets the signal. Returns how the child ended; a child whose trace
// never comes within a minute is killed, and the test fails.
int stoppedRun(const HeadlessRequest& options, const fs::path& fifo, int signal)
{
    const pid_t child = fork();
    if (child == 0) _exit(runHeadless(options) == 0 ? 100 : 101);
    const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    pollfd ready{reader, POLLIN, 0};
    char buffer[4096];
    if (reader >= 0 && poll(&ready, 1, 60000) == 1 && read(reader, buffer, sizeof buffer) > 0) {
        kill(child, signal);
        fcntl(reader, F_SETFL, 0);
        while (read(reader, buffer, sizeof buffer) > 0) {
        }
    } else {
        ADD_FAILURE() << "the trace never came through the FIFO";
        kill(child, SIGKILL);
    }
    if (reader >= 0) close(reader);
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

TEST_F(HeadlessRun, ASignalStopsTheRunRemovesWhatIsUnfinishedAndEndsTheProcessByIt)
{
    const fs::path fifo = folder / "out" / "trace.fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(folder / "out" / "kept.gif") << "an older recording";
    options.tracePath = fifo.string();
    options.gifPath = (folder / "out" / "kept.gif").string();
    options.pngPath = (folder / "out" / "never.png").string();
    // Days of virtual time: only the signal ends this run soon.
    options.durationMs = 3ull * 24 * 3600 * 1000;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        const int status = stoppedRun(options, fifo, signal);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        EXPECT_EQ(WTERMSIG(status), signal);
        EXPECT_EQ(outputs(), 2u) << "only the FIFO and the older recording";
        std::ifstream kept(folder / "out" / "kept.gif");
        std::string text;
        std::getline(kept, text);
        EXPECT_EQ(text, "an older recording");
    }
}

}  // namespace
