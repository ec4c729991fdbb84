// Where the saver's thread spends its time at 3840 x 2160 and at 1920 x 1080
// in its heaviest setting, with no X server in the way: the timer messages
// that draw a frame, and the conversion of each frame into a 32-bit image as
// the X11 host presents it, once into an image that holds the last
// conversion (what the host does) and once as a whole. The frames are the
// saver's own, the same in every run; the fastest of five runs of 200
// messages is reported. The server's copy of the image is not counted:
// bench_x11_present and bench/x11_cpu.sh measure it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "heavy_scene.h"
#include "host/x11/pixels.h"

namespace {

constexpr int messagesPerRun = 200;
constexpr int runs = 5;

struct Figures {
    double message = 1e9;      // seconds per timer message
    double convert = 1e9;      // seconds per conversion into the last image
    double wholeConvert = 1e9; // seconds per conversion of every pixel
    double runsKept = 0;       // share of the runs left as they were
};

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

Figures measure(int width, int height)
{
    host::PixelFormat format;
    format.redMask = 0xFF0000;
    format.greenMask = 0x00FF00;
    format.blueMask = 0x0000FF;
    const std::size_t bytesPerLine = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint32_t> image(bytesPerLine / 4 * static_cast<std::size_t>(height));
    std::vector<std::uint32_t> wholeImage(image.size());
    auto* imageBytes = reinterpret_cast<std::uint8_t*>(image.data());
    auto* wholeImageBytes = reinterpret_cast<std::uint8_t*>(wholeImage.data());
    const std::size_t runsPerFrame = static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) / 32);
    Figures best;
    for (int run = 0; run < runs; ++run) {
        HeavyScene scene(width, height);
        host::PixelConverter converter;
        host::PixelConverter wholeConverter;
        double message = 0;
        double convert = 0;
        double wholeConvert = 0;
        double kept = 0;
        for (int count = 0; count < messagesPerRun; ++count) {
            Clock::time_point start = Clock::now();
            const win16::FrameView frame = scene.timerMessage();
            message += since(start);
            start = Clock::now();
            converter.setColours(scene.colours(), format);
            converter.convert(frame, imageBytes, bytesPerLine,
                              count == 0 ? host::ImageHolds::Anything : host::ImageHolds::LastConversion);
            convert += since(start);
            kept += static_cast<double>(converter.runsKept()) / static_cast<double>(runsPerFrame);
            start = Clock::now();
            wholeConverter.setColours(scene.colours(), format);
            wholeConverter.convert(frame, wholeImageBytes, bytesPerLine, host::ImageHolds::Anything);
            wholeConvert += since(start);
        }
        if (image != wholeImage) std::printf("x11 saver frames: the two conversions differ\n");
        best.message = std::min(best.message, message / messagesPerRun);
        best.convert = std::min(best.convert, convert / messagesPerRun);
        best.wholeConvert = std::min(best.wholeConvert, wholeConvert / messagesPerRun);
        best.runsKept = kept / messagesPerRun;
    }
    return best;
}

}  // namespace

int main()
{
    for (const auto& [width, height] : {std::pair{3840, 2160}, std::pair{1920, 1080}}) {
        const Figures figures = measure(width, height);
        std::printf("x11 saver frames at %dx%d, mirrored, 99 gyrelles, pen 200, eraser on, fastest of %d runs of %d "
                    "messages:\n",
                    width, height, runs, messagesPerRun);
        std::printf("  timer message                   %6.3f ms  %5.2f%% of 55 ms\n", figures.message * 1e3,
                    100 * figures.message / 0.055);
        std::printf("  conversion into the last image  %6.3f ms  %5.2f%% of 55 ms  (%.0f%% of the runs kept)\n",
                    figures.convert * 1e3, 100 * figures.convert / 0.055, 100 * figures.runsKept);
        std::printf("  conversion of every pixel       %6.3f ms  %5.2f%% of 55 ms\n", figures.wholeConvert * 1e3,
                    100 * figures.wholeConvert / 0.055);
    }
    std::printf("x11 saver frames: no goal of its own; the saver's goals are bench/x11_cpu.sh's: under 8%% of a core "
                "at 1920x1080 and 55 ms, 100 messages a second under 40%% at 10 ms, under 12%% at 3840x2160\n");
    return 0;
}
