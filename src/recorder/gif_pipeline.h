// The encoders of a GIF recording: frames handed over by the saver's thread
// are encoded on worker threads, several at once, and written in the order
// they were handed over, so the saver draws the next frame while the last
// ones are encoded. It knows nothing of the file's layout; the recording
// writes each frame through the writer it gives.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "win16/host.h"

struct GifFrame {
    std::vector<std::uint8_t> pixels;
    win16::SystemColours colours{};
    int width = 0;
    int height = 0;
    std::uint64_t delay = 0;  // centiseconds; the writer splits what a GIF cannot hold in one
};

class GifPipeline {
public:
    // Writes one encoded frame; returns 0, or giflib's error code to stop.
    // Called for each frame in order, one call at a time, on any thread.
    using Writer = std::function<int(const GifFrame& frame, std::span<const std::uint8_t> image)>;

    // As many encoders as the process may run threads on at once, at most 8.
    static unsigned encodersForThisProcess();

    GifPipeline(unsigned encoders, Writer writer);
    // Stops the encoders; frames not written by then are dropped, and a frame
    // being encoded is dropped once it is done.
    ~GifPipeline();
    GifPipeline(const GifPipeline&) = delete;
    GifPipeline& operator=(const GifPipeline&) = delete;

    // A buffer for the next frame's pixels, reused from written frames.
    std::vector<std::uint8_t> spareBuffer();
    // Hands a frame over; waits while as many frames as fit in memory are
    // being encoded or wait for their turn.
    void submit(GifFrame frame);
    // Waits until every frame handed over is written, stops the encoders, and
    // returns 0 or the error code of the first failure.
    int finish();
    // True once an encoding or a write failed; later frames are not written.
    bool failed();

private:
    struct Encoded {
        GifFrame frame;
        std::vector<std::uint8_t> image;
        int error = 0;
    };

    void encode();
    void stop();

    Writer writer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::uint64_t, GifFrame> waiting_;  // handed over, not taken by an encoder
    std::map<std::uint64_t, Encoded> encoded_;   // encoded, waiting for their turn
    std::uint64_t handedOver_ = 0;
    std::uint64_t written_ = 0;
    std::size_t inFlightLimit_ = 2;
    unsigned encoderCount_;
    std::vector<std::vector<std::uint8_t>> spareBuffers_;
    std::vector<std::vector<std::uint8_t>> spareImages_;
    int error_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> encoders_;
};
