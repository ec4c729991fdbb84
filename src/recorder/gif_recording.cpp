// Writing the animated GIF through giflib, and the timing of its frames. The
// frames themselves are encoded by the pipeline's threads (gif_pipeline.cpp).
#include "recorder/gif_recording.h"

#include <gif_lib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Rounded centiseconds from the start of the run.
std::uint64_t centiseconds(std::uint64_t elapsedMs) { return (elapsedMs + 5) / 10; }

}  // namespace

// Each delay is the difference of two rounded times, so no error builds up: frames at 0, 33, 67
// and 100 ms round to 0, 3, 7 and 10, which gives delays of 3, 4 and 3.
std::optional<std::uint64_t> GifTimeline::frameArrives(std::uint64_t elapsedMs)
{
    if (!holding_) {
        // Nothing was shown before the first frame, so it starts the animation.
        holding_ = true;
        heldStart_ = 0;
        return std::nullopt;
    }
    const std::uint64_t start = centiseconds(elapsedMs);
    // The held start stays as it is here, so with a start of 3 a frame at 44 ms (rounded to 4)
    // takes over from 3. Later starts pass this test, so the unsigned subtraction below cannot
    // wrap.
    if (start < heldStart_ + shortestDelay) return std::nullopt;
    const std::uint64_t delay = start - heldStart_;
    heldStart_ = start;
    return delay;
}

std::uint64_t GifTimeline::finish(std::uint64_t durationMs) const
{
    const std::uint64_t end = centiseconds(durationMs);
    // A run that ends before the held frame's rounded start gives 0 instead of wrapping;
    // writeFrame still writes such a frame once.
    return end > heldStart_ ? end - heldStart_ : 0;
}

std::vector<std::uint64_t> gifDelays(std::span<const std::uint64_t> frameTimes, std::uint64_t durationMs)
{
    GifTimeline timeline;
    std::vector<std::uint64_t> delays;
    for (const std::uint64_t time : frameTimes) {
        if (const auto delay = timeline.frameArrives(time)) delays.push_back(*delay);
    }
    // The loop yields a delay only when a later frame completes the one before, so the last is
    // added here. Times 0, 15 and 40 with a duration of 100 give 2, 2 and 6.
    if (!frameTimes.empty()) delays.push_back(timeline.finish(durationMs));
    return delays;
}

GifRecording::GifRecording(std::filesystem::path path) : file_(std::move(path)) {}

GifRecording::~GifRecording()
{
    // The encoders write into the file through gif_, so they stop first.
    pipeline_.reset();
    closeGif();
}

bool GifRecording::open()
{
    if (!file_.open()) {
        error_ = file_.error();
        return false;
    }
    struct stat status {};
    sized_ = ::fstat(file_.descriptor(), &status) == 0 && S_ISREG(status.st_mode);
    return true;
}

std::uint64_t GifRecording::bytesWritten() const { return sized_ ? bytes_.load() : 0; }

void GifRecording::closeGif()
{
    if (gif_ == nullptr) return;
    int error = 0;
    if (EGifCloseFile(gif_, &error) == GIF_ERROR && !failed_) fail("cannot finish", error);
    // The null handle makes a second call do nothing, as when the destructor runs after finish or
    // abandon.
    gif_ = nullptr;
}

void GifRecording::fail(const std::string& what, int gifError)
{
    if (failed_) return;
    failed_ = true;
    // A write that failed says why in the system's words, "No space left on
    // device", rather than giflib's.
    const int writeError = writeError_.load();
    error_ = what + " " + file_.path().string() + ": " +
             (writeError != 0 ? std::strerror(writeError) : GifErrorString(gifError));
}

bool GifRecording::write(const void* data, std::size_t length)
{
    if (std::fwrite(data, 1, length, file_.stream()) != length) {
        int expected = 0;
        writeError_.compare_exchange_strong(expected, errno != 0 ? errno : EIO);
        return false;
    }
    bytes_ += length;
    return true;
}

// giflib writes the header, the extensions and the trailer through the
// recording's stream, where the encoded frames go too.
int GifRecording::writeForGiflib(GifFileType* gif, const GifByteType* data, int length)
{
    auto* recording = static_cast<GifRecording*>(gif->UserData);
    // Any count other than length tells giflib that the write failed.
    return recording->write(data, static_cast<std::size_t>(length)) ? length : 0;
}

