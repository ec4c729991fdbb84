// The timing of the recorded GIF's frames, and the file the recording writes,
// read back with giflib, also while its encoders still have frames in flight.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/temporary_folder.h"
#include "recorder/gif_reader.h"
#include "recorder/gif_recording.h"

namespace {

namespace fs = std::filesystem;

// Checks first the arithmetic of gifDelays, which turns frame start times in milliseconds into
// delays in hundredths of a second, then GifRecording on real files. The file tests open a
// recording, add frames with pixels, palette and start time, and then finish it with the end time
// or give it up. What is left is judged by decoding it with readGif, by the byte count and by the
// number of entries in the fixture's folder.
struct DelayCase {
    const char* name;
    std::vector<std::uint64_t> times;  // virtual milliseconds since the start of the run
    std::uint64_t end;
    std::vector<std::uint64_t> delays;
};

TEST(GifDelays, CarryTheRoundingSoTheyAddUpToTheRun)
{
    // The expected delays are differences between rounded times, not rounded differences. Frames
    // at 300 and 355 ending at 410 give 36 and 41, and the first counts from 0, hence 36 and 5. A
    // frame left with a single hundredth gives it to the next: 0, 15, 25 and the end 35 round to
    // 0, 2, 3 and 4, and the delays are 2 and 2.
    const DelayCase cases[] = {
        // 55 ms apart: 5.5 centiseconds alternate between 6 and 5.
        {"TimerTicks", {0, 55, 110, 165, 220}, 275, {6, 5, 6, 5, 6}},
        {"LastFrameLastsToTheEnd", {0, 55}, 1000, {6, 94}},
        {"OneFrame", {0}, 10000, {1000}},
        {"FirstFrameLateStartsTheAnimation", {300, 355}, 410, {36, 5}},
        {"HalfAHundredthRoundsUp", {0, 15, 25}, 35, {2, 2}},
        {"ShortFramesAreHiddenByTheNext", {0, 5, 10, 14, 30}, 40, {3, 1}},
        // Beyond the 49.7 days after which the tick count goes round.
        {"LongerThanTheTickCount", {0, 5000000000u, 5000000055u}, 5000000110u, {500000000u, 6, 5}},
        {"NoFrames", {}, 1000, {}},
    };
    for (const DelayCase& c : cases) {
        const std::vector<std::uint64_t> delays = gifDelays(c.times, c.end);
        EXPECT_EQ(delays, c.delays) << c.name;
        // Without frames nothing can carry the time, so that case has no total to check.
        if (!c.times.empty()) {
            EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), std::uint64_t{0}), (c.end + 5) / 10) << c.name;
        }
    }
}

TEST(GifDelays, OfALongRunOfTimerMessagesAddUpExactly)
{
    // Ten virtual minutes of 55 ms timer messages.
    std::vector<std::uint64_t> times;
    for (std::uint64_t elapsed = 0; elapsed < 600000; elapsed += 55) times.push_back(elapsed);
    const std::vector<std::uint64_t> delays = gifDelays(times, 600000);
    EXPECT_EQ(delays.size(), times.size());
    EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), std::uint64_t{0}), 60000u);
    // The last delay is left out because the final message, at 599995 ms, already rounds to 60000,
    // the rounded end of the run, which leaves its frame a delay of 0.
    for (std::size_t index = 0; index + 1 < delays.size(); ++index) {
        EXPECT_TRUE(delays[index] == 5 || delays[index] == 6) << index << ": " << delays[index];
    }
}

class GifRecordingFile : public test_support::TemporaryFolderTest {
protected:
    static win16::SystemColours coloursWith(std::uint8_t index, win16::Colour colour)
    {
        win16::SystemColours colours{};
        colours[index] = colour;
        return colours;
    }

    // Frames of noise, which take the encoders long enough that several are in
    // flight at once.
    static std::vector<std::vector<std::uint8_t>> noiseFrames(int count, int side)
    {
        // The fixed seed repeats the same noise in each run, and successive frames differ, so none
        // is merged into the one before it.
        std::minstd_rand random(7);
        std::vector<std::vector<std::uint8_t>> frames(static_cast<std::size_t>(count));
        for (auto& frame : frames) {
            frame.resize(static_cast<std::size_t>(side) * static_cast<std::size_t>(side));
            for (auto& pixel : frame) pixel = static_cast<std::uint8_t>(random());
        }
        return frames;
    }
};

