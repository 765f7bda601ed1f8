// The battle controller in one process: broadcasts delivered as the game
// connection delivers them, on a battle of the real logic (NetTestWorld).
#include "../AchievementLog.h"
#include "NetTestWorld.h"
#include "PostRecorder.h"
#include "RecordedBoxes.h"
#include "SeamStandIn.h"
#include "ServerReplies.h"
#include "TempDir.h"
#include "VLDirector.h"
#include "VLScheduler.h"
#include "battle/BattleSession.h"
#include "battle/BattleTemplates.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/net/BattleNet.h"
#include "battle/net/BattleNetNotices.h"
#include "battle/net/BattleRoots.h"
#include "battle/player/BattleGeneral.h"
#include "battle/player/BattlePlayer.h"
#include "battle/player/LoopbackBattleOrders.h"
#include "battle/player/Skill.h"
#include "manager/LanguageManager.h"
#include "manager/WealthSeams.h"
#include "model/ModelViews.h"
#include "model/login/LoginManager.h"
#include "model/proxy/PVPProxy.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vela::test {
namespace {

class FixedSession : public BattleSession {
public:
    std::string profileCharId() const override { return "north"; }
};

pb::msg_BattlePlayerActReq soldierOrder(const char* charId, std::vector<int> from, int to)
{
    pb::msg_BattlePlayerActReq request;
    pb::SoldierOpt* order = request.mutable_soldieropt();
    order->set_charid(charId);
    for (int city : from) {
        order->add_frommapcityids(city);
    }
    order->set_tomapcityid(to);
    return request;
}

class BattleNetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        BattleSession::install(&session);
        ConfirmBoxPresenter::install(&boxes);
        BattleRoots::install(&roots);
        net()->setStateFolder(states.path());
    }
    void TearDown() override
    {
        CBattleNet::purgeSharedBattleNet();
        BattleRoots::install(nullptr);
        ConfirmBoxPresenter::install(nullptr);
        BattleSession::install(nullptr);
    }
    static CBattleNet* net() { return CBattleNet::sharedBattleNet(); }
    static CSyncManager* clock() { return CSyncManager::sharedSyncManager(); }

    void start(pb::BattleMode mode = pb::MATCH_SPORTS)
    {
        ASSERT_TRUE(net()->onRecvBattleStart(netTestSetup(mode), pb::MapDef()));
    }
    // A server tick carrying `requests`.
    void tick(int count, const std::vector<pb::msg_BattlePlayerActReq>& requests = {})
    {
        pb::msg_BattlePlayerActBro broadcast;
        broadcast.set_battleid(7);
        broadcast.set_tickcount(count);
        for (const auto& request : requests) {
            *broadcast.add_actionlist() = request;
        }
        deliverReply(pb::BATTLE_ACTION, broadcast);
    }
    // Display frames until the logic has caught up with the server time.
    static void runClock()
    {
        for (int i = 0; i < 200 && net()->getBattleRoot(); ++i) {
            clock()->onFrame(0.05);
        }
    }
    static std::vector<ReachedOrder> reached() { return NetTestWorld::current()->reached(); }

    FixedSession session;
    RecordedBoxes boxes;
    RootsOf<NetTestWorld> roots;
    TempDir states;
};

TEST_F(BattleNetTest, EveryTickMovesTheServerTimeAndItsOrdersActAtItsFrame)
{
    start();
    // Empty ticks move the clock too: 0.3 s a tick, 24 frames a second.
    std::vector<unsigned int> frames;
    for (int count = 1; count <= 5; ++count) {
        tick(count,
             count == 2 ? std::vector{soldierOrder("north", {1, 2, 3}, 4)} : std::vector<pb::msg_BattlePlayerActReq>{});
        frames.push_back(clock()->getServerFrameCount());
    }
    EXPECT_EQ(frames, (std::vector<unsigned int>{7, 14, 21, 28, 36}));
    // A request of two orders applies the first in the relay's order only.
    pb::msg_BattlePlayerActReq both = soldierOrder("south", {4}, 3);
    both.mutable_cityopt()->set_charid("south");
    both.mutable_cityopt()->set_cityid(4);
    tick(6, {both});
    tick(7);
    runClock();
    EXPECT_EQ(reached(), (std::vector<ReachedOrder>{
                             {14, "north", 1, 4}, {14, "north", 2, 4}, {14, "north", 3, 4}, {43, "south", 4, 3}}));
}

