// The cost of one whole timer message of the saver (five steps) in its
// heaviest setting: 99 gyrelles, a 200-pixel pen, mirroring and the eraser on,
// on a 1920 x 1080 headless screen, including the fill of the last batch of
// lines, as reading the frame for the present makes it. The counter of55ms is
// the time of one message as a fraction of the 55 ms between two timer
// messages.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "bench_summary.h"
#include "heavy_scene.h"

namespace {

void BM_TimerMessage(benchmark::State& state)
{
    HeavyScene scene(1920, 1080);
    double seconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        scene.timerMessage();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["of55ms"] = benchmark::Counter(seconds / 0.055, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TimerMessage)->Name("timer-message")->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

}  // namespace

int main(int argc, char** argv)
{
    FastestRunReporter reporter;
    if (!runBenchmarks(argc, argv, reporter)) return 1;
    const double message = reporter.seconds("timer-message");
    if (message > 0) {
        std::printf("timer message at 1920x1080, mirrored, 99 gyrelles, pen 200, eraser on: %.3f ms, %.1f%% of 55 ms "
                    "(goal under 6%%)\n",
                    message * 1e3, 100 * message / 0.055);
    }
    return 0;
}
