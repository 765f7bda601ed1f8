#pragma once

#include "LocalPeer.h"

#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vela::test {

// Starts local game servers by forking one Python process that has imported
// the server already (tools/game_server/zygote.py): a start costs a fork,
// not an interpreter's start and the half second of the server's imports.
// One zygote per test process, started by the first start and kept for the
// process's life: the end of its socket (this process's end, when it exits
// or dies) ends it, and the servers it started die with it. A forked test
// process starts a zygote of its own. Thread-safe.
//
//     LocalPeer server(ServerZygote::start({"--pb", pb, "--data", players}));
class ServerZygote {
public:
    // Runs `python3 -m game_server <arguments>` as a child of the zygote;
    // a process of pid -1 (and a log line) when it could not.
    static PeerProcess start(const std::vector<std::string>& arguments);

    ServerZygote(const ServerZygote&) = delete;
    ServerZygote& operator=(const ServerZygote&) = delete;

private:
    ServerZygote() = default;
    ~ServerZygote();

    PeerProcess startServer(const std::vector<std::string>& arguments);
    bool spawn();
    // The started server (pid -1: the zygote refused the start), or none when the zygote ended or did not answer.
    std::optional<PeerProcess> request(const std::vector<std::string>& arguments);
    bool sendStart(const std::vector<std::string>& arguments, int output);
    std::optional<PeerProcess> receiveStarted();
    void end();

    std::mutex _mutex;
    pid_t _owner = -1;  // the process that started the zygote
    pid_t _pid = -1;
    int _socket = -1;
};

}  // namespace vela::test