// The own side's send-troops order is measured for the achievements as it
// arrives, with its city as it is then (60 soldiers: 30 sent in armies of
// 11, two beyond the first); another side's order is not.
TEST_F(BattleNetTest, TheOwnSidesTroopOrdersAreMeasuredAsTheyArrive)
{
    AchievementLog measured;
    SeamStandIn<BattleAchievementModel> model{measured};
    start();
    CMapLayer::current()->getCity(1)->setCurSoldiers(60, false);
    CMapLayer::current()->getCity(4)->setCurSoldiers(60, false);
    tick(1, {soldierOrder("south", {4}, 3), soldierOrder("north", {1}, 2)});
    EXPECT_EQ(measured.reports, (AchievementLog::Reports{{13, 30}, {14, 2}, {18, 2}}));
}

TEST_F(BattleNetTest, OrdersOfABattleTheClientRunsAloneComeBackAtOnce)
{
    start(pb::STORY);
    net()->sendSoldierOpt(soldierOrder("north", {1}, 2).soldieropt());
    // The server time stands at 0, the present frame: due three frames on.
    runClock();
    clock()->onServerTick();
    runClock();
    EXPECT_EQ(reached(), (std::vector<ReachedOrder>{{3, "north", 1, 2}}));
}

class SavedRate : public BattleTemplates {
public:
    int savedSendtroopsRate() const override { return 75; }
};

// The own side's saved rate goes out as an order when the battle starts and
// changes that side alone once it is back.
TEST_F(BattleNetTest, TheOwnSidesSavedRateActsOnItsSideOnceItsOrderArrives)
{
    SavedRate tables;
    SeamStandIn<BattleTemplates> templates{tables};
    LoopbackBattleOrders loopback;
    SeamStandIn<BattleOrders> orders{loopback};
    start(pb::STORY);
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    EXPECT_EQ(registry->getBattlePlayer("north")->getCurrentSendtroopsRate(), 50);
    runClock();
    clock()->onServerTick();
    runClock();
    EXPECT_EQ(registry->getBattlePlayer("north")->getCurrentSendtroopsRate(), 75);
    EXPECT_EQ(registry->getBattlePlayer("south")->getCurrentSendtroopsRate(), 50);
}

