// A fixture with a fresh folder under /tmp for each test, removed with all it
// holds when the test ends, and the names of what the folder holds.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace base_testing {

class TemporaryFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/gyrelles-folder-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path folder;
};

}  // namespace base_testing
