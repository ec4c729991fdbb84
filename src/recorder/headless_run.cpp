// One headless run: the host, the session, the files, and the saver's entry
// point in saver mode, ended by a close at the end of the virtual time or by a
// signal.
#include "recorder/headless_run.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/output_file.h"
#include "base/termination_signals.h"
#include "host/headless/headless_host.h"
#include "recorder/gif_recording.h"
#include "recorder/png_writer.h"
#include "resources/resources.h"
#include "shell/shell.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"
#include "win16/trace.h"

namespace {

void report(const std::string& message)
{
    std::fprintf(stderr, "gyrelles: %s\n", message.c_str());
}

// The last frame that the saver showed, for --record FILE.png.
struct LastFrame {
    std::vector<std::uint8_t> pixels;
    win16::SystemColours colours{};
    int width = 0;
    int height = 0;

    void keep(const win16::FrameView& frame, const win16::SystemColours& frameColours)
    {
        pixels.assign(frame.pixels.begin(), frame.pixels.end());
        colours = frameColours;
        width = frame.width;
        height = frame.height;
    }
};

// How big an output is getting, told on request: once per doubling.
class SizeReport {
public:
    SizeReport(std::string name, HeadlessRequest::Verbosity verbosity)
        : name_(std::move(name)), verbose_(verbosity == HeadlessRequest::Verbosity::Verbose)
    {
    }

    void observe(std::uint64_t bytes, std::uint64_t elapsedMs)
    {
        if (!verbose_ || bytes < nextReport_) return;
        while (nextReport_ <= bytes) nextReport_ *= 2;
        std::fprintf(stderr, "gyrelles: %s: %llu MiB after %.1f s of virtual time\n", name_.c_str(),
                     static_cast<unsigned long long>(bytes >> 20), static_cast<double>(elapsedMs) / 1000.0);
    }

    // A size of 0 is one that cannot be known, such as a pipe's.
    void finished(std::uint64_t bytes) const
    {
        if (!verbose_ || bytes == 0) return;
        std::fprintf(stderr, "gyrelles: %s: %llu bytes\n", name_.c_str(), static_cast<unsigned long long>(bytes));
    }

private:
    std::string name_;
    bool verbose_;
    std::uint64_t nextReport_ = std::uint64_t{1} << 20;
};

// How far a stream has written, buffered bytes included; 0 when unknown.
std::uint64_t streamPosition(std::FILE* stream)
{
    const long position = std::ftell(stream);
    return position > 0 ? static_cast<std::uint64_t>(position) : 0;
}

// Opens the output that path names, if it names one; false after saying why
// it cannot be opened.
template <typename Output>
bool openOutput(const std::string& path, std::unique_ptr<Output>& output)
{
    if (path.empty()) return true;
    output = std::make_unique<Output>(path);
    if (output->open()) return true;
    report(output->error());
    return false;
}

// The saver refuses to start while the pointer lies in the 30 x 30 square at
// the bottom right of the screen (scene/saverproc.cpp), and a headless run
// puts its pointer in the middle: on a screen of 60 x 60 or less the middle
// lies in that square.
constexpr int refusingCorner = 30;

std::string whyTheSaverDidNotStart(const host::HeadlessHost& screen)
{
    int x = 0;
    int y = 0;
    screen.cursorPosition(x, y);
    const int width = screen.screenWidth();
    const int height = screen.screenHeight();
    if (x < width - refusingCorner || y < height - refusingCorner) {
        return "the saver did not start: its window could not be made";
    }
    return "the saver did not start: on a screen of " + std::to_string(width) + "x" + std::to_string(height) +
           " the pointer, in the middle, lies in the " + std::to_string(refusingCorner) + "x" +
           std::to_string(refusingCorner) +
           " corner at the bottom right, where the saver does not start; give a --size wider or taller than " +
           std::to_string(2 * refusingCorner);
}

}  // namespace

