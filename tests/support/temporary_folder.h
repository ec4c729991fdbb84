// A fresh folder, under the system's temporary folder by default, for one test, removed
// with everything in it when the test ends; environment variables put back as
// they were; small helpers for files; and a fixture holding such a folder.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

class TemporaryFolder {
public:
    // The folder's name starts with the prefix; it is made in `base`, the
    // system's temporary folder unless a test wants another.
    explicit TemporaryFolder(const std::string& prefix = "gyrelles-test",
                             const std::filesystem::path& base = std::filesystem::temp_directory_path())
    {
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~TemporaryFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    // The names of what the folder holds, in the order the system lists them.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};

// A test case with a folder of its own: `folder` names it for the case.
class TemporaryFolderTest : public ::testing::Test {
protected:
    std::vector<std::string> entries() const { return temporary_.entries(); }

    TemporaryFolder temporary_;
    std::filesystem::path folder = temporary_.path();
};

// Remembers the variables it is given and restores them when it goes, so a
// test that points them at its own folder leaves the next test unharmed.
class SavedEnvironment {
public:
    SavedEnvironment(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value != nullptr ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SavedEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
        }
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// A test case whose control.ini lives in a folder of its own: GYRELLES_HOME
// names it from SetUp on, and the variables that could name another
// folder are put back when the case ends.
class ProfileFolderTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("GYRELLES_HOME", folder.path().c_str(), 1); }

    std::string profile() const { return folder.file("control.ini"); }

    SavedEnvironment environment{"GYRELLES_HOME", "XDG_CONFIG_HOME", "HOME"};
    TemporaryFolder folder;
};

inline void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

}  // namespace test_support
