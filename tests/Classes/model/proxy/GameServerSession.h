#pragma once

#include "FramePump.h"
#include "PostRecorder.h"
#include "common/ConfigManager.h"
#include "model/ModelNotices.h"
#include "model/login/ZoneManager.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"

#include <google/protobuf/message.h>

#include <string>

namespace vela::test {

// Sends a request (none: without body) and pumps frames until the reply of
// `replyId` arrived; false when it did not.
inline bool ask(int msgId, const google::protobuf::Message* request, int replyId)
{
    bool replied = false;
    Watcher watcher(("NetConnection_" + std::to_string(replyId)).c_str(), [&](VLObject*) { replied = true; });
    if (request) {
        NetConnection::getInstance()->sendMessage(msgId, *request);
    } else {
        NetConnection::getInstance()->sendMessage(msgId);
    }
    return pumpUntil([&] { return replied; });
}

// The game connection's port, from the zone list of the local game server
// at `httpPort` (LocalGameServer.h): its recommended zone's; 0 when it has none.
inline int gamePort(int httpPort)
{
    bool listed = false;
    const VLNotificationSubscription watch = ModelNotices::kUpdateZoneList.observe([&] { listed = true; });
    ConfigManager::getInstance()->useServer("127.0.0.1", httpPort);
    ZoneManager::getInstance()->init();
    const auto zone = pumpUntil([&] { return listed; }) ? ZoneManager::getInstance()->getRecommendZone() : nullptr;
    return zone ? zone->serverPort : 0;
}

// Opens the game connection on `port`, verifies the account and asks for
// the login into the first zone, waiting for the reply: the login of an
// account that has its character there already.
inline bool logInPlayer(int port, const std::string& username)
{
    PostRecorder connected({"OnServerConnected"});
    if (!NetConnection::getInstance()->init("127.0.0.1", static_cast<unsigned int>(port)) ||
        !pumpUntil([&] { return !connected.posts.empty(); })) {
        return false;
    }
    pb::msg_verifyUser verify;
    verify.set_username(username);
    verify.set_token("secret");
    pb::msg_loginReq login;
    login.set_zoneid(1);
    login.set_reconnect_token("");
    return ask(pb::VERIFY_USER, &verify, pb::VERIFY_USER) && ask(pb::LOGIN, &login, pb::LOGIN);
}

// The same for a new account: creates its character and waits for the character's login.
inline bool logInNewPlayer(int port, const std::string& username, const std::string& charName)
{
    pb::msg_createCharacterReq create;
    create.set_gender(pb::BOY);
    create.set_charname(charName);
    return logInPlayer(port, username) && ask(pb::CREATE_CHARACTER, &create, pb::LOGIN);
}

}  // namespace vela::test