// The debug-ids switch sends the loading progress, the orders, the result
// and the leave under the debug ids, with the debug char id, even from a
// debug battle; the debug-server switch changes nothing of what is sent.
// In a story battle a computer side's skill, and the skill of each general
// it brings, cools down for 50000 ms whatever the record says, though the
// sides are made before the battle's map; the local side keeps the
// record's cool-down, and so does every side of a match.
TEST_F(BattleNetTest, AComputerSidesSkillsCoolDownLongerInAStory)
{
    NetTestTables tables;
    SeamStandIn<BattleTemplates> installed{tables};
    struct Case {
        pb::BattleMode mode;
        double computer;
    } cases[] = {{pb::STORY, 50000}, {pb::MATCH_SPORTS, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        pb::msg_BattleLoadingStartBro setup = netTestSetup(c.mode);
        for (pb::BattlePlayerDef& player : *setup.mutable_players()) {
            player.set_skillid(NetTestTables::kSkill);
            pb::BattlePlayerGeneralDef* general = player.add_wargenerals();
            general->set_generalid("brought");
            general->set_templateid(NetTestTables::kGeneral);
            general->set_skillid(NetTestTables::kSkill);
        }
        setup.mutable_players(1)->set_isnpc(true);
        ASSERT_TRUE(net()->onRecvBattleStart(setup, pb::MapDef()));
        CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
        for (const auto& [side, cooldown] : {std::pair{"north", 2000.0}, std::pair{"south", c.computer}}) {
            const CBattlePlayer* player = registry->getBattlePlayer(side);
            ASSERT_NE(player, nullptr);
            ASSERT_NE(player->getSkill(), nullptr);
            EXPECT_EQ(player->getSkill()->getCooldown(), cooldown) << side;
            ASSERT_NE(player->getWarGenerals().front()->getSkill(), nullptr);
            EXPECT_EQ(player->getWarGenerals().front()->getSkill()->getCooldown(), cooldown) << side;
        }
        net()->releaseBattle(nullptr);
    }
}

TEST_F(BattleNetTest, TheDebugIdsSwitchSendsUnderTheDebugIdsAndCharId)
{
    battle::BattleDebugFlag* flags = battle::BattleDebugFlag::getInstance();
    struct Restore {
        battle::BattleDebugFlag* flags;
        battle::BattleDebugFlag saved = *flags;
        ~Restore() { *flags = saved; }
    } restore{flags};
    const struct {
        bool debugNet, debugServer, debugBattle;
        // The own saved rate's order at the start, the progress, an order, the result, the leave.
        std::vector<std::string> ids;
        const char* charId;
    } cases[] = {
        {false, false, false, {"20005", "20003", "20005", "20006", "20008"}, "north"},
        {false, true, false, {"20005", "20003", "20005", "20006", "20008"}, "north"},
        {true, false, false, {"50002", "50001", "50002", "50004", "50003"}, "10002"},
        {true, false, true, {"50002", "50001", "50002", "50004", "50003"}, "10002"},
    };
    GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(connectTo(peer));
    size_t seen = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.debugNet << c.debugServer << c.debugBattle);
        flags->m_bDebugNet = c.debugNet;
        flags->m_bDebugServer = c.debugServer;
        flags->m_bDebugBattle = c.debugBattle;
        pb::msg_BattleLoadingStartBro setup = netTestSetup(pb::MATCH_SPORTS);
        setup.mutable_players(0)->set_charid(c.charId);
        ASSERT_TRUE(net()->onRecvBattleStart(setup, pb::MapDef()));
        EXPECT_EQ(CBattleDataManager::sharedBattleDataManager()->getSelfCharId(), c.charId);
        net()->loadingProgressValue(100);
        net()->sendSoldierOpt(soldierOrder(c.charId, {1}, 2).soldieropt());
        pb::msg_PlayerReportBattleResultReq report;
        report.set_battleid(7);
        report.set_battlemode(pb::MATCH_SPORTS);
        report.set_battletime(1);
        net()->sendBattleResult(report);
        net()->sendFlee();
        const std::vector<std::string> lines = peer.awaitLines("envelope", seen + c.ids.size());
        ASSERT_EQ(lines.size(), seen + c.ids.size());
        std::vector<std::string> ids;
        for (size_t i = seen; i < lines.size(); ++i) {
            ids.push_back(lines[i].substr(std::string("envelope ").size(), 5));
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_NE(lines[seen + 1].find(hexOf(c.charId)), std::string::npos) << lines[seen + 1];
        seen = lines.size();
    }
    NetConnection::getInstance()->close();
}

