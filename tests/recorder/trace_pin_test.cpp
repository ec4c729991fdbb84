// The call trace of fixed runs, pinned: a short run against a trace file kept
// in the tree, and longer runs by a hash of their whole trace. Any change to
// what the saver draws or in which order shows here, so a change meant to be
// faster or tidier cannot change the saver's behaviour unnoticed. When a change
// of behaviour is meant, the test prints where the new trace was left.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "recorder/headless_fixture.h"
#include "recorder/headless_run.h"

namespace {

namespace fs = std::filesystem;

std::string readBytes(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// FNV-1a over 64 bits: simple, and the same on every platform and build.
std::uint64_t fnv1a(const std::string& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001b3u;
    }
    return hash;
}

struct PinnedRun {
    const char* name;
    const char* profile;  // the saver's section of control.ini; empty for none
    int width;
    int height;
    std::uint32_t startTick;
    std::uint32_t durationMs;
    unsigned timerMs;  // 0: the default granularity
    std::uint64_t traceHash;
};

// Runs the saver headless in the fixture's folder and returns the trace it
// wrote.
std::string traceOf(const PinnedRun& run, const fs::path& folder)
{
    std::ofstream(folder / "home" / "control.ini", std::ios::binary | std::ios::trunc) << run.profile;
    HeadlessRequest options;
    options.width = run.width;
    options.height = run.height;
    options.startTick = run.startTick;
    options.durationMs = run.durationMs;
    if (run.timerMs != 0) options.timerMs = run.timerMs;
    options.tracePath = (folder / "out" / (std::string(run.name) + ".trace")).string();
    EXPECT_EQ(runHeadless(options), 0) << run.name;
    return readBytes(options.tracePath);
}

using PinnedTrace = recorder_testing::HeadlessRun;

// Two gyrelles, mirrored, with the pulsing pen and the eraser on, on a clock
// that wraps during the run.
TEST_F(PinnedTrace, AShortRunTracesExactlyAsTheFileInTheTree)
{
    const char* source = std::getenv("GYRELLES_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "GYRELLES_SOURCE_DIR names the source tree";
    const fs::path pinned = fs::path(source) / "tests/recorder/traces/short_run.trace";
    const std::string expected = readBytes(pinned);
    ASSERT_FALSE(expected.empty()) << pinned;

    const PinnedRun run{"short_run",
                        "[Screen Saver.Gyrelle]\nGyrelles=2\nSpasticity=45\nTailLength=2\nPenWidth=0\nTweak=1\n"
                        "Effect=2\nShifted=1\nPWProtected=0\n",
                        96, 64, 4294967000u, 450, 0, 0};
    const std::string actual = traceOf(run, folder);
    if (actual != expected) {
        const fs::path kept = fs::temp_directory_path() / "gyrelles-short_run.trace";
        std::ofstream(kept, std::ios::binary) << actual;
        std::size_t line = 1;
        for (std::size_t index = 0; index < std::min(actual.size(), expected.size()) && actual[index] == expected[index];
             ++index) {
            if (actual[index] == '\n') ++line;
        }
        ADD_FAILURE() << "the trace differs from " << pinned << " from line " << line << " on; the new trace is "
                      << kept;
    }
}

TEST_F(PinnedTrace, LongerRunsKeepTheHashOfTheirWholeTrace)
{
    const PinnedRun runs[] = {
        {"defaults_across_the_wrap", "", 320, 200, 4294960000u, 20000, 0, 0xf70b758f70d2d30bu},
        {"pulsing_pen_with_eraser",
         "[Screen Saver.Gyrelle]\nGyrelles=12\nSpasticity=40\nTailLength=5\nPenWidth=0\nTweak=2\nEffect=3\n"
         "Shifted=1\nPWProtected=0\n",
         800, 600, 12345, 30000, 0, 0xbcbe522e55a43cf2u},
        {"protected_small_screen",
         "[Screen Saver.Gyrelle]\nGyrelles=3\nSpasticity=1\nTailLength=0\nPenWidth=7\nTweak=65535\nEffect=0\n"
         "Shifted=1\nPWProtected=1\n",
         100, 80, 777, 15000, 0, 0x749762650421c300u},
        {"wide_pen_fast_timer",
         "[Screen Saver.Gyrelle]\nGyrelles=99\nSpasticity=50\nTailLength=10\nPenWidth=200\nTweak=1\nEffect=1\n"
         "Shifted=0\nPWProtected=0\n",
         200, 150, 0, 1500, 10, 0x32f61a6e36000594u},
    };
    for (const PinnedRun& run : runs) {
        EXPECT_EQ(fnv1a(traceOf(run, folder)), run.traceHash) << run.name;
    }
}

}  // namespace
