// A saver run on the headless host for the tests of the scene, the shell and
// the password check: a fresh Windows directory with the given control.ini, a
// win16 session with the program's resources, the call trace captured in
// memory, and a message loop that runs up to a given virtual tick.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/ticks.h"
#include "host/headless/headless_host.h"
#include "password/password.h"
#include "resources/ids.h"
#include "resources/resources.h"
#include "scene/scene.h"
#include "settings/settings.h"
#include "shell/module.h"
#include "shell/saver.h"
#include "shell/shell.h"
#include "support/temporary_folder.h"
#include "win16/kernel/resources.h"
#include "win16/session.h"
#include "win16/trace.h"
#include "win16/windows.h"

namespace saver_testing {

namespace fs = std::filesystem;

// One traced call, split at its blanks: "CreatePen 0 70 0x01000001" gives the
// name "CreatePen" and the fields {"0", "70", "0x01000001"}.
struct TraceLine {
    std::string name;
    std::vector<std::string> fields;
    long field(std::size_t index) const { return std::strtol(fields.at(index).c_str(), nullptr, 0); }
    unsigned long unsignedField(std::size_t index) const
    {
        return std::strtoul(fields.at(index).c_str(), nullptr, 0);
    }
};

// The trace written into memory while it lives.
class TraceCapture {
public:
    TraceCapture()
    {
        stream_ = open_memstream(&buffer_, &size_);
        win16::trace::setSink(stream_);
        win16::trace::watchWindowClass(SAVER_CLASS_NAME);
    }
    ~TraceCapture()
    {
        win16::trace::setSink(nullptr);
        win16::trace::watchWindowClass(nullptr);
        std::fclose(stream_);
        std::free(buffer_);
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Every line written so far, parsed.
    std::vector<TraceLine> lines()
    {
        std::fflush(stream_);
        std::vector<TraceLine> result;
        std::istringstream text(std::string(buffer_, size_));
        std::string row;
        while (std::getline(text, row)) {
            std::istringstream words(row);
            TraceLine line;
            words >> line.name;
            std::string word;
            while (words >> word) line.fields.push_back(word);
            result.push_back(std::move(line));
        }
        return result;
    }

    // Lines from now on only: the position to pass to linesSince.
    std::size_t mark() { return lines().size(); }
    std::vector<TraceLine> linesSince(std::size_t mark)
    {
        std::vector<TraceLine> all = lines();
        return std::vector<TraceLine>(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end());
    }

private:
    std::FILE* stream_ = nullptr;
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
};

constexpr std::uint32_t PALETTE_PEN_FLAG = 0x01000000u;

// The pens of a trace, in order: the leading pens name palette entries, the
// eraser's pens are black.
struct PenUse {
    long width;
    std::uint32_t colour;
    bool isPalette() const { return (colour & 0xFF000000u) == PALETTE_PEN_FLAG; }
    long paletteIndex() const { return static_cast<long>(colour & 0xFFFFu); }
};

inline std::vector<PenUse> pensOf(const std::vector<TraceLine>& lines)
{
    std::vector<PenUse> pens;
    for (const TraceLine& line : lines)
        if (line.name == "CreatePen")
            pens.push_back(PenUse{line.field(1), static_cast<std::uint32_t>(line.unsignedField(2))});
    return pens;
}

// A pen with the segments drawn while it was selected: MoveTo x y, then
// LineTo x y, as {fromX, fromY, toX, toY}.
struct Stroke {
    PenUse pen;
    std::vector<std::array<long, 4>> segments;
};

inline std::vector<Stroke> strokesOf(const std::vector<TraceLine>& lines)
{
    std::vector<Stroke> strokes;
    long fromX = 0, fromY = 0;
    for (const TraceLine& line : lines) {
        if (line.name == "CreatePen") {
            strokes.push_back(Stroke{PenUse{line.field(1), static_cast<std::uint32_t>(line.unsignedField(2))}, {}});
        } else if (line.name == "MoveTo") {
            fromX = line.field(0);
            fromY = line.field(1);
        } else if (line.name == "LineTo" && !strokes.empty()) {
            strokes.back().segments.push_back({fromX, fromY, line.field(0), line.field(1)});
            fromX = line.field(0);
            fromY = line.field(1);
        }
    }
    return strokes;
}

inline bool isClearScreen(const TraceLine& line, int width, int height)
{
    return line.name == "PatBlt" && line.fields.size() == 5 && line.field(0) == 0 && line.field(1) == 0 &&
           line.field(2) == width && line.field(3) == height && line.unsignedField(4) == win16::BLACKNESS;
}

// A whole saver on a headless screen: the profile is written before the
// session starts, so the first scene reads it.
class SaverRun {
public:
    SaverRun(int width, int height, std::uint32_t startTick, const std::string& profileText = "")
        : host_(width, height, startTick)
    {
        setenv("GYRELLES_HOME", home_.path().c_str(), 1);
        if (!profileText.empty()) writeProfile(profileText);
        session_ = std::make_unique<win16::Session>(host_);
        session_->setTimerGranularity(55);
        registerProgramResources();
        trace_ = std::make_unique<TraceCapture>();
    }
    ~SaverRun()
    {
        // The saver's state is process-wide; a window left open would leave it
        // pointing into this session's objects, so the next run in the same
        // process starts from the state of a fresh process instead.
        if (saverWindow != 0 && win16::IsWindow(saverWindow)) win16::DestroyWindow(saverWindow);
        trace_.reset();
        session_.reset();
        resetSaverState();
        unsetenv("GYRELLES_HOME");
    }
    SaverRun(const SaverRun&) = delete;
    SaverRun& operator=(const SaverRun&) = delete;

