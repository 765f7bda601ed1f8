#pragma once

#include "ClientRuns.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace vela::test {

// The client as a process of its own, its output read as it comes: with
// its frames paced and without a display, or in a window on `display`.
class ClientProcess {
public:
    ClientProcess(const std::vector<std::string>& arguments, const std::string& home, const std::string& display = "")
    {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        std::vector<std::string> command = {"env", display.empty() ? "-u" : "DISPLAY=" + display};
        if (display.empty()) {
            command.push_back("DISPLAY");
        }
        command.insert(command.end(), {"XDG_DATA_HOME=" + home, "ALSOFT_DRIVERS=null", binaryDir() + "/app/vela_client",
                                       "--res", resources()});
        command.insert(command.end(), arguments.begin(), arguments.end());
        pid = fork();
        if (pid == 0) {
            dup2(fds[1], 1);
            dup2(fds[1], 2);
            close(fds[0]);
            std::vector<char*> argv;
            for (std::string& word : command) {
                argv.push_back(word.data());
            }
            argv.push_back(nullptr);
            execv("/usr/bin/env", argv.data());
            _exit(127);
        }
        close(fds[1]);
        out = fds[0];
    }
    ~ClientProcess()
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) {
            close(out);
        }
    }

    // Reads until the text has come (true) or the time has passed or the output ended.
    bool waitFor(const std::string& text, std::chrono::seconds within = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (output.find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline || !readSome()) {
                return false;
            }
        }
        return true;
    }
    // The same for text that comes after what the last call of this found.
    bool waitForNext(const std::string& text, std::chrono::seconds within = std::chrono::seconds(30))
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        size_t at = std::string::npos;
        while ((at = output.find(text, mark)) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline || !readSome()) {
                return false;
            }
        }
        mark = at + text.size();
        return true;
    }
    // Reads on until the file exists (true), the time has passed or the output ended.
    bool waitForFile(const std::string& path, std::chrono::seconds within = std::chrono::seconds(60))
    {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (!std::filesystem::exists(path)) {
            if (std::chrono::steady_clock::now() > deadline || !readSome(20)) {
                return false;
            }
        }
        return true;
    }
    // The exit code once the output has ended.
    int exitCode()
    {
        while (readSome()) {
        }
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool stopped()
    {
        int status = 0;
        return waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
    }

    pid_t pid = -1;
    std::string output;

private:
    bool readSome(int waitMilliseconds = 1000)
    {
        pollfd ready{out, POLLIN, 0};
        if (poll(&ready, 1, waitMilliseconds) <= 0) {
            return ready.revents == 0;  // nothing yet: keep waiting
        }
        char buffer[4096];
        const ssize_t got = read(out, buffer, sizeof buffer);
        if (got <= 0) {
            return false;
        }
        output.append(buffer, static_cast<size_t>(got));
        return true;
    }

    int out = -1;
    size_t mark = 0;  // where waitForNext looks from
};

}  // namespace vela::test
