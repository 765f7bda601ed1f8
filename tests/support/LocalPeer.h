#pragma once

#include "Patience.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vela::test {

// Runs a local test peer (a server in tools/) as a child process for the
// length of a test.
//
// The peer binds a free port on 127.0.0.1 and prints one line
// "LISTENING <port>" on standard output once it accepts connections; it
// must print nothing else there. The constructor waits for that line; the
// destructor sends SIGTERM, waits briefly, then kills. The child also gets
// SIGTERM if the thread that started it dies, so a crashed test leaves no
// server behind.
//
//     LocalPeer peer({python(), sourceDir() + "/tools/http_peer.py", dir.path()});
//     ASSERT_TRUE(peer.started());
//     std::string url = peer.url("/zones");
class LocalPeer {
public:
    explicit LocalPeer(const std::vector<std::string>& command, std::chrono::milliseconds timeout = kPatience);
    ~LocalPeer();
    LocalPeer(const LocalPeer&) = delete;
    LocalPeer& operator=(const LocalPeer&) = delete;

    // True once the peer announced its port.
    bool started() const { return _port > 0; }
    int port() const { return _port; }
    pid_t pid() const { return _pid; }
    // "http://127.0.0.1:<port>" followed by `path`.
    std::string url(const std::string& path) const;
    // The same with another scheme, e.g. "ws".
    std::string url(const std::string& scheme, const std::string& path) const;

    // Stops the peer now (what the destructor does); safe to call twice.
    void stop();

private:
    bool readPort(int fd, std::chrono::milliseconds timeout);

    pid_t _pid = -1;
    int _port = 0;
};

}  // namespace vela::test
