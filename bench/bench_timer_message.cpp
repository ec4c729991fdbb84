// The cost of one whole timer message of the saver (five steps) in its
// heaviest setting: 99 gyrelles, a 200-pixel pen, mirroring and the eraser on,
// on a 1920 x 1080 headless screen, including the fill of the last batch of
// lines, as reading the frame for the present makes it. The counter of55ms is
// the time of one message as a fraction of the 55 ms between two timer
// messages.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "bench_summary.h"
#include "host/headless/headless_host.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "shell/module.h"
#include "shell/saver.h"
#include "shell/shell.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"

namespace {

namespace fs = std::filesystem;

// A saver window whose scene has started, with its profile in a temporary
// Windows directory that is removed at the end.
class HeavyScene {
public:
    HeavyScene() : host_(1920, 1080, 100000)
    {
        std::string pattern = (fs::temp_directory_path() / "gyrelles-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        home_ = pattern;
        setenv("GYRELLES_HOME", home_.c_str(), 1);
        // Every scene mirrored, the test switch that GYRELLES_TEST_MIRRORING sets.
        setMirroringRule(MIRRORING_ALWAYS);
        std::ofstream(home_ / "control.ini") << "[Screen Saver.Gyrelle]\nGyrelles=99\nPenWidth=200\nTailLength=10\n";
        session_ = std::make_unique<win16::Session>(host_);
        session_->setTimerGranularity(55);
        registerProgramResources();
        instanceHandle = win16::programInstance();
        loadSettingString(IDS_SETTINGS_SECTION_NAME);
        if (!createSaverWindow(instanceHandle, 0)) throw std::runtime_error("no saver window");
        win16::SendMessage(saverWindow, win16::WM_ERASEBKGND, 0, 0);
        // Past the eraser's delay of 31 steps, so every step draws both sets.
        for (int message = 0; message < 8; message++) timerMessage();
    }
    ~HeavyScene()
    {
        win16::DestroyWindow(saverWindow);
        session_.reset();
        std::error_code ignored;
        fs::remove_all(home_, ignored);
    }

    // One timer message 55 ms after the last, as the message loop would
    // deliver it, and the frame as the present reads it.
    void timerMessage()
    {
        host_.waitEvent(host_.tickCount() + 55);
        win16::SendMessage(saverWindow, win16::WM_TIMER, 0, 0);
        benchmark::DoNotOptimize(session_->frame().pixels.data());
    }

private:
    host::HeadlessHost host_;
    fs::path home_;
    std::unique_ptr<win16::Session> session_;
};

void BM_TimerMessage(benchmark::State& state)
{
    HeavyScene scene;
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
