#pragma once

#include "FramePump.h"
#include "PostRecorder.h"
#include "TestPaths.h"
#include "common/ConfigManager.h"
#include "model/ModelNotices.h"
#include "model/login/ZoneManager.h"
#include "model/proxy/ProxyReplies.h"
#include "pb/battle.pb.h"
#include "pb/fashion.pb.h"
#include "pb/general.pb.h"
#include "pb/goods.pb.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "pb/recharge.pb.h"
#include "pb/replay.pb.h"
#include "service/net/NetConnection.h"

#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace vela::test {

// Sends a request (none: without body) and pumps frames until the reply of
// `replyId` arrived; false when it did not.
inline bool ask(int msgId, const google::protobuf::Message* request, int replyId)
{
    bool replied = false;
    Watcher watcher(messageNotice(replyId), [&](VLObject*) { replied = true; });
    if (request) {
        NetConnection::getInstance()->sendMessage(msgId, *request);
    } else {
        NetConnection::getInstance()->sendMessage(msgId);
    }
    return pumpUntil([&] { return replied; });
}

// Sends a request (none: without body) and pumps frames until its reply
// arrived and parsed into `reply`; false when it did not.
inline bool askFor(int msgId, const google::protobuf::Message* request, google::protobuf::MessageLite& reply)
{
    bool parsed = false;
    Watcher watcher(messageNotice(msgId),
                    [&](VLObject* object) { parsed = ProxyReplies::parseReply(object, reply, "the reply"); });
    return ask(msgId, request, msgId) && parsed;
}

// A formation of one war general (empty: none) and the soldier kind saved as
// the formation panel saves it, then the formations asked for, as the save
// has no answer of its own; false when the answer does not hold it.
inline bool saveFormation(int formationId, const std::string& general, int soldier = 10001)
{
    pb::msg_saveCharacterBattleConfigReq save;
    pb::BattleFormationConfigDef* config = save.mutable_saveconfig();
    config->set_formationid(formationId);
    config->set_warsoldiertemplateid(soldier);
    config->set_wargeneral1id(general);
    config->set_wargeneral2id("");
    config->set_wargeneral3id("");
    config->set_wargeneral4id("");
    NetConnection::getInstance()->sendMessage(pb::SAVE_BATTLE_FORMATION_CONFIG, save);
    pb::msg_getBattleFormationConfigsRes saved;
    if (!askFor(pb::GET_BATTLE_FORMATION_CONFIGS, nullptr, saved)) {
        return false;
    }
    return std::any_of(saved.configs().begin(), saved.configs().end(), [&](const pb::BattleFormationConfigDef& c) {
        return c.formationid() == formationId && c.wargeneral1id() == general;
    });
}

// The recorded battle tests/tools/battles/<name>.txtpb (a real client's
// record, whose README says how it is recorded) as battle `battleId`'s
// record of the character `charId`, its orders given by that character.
inline pb::msg_BattleRecord recordedBattle(const std::string& name, int battleId, const std::string& charId)
{
    pb::msg_BattleRecord record;
    std::ifstream file(sourceDir() + "/tests/tools/battles/" + name + ".txtpb");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!google::protobuf::TextFormat::ParseFromString(text, &record)) {
        ADD_FAILURE() << "the recorded battle " << name << " does not parse";
    }
    record.set_battleid(battleId);
    for (pb::RecordedBattleOrder& entry : *record.mutable_orders()) {
        if (!entry.has_order()) {
            continue;
        }
        pb::msg_BattlePlayerActReq* order = entry.mutable_order();
        if (order->has_soldieropt()) {
            order->mutable_soldieropt()->set_charid(charId);
        }
        if (order->has_cityopt()) {
            order->mutable_cityopt()->set_charid(charId);
        }
        if (order->has_playeropt()) {
            order->mutable_playeropt()->set_charid(charId);
        }
    }
    return record;
}

// The recorded win of the start's section: 1-1's enemy holds the top keep; 1-2's, 1-3's and the elite
// 1-101's hold the far keep with the same camp (the elite section plays 1-2's battle, won by its record), as
// the tower's floors, the corpse levels, the mystery sections and the guide's match do, each won by a record
// of its own mode.
inline std::string wonRecordOf(const pb::msg_StartBattleReq& start)
{
    switch (start.chapter()) {
    case 1:
        return start.section() == 1 ? "story_won" : start.section() == 3 ? "story_won_1_3" : "story_won_1_2";
    case 501:
        return "tower_won";
    case 201:
        return "corpse_won";
    case 401:
        return "guide_won";
    default:
        return start.chapter() > 100 && start.chapter() < 200 ? "mystery_won" : "story_won_1_2";
    }
}

// The seconds waited out while frames are pumped: the server's clock is the real time.
inline void waitOut(int seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    pumpUntil([&] { return std::chrono::steady_clock::now() >= until; }, std::chrono::seconds(seconds + 30));
}

