// The help opener with a fake xdg-open first on PATH that tells the test, through
// a named pipe, what it was started with: one argument, a session of its own,
// /dev/null for its standard streams, none of our descriptors, the host's
// display; and no child left behind. Then the PATHs on which it cannot start.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "host/x11/help_opener.h"
#include "host/x11/x11_host.h"
#include "support/temporary_folder.h"
#include "xvfb_server.h"

namespace {

using host::Launch;
using test_support::SavedEnvironment;
using test_support::TemporaryFolder;
using test_support::writeBytes;

// What the fake opener saw, one "name=value" line each, in a map.
using Report = std::map<std::string, std::string>;

// Each test gets a temporary folder with a fake xdg-open in bin and a named pipe beside it. A test
// points PATH at bin, starts the opener through the host code and calls readReport(), which
// collects what the fake wrote to the pipe. The fake blocks on opening the pipe until the test
// reads, so a started opener is still alive when the launching call returns. The marker descriptor
// must be opened before the script is written, because its number is part of the script text.
class HelpOpenerTest : public ::testing::Test {
protected:
    HelpOpenerTest()
    {
        std::filesystem::create_directory(bin());
        report_ = folder_.path() / "report";
        // A constructor cannot use the ASSERT macros, which return from the function, so the
        // failure is thrown.
        if (mkfifo(report_.c_str(), 0600) != 0) throw std::runtime_error("no fifo");
        // A descriptor as a library would leave it, open across exec.
        marker_ = open("/dev/null", O_RDONLY);
        // The stream targets are read before the braces, because inside them the shell's standard
        // output is already the pipe. $$ still names the main shell within $(...), so its
        // descriptors are examined and not those of readlink. One redirection for the whole group
        // keeps the pipe open until the last line, so the reader meets the end just once. Field 6
        // of the stat file is the session id.
        writeFake("#!/bin/sh\n"
                  "out=$(readlink /proc/$$/fd/1) in=$(readlink /proc/$$/fd/0) err=$(readlink /proc/$$/fd/2)\n"
                  "{\n"
                  "  echo \"count=$#\"\n"
                  "  echo \"argument=$1\"\n"
                  "  echo \"stdin=$in\"; echo \"stdout=$out\"; echo \"stderr=$err\"\n"
                  "  echo \"display=$DISPLAY\"\n"
                  "  if [ -e /proc/$$/fd/" +
                  std::to_string(marker_) +
                  " ]; then echo marker=open; else echo marker=closed; fi\n"
                  "  echo \"session=$(cut -d' ' -f6 /proc/$$/stat)\"\n"
                  "} >'" +
                  report_.string() + "'\n");
    }
    ~HelpOpenerTest() override { close(marker_); }

    std::filesystem::path bin() const { return folder_.path() / "bin"; }

    // Replaces the script and sets its permissions afterwards; the default includes execution, and
    // a test can leave that out to get an opener that cannot run.
    void writeFake(const std::string& script, std::filesystem::perms permissions = std::filesystem::perms::owner_all)
    {
        const std::filesystem::path fake = bin() / "xdg-open";
        writeBytes(fake.string(), script);
        std::filesystem::permissions(fake, permissions);
    }

