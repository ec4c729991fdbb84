// A private X server for one test: Xvfb on a display number it picks itself,
// ended when the object goes away.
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
    // server that reports a display nobody can connect to (another run took
    // the number in the same moment) is replaced by a fresh one.
    XvfbServer(int width, int height)
    {
        for (int attempt = 0; attempt < 3 && name_.empty(); ++attempt) {
            start(width, height);
            if (name_.empty()) continue;
            if (Display* check = XOpenDisplay(name_.c_str())) {
                XCloseDisplay(check);
            } else {
                stop();
            }
        }
    }

    ~XvfbServer() { stop(); }

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool running() const { return !name_.empty(); }
    const std::string& name() const { return name_; }

private:
    void start(int width, int height)
    {
        int ends[2];
        if (pipe(ends) != 0) return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        const std::string descriptor = std::to_string(ends[1]);
        process_ = fork();
        if (process_ == 0) {
            close(ends[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, 2);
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
};
