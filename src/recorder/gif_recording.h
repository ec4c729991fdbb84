// The animated GIF of a headless run: frames as they are presented, each shown
// until the next one, with delays in centiseconds that add up to the run's
// virtual time. It does not run the saver; headless_run.cpp feeds it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/output_file.h"
#include "win16/host.h"

struct GifFileType;

// The timing of a GIF's frames, in virtual milliseconds since the start of the
// run (64 bits, since a run may outlast the wrap of the tick count). A frame's
// delay is the difference of the rounded centisecond times of its start and
// the next frame's start, so the rounding of one delay is carried into the next
// and the delays add up to the whole run. The first frame starts the
// animation; a frame that would show for less than the shortest delay is
// hidden by the next one, which takes its place and start.
class GifTimeline {
public:
    // Browsers show delays below 2 centiseconds as 10, so shorter frames would
    // slow the animation down.
    static constexpr std::uint64_t shortestDelay = 2;

    // A frame arrives at elapsedMs. Returns the delay of the frame held until
    // now when that frame is complete and must be written; nothing when the new
    // frame is the first or replaces the held one.
    std::optional<std::uint64_t> frameArrives(std::uint64_t elapsedMs);
    // The delay of the held frame up to the end of the run.
    std::uint64_t finish(std::uint64_t durationMs) const;

private:
    bool holding_ = false;
    std::uint64_t heldStart_ = 0;
};

// The delays of the frames that a GIF of frames presented at these times since
// the start shows, in order, for a run of durationMs.
std::vector<std::uint64_t> gifDelays(std::span<const std::uint64_t> frameTimes, std::uint64_t durationMs);

class GifRecording {
public:
    explicit GifRecording(std::filesystem::path path);
    ~GifRecording();
    GifRecording(const GifRecording&) = delete;
    GifRecording& operator=(const GifRecording&) = delete;

    // Opens the output (base::OutputFile); false and error() on failure.
    bool open();
    // A frame presented at elapsedMs since the start of the run. Frames equal
    // to the one held (pixels and colours) only lengthen it.
    void addFrame(const win16::FrameView& frame, const win16::SystemColours& colours, std::uint64_t elapsedMs);
    // Writes the held frame up to the end of the run, completes the file and
    // puts it in place. False and error() when anything failed on the way; the
    // final path is then left as it was.
    bool finish(std::uint64_t durationMs);
    // Leaves the recording unfinished: nothing is put in place.
    void abandon();

    bool hasFrames() const { return held_.has_value(); }
    // The bytes of the file so far, as far as they have reached it.
    std::uint64_t bytesWritten() const;
    const std::string& error() const { return error_; }

private:
    struct HeldFrame {
        std::vector<std::uint8_t> pixels;
        win16::SystemColours colours;
        int width;
        int height;
    };

    bool startFile(int width, int height);
    void writeHeld(std::uint64_t delay);
    void writeImage(std::uint32_t delay);
    void fail(const std::string& what, int gifError);
    void closeGif();

    base::OutputFile file_;
    GifTimeline timeline_;
    GifFileType* gif_ = nullptr;
    std::optional<HeldFrame> held_;
    int framesWritten_ = 0;
    std::uint64_t finishedBytes_ = 0;
    bool failed_ = false;
    std::string error_;
};
