/*
 * Delivers soldier replies by message id and checks the soldier store, the posted notifications
 * and the alerts and unblocks recorded as strings. Tests seed the store through soldier() and then
 * send one reply object several times, changing a few fields between deliveries. Fields that are
 * not reset carry over, and so does the state of the store, so the steps inside a test depend on
 * their order. takeEvents() and posts.posts.clear() mark where a new step starts counting. The
 * last test checks the batch of requests as a peer receives it.
 */
#include "model/proxy/SoldierProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "FramePump.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/data/LogManager.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/SoldierData.h"
#include "model/data/TimeData.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class SoldierProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Replies are delivered without naming the proxy, so it must exist first. This fixture
        // does not destroy it, so what has to be reset between tests is the data behind it.
        SoldierProxy::getInstance();
        soldierData.clearPlayerState();
        PlayerInfoData::getInstance()->clearPlayerState();
        // Each key is loaded as its own text, so an expected event such as "alert LACK_GOLD" names
        // the key instead of a translated sentence.
        vela::test::loadKeysAsTexts(
            dataFiles,
            {"SOLDIER_JOIN_BATTLE_SUCCEED", "SOLDIER_JOIN_BATTLE_FAILED", "SOLDIER_UPGRADE_SUCCEED",
             "SOLDIER_UPGRADE_FAILED", "LACK_GOLD", "SOLDIER_MERGE_FAILED", "SOLDIER_MERGE_SUCCEED",
             "TATTOO_CELL_OPEN_FAILED", "LACK_SOLDIER_LEVEL", "SOLDIER_EXCHANGE_FAILED", "SOLDIER_EXCHANGE_SUCCEED"});
    }
    void TearDown() override
    {
        soldierData.clearPlayerState();
        LanguageManager::clearForTesting();
        // One test fixes the clock; without this reset its constant time would reach the tests
        // after it.
        TimeData::setClock(nullptr);
    }

    // Returns the record held by the store, not the local def, so a test that keeps the reference
    // sees what later replies change. Experience and strengthening start at 0; no level info is
    // set, so it is there only once a reply or the test writes it.
    pb::CharacterSoldierDef& soldier(const std::string& id, int templateId, int level)
    {
        pb::CharacterSoldierDef def;
        def.set_soldierid(id);
        def.set_templateid(templateId);
        def.set_level(level);
        def.set_curlevelexp(0);
        def.set_strengthenlevel(0);
        def.set_curstrengthenlevelexp(0);
        soldierData.setSoldier(def);
        return *soldierData.getSoldier(id);
    }
    // Swapping hands over the strings and empties the log in one step. The log object itself
    // stays, because the recorded views keep writing to it.
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }

    SoldierData& soldierData = *SoldierData::getInstance();
    vela::test::DataFiles dataFiles{false};
    // Declared before views, which is built on it: members are constructed in declaration order
    // and destroyed in reverse, so the log exists for as long as the views do.
    Strings eventLog;
    vela::test::RecordedViews views{eventLog};
};