    static void resetSaverState()
    {
        sceneState = SceneState{};
        saverSettings = SaverSettings{};
        saverWindow = 0;
        instanceHandle = 0;
        helpMessage = 0;
        cursorOriginSet = 0;
        cursorOrigin = win16::POINT{0, 0};
        closeInProgress = 0;
        currentEffect = 4;
        endProtection();
        protectedKeyName[0] = profileFileName[0] = passwordSectionName[0] = passwordKeyName[0] = '\0';
        settingsSectionName[0] = '\0';
    }

    host::HeadlessHost& host() { return host_; }
    win16::Session& session() { return *session_; }
    TraceCapture& trace() { return *trace_; }
    int width() const { return host_.screenWidth(); }
    int height() const { return host_.screenHeight(); }

    void writeProfile(const std::string& text)
    {
        std::ofstream out(home_.path() / "control.ini", std::ios::binary | std::ios::trunc);
        out << text;
    }
    std::string profilePath() const { return (home_.path() / "control.ini").string(); }
    // The profile's bytes as a plain reader sees them; empty when there is none.
    std::string profile() const
    {
        std::ifstream in(home_.path() / "control.ini", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The start-up's part of saver mode without the message loop: the
    // instance, the section name, and the window.
    bool createWindow()
    {
        instanceHandle = win16::programInstance();
        loadSettingString(IDS_SETTINGS_SECTION_NAME);
        return createSaverWindow(instanceHandle, 0) != 0;
    }

    // Dispatches messages until the virtual clock reaches the tick or the loop
    // ends; returns false when WM_QUIT ended it.
    bool runUntil(std::uint32_t tick)
    {
        win16::MSG message;
        while (!base::tickReached(win16::GetTickCount(), tick)) {
            if (!win16::GetMessage(&message, 0, 0, 0)) {
                quitCode_ = message.wParam;
                return false;
            }
            win16::TranslateMessage(&message);
            win16::DispatchMessage(&message);
        }
        return true;
    }
    bool runFor(std::uint32_t milliseconds) { return runUntil(win16::GetTickCount() + milliseconds); }

    // Dispatches what waits in the queue without letting the clock move.
    void drainQueue()
    {
        win16::MSG message;
        while (win16::PeekMessage(&message, 0, 0, 0, win16::PM_REMOVE)) {
            if (message.message == win16::WM_QUIT) {
                quitCode_ = message.wParam;
                return;
            }
            win16::TranslateMessage(&message);
            win16::DispatchMessage(&message);
        }
    }

    // The exit code of the WM_QUIT that ended a loop, -1 while none did.
    int quitCode() const { return quitCode_; }

    // Sends the number of timer messages straight to the window, on a clock
    // that stands still.
    void sendTimers(int count)
    {
        for (int i = 0; i < count; i++) win16::SendMessage(saverWindow, win16::WM_TIMER, 0, 0);
    }

private:
    host::HeadlessHost host_;
    // The run's GYRELLES_HOME, removed after the session has ended.
    test_support::TemporaryFolder home_{"gyrelles-saver"};
    std::unique_ptr<win16::Session> session_;
    std::unique_ptr<TraceCapture> trace_;
    int quitCode_ = -1;
};

// A text made fit for a test's name: letters and digits stay, the other
// characters of command lines and profile values are spelt out.
inline std::string nameOf(const std::string& text)
{
    if (text.empty()) return "Empty";
    std::string name;
    for (char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) name += c;
        else if (c == '/') name += "Slash";
        else if (c == '-') name += "Minus";
        else if (c == ' ') name += "Blank";
        else name += "_";
    }
    return name;
}

// A profile with the saver's section holding the given "Key=value" lines.
inline std::string saverProfile(const std::vector<std::string>& entries)
{
    std::string text = "[Screen Saver.Gyrelle]\n";
    for (const std::string& entry : entries) text += entry + "\n";
    return text;
}

}  // namespace saver_testing
