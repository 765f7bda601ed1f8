/*
 * Starts or adopts a server process, learns its port from the first line it prints, and ends it on
 * request or on destruction. Both constructors meet in announce, which stops the peer if no usable
 * port arrives in time. A child is signalled by pid and reaped with waitpid, an adopted peer is
 * handled through its pidfd; signal and ended hide that difference from stop.
 */
#include "LocalPeer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace vela::test {

pid_t spawnChild(const std::vector<std::string>& command, int input, int output, int deathSignal)
{
    if (command.empty()) {
        return -1;
    }
    // Built before the vfork, because the child must not allocate in the memory it shares. The
    // pointers stay valid as long as `command` does.
    std::vector<char*> argv;
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    // vfork: a fork would copy the page tables of the sanitized test
    // process (its shadow memory included) only for exec to drop them, and
    // the parent's next writes would fault on every shared page.
    const pid_t pid = vfork();
    if (pid == 0) {
        // The child shares the parent's memory until exec: system calls only.
        if (deathSignal != 0) {
            prctl(PR_SET_PDEATHSIG, deathSignal);
            // If the parent died before prctl took effect, no death signal would come; the changed
            // parent pid shows that case.
            if (getppid() != parent) {
                _exit(127);
            }
        }
        // The copies made by dup2 do not carry close-on-exec, so they outlive execv while the
        // O_CLOEXEC originals close.
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        execv(argv[0], argv.data());
        // A failed exec still returns a pid to the caller; the peer then simply ends without a
        // port line. _exit skips the exit handlers and stream flushes that belong to the parent.
        _exit(127);
    }
    return pid;
}

bool reapChild(pid_t pid, std::chrono::milliseconds wait)
{
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // Checked at least once, even with a zero wait. A pid that is no child of this process never
    // matches, so the call runs to its deadline and returns false.
    while (waitpid(pid, nullptr, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

LocalPeer::LocalPeer(const std::vector<std::string>& command, std::chrono::milliseconds timeout)
{
    int out[2];
    if (command.empty() || pipe2(out, O_CLOEXEC) != 0) {
        return;
    }
    const int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
    _pid = spawnChild(command, devNull, out[1], SIGTERM);
    close(devNull);
    // With this write end left open, a peer that dies early would give no end of file, and
    // readPort would wait out its timeout.
    close(out[1]);
    announce(out[0], timeout);
}

LocalPeer::LocalPeer(PeerProcess process, std::chrono::milliseconds timeout) : _pid(process.pid), _pidfd(process.pidfd)
{
    announce(process.output, timeout);
}

LocalPeer::~LocalPeer()
{
    stop();
}

void LocalPeer::announce(int output, std::chrono::milliseconds timeout)
{
    if (_pid > 0 && !readPort(output, timeout)) {
        stop();
    }
    if (output >= 0) {
        close(output);
    }
}

bool LocalPeer::readPort(int fd, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::string line;
    while (line.find('\n') == std::string::npos) {
        // One deadline covers the whole line: each pass waits only for what is left, however many
        // pieces the line comes in.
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
    // "LISTENING 8080" gives 8080; text without digits gives 0, which counts as a failed start.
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
    signal(SIGTERM);
    if (!ended(std::chrono::seconds(2))) {
        signal(SIGKILL);
        // This second wait also reaps a killed child, so it does not stay a zombie.
        ended(kPatience);
    }
    if (_pidfd >= 0) {
        close(_pidfd);
    }
    _pidfd = -1;
    // Marks the peer as gone, so a later stop, the destructor's included, returns at once.
    _pid = -1;
    _port = 0;
}

void LocalPeer::signal(int number) const
{
    // An adopted peer's pid may be another process's once its parent reaped it: its pidfd is not.
    if (_pidfd >= 0) {
        syscall(SYS_pidfd_send_signal, _pidfd, number, nullptr, 0);
    } else {
        kill(_pid, number);
    }
}

bool LocalPeer::ended(std::chrono::milliseconds wait) const
{
    if (_pidfd < 0) {
        return reapChild(_pid, wait);
    }
    // A pidfd turns readable when its process ends; waitpid would not work on a peer that is
    // another process's child.
    pollfd end{_pidfd, POLLIN, 0};
    return poll(&end, 1, static_cast<int>(wait.count())) == 1;
}

}  // namespace vela::test
