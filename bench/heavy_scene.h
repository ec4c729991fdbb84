// The saver in its heaviest setting on a headless screen, for benchmarks that
// time its timer messages or what the host does with their frames: 99
// gyrelles, a 200-pixel pen, every scene mirrored and the eraser on, the
// virtual clock at a fixed start so every run draws the same frames.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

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

// A saver window whose scene has started, with its profile in a temporary
// Windows directory that is removed at the end.
class HeavyScene {
public:
    HeavyScene(int width, int height) : host_(width, height, 100000)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "gyrelles-bench-XXXXXX").string();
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
        std::filesystem::remove_all(home_, ignored);
    }
    HeavyScene(const HeavyScene&) = delete;
    HeavyScene& operator=(const HeavyScene&) = delete;

    // One timer message 55 ms after the last, as the message loop would
    // deliver it, and the frame as the present reads it.
    win16::FrameView timerMessage()
    {
        host_.waitEvent(host_.tickCount() + 55);
        win16::SendMessage(saverWindow, win16::WM_TIMER, 0, 0);
        const win16::FrameView frame = session_->frame();
        benchmark::DoNotOptimize(frame.pixels.data());
        return frame;
    }

    const win16::SystemColours& colours() const { return session_->systemColours(); }

private:
    host::HeadlessHost host_;
    std::filesystem::path home_;
    std::unique_ptr<win16::Session> session_;
};