TEST_F(GifRecordingFile, WritesEachDifferentFrameWithItsOwnPaletteAndItsDelay)
{
    const fs::path path = folder / "out.gif";
    GifRecording recording(path);
    ASSERT_TRUE(recording.open()) << recording.error();

    const std::vector<std::uint8_t> black = {0, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> drawn = {0, 10, 0, 0, 11, 0};
    const win16::SystemColours red = coloursWith(10, {255, 0, 0});
    const win16::SystemColours green = coloursWith(10, {0, 255, 0});
    recording.addFrame({black, 3, 2}, red, 0);
    recording.addFrame({drawn, 3, 2}, red, 55);
    recording.addFrame({drawn, 3, 2}, red, 110);    // unchanged: lengthens the frame before
    recording.addFrame({drawn, 3, 2}, green, 165);  // only the palette moved: a frame of its own
    EXPECT_EQ(fs::exists(path), false) << "nothing is in place before the end";
    EXPECT_EQ(entries().size(), 0u) << "nor under another name";
    ASSERT_TRUE(recording.finish(300)) << recording.error();

    int width = 0;
    int height = 0;
    bool loops = false;
    const std::vector<ReadFrame> frames = readGif(path, width, height, loops);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_TRUE(loops);
    ASSERT_EQ(frames.size(), 3u);
    // The start times 0, 55 and 165 and the end 300 round to 0, 6, 17 and 30, hence 6, 11 and 13;
    // the unchanged frame at 110 starts nothing new.
    EXPECT_EQ(frames[0].delay, 6);
    EXPECT_EQ(frames[1].delay, 11);
    EXPECT_EQ(frames[2].delay, 13);
    EXPECT_EQ(frames[0].pixels, black);
    EXPECT_EQ(frames[1].pixels, drawn);
    EXPECT_EQ(frames[2].pixels, drawn);
    ASSERT_EQ(frames[1].colours.size(), 256u);
    EXPECT_EQ(frames[1].colours[10].Red, 255);
    EXPECT_EQ(frames[2].colours[10].Red, 0);
    EXPECT_EQ(frames[2].colours[10].Green, 255);
    EXPECT_EQ(entries().size(), 1u);
}

TEST_F(GifRecordingFile, SplitsAFrameLongerThanTheLongestDelay)
{
    const fs::path path = folder / "long.gif";
    GifRecording recording(path);
    ASSERT_TRUE(recording.open());
    const std::vector<std::uint8_t> pixels = {3};
    recording.addFrame({pixels, 1, 1}, coloursWith(3, {1, 2, 3}), 0);
    ASSERT_TRUE(recording.finish(1000000));  // 100000 centiseconds
    int width = 0;
    int height = 0;
    bool loops = false;
    const std::vector<ReadFrame> frames = readGif(path, width, height, loops);
    // A GIF stores a delay in 16 bits, at most 65535, so 100000 hundredths need two frames, the
    // second lasting the remaining 34465.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].delay + frames[1].delay, 100000);
    EXPECT_EQ(frames[0].delay, 65535);
}

TEST_F(GifRecordingFile, LeavesNothingWhenItFailsOrIsAbandoned)
{
    {
        // The inner scope destroys this recording without finish or abandon, so the destructor has
        // to clean up.
        GifRecording abandoned(folder / "abandoned.gif");
        ASSERT_TRUE(abandoned.open());
        const std::vector<std::uint8_t> pixels = {1, 2};
        abandoned.addFrame({pixels, 2, 1}, {}, 0);
    }
    EXPECT_EQ(entries().size(), 0u);

    GifRecording empty(folder / "empty.gif");
    ASSERT_TRUE(empty.open());
    EXPECT_FALSE(empty.finish(100));
    EXPECT_EQ(empty.error(), "nothing was drawn to record");
    // The recording is still in scope here, so the failed finish itself must have left the folder
    // empty, not the destructor.
    EXPECT_EQ(entries().size(), 0u);

    GifRecording resized(folder / "resized.gif");
    ASSERT_TRUE(resized.open());
    const std::vector<std::uint8_t> small = {1, 2};
    const std::vector<std::uint8_t> large = {1, 2, 3, 4};
    resized.addFrame({small, 2, 1}, {}, 0);
    resized.addFrame({large, 2, 2}, {}, 100);
    // A change of size in mid-recording surfaces here, since addFrame is not asked for a result.
    EXPECT_FALSE(resized.finish(200));
    EXPECT_EQ(entries().size(), 0u);

    GifRecording nowhere(folder / "missing" / "out.gif");
    EXPECT_FALSE(nowhere.open());
    EXPECT_NE(nowhere.error().find("missing/out.gif"), std::string::npos) << nowhere.error();
}

TEST_F(GifRecordingFile, CountsItsBytesWhileTheEncodersWriteAndEndsWithTheFilesSize)
{
    constexpr int side = 256;
    const fs::path path = folder / "noise.gif";
    GifRecording recording(path);
    ASSERT_TRUE(recording.open()) << recording.error();
    const auto frames = noiseFrames(40, side);
    std::uint64_t before = 0;
    std::uint64_t elapsed = 0;
    for (const auto& pixels : frames) {
        recording.addFrame({pixels, side, side}, coloursWith(1, {9, 9, 9}), elapsed);
        // Asked between frames, while encoders may still be writing, the count may stand still but
        // must not go back.
        const std::uint64_t now = recording.bytesWritten();
        EXPECT_GE(now, before) << "at " << elapsed << " ms";
        before = now;
        elapsed += 55;
    }
    ASSERT_TRUE(recording.finish(elapsed)) << recording.error();
    EXPECT_EQ(recording.bytesWritten(), fs::file_size(path));
    EXPECT_GT(recording.bytesWritten(), before) << "the last frames came after the saver last asked";

    int width = 0;
    int height = 0;
    bool loops = false;
    const std::vector<ReadFrame> read = readGif(path, width, height, loops);
    ASSERT_EQ(read.size(), frames.size());
    // The noise frames all differ, so two frames written in the wrong order would show up here as
    // wrong pixels.
    for (std::size_t index = 0; index < frames.size(); ++index) {
        EXPECT_EQ(read[index].pixels, frames[index]) << "frame " << index << " is out of its place";
    }
}

TEST_F(GifRecordingFile, AbandonedWithFramesInFlightItWritesNoMoreAndLeavesTheOldFile)
{
    constexpr int side = 256;
    const fs::path path = folder / "kept.gif";
    // The temporary stream is closed at the end of this statement, so the old text is on disk
    // before the recording opens the same path.
    std::ofstream(path) << "an older recording";
    GifRecording recording(path);
    ASSERT_TRUE(recording.open()) << recording.error();
    std::uint64_t elapsed = 0;
    // The noise lives only as long as this loop and is gone when abandon runs, so frames still in
    // flight then cannot be read from it.
    for (const auto& pixels : noiseFrames(30, side)) {
        recording.addFrame({pixels, side, side}, {}, elapsed);
        elapsed += 55;
    }
    recording.abandon();
    // The count is taken again at the end; the file checks between give a stray encoder time to
    // change it.
    const std::uint64_t abandonedAt = recording.bytesWritten();
    EXPECT_EQ(entries().size(), 1u) << "no temporary file is left";
    std::ifstream kept(path);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "an older recording");
    EXPECT_EQ(recording.bytesWritten(), abandonedAt);
}

