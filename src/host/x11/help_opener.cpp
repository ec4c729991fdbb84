// xdg-open started as a grandchild: the host forks a child that forks the
// opener and exits at once, so the opener belongs to init and never becomes
// our zombie, and a pipe closed by the opener's exec tells whether it ran.
// Between fork and exec only calls that are safe there are made.
#include "host/x11/help_opener.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

extern char** environ;

namespace host {
namespace {

bool unreserved(unsigned char byte)
{
    return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

void appendEscaped(std::string& url, std::string_view text, std::string_view alsoKept)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        if (unreserved(byte) || alsoKept.find(character) != std::string_view::npos) {
            url += character;
        } else {
            url += '%';
            url += hex[byte >> 4];
            url += hex[byte & 0x0F];
        }
    }
}

// The environment the opener runs with: ours, with DISPLAY naming the display
// the program shows on, which a --display option may have chosen over $DISPLAY.
std::vector<std::string> openerEnvironment(std::string_view displayName)
{
    std::vector<std::string> variables;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        if (!displayName.empty() && variable.starts_with("DISPLAY=")) continue;
        variables.emplace_back(variable);
    }
    if (!displayName.empty()) variables.push_back("DISPLAY=" + std::string(displayName));
    return variables;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Every descriptor from 3 up closes when the opener starts, so it holds
// neither the X connection nor any file of ours, whether or not the library
// that opened one asked for that.
void closeOursOnExec(int highestDescriptor)
{
#ifdef CLOSE_RANGE_CLOEXEC
    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
#endif
    for (int descriptor = 3; descriptor <= highestDescriptor; ++descriptor) {
        const int flags = fcntl(descriptor, F_GETFD);
        if (flags >= 0) fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC);
    }
}

[[noreturn]] void reportAndExit(int statusPipe, int error)
{
    [[maybe_unused]] const ssize_t written = write(statusPipe, &error, sizeof error);
    _exit(127);
}

// The decimal digits of a number into the buffer, which ends at end; where
// they start. Made by hand, since printf is not safe after a fork.
char* decimal(char* end, int number)
{
    unsigned magnitude = number < 0 ? 0u - static_cast<unsigned>(number) : static_cast<unsigned>(number);
    char* start = end;
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) *--start = '-';
    return start;
}

void writeAll(int descriptor, const char* text, std::size_t length)
{
    while (length > 0) {
        const ssize_t written = write(descriptor, text, length);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
}

// The line on standard error when xdg-open ran and failed, made before the
// fork: the text before the number and the text after it, for an exit status
// and for a signal.
struct FailureLine {
    std::string exited;
    std::string killed;
    std::string after;
};

// A watcher waits for the opener and says on standard error when it failed;
// it keeps no descriptor of ours but that one, so that it holds neither the X
// connection nor a pipe that someone reads to its end. An opener that could
// not be run exits with 127 and has told the host itself.
[[noreturn]] void watchOpener(pid_t opener, const FailureLine* line, int highestDescriptor)
{
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        if (null > STDERR_FILENO) close(null);
    }
#ifdef CLOSE_RANGE_CLOEXEC
    if (close_range(3, ~0U, 0) != 0)
#endif
        for (int descriptor = 3; descriptor <= highestDescriptor; ++descriptor) close(descriptor);
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(opener, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (line == nullptr || waited != opener) _exit(0);
    const bool failedToRun = WIFEXITED(status) && WEXITSTATUS(status) == 127;
    if ((WIFEXITED(status) && WEXITSTATUS(status) == 0) || failedToRun) _exit(0);
    char digits[16];
    char* const end = digits + sizeof digits;
    const char* const start = decimal(end, WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
    const std::string& before = WIFEXITED(status) ? line->exited : line->killed;
    writeAll(STDERR_FILENO, before.data(), before.size());
    writeAll(STDERR_FILENO, start, static_cast<std::size_t>(end - start));
    writeAll(STDERR_FILENO, line->after.data(), line->after.size());
    _exit(0);
}

[[noreturn]] void runOpener(const char* program, char* const* arguments, char* const* environment, int statusPipe,
                            int highestDescriptor)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        if (null > STDERR_FILENO) close(null);
    }
    closeOursOnExec(highestDescriptor);
    execve(program, arguments, environment);
    reportAndExit(statusPipe, errno);
}

}  // namespace

