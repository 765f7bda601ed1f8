/*
 * Runs the PVE proxy through its replies, its time-based rules and its requests, from single
 * handlers up to a full round trip with a local game server. Most tests deliver a reply and
 * compare the PVE data, the player's character record, the posted notices and one shared event
 * log. That log collects alerts, blocking views, drop effects and guide activations in the order
 * they happen. Time comes from a clock the fixture controls, so limits can be tested to the
 * second. Proxy and PVE data are created anew for each test, while the player data is only
 * cleared.
 */
#include "model/proxy/PVEProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "GameServerSession.h"
#include "LocalGameServer.h"
#include "LocalPeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "cocoa/VLBoxedValues.h"
#include "common/ConfigManager.h"
#include "model/PopupNotices.h"
#include "model/PveNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/ModelReactions.h"
#include "pb/battle.pb.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// 2026-03-10 12:00 in the tests' fixed zone (UTC+8).
constexpr int32_t kNoon = 1773115200;

// Views and reactions that also record the drop effect and the guide's module activations.
struct PveViews : vela::test::RecordedViews {
    using RecordedViews::RecordedViews;
    // Held as a member, the subscription lasts as long as the object whose `this` the observer
    // uses. A drop is logged as kind, count and name per item, then the fall height, with "first"
    // added for touch priority INT_MIN: "drop 0:30 2:2Scroll fall 40 first".
    vela::VLNotificationSubscription drops =
        PopupNotices::kShowDropItems.observe([this](const PopupNotices::ItemDrop* drop) {
            std::string line = "drop";
            for (const PopupNotices::DropItem& item : drop->items) {
                line += " " + std::to_string(item.kind) + ":" + std::to_string(item.count) + item.name;
            }
            events.push_back(line + " fall " + std::to_string(drop->fallHeight) +
                             (drop->touchPriority == INT_MIN ? " first" : ""));
        });
};
struct GuideReactions : ModelReactions {
    // Constructing the object installs it as the model's reactions, so guide activations land in
    // the same log as the view events and their order can be compared.
    explicit GuideReactions(Strings& events) : events(events) { install(this); }
    void activateGuideModule(const std::string& module) override { events.push_back("guide " + module); }
    Strings& events;
};

