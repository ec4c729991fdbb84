// The cost of one worst-case scene step: 800 capsules of a 200-pixel pen, each
// 0 to 30 pixels long, on a 1920 x 1080 screen, drawn by our GDI (LineTo after
// LineTo, filled as one union when the frame is read), by cairo doing the same
// strokes, by one contiguous memset of the raw pixel count (every capsule's
// pixels counted on their own, as a fill without the union would write them),
// and by one memset of the union's pixel count, the physical floor.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "bench_summary.h"
#include "win16/gdi/gdi.h"
#include "win16/gdi/raster.h"
#include "win16/host.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace {

constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
constexpr int capsuleCount = 800;
constexpr int penWidth = 200;

struct Segment {
    int fromX, fromY, toX, toY;
};

const std::vector<Segment>& segments()
{
    // Built on the first call and then shared, so the GDI and cairo strokes and both pixel counts
    // work on the same 800 lines. The fixed seed repeats the scene from run to run with the same
    // standard library.
    static const std::vector<Segment> all = [] {
        std::mt19937 random(1992);
        std::uniform_int_distribution<int> x(0, screenWidth - 1);
        std::uniform_int_distribution<int> y(0, screenHeight - 1);
        std::uniform_real_distribution<double> length(0.0, 30.0);
        std::uniform_real_distribution<double> angle(0.0, 6.283185307179586);
        std::vector<Segment> made;
        for (int i = 0; i < capsuleCount; ++i) {
            // The four draws share one generator, so their order is part of the scene: swapping
            // two of them gives other lines and figures that no longer compare.
            const int fromX = x(random);
            const int fromY = y(random);
            const double along = length(random);
            const double direction = angle(random);
            // A length of 10 at 30 degrees gives offsets of 8.66 and 5, rounded to 9 and 5. A
            // length under 0.5 ends on its start point, and a line that starts near an edge may
            // end up to 30 pixels off the screen.
            made.push_back(Segment{fromX, fromY, fromX + static_cast<int>(std::lround(along * std::cos(direction))),
                                   fromY + static_cast<int>(std::lround(along * std::sin(direction)))});
        }
        return made;
    }();
    return all;
}

// Every capsule's pixels, counted on their own.
std::int64_t rawPixels()
{
    std::int64_t total = 0;
    const win16::gdi::Box screen{0, 0, screenWidth, screenHeight};
    for (const Segment& s : segments()) {
        total += win16::gdi::countCapsulePixels(screen, {s.fromX, s.fromY}, {s.toX, s.toY}, penWidth);
    }
    return total;
}

// What the union fill writes of the capsules: the union's pixels, the pixels
// it writes (a few twice) and the spans it writes them in.
struct UnionCount {
    std::int64_t pixels = 0;
    win16::gdi::CapsuleFill::Written written;
};

UnionCount unionCount()
{
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(screenWidth) * screenHeight, 0);
    std::vector<win16::gdi::CapsuleSegment> all;
    for (const Segment& s : segments()) all.push_back({{s.fromX, s.fromY}, {s.toX, s.toY}});
    const win16::gdi::Box screen{0, 0, screenWidth, screenHeight};
    win16::gdi::CapsuleFill fill;
    fill.fill(win16::gdi::Surface{frame.data(), screenWidth, screenHeight}, std::span<const win16::gdi::Box>(&screen, 1),
              all, penWidth, 1);
    UnionCount count;
    count.written = fill.written();
    // The frame began as zeros and the fill wrote the value 1, so the sum of the bytes is the
    // number of covered pixels; one written twice still adds 1. Another fill value would scale the
    // count.
    for (const std::uint8_t pixel : frame) count.pixels += pixel;
    return count;
}

void memsetContiguous(benchmark::State& state, std::int64_t total)
{
    std::vector<std::uint8_t> frame(static_cast<std::size_t>(screenWidth) * screenHeight);
    std::uint8_t colour = 1;
    for (auto _ : state) {
        std::int64_t left = total;
        // The total may exceed the frame, so the buffer is overwritten from its start as often as
        // needed: 5,000,000 pixels become two chunks of 2,073,600 and one of 852,800.
        while (left > 0) {
            const std::size_t chunk = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(frame.size())));
            std::memset(frame.data(), colour, chunk);
            left -= static_cast<std::int64_t>(chunk);
        }
        ++colour;
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(total);
}

// A host that only holds the screen's size; nothing is presented.
class BenchHost : public win16::Host {
public:
    // The :: reaches the constant at namespace scope; without it the name would mean this member
    // function.
    int screenWidth() const override { return ::screenWidth; }
    int screenHeight() const override { return ::screenHeight; }
    std::uint32_t tickCount() const override { return 0; }
    std::optional<win16::HostEvent> waitEvent(std::optional<std::uint32_t>) override
    {
        // Code that waits for an event gets a Close at once instead of blocking, since no input
        // arrives here.
        return win16::HostEvent{.kind = win16::HostEventKind::Close};
    }
    void present(const win16::FrameView&, const win16::SystemColours&) override {}
    void cursorPosition(int& x, int& y) const override { x = y = 0; }
    void setCursorPosition(int, int) override {}
    void setCursorShape(win16::PointerShape) override {}
};