std::string helpAddress(const std::filesystem::path& page, std::string_view anchor)
{
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(page, error);
    if (error) absolute = page;
    const std::string path = absolute.lexically_normal().string();
    if (anchor.empty()) return path;
    std::string url = "file://";
    appendEscaped(url, path, "/");
    url += '#';
    appendEscaped(url, anchor, "");
    return url;
}

std::optional<std::filesystem::path> findProgram(std::string_view name, std::string_view searchPath)
{
    while (true) {
        const std::size_t colon = searchPath.find(':');
        const std::filesystem::path folder(searchPath.substr(0, colon));
        if (folder.is_absolute()) {
            const std::filesystem::path candidate = folder / name;
            struct stat status {};
            if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string_view::npos) return std::nullopt;
        searchPath.remove_prefix(colon + 1);
    }
}

Launch openInDesktop(const std::filesystem::path& page, std::string_view anchor, std::string_view displayName,
                     const HelpFailureReport& report)
{
    const auto notStarted = [&](std::string why) {
        if (report.failure != nullptr) *report.failure = std::move(why);
        return Launch::NotStarted;
    };
    const char* searchPath = std::getenv("PATH");
    const std::optional<std::filesystem::path> program = findProgram("xdg-open", searchPath != nullptr ? searchPath : "");
    if (!program) return notStarted("there is no xdg-open on the PATH");
    std::optional<FailureLine> line;
    if (!report.programName.empty()) {
        const std::string before = std::string(report.programName) + ": cannot open help: xdg-open ";
        line = FailureLine{before + "ended with exit status ", before + "was ended by signal ",
                           "; the help page is " + helpAddress(page, "") + "\n"};
    }

    // Everything the children need is made before the fork: after it, in a
    // program that may run other threads, allocating is not safe.
    std::vector<std::string> argumentTexts{"xdg-open", helpAddress(page, anchor)};
    std::vector<std::string> environmentTexts = openerEnvironment(displayName);
    const std::vector<char*> arguments = pointersTo(argumentTexts);
    const std::vector<char*> environment = pointersTo(environmentTexts);
    const char* programPath = program->c_str();
    struct rlimit limit {};
    const int highestDescriptor =
        getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < 1'048'576
            ? static_cast<int>(limit.rlim_cur) - 1
            : 1'048'575;

    const FailureLine* failureLine = line ? &*line : nullptr;

    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0) return notStarted(std::string("xdg-open could not be started: ") + std::strerror(errno));
    const pid_t child = fork();
    if (child < 0) {
        const int error = errno;
        close(status[0]);
        close(status[1]);
        return notStarted(std::string("xdg-open could not be started: ") + std::strerror(error));
    }
    if (child == 0) {
        close(status[0]);
        // A session of its own, so that the terminal's Ctrl+C for the saver
        // does not reach the browser it leaves behind.
        setsid();
        const pid_t watcher = fork();
        if (watcher < 0) reportAndExit(status[1], errno);
        if (watcher == 0) {
            const pid_t opener = fork();
            if (opener < 0) reportAndExit(status[1], errno);
            if (opener == 0) runOpener(programPath, arguments.data(), environment.data(), status[1], highestDescriptor);
            watchOpener(opener, failureLine, highestDescriptor);
        }
        _exit(0);
    }
    close(status[1]);
    int error = 0;
    ssize_t got;
    do {
        got = read(status[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(status[0]);
    // The child only forks and exits, so this wait is short. When SIGCHLD is
    // ignored the system reaps it itself and there is nothing to wait for.
    int childStatus = 0;
    pid_t waited;
    do {
        waited = waitpid(child, &childStatus, 0);
    } while (waited < 0 && errno == EINTR);
    const bool childDone = waited < 0 || (WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0);
    if (got > 0) return notStarted("xdg-open could not be run: " + std::string(std::strerror(error)));
    if (got < 0 || !childDone) return notStarted("xdg-open could not be started");
    return Launch::Started;
}

}  // namespace host
