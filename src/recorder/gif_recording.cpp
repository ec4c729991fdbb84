// Writing the animated GIF through giflib, and the timing of its frames.
#include "recorder/gif_recording.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace {

// Rounded centiseconds from the start of the run.
std::uint64_t centiseconds(std::uint64_t elapsedMs) { return (elapsedMs + 5) / 10; }

}  // namespace

std::optional<std::uint64_t> GifTimeline::frameArrives(std::uint64_t elapsedMs)
{
    if (!holding_) {
        // Nothing was shown before the first frame, so it starts the animation.
        holding_ = true;
        heldStart_ = 0;
        return std::nullopt;
    }
    const std::uint64_t start = centiseconds(elapsedMs);
    if (start < heldStart_ + shortestDelay) return std::nullopt;
    const std::uint64_t delay = start - heldStart_;
    heldStart_ = start;
    return delay;
}

std::uint64_t GifTimeline::finish(std::uint64_t durationMs) const
{
    const std::uint64_t end = centiseconds(durationMs);
    return end > heldStart_ ? end - heldStart_ : 0;
}

std::vector<std::uint64_t> gifDelays(std::span<const std::uint64_t> frameTimes, std::uint64_t durationMs)
{
    GifTimeline timeline;
    std::vector<std::uint64_t> delays;
    for (const std::uint64_t time : frameTimes) {
        if (const auto delay = timeline.frameArrives(time)) delays.push_back(*delay);
    }
    if (!frameTimes.empty()) delays.push_back(timeline.finish(durationMs));
    return delays;
}

GifRecording::GifRecording(std::filesystem::path path) : file_(std::move(path)) {}

GifRecording::~GifRecording() { closeGif(); }

bool GifRecording::open()
{
    if (!file_.open()) {
        error_ = file_.error();
        return false;
    }
    return true;
}

std::uint64_t GifRecording::bytesWritten() const
{
    struct stat status {};
    if (file_.descriptor() < 0) return finishedBytes_;
    if (::fstat(file_.descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) return 0;
    return static_cast<std::uint64_t>(status.st_size);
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

bool GifRecording::startFile(int width, int height)
{
    int error = 0;
    // giflib writes through a stream of its own, which it closes at the end;
    // the output keeps its own descriptor until it is completed.
    const int descriptor = ::fcntl(file_.descriptor(), F_DUPFD_CLOEXEC, 0);
    gif_ = descriptor >= 0 ? EGifOpenFileHandle(descriptor, &error) : nullptr;
    if (gif_ == nullptr) {
        if (descriptor >= 0) ::close(descriptor);
        fail("cannot write", descriptor >= 0 ? error : E_GIF_ERR_OPEN_FAILED);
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
    return true;
}

void GifRecording::writeImage(std::uint32_t delay)
{
    const HeldFrame& frame = *held_;
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(delay);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t extensionLength = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extensionLength), extension) == GIF_ERROR) {
        fail("cannot write", gif_->Error);
        return;
    }

    // Each frame carries the system palette of its own moment: the palette
    // animation changes colours without touching a pixel.
    GifColorType colours[256];
    for (std::size_t index = 0; index < 256; ++index) {
        colours[index] = GifColorType{frame.colours[index].red, frame.colours[index].green, frame.colours[index].blue};
    }
    ColorMapObject* map = GifMakeMapObject(256, colours);
    if (map == nullptr) {
        fail("out of memory writing", D_GIF_ERR_NOT_ENOUGH_MEM);
        return;
    }
    const int described = EGifPutImageDesc(gif_, 0, 0, frame.width, frame.height, false, map);
    GifFreeMapObject(map);
    if (described == GIF_ERROR) {
        fail("cannot write", gif_->Error);
        return;
    }
    std::vector<GifPixelType> row(static_cast<std::size_t>(frame.width));
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* source = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
        std::copy(source, source + frame.width, row.begin());
        if (EGifPutLine(gif_, row.data(), frame.width) == GIF_ERROR) {
            fail("cannot write", gif_->Error);
            return;
        }
    }
    ++framesWritten_;
}

void GifRecording::writeHeld(std::uint64_t delay)
{
    if (failed_ || !held_) return;
    if (gif_ == nullptr && !startFile(held_->width, held_->height)) return;
    // A delay is 16 bits; a frame that lasts longer is repeated.
    constexpr std::uint64_t longestDelay = 0xFFFF;
    do {
        const std::uint32_t part = static_cast<std::uint32_t>(std::min(delay, longestDelay));
        writeImage(part);
        delay -= part;
    } while (delay > 0 && !failed_);
}

void GifRecording::addFrame(const win16::FrameView& frame, const win16::SystemColours& colours,
                            std::uint64_t elapsedMs)
{
    if (failed_) return;
    if (held_ && (frame.width != held_->width || frame.height != held_->height)) {
        failed_ = true;
        error_ = "the screen changed size during the recording";
        return;
    }
    if (held_ && std::equal(frame.pixels.begin(), frame.pixels.end(), held_->pixels.begin()) &&
        std::memcmp(colours.data(), held_->colours.data(), sizeof colours) == 0) {
        return;
    }
    if (const auto delay = timeline_.frameArrives(elapsedMs)) writeHeld(*delay);
    if (!held_) held_.emplace();
    held_->pixels.assign(frame.pixels.begin(), frame.pixels.end());
    held_->colours = colours;
    held_->width = frame.width;
    held_->height = frame.height;
}

bool GifRecording::finish(std::uint64_t durationMs)
{
    if (held_) writeHeld(timeline_.finish(durationMs));
    if (!failed_ && framesWritten_ == 0) {
        failed_ = true;
        error_ = "nothing was drawn to record";
    }
    closeGif();
    if (failed_) {
        file_.discard();
        return false;
    }
    finishedBytes_ = bytesWritten();
    if (!file_.commit()) {
        error_ = file_.error();
        return false;
    }
    return true;
}

void GifRecording::abandon()
{
    closeGif();
    file_.discard();
}
