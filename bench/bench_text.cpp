// The cost of a line of text: TextOut of 40 characters in the 8-point Helv on
// a 1920 x 1080 headless screen, transparent and opaque, and DrawText breaking
// a dialog's paragraph into lines. Each run also counts the allocations made
// once the glyphs are cached; a run that allocates reports an error, since
// warm text must allocate nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <span>

#include "bench_summary.h"
#include "host/headless/headless_host.h"
#include "win16/gdi/allocation_counter.h"
#include "win16/gdi/text_services.h"
#include "win16/gdi/gdi.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace {

constexpr const char* fortyCharacters = "The quick brown fox jumps over the lazy.";
constexpr const char* paragraph =
    "Password protection keeps the screen locked until the password is typed; "
    "&Change lets you choose a new one.";

// A session with one DC over the whole screen and the dialog font selected.
class TextScreen {
public:
    TextScreen() : host_(1920, 1080), session_(host_)
    {
        const win16::RECT all{0, 0, 1920, 1080};
        dc_ = win16::detail::createWindowDC(1, win16::POINT{0, 0}, std::span<const win16::RECT>(&all, 1));
        font_ = win16::CreateFont(-11, 0, 0, 0, win16::FW_NORMAL, 0, 0, 0, win16::ANSI_CHARSET, 0, 0, 0,
                                  win16::VARIABLE_PITCH | win16::FF_SWISS, "MS Sans Serif");
        win16::SelectObject(dc_, font_);
    }
    ~TextScreen()
    {
        win16::SelectObject(dc_, win16::GetStockObject(win16::SYSTEM_FONT));
        win16::DeleteObject(font_);
        win16::detail::destroyWindowDC(dc_);
    }
    win16::HDC dc() const { return dc_; }

private:
    host::HeadlessHost host_;
    win16::Session session_;
    win16::HDC dc_ = 0;
    win16::HFONT font_ = 0;
};

// Runs draw once to warm the cache, then times it and counts its allocations.
template <class Draw>
void measure(benchmark::State& state, Draw&& draw)
{
    if (win16::detail::fontSourceKind() != win16::gdi::text::FontSourceKind::Bitmap) {
        state.SkipWithError("the 100-dpi bitmap fonts are missing");
        return;
    }
    draw(0);
    long allocations = 0;
    std::int16_t step = 0;
    for (auto _ : state) {
        allocation_counter::Scope scope;
        draw(step);
        allocations += scope.count();
        step = static_cast<std::int16_t>((step + 13) % 1000);
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("warm text allocated");
}

void textOutTransparent(benchmark::State& state)
{
    TextScreen screen;
    win16::SetBkMode(screen.dc(), win16::TRANSPARENT);
    measure(state, [&](std::int16_t step) { win16::TextOut(screen.dc(), 40, step, fortyCharacters, 40); });
}
BENCHMARK(textOutTransparent)->Name("text/TextOut40")->Unit(benchmark::kMicrosecond)->Repetitions(5);

void textOutOpaque(benchmark::State& state)
{
    TextScreen screen;
    measure(state, [&](std::int16_t step) { win16::TextOut(screen.dc(), 40, step, fortyCharacters, 40); });
}
BENCHMARK(textOutOpaque)->Name("text/TextOut40Opaque")->Unit(benchmark::kMicrosecond)->Repetitions(5);

void drawTextWrapped(benchmark::State& state)
{
    TextScreen screen;
    measure(state, [&](std::int16_t step) {
        win16::RECT rect{40, step, 280, static_cast<std::int16_t>(step + 60)};
        win16::DrawText(screen.dc(), paragraph, -1, &rect, win16::DT_WORDBREAK | win16::DT_CENTER);
    });
}
BENCHMARK(drawTextWrapped)->Name("text/DrawTextWrapped")->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv)
{
    FastestRunReporter reporter;
    if (!runBenchmarks(argc, argv, reporter)) return 1;
    std::printf("text: TextOut of 40 characters %.2f us (opaque %.2f us), wrapped DrawText %.2f us\n",
                reporter.seconds("text/TextOut40") * 1e6, reporter.seconds("text/TextOut40Opaque") * 1e6,
                reporter.seconds("text/DrawTextWrapped") * 1e6);
    return 0;
}
