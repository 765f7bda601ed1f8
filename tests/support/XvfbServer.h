#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vela {

// A private X server for this test process. Tests run in parallel, each in
// its own process with its own server: the server picks a free display
// number itself and reports it through -displayfd once it accepts clients.
// It must not reset when its last client leaves (the probe below is one),
// or the window that connects next can find it in the middle of a reset.
class XvfbServer {
public:
    static bool installed() { return access("/usr/bin/Xvfb", X_OK) == 0 && access("/usr/bin/xdotool", X_OK) == 0; }

    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    // A test that fails midway must not leave its server behind, holding the
    // test runner's output open.
    ~XvfbServer() { stop(); }

    // The screen's size; the server's default is 1024 x 768.
    bool start(const std::string& screen = "1024x768x24")
    {
        size = screen;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (startServer()) {
                return true;
            }
        }
        return false;
    }

    void stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
        unsetenv("DISPLAY");
    }

private:
    bool startServer()
    {
        int fds[2];
        if (pipe(fds) != 0) {
            return false;
        }
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // Dies with the test, and never holds the test runner's output.
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            const std::string fd = std::to_string(fds[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", size.c_str(),
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number and a newline once it accepts
        // clients, and closes the pipe if it gives up.
        std::string number;
        char byte = 0;
        pollfd ready = {fds[0], POLLIN, 0};
        while (pid > 0 && poll(&ready, 1, 10000) == 1 && read(fds[0], &byte, 1) == 1 && byte != '\n') {
            number += byte;
        }
        close(fds[0]);
        if (byte == '\n' && !number.empty()) {
            setenv("DISPLAY", (":" + number).c_str(), 1);
            if (std::system("/usr/bin/xdotool getmouselocation >/dev/null 2>&1") == 0) {
                return true;
            }
        }
        stop();
        return false;
    }

    pid_t pid = -1;
    std::string size;
};

// Runs xdotool with the arguments on the display in DISPLAY; true when it succeeded.
inline bool xdotool(const std::string& arguments)
{
    return std::system(("/usr/bin/xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace vela