// The members at the end are initialised before SetUp runs, so the recorders are in place when
// init() is called.
class PVEProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlayerInfoData::getInstance()->clearPlayerState();
        // The clock reads `now` on every call, so a test moves time simply by assigning to it.
        TimeData::setClock([this] { return now; });
        vela::test::loadKeysAsTexts(dataFiles,
                                    {"BAG_FULL", "CLIMbING_TOWER_FAILD", "CORPSE_PLEASE_BUY_SUCCESS", "MONEY_IS_LACK",
                                     "TODAY_EXCHANGE_TIMES_LIMIT", "BUY_PVE_SHOP_FAILED", "GAIN_PVE_STAR_PRIZE_FAILED",
                                     "BATTLE_LIVE_MODE_ENTER_FULL", "LACK_GOLD", "LACK_MONEY"});
        // Handlers registered as a login registers them; its requests go nowhere.
        testedProxy->init();
    }
    void TearDown() override
    {
        PVEProxy::destroyInstance();
        PVEData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        LanguageManager::clearForTesting();
        // The clock set in SetUp captures this fixture and has to be dropped before the fixture is
        // destroyed.
        TimeData::setClock(nullptr);
    }

    // Empties the log while handing it over, so events do not carry into the next check.
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }
    static pb::PvePassRecord passRecord(int chapter, int section)
    {
        pb::PvePassRecord record;
        // Chapter 2, section 4 gives map id 2004, so different sections get different ids as long
        // as sections stay below 1000.
        record.set_mapid(chapter * 1000 + section);
        record.set_chapter(chapter);
        record.set_section(section);
        record.set_times(1);
        record.set_starcount(3);
        return record;
    }
    static pb::FriendPassRecordDef friendRecord(const std::string& uid, int chapter, int section)
    {
        pb::FriendPassRecordDef record;
        record.set_uid(uid);
        record.set_name(uid);
        record.set_sex(1);
        record.set_pic("");
        record.set_chapter(chapter);
        record.set_section(section);
        return record;
    }
    // A map record with every required field, as the server sends one.
    static pb::PveMap completeMap(int mapId, int chapter, int section)
    {
        // A body that lacks a required field does not parse, so a map meant for delivery needs
        // them all. Strings and bools have their own branches and the rest is set as int32; a
        // required field of any other type would make protobuf abort here.
        pb::PveMap map;
        const google::protobuf::Reflection* reflection = map.GetReflection();
        for (int i = 0; i < map.GetDescriptor()->field_count(); ++i) {
            const google::protobuf::FieldDescriptor* field = map.GetDescriptor()->field(i);
            // Setting a required field to its zero marks it present.
            if (field->is_required() && field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_STRING) {
                reflection->SetString(&map, field, "");
            } else if (field->is_required() && field->cpp_type() == google::protobuf::FieldDescriptor::CPPTYPE_BOOL) {
                reflection->SetBool(&map, field, false);
            } else if (field->is_required()) {
                reflection->SetInt32(&map, field, 0);
            }
        }
        // Set after the loop, which would otherwise put these fields back to 0.
        map.set_mapid(mapId);
        map.set_chapter(chapter);
        map.set_section(section);
        return map;
    }
    // Gives the live character record, so tests can prepare the fields the proxy reads and check
    // the ones it writes.
    pb::CharDef& character() { return *PlayerInfoData::getInstance()->mutableCharDef(); }

    // Fresh instances for each test.
    PVEProxy* testedProxy = (PVEProxy::destroyInstance(), PVEProxy::getInstance());
    PVEData& pveData = (PVEData::destroyInstance(), *PVEData::getInstance());
    int32_t now = kNoon;
    vela::test::DataFiles dataFiles{false};
    Strings eventLog;
    PveViews views{eventLog};
    GuideReactions guideReactions{eventLog};
};

TEST_F(PVEProxyTest, PassRecordsAfterLoginPlayNoPassAnimationAndOpenTheCardShopGuide)
{
    vela::test::PostRecorder posts({"UpdateSectionPassRecord"});
    pb::msg_pvePassRecords one;
    *one.add_records() = passRecord(2, 4);
    // A list with a single record counts as a new pass even when it comes first, and it does not
    // activate the guide.
    vela::test::deliverReply(pb::PVE_PASS_RECORDS, one);
    EXPECT_EQ(pveData.newPassChapter(), 2);
    EXPECT_TRUE(takeEvents().empty());

    pb::msg_pvePassRecords full;
    *full.add_records() = passRecord(1, 1);
    *full.add_records() = passRecord(3, 2);
    // The first list with more than one record is taken as the login's full list. It clears the
    // mark left by the single record, 2 back to 0, and activates the guide's CardShopPanel.
    vela::test::deliverReply(pb::PVE_PASS_RECORDS, full);
    EXPECT_TRUE(pveData.isPassSection(3, 2));
    EXPECT_EQ(pveData.newPassChapter(), 0);
    EXPECT_EQ(pveData.newPassSection(), 0);
    EXPECT_EQ(takeEvents(), Strings{"guide CardShopPanel"});

    // Later lists, whatever their length, mark the new pass.
    *full.add_records() = passRecord(4, 1);
    // The list now has three records, and its last one, section 4-1, becomes the new pass. Three
    // lists so far make three notices.
    vela::test::deliverReply(pb::PVE_PASS_RECORDS, full);
    EXPECT_EQ(pveData.newPassChapter(), 4);
    EXPECT_EQ(posts.names().size(), 3u);

    // A body that is no list changes nothing.
    const std::string garbage = "\x0a\x05";
    // The bytes announce a field of five bytes and then end, so parsing fails and no notice is
    // posted.
    vela::test::deliverReply(pb::PVE_PASS_RECORDS, &garbage);
    EXPECT_EQ(posts.names().size(), 3u);
}