TEST_F(SoldierProxyTest, UpgradeReplies)
{
    pb::CharacterSoldierDef& held = soldier("s1", 10001, 2);
    vela::test::PostRecorder posts({"SoldierLevelUp", "UpdateSoldierList"});
    pb::msg_upgradeSoldierRes reply;
    reply.set_result(pb::msg_upgradeSoldierRes::OK);
    reply.set_soldierid("s1");
    reply.set_curlevelexp(40);
    reply.set_level(3);
    reply.set_attackinc(5);
    reply.set_firstattackinc(7);
    // The start has to be stamped before the delivery, since handling the reply ends the
    // measurement and prints the interval. Capturing starts after the stamp, so only output from
    // the delivery is searched.
    LogManager::instance()->recordStartTimeStamp("SoldierUpgrade");
    testing::internal::CaptureStdout();
    vela::test::deliverReply(pb::UPGRADE_SOLDIER, reply);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("SoldierUpgrade: interval"), std::string::npos)
        << "the reply closes the upgrade's measurement";
    EXPECT_EQ(held.level(), 3);
    EXPECT_EQ(held.curlevelexp(), 40);
    EXPECT_EQ(held.levelinfo().level(), 3);
    EXPECT_EQ(held.levelinfo().attackinc(), 5);
    EXPECT_EQ(held.levelinfo().firstattackinc(), 7);
    // The level rose from 2 to 3, which adds the level-up notification, ahead of the list update,
    // and the success alert.
    EXPECT_EQ(posts.names(), (Strings{"SoldierLevelUp", "UpdateSoldierList"}));
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert SOLDIER_UPGRADE_SUCCEED"}));

    // The same level: experience and increments only.
    posts.posts.clear();
    // The reply still carries level 3, which the soldier now has; that alone makes this the case
    // without level-up notification or alert.
    reply.set_curlevelexp(60);
    reply.set_attackinc(6);
    vela::test::deliverReply(pb::UPGRADE_SOLDIER, reply);
    EXPECT_EQ(held.curlevelexp(), 60);
    EXPECT_EQ(held.levelinfo().attackinc(), 6);
    EXPECT_EQ(posts.names(), Strings{"UpdateSoldierList"});
    EXPECT_EQ(takeEvents(), Strings{"unblock"});

    // Expected notifications and events by result. An OK for an unknown soldier refreshes the list
    // but raises no alert, as no held level could rise. FAILED refreshes the list and alerts. The
    // two level refusals only take the blocking view down.
    struct Case {
        int result;
        const char* soldierId;
        Strings posts;
        Strings events;
    } cases[] = {
        {pb::msg_upgradeSoldierRes::OK, "unknown", {"UpdateSoldierList"}, {"unblock"}},
        {pb::msg_upgradeSoldierRes::FAILED, "s1", {"UpdateSoldierList"}, {"unblock", "alert SOLDIER_UPGRADE_FAILED"}},
        {pb::msg_upgradeSoldierRes::SOLDIER_IS_TOP_LEVEL, "s1", {}, {"unblock"}},
        {pb::msg_upgradeSoldierRes::CHAR_LEVEL_NOT_SATISFIED, "s1", {}, {"unblock"}},
    };
    for (const Case& c : cases) {
        posts.posts.clear();
        reply.set_result(static_cast<pb::msg_upgradeSoldierRes::ResultType>(c.result));
        reply.set_soldierid(c.soldierId);
        // Level 9 differs from the held 3, so a case that wrongly wrote to the soldier would show
        // in the check after the loop.
        reply.set_level(9);
        vela::test::deliverReply(pb::UPGRADE_SOLDIER, reply);
        EXPECT_EQ(posts.names(), c.posts) << c.result;
        EXPECT_EQ(takeEvents(), c.events) << c.result;
    }
    EXPECT_EQ(held.level(), 3);

    // No body, or a reply without the experience: nothing but what it carries.
    posts.posts.clear();
    vela::test::deliverReply(pb::UPGRADE_SOLDIER, nullptr);
    EXPECT_EQ(takeEvents(), Strings{"unblock"});
    pb::msg_upgradeSoldierRes bare;
    bare.set_result(pb::msg_upgradeSoldierRes::OK);
    bare.set_soldierid("s1");
    // Five distinct values, next to the attack 6 and first attack 7 left by earlier replies, so an
    // increment that is wiped or lands in the wrong field changes the expected list {6, 2, 3, 4,
    // 8, 9, 7}.
    held.mutable_levelinfo()->set_defenceinc(2);
    held.mutable_levelinfo()->set_walkspeedinc(3);
    held.mutable_levelinfo()->set_conscribespeedinc(4);
    held.mutable_levelinfo()->set_evadeinc(8);
    held.mutable_levelinfo()->set_critinc(9);
    // Reads the held soldier anew on each call, so it can be used after every delivery. The order
    // is attack, defence, walk speed, conscription speed, evasion, critical, first attack; the
    // expected lists follow it.
    const auto increments = [&held] {
        const pb::SoldierLevelDef& level = held.levelinfo();
        return std::vector<int>{level.attackinc(), level.defenceinc(), level.walkspeedinc(),  level.conscribespeedinc(),
                                level.evadeinc(),  level.critinc(),    level.firstattackinc()};
    };
    vela::test::deliverReply(pb::UPGRADE_SOLDIER, bare);
    EXPECT_EQ(held.curlevelexp(), 60);
    EXPECT_EQ(held.level(), 3);
    EXPECT_EQ(increments(), (std::vector<int>{6, 2, 3, 4, 8, 9, 7}));

    // Now all seven increments are present while level and experience are still absent, so the
    // increments must be applied without either of them. The values 11 to 17 run in the order of
    // the lambda.
    bare.set_attackinc(11);
    bare.set_defenceinc(12);
    bare.set_walkspeedinc(13);
    bare.set_conscribespeedinc(14);
    bare.set_evadeinc(15);
    bare.set_critinc(16);
    bare.set_firstattackinc(17);
    vela::test::deliverReply(pb::UPGRADE_SOLDIER, bare);
    EXPECT_EQ(increments(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17}));
}

