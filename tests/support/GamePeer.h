#pragma once

#include "ScriptedPeer.h"
#include "TestPaths.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace vela::test {

// The local game server (tools/game_peer.py) run for one test with a JSON
// script of replies; what it received is read back from its record file
// (one line per handshake, frame, envelope and close; see the tool).
//
//     GamePeer peer(R"({"replies": {"1": [{"echo": true}]}})");
//     ASSERT_TRUE(peer.started());
//     socket.init(delegate, peer.url());
//     ... peer.lines("envelope")
class GamePeer : public ScriptedPeer {
public:
    explicit GamePeer(const std::string& script) : ScriptedPeer("game_peer.py", {binaryDir() + "/python"}, script) {}

    // "ws://127.0.0.1:<port>" + path.
    std::string url(const std::string& path = "/ws/") const { return ScriptedPeer::url("ws", path); }
    // The certificate a script with "tls": true serves (its own CA).
    std::string certificate() const { return file("cert.pem"); }
};

// A TCP socket bound to a free loopback port, closed with the object. After
// listen() the kernel completes connections to it that nobody ever accepts
// or answers: a server that never finishes a handshake.
class LoopbackPort {
public:
    // wanted 0: any free port.
    explicit LoopbackPort(int wanted = 0) : fd(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(wanted));
        socklen_t size = sizeof address;
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
            number = ntohs(address.sin_port);
        }
    }
    ~LoopbackPort() { close(fd); }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;

    bool listen() { return number != 0 && ::listen(fd, 4) == 0; }
    // 0 when no port could be had.
    int port() const { return number; }

private:
    int fd;
    int number = 0;
};

// A loopback port that nothing listens on (bound once, then let go), taken
// below the range the kernel hands out for port 0: a server another test
// starts on a free port cannot take it before the caller's server binds it.
inline int unusedPort()
{
    constexpr int kFirst = 20000;
    constexpr unsigned int kCount = 12000;
    static unsigned int next = static_cast<unsigned int>(getpid()) * 7919u;
    for (int tries = 0; tries < 200; ++tries) {
        const int candidate = kFirst + static_cast<int>(next++ % kCount);
        if (LoopbackPort(candidate).port() == candidate) {
            return candidate;
        }
    }
    return LoopbackPort().port();
}

}  // namespace vela::test