TEST_F(PVEProxyTest, MapsBattleRecordsAndFriendsProgress)
{
    // Section 3-5 already has map 3105 when the reply brings map 3005 for the same section.
    pveData.setPVEMap(completeMap(3105, 3, 5));
    pb::msg_pveMaps maps;
    *maps.add_maps() = completeMap(3005, 3, 5);
    *maps.add_maps() = completeMap(3006, 3, 6);
    vela::test::deliverReply(pb::PVE_MAPS, maps);
    // Appended after the rows held: the earlier row of a section stays the one found.
    EXPECT_EQ(pveData.getPveMap(3, 5)->mapid(), 3105);
    ASSERT_NE(pveData.getPveMapById(3006), nullptr);

    vela::test::PostRecorder posts({"UPDATE_PVE_BATTLE_RECORD", "PVEProxyUpdateFriendChapterInfo"});
    pb::msg_pveBattleRecords battles;
    pb::PveBattleRecord* battle = battles.add_records();
    battle->set_mapid(3005);
    battle->set_chapter(3);
    battle->set_section(5);
    battle->set_todaybattletimes(2);
    // One minute before the test's clock, so the battle falls on the current day.
    battle->set_lastbattletime(kNoon - 60);
    vela::test::deliverReply(pb::PVE_BATTLE_RECORDS, battles);
    EXPECT_EQ(pveData.getPveTodayBattleCount(3, 5), 2);

    pb::msg_requestFriendPassRecordsRes friends;
    *friends.add_records() = friendRecord("u1", 3, 4);
    *friends.add_records() = friendRecord("u1", 3, 9);
    *friends.add_records() = friendRecord("u1", 4, 1);
    // One record per friend and chapter is kept, and the first one wins. Of u1's three records,
    // 3-4 and 4-1 stay and 3-9 is dropped.
    vela::test::deliverReply(pb::REQUEST_FRIEND_PASS_RECORDS, friends);
    friends.Clear();
    *friends.add_records() = friendRecord("u1", 3, 10);
    *friends.add_records() = friendRecord("u2", 3, 2);
    // A second reply adds to what is held instead of replacing it. u1 already has a record in
    // chapter 3, so 3-10 is dropped, while u2 is new there and brings the count to 2.
    vela::test::deliverReply(pb::REQUEST_FRIEND_PASS_RECORDS, friends);
    const auto& held = testedProxy->getFriendPassRecords();
    ASSERT_EQ(held.at(3).size(), 2u);
    EXPECT_EQ(held.at(3)[0].section(), 4);
    EXPECT_EQ(held.at(3)[1].uid(), "u2");
    EXPECT_EQ(held.at(4).size(), 1u);
    EXPECT_EQ(posts.names(), (Strings{"UPDATE_PVE_BATTLE_RECORD", "PVEProxyUpdateFriendChapterInfo",
                                      "PVEProxyUpdateFriendChapterInfo"}));
}

