#pragma once

#include "../../model/proxy/GameServerSession.h"
#include "LocalGameServer.h"

#include "manager/DataManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/EquipProxy.h"
#include "model/proxy/GoodsProxy.h"
#include "pb/goods.pb.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace vela::test {

// The logged-in player's gold as the server keeps it; -1 when it does not answer.
inline int serverGold()
{
    pb::msg_playerInfo info;
    return askFor(pb::GET_PLAYER_INFO, nullptr, info) ? info.char_().gold() : -1;
}

// Gives the logged-in player goods by the server's debug request (a server
// started with --debug-requests); false when one is not answered.
inline bool giveGoods(std::initializer_list<std::pair<int, int>> goods)
{
    for (const auto& [templateId, count] : goods) {
        pb::msg_debugCreateGoods give;
        give.set_templateid(templateId);
        give.set_count(count);
        if (!ask(pb::DEBUG_CREATE_GOODS, &give, pb::DEBUG_CREATE_GOODS)) {
            return false;
        }
    }
    return true;
}

// A new player of the local server holding the goods given, with the shipped
// tables read, its record and its bag in the model as the login asks for them (the goods and
// equipment proxies hear the server's replies and pushes).
inline bool logInWithGoods(LocalGameServer& server, const std::string& account,
                           std::initializer_list<std::pair<int, int>> goods)
{
    const int port = server.started() ? gamePort(server.httpPort()) : 0;
    if (port == 0 || !logInNewPlayer(port, account, "Bagger")) {
        return false;
    }
    DataManager::sharedDataManager()->parseAllTemplateData();
    GoodsProxy::getInstance();
    EquipProxy::getInstance();
    pb::msg_playerInfo info;
    if (!giveGoods(goods) || !askFor(pb::GET_PLAYER_INFO, nullptr, info)) {
        return false;
    }
    PlayerInfoData::getInstance()->mutableCharDef()->CopyFrom(info.char_());
    return ask(pb::CHARACTER_GOODS_ITEMS, nullptr, pb::CHARACTER_GOODS_ITEMS);
}

}  // namespace vela::test
