// What the social views' two-client tests share: the files through which
// the test and its peer process tell each other what they did, and a new
// player's login with the record the views read.
#pragma once

#include "../../model/proxy/GameServerSession.h"

#include "model/data/PlayerInfoData.h"
#include "model/proxy/IMProxy.h"
#include "model/proxy/RankProxy.h"
#include "pb/fashion.pb.h"
#include "pb/goods.pb.h"
#include "pb/login.pb.h"
#include "pb/recharge.pb.h"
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
    Watcher logins(("NetConnection_" + std::to_string(pb::LOGIN)).c_str(), [&charId](VLObject* body) {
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

// The cap the other player wears (a hat of the shipped fashions).
constexpr int kVipCap = 101001;

// What another player sees of the logged-in one once it paid, as a player does on the server's own records
// (a server started with --confirm-recharges 0 --debug-requests): a recharge of 680 money, VIP level 2, and
// the cap kVipCap worn; false when the server refused a step.
inline bool becomeVipInCap()
{
    pb::msg_rechargeReq order;
    order.set_productid("3");  // 680 money, paid at once
    pb::msg_debugCreateGoods cap;
    cap.set_templateid(kVipCap);
    cap.set_count(1);
    pb::msg_characterGoodsItems bag;
    if (!ask(pb::RECHARGE, &order, pb::RECHARGE) || !ask(pb::DEBUG_CREATE_GOODS, &cap, pb::DEBUG_CREATE_GOODS) ||
        !askFor(pb::CHARACTER_GOODS_ITEMS, nullptr, bag)) {
        return false;
    }
    for (const pb::CharacterGoodsItemDef& item : bag.items()) {
        if (item.templateid() == kVipCap) {
            pb::msg_equipFashion wear;
            wear.set_fashionitemid(item.itemid());
            return ask(pb::EQUIP_FASHION, &wear, pb::AVATAR_INFO);
        }
    }
    return false;
}

}  // namespace vela::test