TEST_F(PVEProxyTest, SweepRepliesPostTheirAwardsOrAlertAndTakeTheBlockingViewDown)
{
    // Only compared with null, to tell whether the notice was posted; the reply behind it is not
    // read.
    const pb::msg_StartBattlefieldRaidsRes* swept = nullptr;
    const vela::VLNotificationSubscription watch =
        PveNotices::kStartBattlefieldRaidsSucceed.observe([&](auto* reply) { swept = reply; });
    vela::test::PostRecorder tower({"StartTowerBattlefieldRaidsSucceed"});
    struct Case {
        int result;
        bool posted;
        // The expected events are in order: an alert comes before the blocking view is taken down.
        // Result 1 gives no alert at all.
        Strings events;
    } cases[] = {
        {0, true, {"unblock"}},
        {1, false, {"unblock"}},
        {2, false, {"alert BAG_FULL", "unblock"}},
    };
    for (const Case& c : cases) {
        // Reset for each case, or the pointer from the successful first case would make the later
        // ones look posted.
        swept = nullptr;
        pb::msg_StartBattlefieldRaidsRes reply;
        reply.set_result(static_cast<pb::msg_StartBattlefieldRaidsRes::ResultType>(c.result));
        vela::test::deliverReply(pb::START_BATTLEFIELD_RAIDS, reply);
        EXPECT_EQ(swept != nullptr, c.posted) << c.result;
        EXPECT_EQ(takeEvents(), c.events) << c.result;
    }
    pb::msg_StartTowerBattlefieldRaidsRes towerReply;
    // The first pair is spelled out because the element type of the list is deduced from it; the
    // braced entries after it convert to that type. Unlike the section sweep, the tower sweep
    // alerts on result 1.
    for (auto [result, events] : {std::pair<int, Strings>{0, {"unblock"}},
                                  {1, {"alert CLIMbING_TOWER_FAILD", "unblock"}},
                                  {2, {"alert BAG_FULL", "unblock"}}}) {
        towerReply.set_result(static_cast<pb::msg_StartTowerBattlefieldRaidsRes::ResultType>(result));
        vela::test::deliverReply(pb::START_TOWER_BATTLEFIELD_RAIDS, towerReply);
        EXPECT_EQ(takeEvents(), events) << result;
    }
    // Of the three tower replies only the one with result 0 posts the notice.
    EXPECT_EQ(tower.names().size(), 1u);
    // No body: the blocking view stays up.
    vela::test::deliverReply(pb::START_BATTLEFIELD_RAIDS, nullptr);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(PVEProxyTest, ResetOfASectionsBattlesNeedsAKnownMapWithBattles)
{
    // These maps go into the data directly and are never parsed from a body, so the other required
    // fields can stay unset. Section 1-2 gets a battle record below, section 1-3 does not.
    pb::PveMap map;
    map.set_mapid(1002);
    map.set_chapter(1);
    map.set_section(2);
    pveData.setPVEMap(map);
    map.set_mapid(1003);
    map.set_section(3);
    pveData.setPVEMap(map);
    pb::PveBattleRecord battle;
    battle.set_mapid(1002);
    battle.set_chapter(1);
    battle.set_section(2);
    battle.set_todaybattletimes(3);
    battle.set_lastbattletime(kNoon);
    pveData.setPVEBattleRecord(battle);
    const pb::PveMap* reset = nullptr;
    const vela::VLNotificationSubscription watch =
        PveNotices::kResetBattleTimesSucceed.observe([&](const pb::PveMap* section) { reset = section; });

    pb::msg_resetPveBattleTimesRes reply;
    reply.set_res(pb::msg_resetPveBattleTimesRes::OK);
    // 0 stands for a reply without a map id, 9999 is a map not held, and 1003 is held but has no
    // battles. Each result is OK, yet the reply only unblocks and posts nothing.
    for (int mapId : {0, 9999, 1003}) {
        if (mapId == 0) {
            reply.clear_mapid();
        } else {
            reply.set_mapid(mapId);
        }
        vela::test::deliverReply(pb::RESET_PVE_BATTLE_TIMES, reply);
        EXPECT_EQ(reset, nullptr) << mapId;
        EXPECT_EQ(takeEvents(), Strings{"unblock"}) << mapId;
    }
    reply.set_mapid(1002);
    // A refusal for the right map must leave the count at 3.
    reply.set_res(pb::msg_resetPveBattleTimesRes::FAILED);
    vela::test::deliverReply(pb::RESET_PVE_BATTLE_TIMES, reply);
    EXPECT_EQ(pveData.getPVEBattleRecord(1, 2)->todaybattletimes(), 3);
    reply.set_res(pb::msg_resetPveBattleTimesRes::OK);
    vela::test::deliverReply(pb::RESET_PVE_BATTLE_TIMES, reply);
    // The notice carries the held map itself, hence the comparison of addresses.
    EXPECT_EQ(reset, pveData.getPveMapById(1002));
    // The count of battles drops from 3 to 0, and the reset is counted on the same record.
    EXPECT_EQ(pveData.getPVEBattleRecord(1, 2)->todaybattletimes(), 0);
    EXPECT_EQ(pveData.getPVEBattleRecord(1, 2)->todayresettimes(), 1);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock"}));
}

TEST_F(PVEProxyTest, MysteryAwardBattleLastsAnHourUntilEntered)
{
    vela::test::PostRecorder posts({"PVEProxyActivationMysteryAwardBattleNotification"});
    pb::msg_ActivationMysteryAwardBattleRes push;
    // The activation is exactly 3600 seconds old, the last moment it still counts: 0 seconds are
    // left and the battle is open. One second later the remainder is -1 and it is closed.
    push.set_activationtime(kNoon - 3600);
    vela::test::deliverReply(pb::ACTIVATION_MYSTERY_AWARD_BATTLE, push);
    EXPECT_EQ(posts.names().size(), 1u);
    EXPECT_TRUE(testedProxy->isMysteryBattleActivated());
    EXPECT_TRUE(testedProxy->isActivationMysteryAwardBattle());
    EXPECT_EQ(testedProxy->mysteryAwardBattleLeftSecond(), 0);
    now = kNoon + 1;
    EXPECT_FALSE(testedProxy->isActivationMysteryAwardBattle());
    EXPECT_EQ(testedProxy->mysteryAwardBattleLeftSecond(), -1);

    // With the clock at kNoon + 1, an activation at kNoon + 10 lies in the future. Neither that
    // nor a negative time opens the battle.
    for (int64_t activation : {int64_t{kNoon} + 10, int64_t{-5}}) {
        character().set_activationmysteryawardbattletime(activation);
        EXPECT_FALSE(testedProxy->isActivationMysteryAwardBattle()) << activation;
    }
    character().set_activationmysteryawardbattletime(kNoon - 100);
    // An entry in the same second as the activation does not use the battle up; one second later,
    // at kNoon - 99, it does.
    character().set_entermysteryawardbattletime(kNoon - 100);
    EXPECT_TRUE(testedProxy->isActivationMysteryAwardBattle());
    character().set_entermysteryawardbattletime(kNoon - 99);
    EXPECT_FALSE(testedProxy->isActivationMysteryAwardBattle());
}

TEST_F(PVEProxyTest, CorpseEntryPurchases)
{
    vela::test::PostRecorder posts({"BUY_COPSE_BATTLE_TIME_SUCCESS"});
    character().set_remaincorpsebattletimes(1);
    struct Case {
        int result;
        const char* alert;
    } cases[] = {{0, "CORPSE_PLEASE_BUY_SUCCESS"},
                 {1, "BUY_PVE_SHOP_FAILED"},
                 {2, "TODAY_EXCHANGE_TIMES_LIMIT"},
                 {3, "MONEY_IS_LACK"}};
    // Only result 0 is a success, so the checks after the loop expect one purchase: entries left
    // go from 1 to 2, bought ones from 0 to 1, with a single notice.
    for (const Case& c : cases) {
        pb::msg_buyCorpseBattleTimesRes reply;
        reply.set_result(static_cast<pb::msg_buyCorpseBattleTimesRes::ResultType>(c.result));
        vela::test::deliverReply(pb::BUY_CORPSE_BATTLE_TIMES, reply);
        EXPECT_EQ(takeEvents(), Strings{std::string("alert ") + c.alert}) << c.result;
    }
    EXPECT_EQ(character().remaincorpsebattletimes(), 2);
    EXPECT_EQ(character().buycorpsebattletimes(), 1);
    EXPECT_EQ(posts.names().size(), 1u);
    // Without its result the reply changes nothing.
    vela::test::deliverReply(pb::BUY_CORPSE_BATTLE_TIMES, nullptr);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(PVEProxyTest, StarPrizesDropTheGoodsThatAreKnown)
{
    dataFiles.ship("dbc/pve_map.json", R"({"Items": [{"Chapter": 1, "Section": 1}]})");
    // The prize has three goods slots: 200101 gets a template below, 999 has none, and the third
    // has id 0 with a count of 5.
    dataFiles.ship("dbc/pve_star_prize.json", R"({"Items": [{"PrizeId": 11, "Chapter": 1, "PrizeGold": 30,
        "PrizeMoney": 0, "PrizeGoods1": 200101, "PrizeGoods1Count": 2, "PrizeGoods2": 999, "PrizeGoods2Count": 1,
        "PrizeGoods3": 0, "PrizeGoods3Count": 5}]})");
    // Reads the two files shipped above, so they have to be in place first.
    pveData.parseJsonData("dbc/");
    pb::GoodsTemplateDef goods;
    goods.set_templateid(200101);
    goods.set_name("Scroll");
    GoodsData::getInstance()->setGoodsTemplate(goods);

    int gained = 0;
    // A notice without an id would give -1, which keeps it apart from 0, where no notice came.
    const vela::VLNotificationSubscription watch =
        PveNotices::kGainPveStarPrizeSuccess.observe([&](vela::VLInteger* id) { gained = id ? id->getValue() : -1; });
    pb::msg_gainPveStarPrizeRes reply;
    reply.set_result(pb::msg_gainPveStarPrizeRes::FAILED);
    reply.set_prizeid(11);
    vela::test::deliverReply(pb::GAIN_PVE_STAR_PRIZE, reply);
    EXPECT_EQ(takeEvents(), Strings{"alert GAIN_PVE_STAR_PRIZE_FAILED"});
    reply.set_result(pb::msg_gainPveStarPrizeRes::SUCCEED);
    // A success that names no prize records nothing as gained.
    reply.clear_prizeid();
    vela::test::deliverReply(pb::GAIN_PVE_STAR_PRIZE, reply);
    EXPECT_EQ(character().gainedpvestarprizeids_size(), 0);
    reply.set_prizeid(11);
    vela::test::deliverReply(pb::GAIN_PVE_STAR_PRIZE, reply);
    EXPECT_EQ(gained, 11);
    ASSERT_EQ(character().gainedpvestarprizeids_size(), 1);
    // Kind 0 carries the 30 gold and kind 2 the two scrolls. The money of 0, the unknown goods 999
    // and the slot with id 0 leave no entry.
    EXPECT_EQ(takeEvents(), Strings{"drop 0:30 2:2Scroll fall 40 first"});
    // TearDown does not touch GoodsData, so the template is removed here.
    GoodsData::getInstance()->goodsTemplates.clear();
}

