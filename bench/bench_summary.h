// A console reporter that also keeps each benchmark's fastest time per
// iteration over its repetitions, for the one-line summaries the benchmark
// programs print at the end. It does not decide what a figure means.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The fastest repetition is the figure least disturbed by other work on the
// machine. Runs that reported an error count for nothing.
class FastestRunReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred) {
                const double perIteration = run.real_accumulated_time / static_cast<double>(run.iterations);
                const auto [entry, inserted] = seconds_.emplace(run.run_name.function_name, perIteration);
                if (!inserted) entry->second = std::min(entry->second, perIteration);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of the named benchmark, or 0 when it did not run.
    double seconds(const std::string& name) const
    {
        const auto found = seconds_.find(name);
        return found != seconds_.end() ? found->second : 0.0;
    }

private:
    std::map<std::string, double> seconds_;
};

// Runs the benchmarks that the command line selects, keeping their fastest
// repetitions in reporter; false when the command line holds an argument
// that Google Benchmark does not know.
inline bool runBenchmarks(int& argc, char** argv, FastestRunReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}
