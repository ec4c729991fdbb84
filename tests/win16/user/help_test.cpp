// WinHelp on the headless host: which help files reach the host as which page
// and anchor, which names never reach the file system, what HELP_QUIT does,
// the failures that the program sees as 0, and the trace of every call.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/headless/headless_host.h"
#include "support/temporary_folder.h"
#include "win16/session.h"
#include "win16/trace.h"
#include "win16/windows.h"

namespace win16::testing {

using test_support::TemporaryFolder;
using test_support::writeBytes;
using test_support::readBytes;
namespace {

using host::HelpAnswer;
using host::HelpRequest;
using host::HeadlessHost;

// Each test calls WinHelp and then reads the list of requests the headless host gathered, so the
// answer to the program and the effect on the host are checked apart. The fixture writes a help
// folder with one page and has the host accept; a test then starts a Session on that host with the
// folder in its settings, and only then can WinHelp succeed. Topic 9000 leads to the anchor
// "password", the index and unknown topics to an empty anchor. The last test uses the page in the
// source tree instead of the fixture's folder.
constexpr DWORD passwordTopic = 9000;

// The session is left to each test, because some need other settings, a changed host answer or no
// session at first. Folder and host are members, so they outlive a session that is local to the
// test body.
class WinHelpTest : public ::testing::Test {
protected:
    WinHelpTest()
    {
        writeBytes(folder_.file("control.html"), "<p id=\"password\">The password</p>\n");
        host_.setHelpAnswer(HelpAnswer::Shown);
    }

    std::filesystem::path folder() const { return folder_.path(); }
    std::filesystem::path page() const { return folder_.path() / "control.html"; }
    SessionSettings settings() const
    {
        SessionSettings settings;
        settings.helpFolder = folder_.path();
        return settings;
    }

    TemporaryFolder folder_;
    HeadlessHost host_{64, 48};
};

TEST_F(WinHelpTest, ContextAsksTheHostToShowThePageAtTheTopicsAnchor)
{
    Session session(host_, settings());
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_CONTEXT, passwordTopic), TRUE);
    // The name compares without regard to case, as Windows' file names do.
    EXPECT_EQ(WinHelp(0, "CONTROL.HLP", HELP_CONTEXT, passwordTopic), TRUE);
    // One expected value serves both calls: the host gets the path of the page on disk, whichever
    // case the program wrote the name in.
    const HelpRequest expected{page(), "password"};
    EXPECT_EQ(host_.helpRequests(), (std::vector<HelpRequest>{expected, expected}));
}

TEST_F(WinHelpTest, TheIndexAndAnUnknownTopicShowThePageFromItsTop)
{
    Session session(host_, settings());
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_INDEX, 0), TRUE);
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_CONTEXT, 1234), TRUE);
    const HelpRequest top{page(), ""};
    EXPECT_EQ(host_.helpRequests(), (std::vector<HelpRequest>{top, top}));
}

TEST_F(WinHelpTest, NamesThatAreNotTheSystemsHelpFilesOpenNothing)
{
    // Files that exist in and around the help folder, so that only the table
    // of known names can keep them out.
    writeBytes(folder_.file("notes.hlp"), "x");
    // With a page of the same stem present, notes.hlp cannot fail merely for want of a page.
    writeBytes(folder_.file("notes.html"), "x");
    std::filesystem::create_directory(folder() / "sub");
    writeBytes(folder_.file("sub/control.hlp"), "x");
    Session session(host_, settings());
    const char* names[] = {
        "../../etc/passwd", "/etc/passwd", "control.hlp;rm -rf ~", "$(touch x)control.hlp", "control.html",
        "notes.hlp", "sub/control.hlp", "./control.hlp", "../help/control.hlp", "control.hlp/..",
        " control.hlp", "control.hlp ", "control.hlp>main", "C:\\WINDOWS\\CONTROL.HLP", "control", "",
    };
    for (const char* name : names) {
        EXPECT_EQ(WinHelp(0, name, HELP_CONTEXT, passwordTopic), FALSE) << name;
        EXPECT_EQ(WinHelp(0, name, HELP_INDEX, 0), FALSE) << name;
    }
    EXPECT_EQ(WinHelp(0, nullptr, HELP_CONTEXT, passwordTopic), FALSE);
    // MAKEINTRESOURCE(1) is a small number in the form of a pointer, so the answer has to come
    // without reading text through it.
    EXPECT_EQ(WinHelp(0, MAKEINTRESOURCE(1), HELP_CONTEXT, passwordTopic), FALSE);
    EXPECT_TRUE(host_.helpRequests().empty());
}