    // Waits for the opener to write its report and close the pipe; the poll's
    // limit only keeps a broken opener from hanging the test.
    Report readReport() const
    {
        // Without O_NONBLOCK the open would itself wait for a writer, and hang for good if no
        // opener had started.
        const int pipe = open(report_.c_str(), O_RDONLY | O_NONBLOCK);
        std::string text;
        char buffer[512];
        pollfd ready{pipe, POLLIN, 0};
        while (poll(&ready, 1, 20000) == 1) {
            const ssize_t got = read(pipe, buffer, sizeof buffer);
            // Zero means the writer has closed the pipe, so the report is complete.
            if (got <= 0) break;
            text.append(buffer, static_cast<std::size_t>(got));
        }
        close(pipe);
        Report report;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            // For a last line without a newline end is npos, and substr cuts the resulting length
            // to what remains.
            const std::string line = text.substr(start, end - start);
            // Splits at the first equals sign, so a value may contain others; a line without one
            // is dropped.
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos) report[line.substr(0, equals)] = line.substr(equals + 1);
            start = end == std::string::npos ? text.size() : end + 1;
        }
        return report;
    }

    static void expectNoChildLeft()
    {
        errno = 0;
        // With WNOHANG a child still running would give 0 and a finished one its process id. Only
        // -1 with ECHILD shows that neither exists.
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }

    TemporaryFolder folder_;
    SavedEnvironment environment_{"PATH", "DISPLAY"};
    std::filesystem::path report_;
    int marker_ = -1;
};

TEST(HelpAddress, IsThePathWithoutAnAnchorAndAnEscapedFileUrlWithOne)
{
    struct Case {
        const char* page;
        const char* anchor;
        const char* address;
    };
    // With an anchor the page becomes a file URL, in which a space turns into %20, a semicolon
    // into %3B and each byte of a UTF-8 letter is escaped alone. A # inside the anchor becomes
    // %23, so that it cannot start a second fragment. Dot segments are resolved: /a/./b/../c gives
    // /a/c.
    const Case cases[] = {
        {"/usr/share/gyrelles/help/control.html", "", "/usr/share/gyrelles/help/control.html"},
        {"/usr/share/gyrelles/help/control.html", "password", "file:///usr/share/gyrelles/help/control.html#password"},
        {"/home/a b/x;y/\xc3\xa9t\xc3\xa9/control.html", "password",
         "file:///home/a%20b/x%3By/%C3%A9t%C3%A9/control.html#password"},
        {"/a/./b/../c/control.html", "", "/a/c/control.html"},
        {"/a/control.html", "a#b c", "file:///a/control.html#a%23b%20c"},
    };
    for (const Case& entry : cases) EXPECT_EQ(host::helpAddress(entry.page, entry.anchor), entry.address) << entry.page;
    // A relative page becomes absolute, so that it can never be read as an option.
    EXPECT_EQ(host::helpAddress("control.html", ""), (std::filesystem::current_path() / "control.html").string());
}

TEST_F(HelpOpenerTest, FindsOnlyExecutableFilesInAbsoluteFoldersOfThePath)
{
    const std::filesystem::path plain = folder_.path() / "plain";
    const std::filesystem::path directory = folder_.path() / "directory";
    std::filesystem::create_directories(plain);
    // A folder named xdg-open usually has execute permission too, so the permission bits alone
    // would accept it.
    std::filesystem::create_directories(directory / "xdg-open");
    writeBytes((plain / "xdg-open").string(), "#!/bin/sh\n");
    // A relative path that does lead to the real bin folder, so its refusal comes from being
    // relative and not from a missing program.
    const std::string here = std::filesystem::relative(bin(), std::filesystem::current_path()).string();
    const std::filesystem::path found = bin() / "xdg-open";
    struct Case {
        std::string path;
        std::optional<std::filesystem::path> program;
    };
    const Case cases[] = {
        {bin().string(), found},
        {plain.string() + ":" + directory.string() + "::" + bin().string(), found},
        {"", std::nullopt},
        {":::", std::nullopt},
        {plain.string() + ":" + directory.string(), std::nullopt},
        {here, std::nullopt},
        {"bin", std::nullopt},
    };
    for (const Case& entry : cases) EXPECT_EQ(host::findProgram("xdg-open", entry.path), entry.program) << entry.path;
}