TEST_F(BattleNetTest, ATickOutOfTurnOrUnreadableEndsTheBattleOutOfStep)
{
    const std::string garbage = "\x0a\x05";
    for (const bool skipped : {true, false}) {
        SCOPED_TRACE(skipped ? "skipped" : "unreadable");
        start();
        std::vector<int> desyncs;
        const VLNotificationSubscription watch =
            BattleNetNotices::kBattleDesync.observe([&](int frame) { desyncs.push_back(frame); });
        tick(1);
        runClock();
        if (skipped) {
            tick(3);
        } else {
            deliverReply(pb::BATTLE_ACTION, &garbage);
        }
        EXPECT_EQ(desyncs, std::vector<int>{7});
        EXPECT_EQ(net()->getBattleRoot(), nullptr);
        // The player is told, over the screen the release brings back (it runs from the second frame).
        boxes.texts.clear();
        VLScheduler* scheduler = VLDirector::sharedDirector()->getScheduler();
        scheduler->update(1 / 30.0f);
        EXPECT_TRUE(boxes.texts.empty());
        scheduler->update(1 / 30.0f);
        scheduler->update(1 / 30.0f);
        EXPECT_EQ(boxes.texts, std::vector<std::string>{LanguageManager::translate("BATTLE_DESYNC")});
    }
}

// The confirm boxes the model asks for, shown by the presenter as the game's views show them.
class PresentedBoxes : public ModelViews {
public:
    void showConfirmBox(const std::string& text, VLObject* owner, ConfirmBoxAnswer answer) override
    {
        ConfirmBoxPresenter::current().showAlertBox(text, owner, std::move(answer));
    }
};

// The server answers an order it refuses (one it cannot read, or one sent
// after another login took the player) with a BATTLE_ACTION of no body: no
// tick, so the battle keeps step, and a player logged in elsewhere sees the
// login message alone.
TEST_F(BattleNetTest, ARefusedOrderIsNoTickAndAPlayerLoggedInElsewhereSeesOnlyTheLoginMessage)
{
    PresentedBoxes views;
    SeamStandIn<ModelViews> presented{views};
    LoginManager::getInstance();  // hears the other login
    start();
    int desyncs = 0;
    const VLNotificationSubscription watch = BattleNetNotices::kBattleDesync.observe([&](int) { ++desyncs; });
    tick(1);
    runClock();
    deliverReply(pb::LOGIN_IN_OTHER_PLACE, nullptr);
    deliverReply(pb::BATTLE_ACTION, nullptr);
    tick(2);
    EXPECT_EQ(clock()->getServerFrameCount(), 14u);
    EXPECT_NE(net()->getBattleRoot(), nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        VLDirector::sharedDirector()->getScheduler()->update(1 / 30.0f);
    }
    EXPECT_EQ(desyncs, 0);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{LanguageManager::translate("FORCE_LOGOFF_ALERT")});
}