void ourCapsules(benchmark::State& state)
{
    BenchHost host;
    win16::Session session(host);
    const win16::RECT all{0, 0, screenWidth, screenHeight};
    const win16::HDC dc = win16::detail::createWindowDC(1, win16::POINT{0, 0}, std::span<const win16::RECT>(&all, 1));
    const win16::HPEN pen = win16::CreatePen(win16::PS_SOLID, penWidth, win16::PALETTEINDEX(5));
    win16::SelectObject(dc, pen);
    for (auto _ : state) {
        for (const Segment& s : segments()) {
            win16::MoveTo(dc, static_cast<std::int16_t>(s.fromX), static_cast<std::int16_t>(s.fromY));
            win16::LineTo(dc, static_cast<std::int16_t>(s.toX), static_cast<std::int16_t>(s.toY));
        }
        // Reading the frame has to stay inside the timed loop: the lines gathered so far are
        // filled here, and without it the figure would leave that work out.
        benchmark::DoNotOptimize(session.frame().pixels.data());
        benchmark::ClobberMemory();
    }
    // A pen must not be deleted while a DC has it selected, so the stock pen takes its place
    // first.
    win16::SelectObject(dc, win16::GetStockObject(win16::BLACK_PEN));
    win16::DeleteObject(pen);
    win16::detail::destroyWindowDC(dc);
    state.counters["pixels"] = static_cast<double>(rawPixels());
}
// main looks the time up by this exact name; a mismatch reads as 0 and suppresses the whole
// summary.
BENCHMARK(ourCapsules)->Name("capsules/gdi")->Unit(benchmark::kMillisecond)->Repetitions(5);

void cairoCapsules(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, screenWidth, screenHeight);
    cairo_t* cairo = cairo_create(surface);
    // Without antialiasing a pixel is either covered or not, and the round caps below turn a wide
    // line into a capsule, so cairo draws the same kind of shape as the GDI pen.
    cairo_set_antialias(cairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cairo, penWidth);
    cairo_set_source_rgba(cairo, 0, 0, 0, 1);
    for (auto _ : state) {
        for (const Segment& s : segments()) {
            // Cairo's whole coordinates lie on pixel corners, so the 0.5 moves the line to pixel
            // centres: pixel 10 has its centre at 10.5.
            cairo_move_to(cairo, s.fromX + 0.5, s.fromY + 0.5);
            cairo_line_to(cairo, s.toX + 0.5, s.toY + 0.5);
            // The stroke also clears the path, so each segment is painted on its own and overlaps
            // are painted again. Segments whose ends coincide still give a dot, thanks to the
            // round caps.
            cairo_stroke(cairo);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        benchmark::ClobberMemory();
    }
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
}
BENCHMARK(cairoCapsules)->Name("capsules/cairo")->Unit(benchmark::kMillisecond)->Repetitions(5);

void memsetRaw(benchmark::State& state) { memsetContiguous(state, rawPixels()); }
BENCHMARK(memsetRaw)->Name("capsules/memset-raw")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The union is filled and counted while the argument is worked out, before the timed loop begins,
// so only the memset is measured.
void memsetUnion(benchmark::State& state) { memsetContiguous(state, unionCount().pixels); }
BENCHMARK(memsetUnion)->Name("capsules/memset-union")->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv)
{
    FastestRunReporter reporter;
    if (!runBenchmarks(argc, argv, reporter)) return 1;
    const double ours = reporter.seconds("capsules/gdi");
    const double cairo = reporter.seconds("capsules/cairo");
    const double raw = reporter.seconds("capsules/memset-raw");
    const double floor = reporter.seconds("capsules/memset-union");
    // A benchmark that a filter left out, or that failed, has the time 0. The summary needs all
    // four, and skipping it also avoids a division by zero.
    if (ours > 0 && cairo > 0 && raw > 0 && floor > 0) {
        const UnionCount count = unionCount();
        std::printf("capsules: %lld raw pixels, union %lld (%.1f writes a pixel), written %lld in %lld spans\n",
                    static_cast<long long>(rawPixels()), static_cast<long long>(count.pixels),
                    static_cast<double>(rawPixels()) / static_cast<double>(count.pixels),
                    static_cast<long long>(count.written.pixels), static_cast<long long>(count.written.spans));
        std::printf("capsules: gdi %.3f ms, cairo %.3f ms, memset of the raw count %.3f ms, of the union %.3f ms\n",
                    ours * 1e3, cairo * 1e3, raw * 1e3, floor * 1e3);
        // The first ratio should be large and the second small: with gdi at 2 ms, cairo at 60 ms
        // and the raw memset at 1.6 ms they come to 30.0x and 1.25x, both within their goals.
        std::printf("capsules: cairo/gdi %.1fx (goal at least 25x), gdi/memset-raw %.2fx (goal at most 1.5x), "
                    "gdi/memset-union %.1fx\n",
                    cairo / ours, ours / raw, ours / floor);
    }
    return 0;
}
