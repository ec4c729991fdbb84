// A private X server for one test: Xvfb on a display number it picks itself,
// ended when the object goes away. When it cannot be had, failure() holds the
// end of what the last server said, so a test that fails on it says why.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>

#include <cstdio>
#include <string>

class XvfbServer {
public:
    // Starts the server with one screen of the given size, 24 bits deep. A
    // server that exits before it reports a display, or reports one nobody
    // can connect to (another run took the number in the same moment), is
    // replaced by a fresh one; on a loaded machine with many servers starting
    // at once that happens now and then, so there are a few tries.
    XvfbServer(int width, int height)
    {
        for (int attempt = 0; attempt < 6 && name_.empty(); ++attempt) {
            start(width, height);
            if (name_.empty()) continue;
            if (Display* check = XOpenDisplay(name_.c_str())) {
                XCloseDisplay(check);
            } else {
                failure_ = "the server on " + name_ + " took no connection";
                stop();
            }
        }
    }

    ~XvfbServer() { stop(); }

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    const std::string& failure() const { return failure_; }

private:
    void start(int width, int height)
    {
        int ends[2];
        if (pipe(ends) != 0) return;
        FILE* said = std::tmpfile();
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string descriptor = std::to_string(ends[1]);
        process_ = fork();
        if (process_ == 0) {
            close(ends[0]);
            if (said != nullptr) dup2(fileno(said), 2);
            execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
                   "tcp", "-br", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ends[1]);
        // The server writes its display number once it accepts connections.
        pollfd ready{ends[0], POLLIN, 0};
        char text[16] = {};
        if (process_ > 0 && poll(&ready, 1, 20000) == 1 && read(ends[0], text, sizeof text - 1) > 0) {
            name_ = ":" + std::string(text).substr(0, std::string(text).find('\n'));
        }
        close(ends[0]);
        if (said == nullptr) return;
        if (name_.empty()) {
            stop();
            char line[4096] = {};
            std::rewind(said);
            const std::size_t length = std::fread(line, 1, sizeof line - 1, said);
            failure_ = std::string(line, length);
        }
        std::fclose(said);
    }

    void stop()
    {
        name_.clear();
        if (process_ <= 0) return;
        kill(process_, SIGTERM);
        waitpid(process_, nullptr, 0);
        process_ = -1;
    }

    pid_t process_ = -1;
    std::string name_;
    std::string failure_;
};
