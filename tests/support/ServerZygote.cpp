#include "ServerZygote.h"

#include "Patience.h"
#include "TestPaths.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vela::test {

namespace {

// The ancillary data of a message that carries one descriptor.
struct alignas(cmsghdr) DescriptorRoom {
    char bytes[CMSG_SPACE(sizeof(int))];
};

msghdr messageOf(iovec& part, DescriptorRoom& control)
{
    msghdr header{};
    header.msg_iov = &part;
    header.msg_iovlen = 1;
    header.msg_control = control.bytes;
    header.msg_controllen = sizeof(control.bytes);
    return header;
}

}  // namespace

PeerProcess ServerZygote::start(const std::vector<std::string>& arguments)
{
    static ServerZygote zygote;
    return zygote.startServer(arguments);
}

ServerZygote::~ServerZygote()
{
    if (_owner == getpid()) {
        end();
    }
}

PeerProcess ServerZygote::startServer(const std::vector<std::string>& arguments)
{
    const std::lock_guard<std::mutex> lock(_mutex);
    if (_owner != getpid() && _socket >= 0) {
        // A fork of the test process: the socket it inherited is its parent's.
        close(_socket);
        _socket = -1;
        _pid = -1;
    }
    // A zygote that ended or stopped answering is replaced once.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (_socket < 0 && !spawn()) {
            break;
        }
        const std::optional<PeerProcess> server = request(arguments);
        if (server && server->pid > 0) {
            return *server;
        }
        if (server) {
            break;  // refused: the zygote and its other servers go on
        }
        end();
    }
    std::fprintf(stderr, "ServerZygote: no local game server started\n");
    return {};
}

bool ServerZygote::spawn()
{
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        std::perror("ServerZygote: socketpair");
        return false;
    }
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // No death signal: the zygote outlives the thread that happened to start
    // it and ends at its socket's end, when this process exits or dies.
    const pid_t pid =
        spawnChild({"/usr/bin/env", "PYTHONPATH=" + sourceDir() + "/tools", python(), "-m", "game_server.zygote"},
                   ends[1], devNull, 0);
    close(ends[1]);
    close(devNull);
    if (pid <= 0) {
        close(ends[0]);
        return false;
    }
    _pid = pid;
    _socket = ends[0];
    _owner = getpid();
    return true;
}

std::optional<PeerProcess> ServerZygote::request(const std::vector<std::string>& arguments)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        return PeerProcess{};
    }
    const bool sent = sendStart(arguments, out[1]);
    // Only the server holds the write end from now on: its end is the pipe's.
    close(out[1]);
    std::optional<PeerProcess> server = sent ? receiveStarted() : std::nullopt;
    if (server && server->pid > 0) {
        server->output = out[0];
    } else {
        close(out[0]);
    }
    return server;
}

bool ServerZygote::sendStart(const std::vector<std::string>& arguments, int output)
{
    std::string message;
    for (const std::string& argument : arguments) {
        message += argument;
        message += '\0';
    }
    iovec part{message.data(), message.size()};
    DescriptorRoom control = {};
    msghdr header = messageOf(part, control);
    cmsghdr* rights = CMSG_FIRSTHDR(&header);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(rights), &output, sizeof(int));
    return sendmsg(_socket, &header, MSG_NOSIGNAL) == static_cast<ssize_t>(message.size());
}

std::optional<PeerProcess> ServerZygote::receiveStarted()
{
    pollfd ready{_socket, POLLIN, 0};
    const auto patience = std::chrono::duration_cast<std::chrono::milliseconds>(kPatience);
    if (poll(&ready, 1, static_cast<int>(patience.count())) != 1) {
        return std::nullopt;
    }
    char text[32];
    iovec part{text, sizeof(text) - 1};
    DescriptorRoom control = {};
    msghdr header = messageOf(part, control);
    const ssize_t got = recvmsg(_socket, &header, MSG_CMSG_CLOEXEC);
    if (got <= 0) {
        return std::nullopt;  // the zygote ended
    }
    text[got] = '\0';
    PeerProcess server;
    const cmsghdr* rights = CMSG_FIRSTHDR(&header);
    if (rights != nullptr && rights->cmsg_level == SOL_SOCKET && rights->cmsg_type == SCM_RIGHTS) {
        std::memcpy(&server.pidfd, CMSG_DATA(rights), sizeof(int));
    }
    server.pid = std::atoi(text);
    if (server.pid <= 0 || server.pidfd < 0) {
        if (server.pidfd >= 0) {
            close(server.pidfd);
        }
        return PeerProcess{};  // "-1": the zygote could not start it
    }
    return server;
}

void ServerZygote::end()
{
    if (_socket >= 0) {
        close(_socket);
        _socket = -1;
    }
    // It ends at its socket's end, once it reaped its servers; one that does not is killed.
    if (_pid > 0 && !reapChild(_pid, std::chrono::seconds(2))) {
        kill(_pid, SIGKILL);
        waitpid(_pid, nullptr, 0);
    }
    _pid = -1;
}

}  // namespace vela::test