// A set-up that comes while a relayed battle runs would reseed its logic
// and start another loading: it is refused, and the battle plays on.
TEST_F(BattleNetTest, ALoadingStartDuringARelayedBattleIsRefused)
{
    std::map<unsigned int, uint64_t> hashes[2];
    for (const bool interloper : {false, true}) {
        SCOPED_TRACE(interloper);
        net()->setStepObserver(
            [&hashes, interloper](unsigned int frame, uint64_t hash) { hashes[interloper][frame] = hash; });
        start();
        tick(1);
        runClock();
        if (interloper) {
            pb::msg_BattleLoadingStartBro other = netTestSetup(pb::RANK_SPORTS);
            other.set_highrandomseed(0x4321);
            deliverReply(pb::BATTLE_LOADING_START, other);
        }
        EXPECT_EQ(net()->getBattleMode(), pb::MATCH_SPORTS);
        tick(2, {soldierOrder("north", {1}, 2)});
        runClock();
        EXPECT_EQ(reached(), (std::vector<ReachedOrder>{{14, "north", 1, 2}}));
        net()->releaseBattle(nullptr);
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST_F(BattleNetTest, ALeaveBetweenTicksActsAtTheNextTicksFrame)
{
    start();
    tick(1);
    runClock();
    pb::msg_BattlePlayerLeaveBro leave;
    leave.set_charid("south");
    leave.set_reason(pb::LEAVE_FLEE);
    deliverReply(pb::BATTLE_PLAYER_LEAVE_BRO, leave);
    CBattlePlayer* south = CBattleDataManager::sharedBattleDataManager()->getBattlePlayer("south");
    EXPECT_FALSE(south->isDeath());
    tick(2);
    runClock();
    EXPECT_EQ(reached(), (std::vector<ReachedOrder>{{14, "south", 0, 0}}));
    EXPECT_TRUE(south->isDeath());
}

TEST_F(BattleNetTest, TimedOutPlayersAreKnownFromTheLoadingOnAndAnOwnTimeOutIgnoresTheStart)
{
    const pb::msg_BattleLoadingStartBro setup = netTestSetup(pb::MATCH_SPORTS);
    pb::msg_BattleLoadingCompleteBro complete;
    complete.add_timeoutcharids("south");
    complete.add_timeoutcharids("north");
    complete.add_timeoutcharids("west");
    deliverReply(pb::BATTLE_LOADING_START, setup);
    deliverReply(pb::BATTLE_LOADING_COMPLETE, complete);
    EXPECT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(net()->isLoadingTimetou("south"));
    EXPECT_FALSE(net()->isLoadingTimetou("west"));  // after the own id: not read
    deliverReply(pb::BATTLE_START_BRO, nullptr);
    EXPECT_EQ(net()->getBattleRoot(), nullptr);

    // The next battle starts afresh; a release forgets who dropped out.
    deliverReply(pb::BATTLE_LOADING_START, setup);
    EXPECT_FALSE(net()->isLoadingTimetou("south"));
    complete.clear_timeoutcharids();
    complete.add_timeoutcharids("south");
    deliverReply(pb::BATTLE_LOADING_COMPLETE, complete);
    deliverReply(pb::BATTLE_START_BRO, nullptr);
    ASSERT_NE(net()->getBattleRoot(), nullptr);
    EXPECT_TRUE(net()->isLoadingTimetou("south"));
    net()->releaseBattle(nullptr);
    EXPECT_FALSE(net()->isLoadingTimetou("south"));
}

// Each other player of a loading battle is told to the matching view, and the
// last of them is the one a fight again invites.
TEST_F(BattleNetTest, TheLoadingStartKeepsTheOtherPlayerForAFightAgain)
{
    GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(connectTo(peer));
    std::vector<std::string> told;
    const VLNotificationSubscription matched = BattleNetNotices::kPostPvpMatchPlayerInfo.observe(
        [&told](const pb::BattlePlayerDef* player) { told.push_back(player->charid()); });
    pb::msg_BattleLoadingStartBro alone = netTestSetup(pb::MATCH_SPORTS);
    alone.mutable_players(1)->set_charid("north");
    deliverReply(pb::BATTLE_LOADING_START, alone);
    EXPECT_TRUE(told.empty()) << "only the own id";

    deliverReply(pb::BATTLE_LOADING_START, netTestSetup(pb::MATCH_SPORTS));
    EXPECT_EQ(told, std::vector<std::string>{"south"});
    PVPProxy::getInstance()->onFightingWithLastPlayer();
    const std::vector<std::string> lines = peer.awaitLines("envelope", 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(std::string("envelope ").size(), 5), "20087");
    EXPECT_NE(lines[0].find(hexOf("south")), std::string::npos) << lines[0];
    NetConnection::getInstance()->close();
}

TEST_F(BattleNetTest, AFailedSetUpLeavesNoBattleData)
{
    pb::msg_BattleLoadingStartBro setup = netTestSetup(pb::MATCH_SPORTS);
    setup.mutable_players()->RemoveLast();
    EXPECT_FALSE(net()->onRecvBattleStart(setup, pb::MapDef()));
    EXPECT_EQ(net()->getBattleRoot(), nullptr);
    EXPECT_EQ(CBattleDataManager::sharedBattleDataManager()->getBattlePlayerCount(), 0u);
}

// The mode predicates ask the running battle, so a battle still loading
// is of no mode; the section's chapter and number are 0 without a section,
// and after the release, which forgets it.
TEST_F(BattleNetTest, TheModePredicatesAskTheRunningBattleAndTheSectionIsForgottenAtTheRelease)
{
    const auto modes = [] {
        return std::vector<bool>{net()->isStoryMode(), net()->isMatchSportsMode(), net()->isRobotSportsMode(),
                                 net()->isRankSportsMode()};
    };
    deliverReply(pb::BATTLE_LOADING_START, netTestSetup(pb::MATCH_SPORTS));
    EXPECT_EQ(modes(), std::vector<bool>(4, false)) << "loading";
    EXPECT_EQ(net()->getPVEChapter(), 0);
    EXPECT_EQ(net()->getPVESection(), 0);
    net()->releaseBattle(nullptr);

    struct Case {
        pb::BattleMode mode;
        std::vector<bool> modes;
    };
    const Case cases[] = {
        {pb::STORY, {true, false, false, false}},        {pb::MATCH_SPORTS, {false, true, false, false}},
        {pb::ROBOT_SPORTS, {false, false, true, false}}, {pb::RANK_SPORTS, {false, false, false, true}},
        {pb::ELITE_MATCH, {false, false, false, false}},
    };
    pb::PveMap section;
    section.set_chapter(3);
    section.set_section(7);
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << each.mode);
        net()->setPVEMapInfo(&section);
        start(each.mode);
        EXPECT_EQ(modes(), each.modes);
        EXPECT_EQ(net()->getPVEChapter(), 3);
        EXPECT_EQ(net()->getPVESection(), 7);
        net()->releaseBattle(nullptr);
        EXPECT_EQ(modes(), std::vector<bool>(4, false));
        EXPECT_EQ(net()->getPVEChapter(), 0);
        EXPECT_EQ(net()->getPVESection(), 0);
    }
}