TEST_F(PVEProxyTest, LiveModeEntriesCountTwoFreeAndThoseBoughtToday)
{
    pb::CharDef& charDef = character();
    charDef.set_lastlivemodetime(kNoon - 86400);
    charDef.set_lastbuylivemodetime(kNoon - 3600);
    charDef.set_dailybuylivemodetimes(3);
    // The last entry was a day ago, so the two free entries are back, and the three bought an hour
    // ago still count: 2 + 3 = 5.
    EXPECT_EQ(testedProxy->getSatanSealEnterCount(), 5);
    charDef.set_lastbuylivemodetime(kNoon - 86400);
    EXPECT_EQ(testedProxy->getSatanSealEnterCount(), 2);
    // The getter also writes: once the last purchase is a day old, asking for the count sets the
    // bought number to 0.
    EXPECT_EQ(charDef.dailybuylivemodetimes(), 0);
    // An entry today keeps the count left.
    charDef.set_lastlivemodetime(kNoon - 60);
    // After an entry today this field is the number left and is returned as it is, with no free
    // entries added.
    charDef.set_dailylivemodetimes(1);
    EXPECT_EQ(testedProxy->getSatanSealEnterCount(), 1);

    vela::test::PostRecorder posts({"BuyLiveModeEnterCountSuccess"});
    pb::msg_buyLiveModeTimesRes reply;
    reply.set_res(pb::msg_buyLiveModeTimesRes::OK);
    vela::test::deliverReply(pb::BUY_LIVE_MODE_TIMES, reply);
    // The purchase adds one to the entries left, 1 to 2, and one to those bought, which the getter
    // had set back to 0. The time of purchase comes from the test's clock.
    EXPECT_EQ(charDef.dailylivemodetimes(), 2);
    EXPECT_EQ(charDef.dailybuylivemodetimes(), 1);
    EXPECT_EQ(charDef.lastbuylivemodetime(), kNoon);
    EXPECT_EQ(posts.names().size(), 1u);
    EXPECT_EQ(takeEvents(), Strings{"alert CORPSE_PLEASE_BUY_SUCCESS"});
    // The refusals alert and leave the two entries untouched, as the last check confirms.
    for (auto [res, alert] :
         {std::pair<int, const char*>{2, "alert BUY_PVE_SHOP_FAILED"}, {3, "alert BATTLE_LIVE_MODE_ENTER_FULL"}}) {
        reply.set_res(static_cast<pb::msg_buyLiveModeTimesRes::ResCode>(res));
        vela::test::deliverReply(pb::BUY_LIVE_MODE_TIMES, reply);
        EXPECT_EQ(takeEvents(), Strings{alert});
    }
    EXPECT_EQ(charDef.dailylivemodetimes(), 2);
}

