// main() of the web build, the front end beside gyr and gyrelles. The page
// starts a fresh instance of the program for every run, as a process is
// started for every gyr: main() asks the page what to run (the saver in the
// page's canvas, setup over a plain desktop, the saver full screen, or a
// virtual-clock run for tests), brings up our Windows layer on the web host,
// calls the saver's entry point with the run's command line and tells the
// page the exit code. control.ini is the page's: it lies in the program's
// files while the run reads it and goes to localStorage whenever it changes.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "apps/profile_report.h"
#include "host/web/web_host.h"
#include "resources/resources.h"
#include "shell/shell.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"
#include "win16/windows.h"

namespace {

// The fields of a run, as Module.host.nextRun writes them.
enum RunField { Width, Height, VirtualClock, StartTick, DurationLow, DurationHigh, TimerMs, Mirroring, FieldCount };
constexpr int commandLineSize = 128;

}  // namespace

EM_ASYNC_JS(void, gyr_next_run, (int* fields, char* commandLine, int size),
            { await Module.host.nextRun(fields >> 2, commandLine, size); });
EM_JS(void, gyr_run_ended, (int exitCode), { Module.host.runEnded(exitCode); });

int main()
{
    int fields[FieldCount] = {};
    char commandLine[commandLineSize] = {};
    gyr_next_run(fields, commandLine, commandLineSize);

    host::web::WebHostOptions options;
    options.width = fields[Width];
    options.height = fields[Height];
    options.clock = fields[VirtualClock] != 0 ? host::web::Clock::Virtual : host::web::Clock::Browser;
    options.startTick = static_cast<std::uint32_t>(fields[StartTick]);
    options.durationMs = static_cast<std::uint32_t>(fields[DurationLow]) |
                         static_cast<std::uint64_t>(static_cast<std::uint32_t>(fields[DurationHigh])) << 32;
    host::web::WebHost screen(options);

    int exitCode = 1;
    {
        win16::SessionSettings settings;
        if (fields[TimerMs] > 0) settings.timerGranularityMs = static_cast<unsigned>(fields[TimerMs]);
        settings.unreadableProfile = profileFailureReport("gyrelles");
        win16::Session session(screen, settings);
        // The hidden switch of the measurements, as GYRELLES_TEST_MIRRORING.
        if (fields[Mirroring] == 1) setMirroringRule(MIRRORING_ALWAYS);
        if (fields[Mirroring] == 2) setMirroringRule(MIRRORING_NEVER);
        registerProgramResources();
        exitCode = WinMain(win16::programInstance(), 0, commandLine, win16::SW_SHOWNORMAL);
    }
    std::fflush(stdout);
    std::fflush(stderr);
    gyr_run_ended(exitCode);
    return exitCode;
}
