// The animated GIF of a headless run: frames as they are presented, each shown
// until the next one, with delays in centiseconds that add up to the run's
// virtual time. It does not run the saver; headless_run.cpp feeds it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/replacing_file.h"
#include "recorder/gif_pipeline.h"
#include "win16/host.h"

struct GifFileType;

// The timing of a GIF's frames. A frame's delay is the difference of the rounded
// centisecond times of its start and the next frame's start, so the rounding of
// one delay is carried into the next and the delays add up to the whole run.
// The first frame starts the animation; a frame that would show for less than
// the shortest delay is hidden by the next one, which takes its place and start.
class GifTimeline {
public:
    // Browsers show delays below 2 centiseconds as 10, so shorter frames would
    // slow the animation down.
    static constexpr std::uint32_t shortestDelay = 2;

    explicit GifTimeline(std::uint32_t startTick) : startTick_(startTick) {}

    // A frame arrives at tick. Returns the delay of the frame held until now when
    // that frame is complete and must be written; nothing when the new frame is
    // the first or replaces the held one.
    std::optional<std::uint32_t> frameArrives(std::uint32_t tick);
    // The delay of the held frame up to the end of the run.
    std::uint32_t finish(std::uint32_t endTick) const;

private:
    // Rounded centiseconds from the start of the run to tick, across the wrap.
    std::uint32_t centiseconds(std::uint32_t tick) const;

    std::uint32_t startTick_;
    bool holding_ = false;
    std::uint32_t heldStart_ = 0;
};

// The delays of the frames that a GIF of frames presented at these ticks shows,
// in order, for a run from startTick to endTick.
std::vector<std::uint32_t> gifDelays(std::span<const std::uint32_t> frameTicks, std::uint32_t startTick,
                                     std::uint32_t endTick);

// The file itself: a header, then each frame as it is written by the encoders
// of the pipeline, in order, while the saver goes on drawing.
class GifRecording {
public:
    GifRecording(std::filesystem::path path, std::uint32_t startTick);
    ~GifRecording();
    GifRecording(const GifRecording&) = delete;
    GifRecording& operator=(const GifRecording&) = delete;

    // Creates the temporary file; false and error() on failure.
    bool open();
    // A presented frame. Frames equal to the one held (pixels and colours) only
    // lengthen it; a frame that is complete goes to the encoders.
    void addFrame(const win16::FrameView& frame, const win16::SystemColours& colours, std::uint32_t tick);
    // Writes the held frame up to endTick, completes the file and puts it in
    // place. False and error() when anything failed on the way; the final path
    // is then left as it was.
    bool finish(std::uint32_t endTick);

    bool hasFrames() const { return held_.has_value(); }
    const std::string& error() const { return error_; }

private:
    bool startFile(int width, int height);
    void writeHeld(std::uint32_t delay);
    // Runs on an encoder's thread, one frame at a time, in order.
    int writeFrame(const GifFrame& frame, std::span<const std::uint8_t> image);
    void fail(const std::string& what, int gifError);
    void closeGif();

    base::ReplacingFile file_;
    GifTimeline timeline_;
    GifFileType* gif_ = nullptr;
    std::optional<GifFrame> held_;
    std::unique_ptr<GifPipeline> pipeline_;
    int framesWritten_ = 0;
    bool failed_ = false;
    std::string error_;
};
