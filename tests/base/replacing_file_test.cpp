// The file replaced by rename: the old file stays whole until the commit, no
// temporary file is left behind, and a failed commit says which file failed.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/replacing_file.h"
#include "base/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

using ReplacingFile = base_testing::TemporaryFolder;

TEST_F(ReplacingFile, KeepsTheOldFileUntilCommitAndLeavesNoTemporaryFile)
{
    const fs::path path = folder / "out.txt";
    std::ofstream(path) << "old";
    {
        base::ReplacingFile file(path);
        ASSERT_TRUE(file.open());
        std::fputs("new but abandoned", file.stream());
    }
    EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
    std::string text;
    std::getline(std::ifstream(path), text);
    EXPECT_EQ(text, "old");

    base::ReplacingFile file(path);
    ASSERT_TRUE(file.open());
    std::fputs("new", file.stream());
    EXPECT_EQ(entries().size(), 2u);
    ASSERT_TRUE(file.commit()) << file.error();
    std::getline(std::ifstream(path), text);
    EXPECT_EQ(text, "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"out.txt"});
}

TEST_F(ReplacingFile, FailsToCommitWhenTheFolderVanishedAndSaysWhere)
{
    const fs::path sub = folder / "sub";
    fs::create_directory(sub);
    base::ReplacingFile file(sub / "out.txt");
    ASSERT_TRUE(file.open());
    std::fputs("text", file.stream());
    file.closeStream();
    fs::remove_all(sub);
    EXPECT_FALSE(file.commit());
    EXPECT_NE(file.error().find("out.txt"), std::string::npos) << file.error();
}

}  // namespace
