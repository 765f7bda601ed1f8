// What the social views' two-client tests share: the files through which
// the test and its peer process tell each other what they did, and a new
// player's login with the record the views read.
#pragma once

#include "../../model/proxy/GameServerSession.h"

#include "model/data/PlayerInfoData.h"
#include "model/proxy/IMProxy.h"
#include "model/proxy/RankProxy.h"
#include "pb/login.pb.h"
#include "service/net/NetConnection.h"
#include "service/net/PbCheck.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace vela::test {

// A file written whole under a temporary name, then renamed: the peer never reads half of it.
inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream(path + ".part") << text;
    std::rename((path + ".part").c_str(), path.c_str());
}

inline std::string readFile(const std::string& path)
{
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Logs a new player in, its character's id and name in the player's record
// as the login leaves them, and the social and ranking proxies listening.
inline bool logInSocialPlayer(int port, const std::string& account, const std::string& name)
{
    std::string charId;
    Watcher logins(messageNotice(pb::LOGIN), [&charId](VLObject* body) {
        pb::msg_loginRes reply;
        if (parseChecked(NetConnection::bodyOf(body), &reply)) {
            charId = reply.roleid();
        }
    });
    if (!logInNewPlayer(port, account, name) || charId.empty()) {
        return false;
    }
    pb::CharDef* self = PlayerInfoData::getInstance()->mutableCharDef();
    self->set_charid(charId);
    self->set_charname(name);
    IMProxy::getInstance();
    RankProxy::getInstance()->init();  // as the login starts it: the players' details
    return true;
}

}  // namespace vela::test