bool GifRecording::startFile(int width, int height)
{
    int error = 0;
    gif_ = EGifOpen(this, writeForGiflib, &error);
    if (gif_ == nullptr) {
        fail("cannot write", error);
        return false;
    }
    // The version goes out with the screen descriptor, so it is set before it; the extensions need
    // GIF89a.
    EGifSetGifVersion(gif_, true);
    if (EGifPutScreenDesc(gif_, width, height, 8, 0, nullptr) == GIF_ERROR) {
        fail("cannot write", gif_->Error);
        return false;
    }
    // The NETSCAPE2.0 application extension with a loop count of 0: play forever.
    static const GifByteType loopForever[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0") == GIF_ERROR ||
        EGifPutExtensionBlock(gif_, sizeof loopForever, loopForever) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif_) == GIF_ERROR) {
        fail("cannot write", gif_->Error);
        return false;
    }
    // Created last, so that no encoder can write a frame before the header and the loop extension
    // are in the stream.
    pipeline_ = std::make_unique<GifPipeline>(
        GifPipeline::encodersForThisProcess(),
        [this](const GifFrame& frame, std::span<const std::uint8_t> image) { return writeFrame(frame, image); });
    return true;
}

int GifRecording::writeFrame(const GifFrame& frame, std::span<const std::uint8_t> image)
{
    // A delay is 16 bits; a frame that lasts longer is repeated.
    constexpr std::uint64_t longestDelay = 0xFFFF;
    std::uint64_t delay = frame.delay;
    // A delay of 70000 writes the image twice, with 65535 and then 4465; a delay of 0 still writes
    // it once.
    do {
        const std::uint64_t part = std::min(delay, longestDelay);
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = static_cast<int>(part);
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t extensionLength = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength), extension) == GIF_ERROR)
            return gif_->Error;
        // The block goes straight into the stream, past gif_, right behind the control extension
        // that applies to it.
        if (!write(image.data(), image.size())) return E_GIF_ERR_WRITE_FAILED;
        ++framesWritten_;
        delay -= part;
    } while (delay > 0);
    return 0;
}

void GifRecording::writeHeld(std::uint64_t delay)
{
    if (failed_ || !held_) return;
    if (gif_ == nullptr && !startFile(held_->width, held_->height)) return;
    held_->delay = delay;
    pipeline_->submit(std::move(*held_));
    // The move leaves held_ engaged but with its pixels gone, and addFrame would compare the next
    // frame with them.
    held_.reset();
}

void GifRecording::addFrame(const win16::FrameView& frame, const win16::SystemColours& colours,
                            std::uint64_t elapsedMs)
{
    if (failed_ || (pipeline_ && pipeline_->failed())) return;
    // This comes before the comparison below, which reads as many held pixels as the new frame
    // has.
    if (held_ && (frame.width != held_->width || frame.height != held_->height)) {
        failed_ = true;
        error_ = "the screen changed size during the recording";
        return;
    }
    if (held_ && std::equal(frame.pixels.begin(), frame.pixels.end(), held_->pixels.begin()) &&
        std::memcmp(colours.data(), held_->colours.data(), sizeof colours) == 0) {
        return;
    }
    // The held frame must go out before its pixels are overwritten below. Without a delay it stays
    // in held_ and the new frame replaces it there.
    if (const auto delay = timeline_.frameArrives(elapsedMs)) writeHeld(*delay);
    if (!held_) {
        held_.emplace();
        if (pipeline_) held_->pixels = pipeline_->spareBuffer();
    }
    held_->pixels.assign(frame.pixels.begin(), frame.pixels.end());
    held_->colours = colours;
    held_->width = frame.width;
    held_->height = frame.height;
}

bool GifRecording::finish(std::uint64_t durationMs)
{
    if (held_) writeHeld(timeline_.finish(durationMs));
    if (pipeline_) {
        // Once this returns the encoders have been joined, so framesWritten_ and gif_ can be used
        // here without a lock.
        if (const int error = pipeline_->finish(); error != 0) fail("cannot write", error);
        pipeline_.reset();
    }
    if (!failed_ && framesWritten_ == 0) {
        failed_ = true;
        error_ = "nothing was drawn to record";
    }
    // The trailer is written here and may fail, so failed_ is tested only afterwards.
    closeGif();
    if (failed_) {
        file_.discard();
        return false;
    }
    if (!file_.commit()) {
        error_ = file_.error();
        return false;
    }
    return true;
}

void GifRecording::abandon()
{
    // The encoders write into the file, so they stop before it goes.
    pipeline_.reset();
    // Closing still sends a trailer through the stream, so it comes before the discard.
    closeGif();
    file_.discard();
}
