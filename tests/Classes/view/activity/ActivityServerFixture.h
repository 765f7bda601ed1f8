#pragma once

#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "ViewStage.h"

#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "pb/login.pb.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace vela::test {

// Noon of a local date.
inline int32_t localNoon(int year, int month, int day)
{
    std::tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    return static_cast<int32_t>(std::mktime(&date));
}

// The activity views against the local server, both clocks pinned: the
// server reads its clock file, the client's device clock reads the same
// time (its offset to the server is then 0). `setClock` moves both.
class ActivityServerTest : public ::testing::Test {
protected:
    ActivityServerTest() : clockFile(clockFolder.write("clock", "0")), server({"--clock", clockFile}) {}
    ~ActivityServerTest() override
    {
        NetConnection::getInstance()->close();
        TimeData::setClock(nullptr);
    }

    void setClock(int32_t at)
    {
        clockFolder.write("clock", std::to_string(at));
        now = at;
        TimeData::setClock([this] { return now; });
    }

    // A new player logged in, its record in the model as the login puts it.
    bool logIn(const std::string& account, const std::string& name)
    {
        const int port = server.started() ? gamePort(server.httpPort()) : 0;
        return port != 0 && logInNewPlayer(port, account, name) && fetchRecord();
    }

    bool fetchRecord()
    {
        pb::msg_playerInfo info;
        if (!askFor(pb::GET_PLAYER_INFO, nullptr, info)) {
            return false;
        }
        PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
        return true;
    }

    TempDir clockFolder;
    std::string clockFile;
    ViewStage stage;
    LocalGameServer server;
    int32_t now = 0;
};

}  // namespace vela::test