TEST_F(HelpOpenerTest, StartsXdgOpenDetachedWithThePageAsItsOneArgument)
{
    // The space in the folder name would split the argument if it went through a shell unquoted;
    // count must still be 1.
    const std::filesystem::path page = folder_.path() / "help pages" / "control.html";
    // The system folders are needed as well, because the script runs readlink and cut.
    setenv("PATH", (bin().string() + ":/usr/bin:/bin").c_str(), 1);
    // Differs from the ":42" passed below, so the report shows which of the two the opener
    // received.
    setenv("DISPLAY", ":0", 1);
    ASSERT_EQ(host::openInDesktop(page, "password", ":42"), Launch::Started);
    // Checked before the report is read, while the fake is still waiting on the pipe: even a
    // running opener must not be a child of this process.
    expectNoChildLeft();
    const Report report = readReport();
    EXPECT_EQ(report.at("count"), "1");
    EXPECT_EQ(report.at("argument"), host::helpAddress(page, "password"));
    EXPECT_EQ(report.at("stdin"), "/dev/null");
    EXPECT_EQ(report.at("stdout"), "/dev/null");
    EXPECT_EQ(report.at("stderr"), "/dev/null");
    EXPECT_EQ(report.at("display"), ":42");
    EXPECT_EQ(report.at("marker"), "closed");
    EXPECT_NE(report.at("session"), std::to_string(getsid(0)));
}

TEST_F(HelpOpenerTest, WithoutADisplayNameTheOpenerKeepsOurs)
{
    // Without the system folders readlink and cut are not found, but the argument and display
    // lines need only shell builtins.
    setenv("PATH", bin().c_str(), 1);
    setenv("DISPLAY", ":7", 1);
    ASSERT_EQ(host::openInDesktop(folder_.path() / "control.html", "", ""), Launch::Started);
    const Report report = readReport();
    EXPECT_EQ(report.at("argument"), (folder_.path() / "control.html").string());
    EXPECT_EQ(report.at("display"), ":7");
}