TEST_F(SoldierProxyTest, MergeReplies)
{
    pb::CharacterSoldierDef& dest = soldier("d", 10001, 5);
    soldier("a", 10001, 1);
    soldier("b", 10001, 1);
    // One of the materials owns a cell, so the test can see whether the cell is removed together
    // with the soldier.
    pb::SoldierCarving cell;
    cell.set_soldierid("a");
    cell.set_pos(1);
    soldierData.setSoldierTattoo(cell);
    vela::test::PostRecorder posts({"SoldierStrengthenLevelUp", "UpdateSoldierList"});

    pb::msg_strengthenSoldierRes reply;
    reply.set_result(pb::msg_strengthenSoldierRes::OK);
    reply.set_destsoldierid("d");
    reply.set_curstrengthenlevelexp(12);
    reply.add_sourcesoldierids("a");
    // Taking the mutable pointer already puts the level record into the reply, and the presence of
    // that record is what separates a level-up from a plain merge further down. The pointer must
    // not be used once the record is cleared.
    pb::SoldierStrengthenLevelDef* info = reply.mutable_strengthenlevelinfo();
    info->set_strengthenlevel(2);
    info->set_attackinc(30);
    info->set_defenceinc(0);
    info->set_walkspeedinc(0);
    info->set_conscribespeedinc(0);
    info->set_critrate(0);
    info->set_anticritrate(9);
    vela::test::deliverReply(pb::STRENGTHEN_SOLDIER, reply);
    EXPECT_EQ(dest.strengthenlevel(), 2);
    EXPECT_EQ(dest.curstrengthenlevelexp(), 12);
    EXPECT_EQ(dest.strengthenlevelinfo().attackinc(), 30);
    EXPECT_EQ(dest.strengthenlevelinfo().anticritrate(), 9);
    // Removal goes by the source ids in the reply: "a" is listed and disappears, "b" is not listed
    // and stays for a later step.
    EXPECT_EQ(soldierData.getSoldier("a"), nullptr);
    EXPECT_EQ(soldierData.getSoldierTattoos("a"), nullptr);  // the material's cells go with it
    EXPECT_NE(soldierData.getSoldier("b"), nullptr);
    EXPECT_EQ(posts.names(), (Strings{"SoldierStrengthenLevelUp", "UpdateSoldierList"}));
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert SOLDIER_MERGE_SUCCEED"}));

    // Without the level record: no level-up, and the level the soldier has stays.
    posts.posts.clear();
    reply.clear_strengthenlevelinfo();
    // An absent experience must not be read as 0: the 12 from the first merge has to survive this
    // reply.
    reply.clear_curstrengthenlevelexp();
    reply.clear_sourcesoldierids();
    vela::test::deliverReply(pb::STRENGTHEN_SOLDIER, reply);
    EXPECT_EQ(dest.strengthenlevel(), 2);
    EXPECT_EQ(dest.curstrengthenlevelexp(), 12);
    EXPECT_EQ(posts.names(), Strings{"UpdateSoldierList"});
    // Empties the log so that the next expectation starts from nothing.
    takeEvents();

    // An unknown destination: the materials still go.
    reply.set_destsoldierid("unknown");
    // The result is still OK from the first delivery, so the success alert appears although no
    // soldier "unknown" is held.
    reply.add_sourcesoldierids("b");
    vela::test::deliverReply(pb::STRENGTHEN_SOLDIER, reply);
    EXPECT_EQ(soldierData.getSoldier("b"), nullptr);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert SOLDIER_MERGE_SUCCEED"}));

    reply.set_destsoldierid("d");
    reply.set_result(pb::msg_strengthenSoldierRes::FAILED);
    // A refused merge still brings its experience: 12 becomes 20 in spite of FAILED. The reply
    // also still lists "b", which the step before removed, so a material no longer held has to be
    // tolerated.
    reply.set_curstrengthenlevelexp(20);
    vela::test::deliverReply(pb::STRENGTHEN_SOLDIER, reply);
    EXPECT_EQ(dest.curstrengthenlevelexp(), 20);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert SOLDIER_MERGE_FAILED"}));
    // Two deliveries share one check: the lack of gold gives an unblock and an alert, the reply
    // without a body just the second unblock.
    reply.set_result(pb::msg_strengthenSoldierRes::LACK_GOLD);
    vela::test::deliverReply(pb::STRENGTHEN_SOLDIER, reply);
    vela::test::deliverReply(pb::STRENGTHEN_SOLDIER, nullptr);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert LACK_GOLD", "unblock"}));
}

