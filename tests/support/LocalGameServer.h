#pragma once

#include "LocalPeer.h"
#include "TempDir.h"

#include <functional>
#include <string>
#include <vector>

namespace vela::test {

// A new character's gold on the local server: the 1000 it is made with and
// the 1000 of its first day's prize (res/config/first_seven_day_prize.xml),
// paid at its first login.
inline constexpr int kNewCharacterGold = 2000;

// The local game server (tools/game_server) as a process for the length of
// a test, forked from this process's ServerZygote: on free loopback ports,
// with its players in a temporary folder of its own (started within ten
// minutes of midnight, it waits for the new day), stopped (and the
// folder removed) at the end. Its HTTP services take what the client's
// --server or ConfigManager::useServer names; the zone list there names its
// game connection.
//
//     LocalGameServer server;
//     ASSERT_TRUE(server.started());
//     runClient("--server " + server.address());
//     LocalGameServer failing({"--fail-zone-lists", "1"});  // the server's knobs for tests
class LocalGameServer {
public:
    // `options`: the server's command-line options, such as
    // {"--updates", folder} (the version service's folder, see
    // tools/game_server/updates.py) or the test knobs.
    explicit LocalGameServer(const std::vector<std::string>& options = {});

    bool started() const { return _process.started(); }
    int httpPort() const { return _process.port(); }
    // "127.0.0.1:<HTTP port>".
    std::string address() const;
    // The server's data folder (players.db, the battles' records in battles/).
    const std::string& dataDir() const { return _players.path(); }
    // The client reports the server kept, oldest first: "<path> <body>" each.
    std::vector<std::string> clientReports() const;
    // The funnel points (the reports of type "10") the server kept at the path, oldest first, as reported.
    std::vector<std::string> funnelPoints(const std::string& path = "/client_report") const;
    // The server's clock moved on by so many seconds from where it stands (the real time until a first
    // move; then it stands still), as a battle's time passes: through the clock file the options name
    // (--clock), else one of its own in its data folder.
    void letTimePass(int seconds) const;
    // letTimePass as a function, for a battle's time that a helper lets pass (fightAlone's): the server's
    // check of the battle's length reads its clock, so no real time need go by.
    std::function<void(int)> timePasses() const
    {
        return [this](int seconds) { letTimePass(seconds); };
    }

private:
    TempDir _players;
    std::string _clockFile;
    LocalPeer _process;
};

// The clock file `file` (the server's --clock) moved on by so many seconds from the time it holds, the real
// time while it holds none.
void moveClockOn(const std::string& file, int seconds);

}  // namespace vela::test
