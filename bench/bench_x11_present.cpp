// The cost of one present on a 1920 x 1080 X screen: converting the 8-bit
// frame through the pixel table and putting it on a mapped window, through
// shared memory and through plain XPutImage, and desktop mode's put of one
// dialog's part, against a fill of the 32-bit image's bytes with streaming
// stores, the least that writing the image to memory costs (a memcpy from
// cache is both unstable and lenient). It starts its own Xvfb and says so
// when it cannot.
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "host/x11/pixels.h"
#include "host/x11/presenter.h"
#include "x11/xvfb_server.h"

namespace {

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr std::size_t imageBytes = static_cast<std::size_t>(screenWidth) * screenHeight * 4;

// A frame like the saver's in a crowded scene: wide bands of the animated
// entries 10..245 at every angle, with black between them. The conversion
// costs the same for any content; the bands only keep the frame honest.
const std::vector<std::uint8_t>& sceneFrame()
{
    static const std::vector<std::uint8_t> frame = [] {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(screenWidth) * screenHeight);
        for (int y = 0; y < screenHeight; ++y) {
            for (int x = 0; x < screenWidth; ++x) {
                const int band = ((x * 3 + y * 5) / 200 + (x * y) / 40000) % 9;
                pixels[static_cast<std::size_t>(y) * screenWidth + x] =
                    band == 0 ? 0 : static_cast<std::uint8_t>(10 + (x / 7 + y / 11 + band * 29) % 236);
            }
        }
        return pixels;
    }();
    return frame;
}

// The palette rotates by one entry between presents, as the saver's does.
win16::SystemColours rotatedColours(int step)
{
    win16::SystemColours colours{};
    for (int index = 0; index < 256; ++index) {
        const int turned = 10 + (index - 10 + step + 236) % 236;
        colours[static_cast<std::size_t>(index)] = {static_cast<std::uint8_t>(turned * 3), static_cast<std::uint8_t>(255 - turned),
                                                    static_cast<std::uint8_t>(turned * 7)};
    }
    return colours;
}

// A mapped window over the whole screen: putting an image on an unmapped one
// costs the server nothing, which would flatter the figures.
struct BenchScreen {
    Display* display = nullptr;
    Window window = 0;
    Window dialog = 0;  // a 400 x 300 window in the middle, as desktop mode shows a dialog
    std::optional<host::PixelFormat> format;
};

constexpr int dialogWidth = 400;
constexpr int dialogHeight = 300;
constexpr int dialogLeft = (screenWidth - dialogWidth) / 2;
constexpr int dialogTop = (screenHeight - dialogHeight) / 2;

BenchScreen* screen = nullptr;

enum class ServerWait { Counted, Excluded };

// One present as the saver makes it: the palette has moved since the last one.
void presentOnce(host::Presenter& presenter, int& step)
{
    const win16::SystemColours colours = rotatedColours(step++);
    presenter.present(win16::FrameView{sceneFrame(), screenWidth, screenHeight}, colours);
}

// With the wait counted, the time includes the server copying the image into
// its frame buffer; excluded, it is what the saver's own thread spends, since
// the host only waits for the server at the next present, 55 ms later.
void presentThrough(benchmark::State& state, host::SharedMemoryUse use, ServerWait wait)
{
    const int screenNumber = DefaultScreen(screen->display);
    host::Presenter presenter(screen->display, screen->window, DefaultVisual(screen->display, screenNumber),
                              DefaultDepth(screen->display, screenNumber), *screen->format, use);
    int step = 0;
    presentOnce(presenter, step);
    presenter.finish();
    if (use == host::SharedMemoryUse::WhenOffered && presenter.path() != host::PresentPath::SharedMemory) {
        state.SkipWithError("the server refused shared memory");
        return;
    }
    for (auto _ : state) {
        presentOnce(presenter, step);
        if (wait == ServerWait::Excluded) state.PauseTiming();
        presenter.finish();
        if (wait == ServerWait::Excluded) state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(imageBytes));
}

void presentSharedMemory(benchmark::State& state)
{
    presentThrough(state, host::SharedMemoryUse::WhenOffered, ServerWait::Excluded);
}
void presentSharedMemoryWithServer(benchmark::State& state)
{
    presentThrough(state, host::SharedMemoryUse::WhenOffered, ServerWait::Counted);
}
void presentPlain(benchmark::State& state) { presentThrough(state, host::SharedMemoryUse::Never, ServerWait::Counted); }