TEST_F(GifRecordingFile, AnOutputThatIsNoFileHasNoSizeToTell)
{
    const fs::path fifo = folder / "gif.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::size_t read = 0;
    // Opening a FIFO normally blocks until its other end is opened too, so the reader needs a
    // thread of its own.
    std::thread reader([&] {
        std::ifstream in(fifo, std::ios::binary);
        // A last, short read sets the stream's fail state but still has bytes, so gcount keeps
        // them in the total.
        char buffer[4096];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) read += static_cast<std::size_t>(in.gcount());
    });
    GifRecording recording(fifo);
    // This is not an ASSERT, because returning early would destroy a thread not yet joined and end
    // the process. If the open failed, the reader might wait for a writer for good; the brief
    // stream below lets it see the end of the data.
    const bool opened = recording.open();
    EXPECT_TRUE(opened) << recording.error();
    if (!opened) std::ofstream{fifo};  // lets the reader go
    const std::vector<std::uint8_t> pixels = {1, 2, 3, 4};
    recording.addFrame({pixels, 2, 2}, {}, 0);
    recording.addFrame({pixels, 2, 2}, coloursWith(1, {1, 1, 1}), 100);
    EXPECT_TRUE(recording.finish(200)) << recording.error();
    EXPECT_EQ(recording.bytesWritten(), 0u);
    // The reader ends only once the writing end is closed, so finish must have closed it by now.
    // Joining also makes the plain counter valid to read here.
    reader.join();
    EXPECT_GT(read, 0u) << "the GIF went through the FIFO";
}

}  // namespace