TEST_F(HelpOpenerTest, DoesNotStartWhenThePathHasNoOpenerOrItCannotRun)
{
    const std::filesystem::path page = folder_.path() / "control.html";
    const std::string emptyFolder = (folder_.path() / "empty").string();
    std::filesystem::create_directory(emptyFolder);
    for (const char* path : {"", ":", "bin"}) {
        setenv("PATH", path, 1);
        EXPECT_EQ(host::openInDesktop(page, "password", ":0"), Launch::NotStarted) << path;
    }
    // An unset PATH is a case apart from an empty one, since getenv then returns null.
    unsetenv("PATH");
    EXPECT_EQ(host::openInDesktop(page, "password", ":0"), Launch::NotStarted);
    setenv("PATH", emptyFolder.c_str(), 1);
    EXPECT_EQ(host::openInDesktop(page, "password", ":0"), Launch::NotStarted);
    setenv("PATH", bin().c_str(), 1);
    writeFake("#!/bin/sh\n", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(host::openInDesktop(page, "password", ":0"), Launch::NotStarted) << "not executable";
    // This file is executable, so the search finds it and the failure appears only when it is run.
    // It must still reach the caller as NotStarted.
    writeFake("#!/nonexistent/interpreter\n");
    EXPECT_EQ(host::openInDesktop(page, "password", ":0"), Launch::NotStarted) << "cannot be run";
    // The failed attempts must be reaped as well, including the one that got as far as running the
    // file.
    expectNoChildLeft();
}

// The real host hands its own display to the opener, and the opener holds no
// part of the host's connection to it.
TEST_F(HelpOpenerTest, TheX11HostOpensHelpOnItsDisplayWithoutItsConnection)
{
    XvfbServer server(64, 48);
    if (!server.running()) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && *ci != '\0') FAIL() << "Xvfb is not available (a test that cannot run fails under CI): " << server.failure();
        GTEST_SKIP() << "Xvfb is not available";
    }
    host::X11HostOptions options;
    options.kind = host::ScreenKind::Window;
    options.displayName = server.name();
    host::X11Host host(options);
    // Open across exec, as a library might leave it: only the opener's own
    // care can keep it from the child.
    const int connection = ConnectionNumber(host.display());
    fcntl(connection, F_SETFD, 0);
    writeFake("#!/bin/sh\n{ echo \"display=$DISPLAY\"; if [ -e /proc/$$/fd/" + std::to_string(connection) +
              " ]; then echo connection=open; else echo connection=closed; fi; } >'" + report_.string() + "'\n");
    setenv("PATH", bin().c_str(), 1);
    unsetenv("DISPLAY");
    ASSERT_TRUE(host.openHelp(folder_.path() / "control.html", "password"));
    const Report report = readReport();
    EXPECT_EQ(report.at("display"), server.name());
    EXPECT_EQ(report.at("connection"), "closed");
    setenv("PATH", "", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(host.openHelp(folder_.path() / "control.html", "password"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              options.programName + ": cannot open help: there is no xdg-open on the PATH; the help page is " +
                  (folder_.path() / "control.html").string() + "\n");
}

TEST_F(HelpOpenerTest, SaysWhyXdgOpenDidNotStart)
{
    const std::filesystem::path page = folder_.path() / "control.html";
    struct Case {
        const char* name;
        const char* path;  // empty: the test's bin
        const char* fake;  // nullptr: none
        const char* failure;
    };
    const Case cases[] = {
        {"an empty PATH", "", nullptr, "there is no xdg-open on the PATH"},
        {"a PATH without it", "/nonexistent", nullptr, "there is no xdg-open on the PATH"},
        {"an interpreter that is missing", nullptr, "#!/nonexistent/interpreter\n",
         "xdg-open could not be run: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fake != nullptr) writeFake(c.fake);
        setenv("PATH", c.path != nullptr ? c.path : bin().c_str(), 1);
        std::string failure;
        EXPECT_EQ(host::openInDesktop(page, "password", ":0", {.programName = "gyr", .failure = &failure}),
                  Launch::NotStarted);
        EXPECT_EQ(failure, c.failure);
    }
    expectNoChildLeft();
}

// What the detached watcher of a started xdg-open writes on standard error,
// read through a pipe until the watcher, its last writer, has ended.
std::string watcherSays(const std::filesystem::path& page)
{
    int through[2];
    if (pipe(through) != 0) return "no pipe";
    const int savedError = dup(STDERR_FILENO);
    dup2(through[1], STDERR_FILENO);
    close(through[1]);
    const Launch launch = host::openInDesktop(page, "password", ":0", {.programName = "gyr"});
    dup2(savedError, STDERR_FILENO);
    close(savedError);
    std::string said = launch == Launch::Started ? "" : "not started";
    char buffer[512];
    pollfd ready{through[0], POLLIN, 0};
    while (poll(&ready, 1, 60000) == 1) {
        const ssize_t got = read(through[0], buffer, sizeof buffer);
        if (got <= 0) break;
        said.append(buffer, static_cast<std::size_t>(got));
    }
    close(through[0]);
    return said;
}

TEST_F(HelpOpenerTest, AnXdgOpenThatFailsIsToldOnStandardErrorWithThePage)
{
    const std::filesystem::path page = folder_.path() / "help pages" / "control.html";
    const std::string tail = "; the help page is " + page.string() + "\n";
    struct Case {
        const char* fake;
        std::string said;
    };
    const Case cases[] = {
        {"#!/bin/sh\nexit 0\n", ""},
        {"#!/bin/sh\nexit 3\n", "gyr: cannot open help: xdg-open ended with exit status 3" + tail},
        {"#!/bin/sh\nkill -TERM $$\n", "gyr: cannot open help: xdg-open was ended by signal 15" + tail},
    };
    setenv("PATH", bin().c_str(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fake);
        writeFake(c.fake);
        EXPECT_EQ(watcherSays(page), c.said);
    }
    expectNoChildLeft();
}

}  // namespace