TEST_F(BattleNetTest, AnotherClientsStateHashIsComparedAtItsStep)
{
    struct Case {
        const char* name;
        const char* from;
        bool sameHash;
        bool ahead;  // arrives before this client ran the step
        bool desync;
    };
    const Case cases[] = {
        {"alike", "south", true, false, false},   {"alike ahead", "south", true, true, false},
        {"differs", "south", false, false, true}, {"differs ahead", "south", false, true, true},
        {"own", "north", false, false, false},    {"stranger", "west", false, false, false},
    };
    // The hash of frame 24 that every client computes.
    uint64_t hash24 = 0;
    net()->setStepObserver([&](unsigned int frame, uint64_t hash) { hash24 = frame == 24 ? hash : hash24; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        std::vector<int> desyncs;
        const VLNotificationSubscription watch =
            BattleNetNotices::kBattleDesync.observe([&](int frame) { desyncs.push_back(frame); });
        int count = 0;
        if (!c.ahead) {
            for (; count < 4; tick(++count)) {
            }
            runClock();
        }
        pb::msg_BattlePlayerActReq check;
        *check.mutable_propskillopt() = BattleStateCheck::toOrder({c.from, 24, c.sameHash ? hash24 : hash24 + 1});
        tick(++count, {check});
        for (; count < 6 && net()->getBattleRoot(); tick(++count)) {
            runClock();
        }
        EXPECT_EQ(desyncs, c.desync ? std::vector<int>{24} : std::vector<int>{});
        EXPECT_EQ(net()->getBattleRoot() == nullptr, c.desync);
        net()->releaseBattle(nullptr);
    }
    // The differing steps' state went to files, one line a field.
    const std::string file = states.path() + "/battle7-north-frame24.state";
    std::ifstream state(file);
    std::stringstream text;
    text << state.rdbuf();
    EXPECT_NE(text.str().find("frame=24"), std::string::npos) << file;
}

}  // namespace
}  // namespace vela::test