int runHeadless(const HeadlessRequest& run)
{
    // The picture is written at the end, into the output opened now: a path
    // that cannot be written fails at once rather than after the whole run.
    std::unique_ptr<base::OutputFile> trace;
    std::unique_ptr<GifRecording> gif;
    std::unique_ptr<base::OutputFile> png;
    if (!openOutput(run.tracePath, trace) || !openOutput(run.gifPath, gif) || !openOutput(run.pngPath, png))
        return 1;
    // The PNG's first bytes go in now, so that a disk or device that takes
    // nothing fails here too.
    if (png) {
        if (const std::string error = writePngSignature(*png); !error.empty()) {
            report(error);
            return 1;
        }
    }
    std::optional<LastFrame> lastFrame;
    SizeReport traceSize(run.tracePath, run.verbosity);
    SizeReport gifSize(run.gifPath, run.verbosity);

    const base::TerminationSignals signals{SIGTERM, SIGINT, SIGHUP};
    host::HeadlessHost screen(run.width, run.height, run.startTick);
    // A write that failed ends the run at its next message, as a signal
    // does: a full disk stays full until the unfinished file goes.
    enum class FailedOutput { None, Trace, Gif };
    FailedOutput failedOutput = FailedOutput::None;
    int traceError = 0;
    const auto noteWriteFailure = [&] {
        if (failedOutput != FailedOutput::None) return true;
        if (trace && win16::trace::writeError() != 0) {
            failedOutput = FailedOutput::Trace;
            traceError = win16::trace::writeError();
        } else if (gif && gif->writeFailed()) {
            failedOutput = FailedOutput::Gif;
        }
        return failedOutput != FailedOutput::None;
    };
    screen.setStopRequest([&] { return signals.caught() != 0 || noteWriteFailure(); });
    // The close at the end is handled before a timer due at the same tick,
    // so whatever is presented from the end on was drawn while closing.
    screen.setPresentObserver([&](const win16::FrameView& frame, const win16::SystemColours& colours,
                                  std::uint32_t) {
        const std::uint64_t elapsed = screen.elapsedMs();
        if (elapsed >= run.durationMs) return;
        if (gif) {
            gif->addFrame(frame, colours, elapsed);
            gifSize.observe(gif->bytesWritten(), elapsed);
        }
        if (trace) traceSize.observe(streamPosition(trace->stream()), elapsed);
        if (png) {
            if (!lastFrame) lastFrame.emplace();
            lastFrame->keep(frame, colours);
        }
    });
    screen.scheduleAfterStart(run.durationMs, {.kind = win16::HostEventKind::Close});

    int exitCode = 0;
    std::string notStarted;
    {
        win16::SessionSettings settings;
        if (run.timerMs) settings.timerGranularityMs = *run.timerMs;
        settings.fontFolder = run.fontFolder;
        settings.unreadableProfile = run.unreadableProfile;
        settings.profileOverrides = run.profileOverrides;
        win16::Session session(screen, settings);
        registerProgramResources();
        if (trace) {
            win16::trace::setSink(trace->stream());
            win16::trace::watchWindowClass(SAVER_CLASS_NAME);
        }
        static char saverMode[] = "/s";
        // No previous instance: a headless run shares nothing with a saver that
        // may be running on the display, and must not stop because of it.
        saverWindow = 0;
        exitCode = WinMain(win16::programInstance(), 0, saverMode, win16::SW_SHOWNORMAL);
        noteWriteFailure();
        if (saverWindow == 0) notStarted = whyTheSaverDidNotStart(screen);
        win16::trace::setSink(nullptr);
        win16::trace::watchWindowClass(nullptr);

        // A run that presented nothing in time (a saver that refused to start)
        // still leaves a picture: the screen as it is now.
        if (signals.caught() == 0 && failedOutput == FailedOutput::None) {
            if (gif && !gif->hasFrames()) gif->addFrame(session.frame(), session.systemColours(), screen.elapsedMs());
            if (png && !lastFrame) lastFrame.emplace().keep(session.frame(), session.systemColours());
        }
    }

    if (const int signal = signals.caught(); signal != 0) {
        if (trace) trace->discard();
        if (gif) gif->abandon();
        if (png) png->discard();
        base::endBySignal(signal);
    }
    // One line for the output that failed first; the others, however far
    // they got, are given up with it, and every target stays as it was.
    if (failedOutput != FailedOutput::None) {
        std::string failure = "cannot write " + run.tracePath + ": " + std::strerror(traceError);
        if (failedOutput == FailedOutput::Gif) {
            // Finishing stops the encoders and says why the write failed.
            gif->finish(run.durationMs);
            failure = gif->error();
        }
        if (trace) trace->discard();
        if (gif) gif->abandon();
        if (png) png->discard();
        report(failure);
        return 1;
    }

    bool written = true;
    if (trace) {
        const std::uint64_t bytes = streamPosition(trace->stream());
        if (trace->commit()) {
            traceSize.finished(bytes);
        } else {
            report(trace->error());
            written = false;
        }
    }
    if (gif) {
        if (gif->finish(run.durationMs)) {
            gifSize.finished(gif->bytesWritten());
        } else {
            report(gif->error());
            written = false;
        }
    }
    if (png) {
        const std::string error = writePng(*png, {lastFrame->pixels, lastFrame->width, lastFrame->height},
                                           lastFrame->colours, PngSignature::Written);
        if (!error.empty()) {
            report(error);
            written = false;
        }
    }
    // A signal that came while the files were completed finds them finished.
    if (const int signal = signals.caught(); signal != 0) base::endBySignal(signal);
    // The files show what happened, a black screen; the run still failed.
    if (written && !notStarted.empty()) {
        report(notStarted);
        return 1;
    }
    return written ? exitCode : 1;
}
