// Writing the animated GIF through giflib, and the timing of its frames. The
// frames themselves are encoded by the pipeline's threads (gif_pipeline.cpp).
#include "recorder/gif_recording.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

std::uint32_t GifTimeline::centiseconds(std::uint32_t tick) const
{
    const std::uint64_t elapsed = static_cast<std::uint32_t>(tick - startTick_);
    return static_cast<std::uint32_t>((elapsed + 5) / 10);
}

std::optional<std::uint32_t> GifTimeline::frameArrives(std::uint32_t tick)
{
    if (!holding_) {
        // Nothing was shown before the first frame, so it starts the animation.
        holding_ = true;
        heldStart_ = 0;
        return std::nullopt;
    }
    const std::uint32_t start = centiseconds(tick);
    if (start < heldStart_ + shortestDelay) return std::nullopt;
    const std::uint32_t delay = start - heldStart_;
    heldStart_ = start;
    return delay;
}

std::uint32_t GifTimeline::finish(std::uint32_t endTick) const
{
    const std::uint32_t end = centiseconds(endTick);
    return end > heldStart_ ? end - heldStart_ : 0;
}

std::vector<std::uint32_t> gifDelays(std::span<const std::uint32_t> frameTicks, std::uint32_t startTick,
                                     std::uint32_t endTick)
{
    GifTimeline timeline(startTick);
    std::vector<std::uint32_t> delays;
    for (const std::uint32_t tick : frameTicks) {
        if (const auto delay = timeline.frameArrives(tick)) delays.push_back(*delay);
    }
    if (!frameTicks.empty()) delays.push_back(timeline.finish(endTick));
    return delays;
}

GifRecording::GifRecording(std::filesystem::path path, std::uint32_t startTick)
    : file_(std::move(path)), timeline_(startTick)
{
}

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
    return true;
}

void GifRecording::closeGif()
{
    if (gif_ == nullptr) return;
    int error = 0;
    if (EGifCloseFile(gif_, &error) == GIF_ERROR && !failed_) fail("cannot finish", error);
    gif_ = nullptr;
}

void GifRecording::fail(const std::string& what, int gifError)
{
    if (failed_) return;
    failed_ = true;
    error_ = what + " " + file_.path().string() + ": " + GifErrorString(gifError);
}

namespace {

// giflib writes the header, the extensions and the trailer through the
// recording's stream, where the encoded frames go too.
int writeToStream(GifFileType* gif, const GifByteType* data, int length)
{
    return static_cast<int>(std::fwrite(data, 1, static_cast<std::size_t>(length), static_cast<std::FILE*>(gif->UserData)));
}

}  // namespace

bool GifRecording::startFile(int width, int height)
{
    int error = 0;
    gif_ = EGifOpen(file_.stream(), writeToStream, &error);
    if (gif_ == nullptr) {
        fail("cannot write", error);
        return false;
    }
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
    pipeline_ = std::make_unique<GifPipeline>(
        GifPipeline::encodersForThisProcess(),
        [this](const GifFrame& frame, std::span<const std::uint8_t> image) { return writeFrame(frame, image); });
    return true;
}

int GifRecording::writeFrame(const GifFrame& frame, std::span<const std::uint8_t> image)
{
    // A delay is 16 bits; a frame that lasts longer is repeated.
    constexpr std::uint32_t longestDelay = 0xFFFF;
    std::uint32_t delay = frame.delay;
    do {
        const std::uint32_t part = std::min(delay, longestDelay);
        GraphicsControlBlock control{};
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = static_cast<int>(part);
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t extensionLength = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength), extension) == GIF_ERROR)
            return gif_->Error;
        if (std::fwrite(image.data(), 1, image.size(), file_.stream()) != image.size()) return E_GIF_ERR_WRITE_FAILED;
        ++framesWritten_;
        delay -= part;
    } while (delay > 0);
    return 0;
}

void GifRecording::writeHeld(std::uint32_t delay)
{
    if (failed_ || !held_) return;
    if (gif_ == nullptr && !startFile(held_->width, held_->height)) return;
    held_->delay = delay;
    pipeline_->submit(std::move(*held_));
    held_.reset();
}

void GifRecording::addFrame(const win16::FrameView& frame, const win16::SystemColours& colours, std::uint32_t tick)
{
    if (failed_ || (pipeline_ && pipeline_->failed())) return;
    if (held_ && (frame.width != held_->width || frame.height != held_->height)) {
        failed_ = true;
        error_ = "the screen changed size during the recording";
        return;
    }
    if (held_ && std::equal(frame.pixels.begin(), frame.pixels.end(), held_->pixels.begin()) &&
        std::memcmp(colours.data(), held_->colours.data(), sizeof colours) == 0) {
        return;
    }
    if (const auto delay = timeline_.frameArrives(tick)) writeHeld(*delay);
    if (!held_) {
        held_.emplace();
        if (pipeline_) held_->pixels = pipeline_->spareBuffer();
    }
    held_->pixels.assign(frame.pixels.begin(), frame.pixels.end());
    held_->colours = colours;
    held_->width = frame.width;
    held_->height = frame.height;
}

bool GifRecording::finish(std::uint32_t endTick)
{
    if (held_) writeHeld(timeline_.finish(endTick));
    if (pipeline_) {
        if (const int error = pipeline_->finish(); error != 0) fail("cannot write", error);
        pipeline_.reset();
    }
    if (!failed_ && framesWritten_ == 0) {
        failed_ = true;
        error_ = "nothing was drawn to record";
    }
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