TEST_F(PVEProxyTest, LoadingTipsByLevelBand)
{
    ConfigHost& host = ConfigManager::getInstance()->host();
    // A copy taken before the test adds its own tips, so it shows which bands were already filled.
    const auto saved = host.loadingTips();
    for (int band : {1, 5, 10, 15}) {
        host.addLoadingTip(band, "band " + std::to_string(band));
    }
    // A band is named by its lowest level and reaches up to the next one: 4 still belongs to band
    // 1, 5 opens band 5, and 40 stays in band 15. Level 0 falls into band 1 as well.
    for (auto [level, band] : {std::pair{0, 1}, {4, 1}, {5, 5}, {9, 5}, {10, 10}, {14, 10}, {15, 15}, {40, 15}}) {
        character().set_level(level);
        // Tips loaded before this test may share the band.
        if (saved.count(band) == 0) {
            EXPECT_EQ(PVEProxy::getLoadingTip(), "band " + std::to_string(band)) << level;
        }
    }
}

TEST_F(PVEProxyTest, TheLoginRequestsAsTheServerReceivesThem)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    // The init() in SetUp ran without a connection. This one sends the four login requests, which
    // have empty bodies and take the numbers 1 to 4, so the sweep becomes number 5.
    testedProxy->init();
    testedProxy->sendStartBattlefieldRaids(3, 5, 10);
    pb::msg_StartBattlefieldRaidsReq raid;
    raid.set_chapter(3);
    raid.set_section(5);
    raid.set_totalcount(10);
    EXPECT_EQ(
        peer.awaitLines("envelope", 5),
        (Strings{"envelope 128 1 body=", "envelope 20126 2 body=", "envelope 20042 3 body=", "envelope 20043 4 body=",
                 "envelope 20055 5 body=" + vela::test::hexOf(raid.SerializeAsString())}));
    // Only the sweep puts up the blocking view; the login requests do not.
    EXPECT_EQ(takeEvents(), Strings{"block"});
    NetConnection::getInstance()->close();
}