TEST_F(SoldierProxyTest, TattooCells)
{
    soldier("s1", 10001, 5);
    vela::test::PostRecorder posts({"UpdateSoldierTattoo", "UpdateSoldierTattooShop"});
    pb::msg_lockCarvingCellRes lock;
    lock.set_soldierid("s1");
    lock.set_pos(2);
    vela::test::deliverReply(pb::LOCK_CARVING_CELL, lock);  // a cell never received
    vela::test::deliverReply(pb::UNLOCK_CARVING_CELL, lock);
    EXPECT_TRUE(posts.posts.empty());
    EXPECT_EQ(soldierData.getSoldierTattoos("s1"), nullptr);

    pb::msg_openCarvingCellRes open;
    open.set_res(pb::msg_openCarvingCellRes::OK);
    // Points into the record owned by open, so open has to stay alive while it is used. The same
    // record serves again near the end of the test as the template for the cell list.
    pb::SoldierCarving* cell = open.mutable_carving();
    cell->set_soldierid("s1");
    cell->set_charid("c");
    cell->set_pos(2);
    cell->set_status(pb::OPEN);
    cell->set_carvingtemplateid(0);
    cell->set_openattributevalue(0);
    cell->set_secretattributevalue(0);
    cell->set_issecretattributeactive(false);
    vela::test::deliverReply(pb::OPEN_CARVING_CELL, open);
    ASSERT_NE(soldierData.getSoldierTattoo("s1", 2), nullptr);
    EXPECT_EQ(soldierData.getSoldierTattoos("s1")->size(), 1u);
    // Opening a cell concerns the shop as well as the tattoo view, so it posts both notifications;
    // locking and unlocking post only the first.
    EXPECT_EQ(posts.names(), (Strings{"UpdateSoldierTattoo", "UpdateSoldierTattooShop"}));

    posts.posts.clear();
    vela::test::deliverReply(pb::LOCK_CARVING_CELL, lock);
    // The status goes from OPEN to LOCKED and then to UNLOCKED: unlocking does not bring back the
    // OPEN the cell arrived with.
    EXPECT_EQ(soldierData.getSoldierTattoo("s1", 2)->status(), pb::LOCKED);
    vela::test::deliverReply(pb::UNLOCK_CARVING_CELL, lock);
    EXPECT_EQ(soldierData.getSoldierTattoo("s1", 2)->status(), pb::UNLOCKED);
    EXPECT_EQ(posts.names(), (Strings{"UpdateSoldierTattoo", "UpdateSoldierTattoo"}));
    // Four unblocks for the four lock and unlock replies, including the two for a cell that did
    // not exist yet. The open reply between them adds no event.
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "unblock", "unblock", "unblock"}));

    // A null text stands for a refusal that raises no alert.
    const std::pair<int, const char*> failures[] = {
        {pb::msg_openCarvingCellRes::FAILED, "alert TATTOO_CELL_OPEN_FAILED"},
        {pb::msg_openCarvingCellRes::LACK_GOLD, "alert LACK_GOLD"},
        {pb::msg_openCarvingCellRes::SOLDIER_LEVEL_NOT_SATISFILED, "alert LACK_SOLDIER_LEVEL"},
        {pb::msg_openCarvingCellRes::LACK_MONEY, nullptr},
    };
    for (auto [res, alert] : failures) {
        pb::msg_openCarvingCellRes refused;
        refused.set_res(static_cast<pb::msg_openCarvingCellRes::ResCode>(res));
        vela::test::deliverReply(pb::OPEN_CARVING_CELL, refused);
        // The null has to be tested first, because a std::string must not be built from a null
        // pointer.
        EXPECT_EQ(takeEvents(), alert ? Strings{alert} : Strings{}) << res;
    }

    // The lists and the cells the login's batch asks for; the cells arrive with one notification.
    pb::msg_carvingCosts costs;
    pb::CarvingCostDef* cost = costs.add_costs();
    cost->set_carvingpenlevl(1);
    cost->set_curcellcount(1);
    cost->set_lockcellcount(0);
    cost->set_gaincarvingexp(5);
    cost->set_costgoldcount(10);
    cost->set_costmoneycount(0);
    pb::msg_carvingPens pens;
    pb::CarvingPenDef* pen = pens.add_pens();
    pen->set_penid(1);
    pen->set_name("pen");
    pen->set_desc("");
    pen->set_level(1);
    pen->set_carvingexpprice(5);
    pen->set_moneyprice(0);
    pen->set_soldierlevellimit(1);
    pb::msg_openCarvingCellCosts cellCosts;
    pb::CarvingCellCost* cellCost = cellCosts.add_costs();
    cellCost->set_pos(2);
    cellCost->set_carvingexpprice(5);
    cellCost->set_moneyprice(1);
    cellCost->set_soldierlevellimit(3);
    // Each list arrives whole: the same replies again replace, not append.
    for (int round = 0; round < 2; ++round) {
        vela::test::deliverReply(pb::CARVING_COSTS, costs);
        vela::test::deliverReply(pb::CARVING_PENS, pens);
        vela::test::deliverReply(pb::OPEN_CARVING_CELL_COSTS, cellCosts);
    }
    EXPECT_EQ(soldierData.getSoldierTattooCosts().size(), 1u);
    ASSERT_EQ(soldierData.getSoldierTattooPens().size(), 1u);
    EXPECT_EQ(soldierData.getSoldierTattooPens()[0].name(), "pen");
    ASSERT_EQ(soldierData.getOpenTattooCellCosts().size(), 1u);
    EXPECT_EQ(soldierData.getOpenTattooCellCosts()[0].pos(), 2);
    pb::msg_soldierCarvings cells;
    *cells.add_carvings() = *cell;
    // The copy keeps soldier "s1" and status OPEN and differs only in position, so it is stored as
    // a new cell at 3 and does not overwrite the one at 2.
    cells.mutable_carvings(0)->set_pos(3);
    posts.posts.clear();
    vela::test::deliverReply(pb::SOLDIER_CARVINGS, cells);
    EXPECT_NE(soldierData.getSoldierTattoo("s1", 3), nullptr);
    EXPECT_EQ(posts.names(), Strings{"UpdateSoldierTattoo"});

    // A cell kept for a soldier the player does not hold takes no lock.
    cells.mutable_carvings(0)->set_soldierid("x");
    vela::test::deliverReply(pb::SOLDIER_CARVINGS, cells);
    // The store keeps the cell although no soldier "x" exists. The assertion also guards the
    // dereference below.
    ASSERT_NE(soldierData.getSoldierTattoo("x", 3), nullptr);
    posts.posts.clear();
    lock.set_soldierid("x");
    lock.set_pos(3);
    vela::test::deliverReply(pb::LOCK_CARVING_CELL, lock);
    // OPEN came along with the copied cell, so an applied lock would show as LOCKED here.
    EXPECT_EQ(soldierData.getSoldierTattoo("x", 3)->status(), pb::OPEN);
    EXPECT_TRUE(posts.posts.empty());
}

