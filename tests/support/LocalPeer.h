#pragma once

#include "Patience.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vela::test {

// A peer process started by another process for this one (see
// ServerZygote.h): its pid, a pidfd that tells its end, the read end of its
// standard output.
struct PeerProcess {
    pid_t pid = -1;
    int pidfd = -1;
    int output = -1;
};

// Starts `command` as a child of this process with `input` and `output` as
// its standard input and output; with a `deathSignal`, the child gets it when
// the thread that started it dies. The pid, or -1.
pid_t spawnChild(const std::vector<std::string>& command, int input, int output, int deathSignal);
// Reaps the child `pid` if it ends within `wait`; false if it did not.
bool reapChild(pid_t pid, std::chrono::milliseconds wait);

// Runs a local test peer (a server in tools/) for the length of a test.
//
// The peer binds a free port on 127.0.0.1 and prints one line
// "LISTENING <port>" on standard output once it accepts connections; it
// must print nothing else there. The constructor waits for that line; the
// destructor sends SIGTERM, waits briefly, then kills. A peer started from
// a command is a child of this process and gets SIGTERM if the thread that
// started it dies, so a crashed test leaves no server behind; an adopted
// one (a PeerProcess) is its starter's, which sees to that.
//
//     LocalPeer peer({python(), sourceDir() + "/tools/http_peer.py", dir.path()});
//     ASSERT_TRUE(peer.started());
//     std::string url = peer.url("/zones");
class LocalPeer {
public:
    explicit LocalPeer(const std::vector<std::string>& command, std::chrono::milliseconds timeout = kPatience);
    // Adopts a started peer, its descriptors included.
    explicit LocalPeer(PeerProcess process, std::chrono::milliseconds timeout = kPatience);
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
    void announce(int output, std::chrono::milliseconds timeout);
    bool readPort(int fd, std::chrono::milliseconds timeout);
    void signal(int number) const;
    bool ended(std::chrono::milliseconds wait) const;

    pid_t _pid = -1;
    int _pidfd = -1;  // an adopted peer's; a child's end is its waitpid
    int _port = 0;
};

}  // namespace vela::test