// A battle the client computes alone, as the battle's net plays it against
// the server: `start` sent, then the report of the logged-in character's
// `result` on the start's section (the boss rush's: chapter 301 and the
// run's map, `bossRushMap`) with the `stars` the battle's end counted;
// false when the server did not start it or did not answer the report. A
// street rush is led by the character's first general unless `start` names
// generals. A story, street-rush or boss-rush battle's report comes after
// its record, a recorded battle that ends as `result` claims (won on
// sections 1-1 to 1-3, 1-101 and the modes' chapters, on the street and on
// the boss rush's first map; lost at the time-over anywhere but a mystery
// section, whose time-over the player wins), once its frames at the
// logic's rate have passed since the start on the server's clock, won or
// lost (`letTimePass` moves it on so many seconds; by default they are
// waited out): the server pays what its replay of that record shows,
// whatever `stars` says.
inline bool fightAlone(const pb::msg_StartBattleReq& given, pb::PlayerBattleResultType result, int bossRushMap = 1,
                       int stars = 0, const std::function<void(int)>& letTimePass = waitOut)
{
    pb::msg_playerInfo info;
    pb::msg_charGenerals generals;
    pb::msg_StartBattleReq start = given;
    const bool streetRush = start.battlemode() == pb::STREET_RUSH;
    if (!askFor(pb::GET_PLAYER_INFO, nullptr, info) ||
        (streetRush && (!askFor(pb::CHARACTER_GENERALS, nullptr, generals) || generals.generals_size() == 0))) {
        return false;
    }
    if (streetRush && start.generals_size() == 0) {
        start.add_generals(generals.generals(0).generalid());
    }
    pb::msg_StartBattleRes started;
    if (!askFor(pb::START_BATTLE, &start, started) || started.result() != pb::msg_StartBattleRes::SUCCEED) {
        return false;
    }
    const bool bossRush = start.battlemode() == pb::BOSS_RUSH;
    if (start.battlemode() == pb::STORY || streetRush || bossRush) {
        const bool won = result == pb::WIN;
        const std::string wonRecord = streetRush ? "street_rush_won" : bossRush ? "boss_rush_won" : wonRecordOf(start);
        // The idle battle lasts its mode's time-over: a story section's count-down, the rushes' 600 s.
        const std::string lostRecord = streetRush || bossRush ? "boss_rush_idle" : "story_idle";
        const pb::msg_BattleRecord record =
            recordedBattle(won ? wonRecord : lostRecord, started.battleid(), info.char_().charid());
        // The server's wall-time check on any result: its frames at 24 a second, less its 5 s of slack; the
        // replay on the server's seed may run some frames longer than the record's (3 s are left for it).
        letTimePass(static_cast<int>(record.frames()) / 24 - 2);
        NetConnection::getInstance()->sendMessage(pb::OWN_BATTLE_RECORD, record);
    }
    pb::msg_PlayerReportBattleResultReq report;
    report.set_battleid(started.battleid());
    report.set_battlemode(start.battlemode());
    report.set_battletime(60);
    report.set_chapter(bossRush ? 301 : start.chapter());
    report.set_section(bossRush ? bossRushMap : start.section());
    pb::PlayerBattleResult* own = report.add_playerresults();
    own->set_charid(info.char_().charid());
    own->set_charname(info.char_().charname());
    own->set_result(result);
    own->set_level(info.char_().level());
    own->set_team(1);
    own->set_sex(info.char_().gender());
    pb::PlayerBattleReport* counts = own->mutable_report();
    counts->set_reinforcesoldiercount(0);
    counts->set_killsoldiercount(0);
    counts->set_defensedeathsoldiercount(0);
    counts->set_sendtroopscount(0);
    counts->set_pvestar(stars);
    return ask(pb::PLAYER_REPORT_BATTLE_RESULT, &report, pb::BATTLE_RESULT_BRO);
}

// A start of the mode (a street rush's on the building at `buildingPos`).
inline pb::msg_StartBattleReq startOf(pb::BattleMode mode, int buildingPos = -1)
{
    pb::msg_StartBattleReq start;
    start.set_battlemode(mode);
    if (buildingPos >= 0) {
        start.set_streetrushbuildingpos(buildingPos);
    }
    return start;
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
inline bool logInNewPlayer(int port, const std::string& username, const std::string& charName,
                           pb::Gender gender = pb::BOY)
{
    pb::msg_createCharacterReq create;
    create.set_gender(gender);
    create.set_charname(charName);
    return logInPlayer(port, username) && ask(pb::CREATE_CHARACTER, &create, pb::LOGIN);
}

// Fashions another player wears: a hat, and a background that adds no fighting power (no equipment piece).
constexpr int kVipCap = 101001;
constexpr int kDuskSky = 105001;

// What another player sees of the logged-in one once it paid, as a player does on the server's own records
// (a server started with --confirm-recharges 0 --debug-requests): a recharge of 680 money, VIP level 2, and
// the fashion worn; false when the server refused a step.
inline bool becomeVipWearing(int fashion)
{
    pb::msg_rechargeReq order;
    order.set_productid("3");  // 680 money, paid at once
    pb::msg_debugCreateGoods piece;
    piece.set_templateid(fashion);
    piece.set_count(1);
    pb::msg_characterGoodsItems bag;
    if (!ask(pb::RECHARGE, &order, pb::RECHARGE) || !ask(pb::DEBUG_CREATE_GOODS, &piece, pb::DEBUG_CREATE_GOODS) ||
        !askFor(pb::CHARACTER_GOODS_ITEMS, nullptr, bag)) {
        return false;
    }
    for (const pb::CharacterGoodsItemDef& item : bag.items()) {
        if (item.templateid() == fashion) {
            pb::msg_equipFashion wear;
            wear.set_fashionitemid(item.itemid());
            return ask(pb::EQUIP_FASHION, &wear, pb::AVATAR_INFO);
        }
    }
    return false;
}

}  // namespace vela::test
