// The GIF encoders: a few threads that take frames in any order, encode each
// with giflib on its own, and write whatever has become the next frame due.
#include "recorder/gif_pipeline.h"

#include <sched.h>

#include <algorithm>

#include "recorder/gif_image.h"

namespace {

// Frames in flight at once are held in memory whole; this bounds them on a
// large screen (an 8192 x 8192 frame is 64 MB).
constexpr std::size_t inFlightBytes = std::size_t{512} << 20;

}  // namespace

unsigned GifPipeline::encodersForThisProcess()
{
    // The processors this process may run on (taskset and cgroups narrow
    // them), not all that the machine has.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int count = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return static_cast<unsigned>(std::clamp(count, 1, 8));
}

GifPipeline::GifPipeline(unsigned encoders, Writer writer) : writer_(std::move(writer)), encoderCount_(std::max(1u, encoders))
{
    for (unsigned i = 0; i < encoderCount_; ++i) encoders_.emplace_back([this] { encode(); });
}

GifPipeline::~GifPipeline() { stop(); }

void GifPipeline::stop()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& encoder : encoders_) {
        if (encoder.joinable()) encoder.join();
    }
}

std::vector<std::uint8_t> GifPipeline::spareBuffer()
{
    const std::lock_guard lock(mutex_);
    if (spareBuffers_.empty()) return {};
    std::vector<std::uint8_t> buffer = std::move(spareBuffers_.back());
    spareBuffers_.pop_back();
    return buffer;
}

void GifPipeline::submit(GifFrame frame)
{
    std::unique_lock lock(mutex_);
    const std::size_t frameBytes = std::max<std::size_t>(frame.pixels.size(), 1);
    inFlightLimit_ = std::clamp<std::size_t>(inFlightBytes / frameBytes, 2, encoderCount_ + 2);
    changed_.wait(lock, [&] { return handedOver_ - written_ < inFlightLimit_ || error_ != 0; });
    if (error_ != 0) return;
    waiting_.emplace(handedOver_++, std::move(frame));
    lock.unlock();
    changed_.notify_all();
}

int GifPipeline::finish()
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return written_ == handedOver_ || error_ != 0; });
    }
    stop();
    const std::lock_guard lock(mutex_);
    return error_;
}

bool GifPipeline::failed()
{
    const std::lock_guard lock(mutex_);
    return error_ != 0;
}

void GifPipeline::encode()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        auto taken = waiting_.extract(waiting_.begin());
        Encoded work{std::move(taken.mapped()), {}, 0};
        if (!spareImages_.empty()) {
            work.image = std::move(spareImages_.back());
            spareImages_.pop_back();
        }
        const bool skip = error_ != 0;
        lock.unlock();
        if (!skip) {
            work.error =
                encodeGifImage(work.frame.pixels, work.frame.width, work.frame.height, work.frame.colours, work.image);
        }
        lock.lock();
        encoded_.emplace(taken.key(), std::move(work));
        // Whoever finishes the frame that is due writes it and every frame
        // after it that is done already.
        while (!encoded_.empty() && encoded_.begin()->first == written_) {
            auto due = encoded_.extract(encoded_.begin());
            Encoded& frame = due.mapped();
            if (error_ == 0) error_ = frame.error;
            // Stopping before every frame is written means the recording is
            // abandoned: nothing more goes into its file.
            if (error_ == 0 && !stopping_) error_ = writer_(frame.frame, frame.image);
            spareBuffers_.push_back(std::move(frame.frame.pixels));
            spareImages_.push_back(std::move(frame.image));
            ++written_;
        }
        changed_.notify_all();
    }
}