// Desktop mode's present: the whole frame converted, then the dialog's
// rectangle copied into its own window, the server's work counted.
void presentDesktopDialog(benchmark::State& state)
{
    const int screenNumber = DefaultScreen(screen->display);
    host::Presenter presenter(screen->display, DefaultRootWindow(screen->display),
                              DefaultVisual(screen->display, screenNumber), DefaultDepth(screen->display, screenNumber),
                              *screen->format, host::SharedMemoryUse::WhenOffered);
    int step = 0;
    for (auto _ : state) {
        presenter.convert(win16::FrameView{sceneFrame(), screenWidth, screenHeight}, rotatedColours(step++));
        presenter.copy(screen->dialog, dialogLeft, dialogTop, dialogWidth, dialogHeight, dialogLeft, dialogTop);
        presenter.finish();
    }
}

void convertOnly(benchmark::State& state)
{
    std::vector<std::uint32_t> image(imageBytes / 4);
    host::PixelConverter converter;
    int step = 0;
    for (auto _ : state) {
        converter.setColours(rotatedColours(step++), *screen->format);
        converter.convert(win16::FrameView{sceneFrame(), screenWidth, screenHeight},
                          reinterpret_cast<std::uint8_t*>(image.data()), screenWidth * 4);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(imageBytes));
}

void streamingFill(benchmark::State& state)
{
    std::vector<std::uint32_t> image(imageBytes / 4);
    std::uint32_t value = 1;
    for (auto _ : state) {
#if defined(__SSE2__)
        const __m128i pixels = _mm_set1_epi32(static_cast<int>(value++));
        auto* block = reinterpret_cast<__m128i*>(image.data());
        for (std::size_t i = 0; i < imageBytes / sizeof(__m128i); ++i) _mm_stream_si128(block + i, pixels);
        _mm_sfence();
#else
        std::fill(image.begin(), image.end(), value++);
#endif
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(imageBytes));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const XvfbServer server(screenWidth, screenHeight);
    BenchScreen opened;
    if (server.running()) opened.display = XOpenDisplay(server.name().c_str());
    if (opened.display == nullptr) {
        std::printf("x11 present: skipped, no Xvfb could be started\n");
        return 0;
    }
    const int screenNumber = DefaultScreen(opened.display);
    std::string why;
    opened.format = host::Presenter::formatOf(opened.display, DefaultVisual(opened.display, screenNumber),
                                              DefaultDepth(opened.display, screenNumber), why);
    if (!opened.format) {
        std::printf("x11 present: skipped, %s\n", why.c_str());
        return 0;
    }
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = StructureNotifyMask;
    opened.window = XCreateWindow(opened.display, DefaultRootWindow(opened.display), 0, 0, screenWidth, screenHeight, 0,
                                  CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask,
                                  &attributes);
    XMapWindow(opened.display, opened.window);
    for (XEvent event{}; event.type != MapNotify;) XNextEvent(opened.display, &event);
    opened.dialog = XCreateWindow(opened.display, DefaultRootWindow(opened.display), dialogLeft, dialogTop, dialogWidth,
                                  dialogHeight, 0, CopyFromParent, InputOutput, CopyFromParent,
                                  CWOverrideRedirect | CWEventMask, &attributes);
    XMapWindow(opened.display, opened.dialog);
    for (XEvent event{}; event.type != MapNotify;) XNextEvent(opened.display, &event);
    screen = &opened;

    benchmark::RegisterBenchmark("present/streaming-fill", streamingFill)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("present/convert", convertOnly)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("present/shared-memory", presentSharedMemory)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("present/shared-memory-with-server", presentSharedMemoryWithServer)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("present/plain", presentPlain)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("present/desktop-dialog", presentDesktopDialog)->Unit(benchmark::kMillisecond);
    FastestRunReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    XCloseDisplay(opened.display);

    const double fillTime = reporter.seconds("present/streaming-fill");
    if (fillTime > 0) {
        const auto report = [&](const char* label, const char* name) {
            std::printf("  %-42s %7.3f ms  %5.2fx the fill\n", label, reporter.seconds(name) * 1e3,
                        reporter.seconds(name) / fillTime);
        };
        std::printf("x11 present of a 1920x1080 frame (a streaming-store fill of its %zu bytes: %.3f ms):\n",
                    imageBytes, fillTime * 1e3);
        report("convert only", "present/convert");
        report("present, shared memory", "present/shared-memory");
        report("present, shared memory, with server", "present/shared-memory-with-server");
        report("present, plain XPutImage, with server", "present/plain");
        report("desktop, one 400x300 dialog, with server", "present/desktop-dialog");
        std::printf("x11 present: no goal of its own; it is part of the saver's CPU goals (bench/x11_cpu.sh): "
                    "under 8%% of a core at 1920x1080 and 55 ms, 100 messages a second under 40%% at 10 ms, "
                    "under 12%% at 3840x2160\n");
    }
    return 0;
}
