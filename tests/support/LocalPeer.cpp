#include "LocalPeer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vela::test {

LocalPeer::LocalPeer(const std::vector<std::string>& command, std::chrono::milliseconds timeout)
{
    if (command.empty()) {
        return;
    }
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return;
    }
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t parent = getpid();
    // vfork: a fork would copy the page tables of the sanitized test
    // process (its shadow memory included) only for exec to drop them, and
    // the parent's next writes would fault on every shared page.
    _pid = vfork();
    if (_pid == 0) {
        // The child shares the parent's memory until exec: system calls only.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) {
            _exit(127);
        }
        dup2(devNull, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(devNull);
    close(out[1]);
    if (_pid > 0 && !readPort(out[0], timeout)) {
        stop();
    }
    close(out[0]);
}

LocalPeer::~LocalPeer()
{
    stop();
}

bool LocalPeer::readPort(int fd, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    while (line.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[256];
        const ssize_t got = read(fd, buffer, sizeof(buffer));
        if (got <= 0) {
            return false;  // the peer ended without announcing a port
        }
        line.append(buffer, static_cast<size_t>(got));
    }
    const std::string prefix = "LISTENING ";
    if (line.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    _port = std::atoi(line.c_str() + prefix.size());
    return _port > 0;
}

std::string LocalPeer::url(const std::string& path) const
{
    return url("http", path);
}

std::string LocalPeer::url(const std::string& scheme, const std::string& path) const
{
    return scheme + "://127.0.0.1:" + std::to_string(_port) + path;
}

void LocalPeer::stop()
{
    if (_pid <= 0) {
        return;
    }
    kill(_pid, SIGTERM);
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {
        ended = waitpid(_pid, nullptr, WNOHANG) == _pid;
        if (!ended) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (!ended) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    _pid = -1;
    _port = 0;
}

}  // namespace vela::test