// The chapters' start-up requests and a sweep against the local game server,
// after a login that creates the character.
TEST_F(PVEProxyTest, TheLocalGameServerAnswersTheRecordsAndASweep)
{
    vela::test::TempDir folder;
    // The port is picked before the server starts, because both the server's arguments and the
    // connection need it.
    const int wsPort = vela::test::unusedPort();
    vela::test::LocalPeer server({"/usr/bin/env", "PYTHONPATH=" + vela::test::sourceDir() + "/tools",
                                  vela::test::python(), "-m", "game_server", "--pb",
                                  vela::test::binaryDir() + "/python", "--data", folder.path(), "--ws-port",
                                  std::to_string(wsPort), "--clock", folder.file("clock")});
    ASSERT_TRUE(server.started());
    NetConnection* connection = NetConnection::getInstance();
    {
        // The recorder exists before the connection is opened, so the notice cannot slip by. The
        // inner scope ends it as soon as the connection stands.
        vela::test::PostRecorder connected({"OnServerConnected"});
        ASSERT_TRUE(connection->init("127.0.0.1", static_cast<unsigned>(wsPort)));
        ASSERT_TRUE(vela::test::pumpUntil([&] { return !connected.posts.empty(); }));
    }
    pb::msg_verifyUser verify;
    verify.set_username("pve_round_trip");
    verify.set_token("secret");
    // The three messages are sent one after another without waiting for replies, so their order
    // matters: verify the user, log in, create the character.
    connection->sendMessage(pb::VERIFY_USER, verify);
    pb::msg_loginReq login;
    login.set_zoneid(1);
    connection->sendMessage(pb::LOGIN, login);
    pb::msg_createCharacterReq create;
    create.set_gender(pb::BOY);
    create.set_charname("Tarn");
    connection->sendMessage(pb::CREATE_CHARACTER, create);

    vela::test::PostRecorder posts({"UpdateSectionPassRecord", "UPDATE_PVE_BATTLE_RECORD", "PVEProxyUpdateShopItem",
                                    "PVEProxyStartBattlefieldRaidsSucceed"});
    testedProxy->init();
    // Four notices are watched, but init() brings only three. The fourth belongs to a successful
    // sweep and must not appear yet.
    ASSERT_TRUE(vela::test::pumpUntil([&] { return posts.posts.size() == 3; }));
    EXPECT_EQ(posts.names(),
              (Strings{"UpdateSectionPassRecord", "UPDATE_PVE_BATTLE_RECORD", "PVEProxyUpdateShopItem"}));
    EXPECT_EQ(testedProxy->getShopConfigs().size(), 3u);
    EXPECT_EQ(testedProxy->getShopItems().size(), 1u);
    // A new character has no stars and is already on level 1 of the server's three tiers.
    EXPECT_EQ(testedProxy->getStarShopLevel(), 1);

    // A section not passed cannot be swept: the refusal takes the blocking view down, nothing more.
    testedProxy->sendStartBattlefieldRaids(1, 1, 1);
    // Waits for two events, because "block" is logged on sending and "unblock" only once the reply
    // has come.
    ASSERT_TRUE(vela::test::pumpUntil([&] { return eventLog.size() == 2; }));
    EXPECT_EQ(takeEvents(), (Strings{"block", "unblock"}));
    EXPECT_EQ(posts.posts.size(), 3u);

    // The section won with 3 stars, its battle reported: the server keeps the pass, which the next
    // login's records bring back, and the section can be swept.
    pb::msg_StartBattleReq start = vela::test::startOf(pb::STORY);
    start.set_chapter(1);
    start.set_section(1);
    // The battle's time passes on the server's clock, which its check of the report reads.
    ASSERT_TRUE(vela::test::fightAlone(
        start, pb::WIN, 1, 3, [&folder](int seconds) { vela::test::moveClockOn(folder.file("clock"), seconds); }));
    connection->close();
    // Clears the local records, so the pass found after the second login can only have come from
    // the server.
    PVEData::getInstance()->clearPlayerState();
    ASSERT_TRUE(vela::test::logInPlayer(wsPort, "pve_round_trip"));
    testedProxy->init();
    // Waits for the record itself rather than for a number of notices, as the earlier login has
    // already added its own to the recorder.
    ASSERT_TRUE(vela::test::pumpUntil([] { return PVEData::getInstance()->getPVEPassRecord(1, 1) != nullptr; }));
    EXPECT_EQ(PVEData::getInstance()->getPVEPassRecord(1, 1)->starcount(), 3);
    // A sweep run uses a voucher: the chapter's first star box holds some.
    testedProxy->sendGainPveStarPrize(11);
    // Sent right after the prize request without waiting for its reply, so this order has to stay:
    // the voucher must be there when the server handles the sweep.
    testedProxy->sendStartBattlefieldRaids(1, 1, 1);
    ASSERT_TRUE(vela::test::pumpUntil([&] {
        // Counts the sweep notice by name, since the second init() posts the other notices again
        // and the total would say little.
        const Strings names = posts.names();
        return std::count(names.begin(), names.end(), "PVEProxyStartBattlefieldRaidsSucceed") == 1;
    }));
    connection->close();
}

}  // namespace
