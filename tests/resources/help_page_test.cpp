// The help pages of src/resources/help stand alone: a browser shows them
// without running a script or fetching anything, and every link within a
// page leads to an anchor that the page has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

std::string readPage(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

TEST(HelpPages, RunNoScriptFetchNothingAndLinkOnlyToTheirOwnAnchors)
{
    const char* source = std::getenv("GYRELLES_SOURCE_DIR");
    // Stops here when the variable is unset, since a path cannot be built from a null pointer.
    ASSERT_NE(source, nullptr);
    const std::filesystem::path folder = std::filesystem::path(source) / "src/resources/help";
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".html") continue;
        ++pages;
        const std::string page = readPage(entry.path());
        const std::string name = entry.path().filename().string();
        // Searches the raw text of the page, so a match in prose counts too. The last alternative
        // catches inline handlers such as onclick=.
        const std::regex fetched(R"((<script|<iframe|<object|<embed|<img|<link|\bsrc\s*=|url\s*\(|@import|\bon[a-z]+\s*=))",
                                 std::regex::icase);
        EXPECT_FALSE(std::regex_search(page, fetched)) << name << " runs or fetches something";
        // The iterator keeps pointing into both the page and the pattern, so both must outlive the
        // loop.
        const std::regex link(R"re(href\s*=\s*"([^"]*)")re", std::regex::icase);
        for (auto match = std::sregex_iterator(page.begin(), page.end(), link); match != std::sregex_iterator();
             ++match) {
            const std::string target = (*match)[1];
            // Also rejects an empty target, which keeps the substr(1) below in range. A target of
            // "#keys" is then looked up as id="keys".
            ASSERT_TRUE(target.starts_with("#")) << name << " links outside itself: " << target;
            EXPECT_NE(page.find("id=\"" + target.substr(1) + "\""), std::string::npos)
                << name << " has no anchor " << target;
        }
    }
    // Without this, a folder with no pages would pass with nothing checked.
    EXPECT_GE(pages, 1);
}

}  // namespace
