// The animated GIF of a headless run: frames as they are presented, each shown
// until the next one, with delays in centiseconds that add up to the run's
// virtual time. It does not run the saver; headless_run.cpp feeds it.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/output_file.h"
#include "recorder/gif_pipeline.h"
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

// The file itself: a header, then each frame as it is written by the encoders
// of the pipeline, in order, while the saver goes on drawing.
class GifRecording {
public:
    explicit GifRecording(std::filesystem::path path);
    ~GifRecording();
    GifRecording(const GifRecording&) = delete;
    GifRecording& operator=(const GifRecording&) = delete;

    // Opens the output (base::OutputFile); false and error() on failure.
    bool open();
    // A frame presented at elapsedMs since the start of the run. Frames equal
    // to the one held (pixels and colours) only lengthen it; a frame that is
    // complete goes to the encoders.
    void addFrame(const win16::FrameView& frame, const win16::SystemColours& colours, std::uint64_t elapsedMs);
    // Writes the held frame up to the end of the run, waits for the encoders,
    // completes the file and puts it in place. False and error() when anything
    // failed on the way; the final path is then left as it was.
    bool finish(std::uint64_t durationMs);
    // Leaves the recording unfinished: the encoders stop, frames not yet
    // written are dropped, and nothing is put in place.
    void abandon();

    bool hasFrames() const { return held_.has_value(); }
    // True once a write into the file failed, on any thread: the run that
    // records stops then, and finish reports why.
    bool writeFailed() const { return writeError_.load() != 0; }
    // The bytes written into the file so far, while the encoders run too; 0
    // when the output is not a regular file (a pipe, a device), whose size
    // means nothing.
    std::uint64_t bytesWritten() const;
    const std::string& error() const { return error_; }

private:
    bool startFile(int width, int height);
    void writeHeld(std::uint64_t delay);
    // Runs on an encoder's thread, one frame at a time, in order.
    int writeFrame(const GifFrame& frame, std::span<const std::uint8_t> image);
    // Every byte of the file goes through here, giflib's own too.
    bool write(const void* data, std::size_t length);
    static int writeForGiflib(GifFileType* gif, const unsigned char* data, int length);
    void fail(const std::string& what, int gifError);
    void closeGif();

    base::OutputFile file_;
    GifTimeline timeline_;
    GifFileType* gif_ = nullptr;
    std::optional<GifFrame> held_;
    std::unique_ptr<GifPipeline> pipeline_;
    int framesWritten_ = 0;
    // Counted as the bytes go into the stream, by whichever thread writes
    // them, so that the saver's thread can ask at any time.
    std::atomic<std::uint64_t> bytes_ = 0;
    // The errno of the first write that failed, or 0.
    std::atomic<int> writeError_ = 0;
    bool sized_ = false;  // the output is a regular file
    bool failed_ = false;
    std::string error_;
};
