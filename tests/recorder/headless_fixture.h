// The fixture of the tests of whole headless runs: a fresh folder with the
// Windows directory, the runtime folder of the instance lock and a folder for
// the outputs, the environment pointed at them, and a run of 160 x 120.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temporary_folder.h"
#include "recorder/headless_run.h"

namespace recorder_testing {

namespace fs = std::filesystem;

class HeadlessRun : public test_support::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        fs::create_directory(folder / "home");
        fs::create_directory(folder / "runtime");
        fs::create_directory(folder / "out");
        ::setenv("GYRELLES_HOME", (folder / "home").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (folder / "runtime").c_str(), 1);
        ::unsetenv("GYRELLES_TIMER_MS");
        options.width = 160;
        options.height = 120;
    }

    std::vector<std::string> readLines(const fs::path& path) const
    {
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);) lines.push_back(line);
        return lines;
    }

    std::size_t outputs() const
    {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(folder / "out"), fs::directory_iterator()));
    }

    HeadlessRequest options;
};

}  // namespace recorder_testing