TEST_F(SoldierProxyTest, SoldiersWarSoldierBagAndSwap)
{
    vela::test::PostRecorder posts({"UpdateSoldierList", "UpdateSoldierBag", "SOLDIER_EXCHANGE_SUCCEED"});
    pb::msg_characterSoldiers list;
    // The digit of the id picks the template, 10001 for "s1" and 10002 for "s2". They must differ,
    // or the ability swap further down would change nothing that can be checked.
    for (const char* id : {"s1", "s2"}) {
        pb::CharacterSoldierDef* def = list.add_soldiers();
        *def = soldier(id, id[1] == '1' ? 10001 : 10002, 1);
        def->set_isbind(false);
        def->set_iswar(false);
        def->set_carvingpentemplateid(0);
        def->set_begindate("");
        def->set_validdays(0);
    }
    // soldier() has also put both soldiers into the store. Clearing it leaves the reply as the
    // only source of the count 2; the list holds copies and is not affected.
    soldierData.clearPlayerState();
    vela::test::deliverReply(pb::CHARACTER_SOLDIERS, list);
    EXPECT_EQ(soldierData.getCharacterSoldierCount(), 2);

    pb::msg_changeWarSoldierRes war;
    war.set_res(pb::msg_changeWarSoldierRes::OK);
    war.set_warsoldierid("s2");
    vela::test::deliverReply(pb::CHANGE_WAR_SOLDIER, war);
    war.clear_warsoldierid();  // without the id the war soldier stays
    vela::test::deliverReply(pb::CHANGE_WAR_SOLDIER, war);
    ASSERT_NE(soldierData.getWarSoldier(), nullptr);
    EXPECT_EQ(soldierData.getWarSoldier()->soldierid(), "s2");
    war.set_res(pb::msg_changeWarSoldierRes::FAILED);
    vela::test::deliverReply(pb::CHANGE_WAR_SOLDIER, war);
    // Three replies, three alerts: the one without an id changes no war soldier but still reports
    // success, because its result is OK.
    EXPECT_EQ(takeEvents(),
              (Strings{"unblock", "alert SOLDIER_JOIN_BATTLE_SUCCEED", "unblock", "alert SOLDIER_JOIN_BATTLE_SUCCEED",
                       "unblock", "alert SOLDIER_JOIN_BATTLE_FAILED"}));

    pb::msg_soldierBagInfo bag;
    bag.set_totalbagcount(30);
    bag.set_unlockbagmoneyprice(50);
    vela::test::deliverReply(pb::SOLDIER_BAG_INFO, bag);
    EXPECT_EQ(soldierData.getTotalBagCount(), 30);
    EXPECT_EQ(soldierData.getUnlockBagMoneyPrice(), 50);

    // With a fixed time the stamp written by the reply and the one read by the check are equal; a
    // running clock could tick over between them.
    TimeData::setClock([] { return 1700000000; });
    pb::msg_swapSoldierAbilityRes swap;
    swap.set_res(pb::msg_swapSoldierAbilityRes::OK);
    swap.set_soldierid1("s1");
    swap.set_soldierid2("s2");
    posts.posts.clear();
    // The two soldiers trade templates in the store: "s1" goes from 10001 to 10002 and "s2" the
    // other way.
    vela::test::deliverReply(pb::SWAP_SOLDIER_ABILITY, swap);
    EXPECT_EQ(soldierData.getSoldier("s1")->templateid(), 10002);
    EXPECT_EQ(soldierData.getSoldier("s2")->templateid(), 10001);
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().lastswapsoldierabilitytime(),
              TimeData::getInstance()->getNowTimeStamp());
    // The successful swap uses the same name twice, as a notification here and as the alert text
    // in the events below.
    EXPECT_EQ(posts.names(), (Strings{"UpdateSoldierList", "SOLDIER_EXCHANGE_SUCCEED"}));
    swap.set_soldierid2("unknown");  // only the local swap is skipped
    vela::test::deliverReply(pb::SWAP_SOLDIER_ABILITY, swap);
    // Still 10002: with one partner missing, the soldier that is held must not be changed halfway.
    EXPECT_EQ(soldierData.getSoldier("s1")->templateid(), 10002);
    swap.set_res(pb::msg_swapSoldierAbilityRes::FAILED);
    vela::test::deliverReply(pb::SWAP_SOLDIER_ABILITY, swap);
    EXPECT_EQ(takeEvents(), (Strings{"unblock", "alert SOLDIER_EXCHANGE_SUCCEED", "unblock",
                                     "alert SOLDIER_EXCHANGE_SUCCEED", "unblock", "alert SOLDIER_EXCHANGE_FAILED"}));

    // Replies the client does not act on, and bodies that do not parse.
    std::string garbage = "\xff";
    // Two of these ids, the bag info and the soldier list, did change data earlier in the test.
    // With a body that does not parse they must leave the bag count at 30, and none of the seven
    // may raise an event.
    for (int id : {pb::BUY_CARVING_PEN, pb::CARVE_SOLDIER, pb::UPDATE_SOLDIER_BAG_COUNT, pb::BREAK_DOWN_SOLDIER,
                   pb::UPGRADE_SOLDIER_QUALITY, pb::SOLDIER_BAG_INFO, pb::CHARACTER_SOLDIERS}) {
        vela::test::deliverReply(id, &garbage);
    }
    EXPECT_EQ(soldierData.getTotalBagCount(), 30);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(SoldierProxyTest, TheBatchAsTheServerReceivesIt)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    NetConnection* connection = NetConnection::getInstance();
    SoldierProxy::getInstance()->sendBatchRequest();
    // The second number counts the envelopes from 1 to 8, so this fixes the order of the requests
    // as well as their ids. The ids do not ascend (56, 54, 53), so sorting the list would break
    // the match. All eight go out with an empty body.
    EXPECT_EQ(peer.awaitLines("envelope", 8),
              (Strings{"envelope 41 1 body=", "envelope 51 2 body=", "envelope 52 3 body=", "envelope 56 4 body=",
                       "envelope 54 5 body=", "envelope 53 6 body=", "envelope 60 7 body=", "envelope 62 8 body="}));
    connection->close();
}

}  // namespace
