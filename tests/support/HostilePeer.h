#pragma once

#include "LocalPeer.h"
#include "TempDir.h"
#include "TestPaths.h"

#include <chrono>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace vela::test {

// The hostile server (tools/hostile_peer.py) run for one test with a JSON
// script for its WebSocket side; its HTTP side answers by path. What it saw
// is read back from its record file (see the tool).
//
//     HostilePeer peer(R"({"handshake": "silent"})");
//     ASSERT_TRUE(peer.started());
//     socket.init(delegate, peer.url("ws", "/ws/"));
class HostilePeer {
public:
    explicit HostilePeer(const std::string& script = "{}")
        : scriptPath(dir.write("script.json", script)),
          recordPath(dir.file("record.txt")),
          peer({python(), sourceDir() + "/tools/hostile_peer.py", scriptPath, recordPath})
    {}

    bool started() const { return peer.started(); }
    int port() const { return peer.port(); }
    std::string url(const std::string& scheme, const std::string& path) const { return peer.url(scheme, path); }

    // The record lines so far that begin with prefix.
    std::vector<std::string> lines(const std::string& prefix) const
    {
        std::vector<std::string> found;
        std::istringstream record(readFile(recordPath));
        for (std::string line; std::getline(record, line);) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    // The same, once at least `count` of them are there (or after the time-out).
    std::vector<std::string> awaitLines(const std::string& prefix, size_t count,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::vector<std::string> found = lines(prefix);
        while (found.size() < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            found = lines(prefix);
        }
        return found;
    }

private:
    TempDir dir;
    std::string scriptPath;
    std::string recordPath;
    LocalPeer peer;
};

}  // namespace vela::test