TEST_F(WinHelpTest, QuitAnswersTrueAndOpensNothing)
{
    Session session(host_, settings());
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_QUIT, 0), TRUE);
    ASSERT_EQ(WinHelp(0, "control.hlp", HELP_CONTEXT, passwordTopic), TRUE);
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_QUIT, 0), TRUE);
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_QUIT, 0), TRUE);
    // Four calls, one request: only HELP_CONTEXT reached the host.
    EXPECT_EQ(host_.helpRequests().size(), 1u);
}

// HELP_QUIT reaches no host, so the trace is where a run shows it.
TEST_F(WinHelpTest, EveryCallIsTracedWithItsCommandDataAndAnswer)
{
    Session session(host_, settings());
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* sink = open_memstream(&text, &size);
    trace::setSink(sink);
    WinHelp(0, "control.hlp", HELP_CONTEXT, passwordTopic);
    WinHelp(0, "control.hlp", HELP_QUIT, 0);
    WinHelp(0, "other.hlp", HELP_INDEX, 0);
    // The sink is taken away before the stream is closed, so that no later trace line goes to a
    // closed stream.
    trace::setSink(nullptr);
    // open_memstream brings text and size up to date only at a flush or at fclose, and the buffer
    // then belongs to the caller, hence the copy and the free after this.
    std::fclose(sink);
    const std::string lines(text, size);
    std::free(text);
    EXPECT_EQ(lines, "WinHelp 1 9000 1\nWinHelp 2 0 1\nWinHelp 3 0 0\n");
}

TEST_F(WinHelpTest, TheHostsRefusalIsAFailure)
{
    host_.setHelpAnswer(HelpAnswer::Refused);
    Session session(host_, settings());
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_CONTEXT, passwordTopic), FALSE);
    // The request is on the list although it was refused, which tells this failure from the ones
    // that never reach the host.
    EXPECT_EQ(host_.helpRequests().size(), 1u);
}

TEST_F(WinHelpTest, HelpFailsWithoutItsPageOrFolderOrSession)
{
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_CONTEXT, passwordTopic), FALSE);
    // HELP_QUIT needs no page, yet it too fails while no session exists.
    EXPECT_EQ(WinHelp(0, "control.hlp", HELP_QUIT, 0), FALSE);
    {
        Session session(host_);  // no help folder
        EXPECT_EQ(WinHelp(0, "control.hlp", HELP_CONTEXT, passwordTopic), FALSE);
    }
    {
        // The file has to go first, since create_directory makes no directory where a file of that
        // name stands.
        std::filesystem::remove(page());
        std::filesystem::create_directory(page());  // a folder of the page's name is no page
        Session session(host_, settings());
        EXPECT_EQ(WinHelp(0, "control.hlp", HELP_CONTEXT, passwordTopic), FALSE);
    }
    EXPECT_TRUE(host_.helpRequests().empty());
}

TEST_F(WinHelpTest, CommandsBeyondContextIndexAndQuitFail)
{
    Session session(host_, settings());
    const UINT commands[] = {0x0000, 0x0004, 0x0005, 0x0008, 0x0009, 0x0101, 0x0102, 0x0105};
    // Name and folder are good here, so only the command can cause the failure.
    for (UINT command : commands) EXPECT_EQ(WinHelp(0, "control.hlp", command, 0), FALSE) << command;
    EXPECT_TRUE(host_.helpRequests().empty());
}

TEST(WinHelpPage, TheProgramsPageHoldsTheAnchorOfThePasswordTopic)
{
    const char* source = std::getenv("GYRELLES_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    HeadlessHost host(64, 48);
    host.setHelpAnswer(HelpAnswer::Shown);
    SessionSettings settings;
    settings.helpFolder = std::filesystem::path(source) / "src/resources/help";
    Session session(host, settings);
    ASSERT_EQ(WinHelp(0, "control.hlp", HELP_CONTEXT, passwordTopic), TRUE);
    ASSERT_EQ(host.helpRequests().size(), 1u);
    const HelpRequest& request = host.helpRequests()[0];
    EXPECT_TRUE(request.page.is_absolute());
    // For the anchor password the text sought is id="password", which ties the anchor WinHelp
    // sends to what the page holds.
    EXPECT_NE(readBytes(request.page.string()).find("id=\"" + request.anchor + "\""), std::string::npos)
        << request.page << " has no anchor " << request.anchor;
}

}  // namespace
}  // namespace win16::testing
