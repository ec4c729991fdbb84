// One headless run: the host, the session, the files, and the saver's entry
// point in saver mode, ended by a close at the end of the virtual time.
#include "recorder/headless_run.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "base/replacing_file.h"
#include "base/ticks.h"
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

}  // namespace

int runHeadless(const HeadlessRequest& run)
{
    const std::uint32_t endTick = run.startTick + run.durationMs;

    std::unique_ptr<base::ReplacingFile> trace;
    if (!run.tracePath.empty()) {
        trace = std::make_unique<base::ReplacingFile>(run.tracePath);
        if (!trace->open()) {
            report(trace->error());
            return 1;
        }
    }
    std::unique_ptr<GifRecording> gif;
    if (!run.gifPath.empty()) {
        gif = std::make_unique<GifRecording>(run.gifPath, run.startTick);
        if (!gif->open()) {
            report(gif->error());
            return 1;
        }
    }
    if (!run.pngPath.empty()) {
        // The picture is written at the end; find out now whether it can be,
        // rather than after the whole run.
        base::ReplacingFile probe(run.pngPath);
        if (!probe.open()) {
            report(probe.error());
            return 1;
        }
    }
    std::optional<LastFrame> lastFrame;

    host::HeadlessHost screen(run.width, run.height, run.startTick);
    // The close at the end tick is handled before a timer due at the same tick,
    // so whatever is presented from the end tick on was drawn while closing.
    screen.setPresentObserver([&](const win16::FrameView& frame, const win16::SystemColours& colours,
                                  std::uint32_t tick) {
        if (!base::tickIsAfter(endTick, tick)) return;
        if (gif) gif->addFrame(frame, colours, tick);
        if (!run.pngPath.empty()) {
            if (!lastFrame) lastFrame.emplace();
            lastFrame->keep(frame, colours);
        }
    });
    screen.scheduleClose(endTick);

    int exitCode = 0;
    {
        win16::SessionSettings settings;
        if (run.timerMs) settings.timerGranularityMs = *run.timerMs;
        win16::Session session(screen, settings);
        registerProgramResources();
        if (trace) {
            win16::trace::setSink(trace->stream());
            win16::trace::watchWindowClass(SAVER_CLASS_NAME);
        }
        static char saverMode[] = "/s";
        // No previous instance: a headless run shares nothing with a saver that
        // may be running on the display, and must not stop because of it.
        exitCode = WinMain(win16::programInstance(), 0, saverMode, win16::SW_SHOWNORMAL);
        win16::trace::setSink(nullptr);
        win16::trace::watchWindowClass(nullptr);

        // A run that presented nothing in time (a saver that refused to start)
        // still leaves a picture: the screen as it is now.
        if (gif && !gif->hasFrames()) gif->addFrame(session.frame(), session.systemColours(), screen.tickCount());
        if (!run.pngPath.empty() && !lastFrame) lastFrame.emplace().keep(session.frame(), session.systemColours());
    }

    bool written = true;
    if (trace && !trace->commit()) {
        report(trace->error());
        written = false;
    }
    if (gif && !gif->finish(endTick)) {
        report(gif->error());
        written = false;
    }
    if (lastFrame) {
        const std::string error =
            writePng(run.pngPath, {lastFrame->pixels, lastFrame->width, lastFrame->height}, lastFrame->colours);
        if (!error.empty()) {
            report(error);
            written = false;
        }
    }
    return written ? exitCode : 1;
}
