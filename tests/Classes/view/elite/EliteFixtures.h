#pragma once

// A player of the local game server at a pinned hour, as the elite views find it: the server's clock and the
// client's read the same time, the week's generals and the honour shop came from the server, and the
// character's record is the server's.
#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "ViewStage.h"

#include "VLDirector.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/data/GeneralData2.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/PVPProxy.h"
#include "pb/login.pb.h"
#include "service/net/NetConnection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace vela::test {

// 2027-03-03 at hh:30 local time.
inline int32_t eliteDayAt(int hour)
{
    struct tm day {};
    day.tm_year = 127;
    day.tm_mon = 2;
    day.tm_mday = 3;
    day.tm_hour = hour;
    day.tm_min = 30;
    day.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&day));
}

// The client's clock at `stamp` and the tables the elite views read.
inline void readTheSeasonAt(int32_t stamp)
{
    TimeData::setClock([stamp] { return stamp; });
    GeneralData2::getInstance()->parseJsonData("dbc/");
    GoodsData::getInstance()->parseJsonData("dbc/");
}

// The character's record as the server holds it, into the player's data; false when no answer came.
inline bool fetchPlayerRecord()
{
    pb::msg_playerInfo info;
    if (!askFor(pb::GET_PLAYER_INFO, nullptr, info)) {
        return false;
    }
    PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
    return true;
}

// What the elite views show, fetched from the server for the player logged in.
inline bool fetchTheSeason()
{
    if (!fetchPlayerRecord()) {
        return false;
    }
    PVPProxy::getInstance()->init();
    CBattleModeProxy2* season = CBattleModeProxy2::getInstance();
    season->init();
    return pumpUntil([season] { return season->getEliteWeekGenerals().size() == 16; });
}

// Logs a new player in and fetches what the elite views show from the server.
inline bool logInToTheSeason(int port, const std::string& account, const std::string& name)
{
    return logInNewPlayer(port, account, name) && fetchTheSeason();
}

// The same for a new player who has won `wins` elite matches of the open hours first, each for an entry of
// the day and 10 honour (tests/tools/elite_winner.py plays them against a rival of its own).
inline bool logInAWinner(int port, const std::string& account, const std::string& name, int wins)
{
    const std::string winner = python() + " " + sourceDir() + "/tests/tools/elite_winner.py " + binaryDir() +
                               "/python " + std::to_string(port) + " " + account + " " + name + " " +
                               std::to_string(wins);
    return std::system(winner.c_str()) == 0 && logInPlayer(port, account) && fetchTheSeason();
}

class EliteServerCase : public ::testing::Test {
protected:
    explicit EliteServerCase(int hour = 19) : at(eliteDayAt(hour)) {}
    void SetUp() override
    {
        readTheSeasonAt(at);
        ASSERT_TRUE(server.started());
    }
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        TimeData::setClock(nullptr);
    }
    bool logIn(const std::string& account, const std::string& name)
    {
        port = gamePort(server.httpPort());
        return port != 0 && logInToTheSeason(port, account, name);
    }
    static bool fetchRecord() { return fetchPlayerRecord(); }
    template <typename View>
    static View* childOf(VLNode* parent)
    {
        VLArray* children = parent->getChildren();
        for (unsigned int at = children ? children->count() : 0; at-- > 0;) {
            if (auto* found = dynamic_cast<View*>(children->objectAtIndex(at))) {
                return found;
            }
        }
        return nullptr;
    }

    int32_t at;
    TempDir dir;
    std::string clockFile = dir.write("clock", std::to_string(at));
    // The search waits long enough for a rival's process to start and log in.
    LocalGameServer server{{"--clock", clockFile, "--match-wait", "30", "--new-character-level", "25"}};
    int port = 0;
    ViewStage stage;
};

}  // namespace vela::test
