/*
 * Feeds the street rush proxy building lists and server replies and checks the list it holds, the
 * passes, prizes and resets it works out, and the notifications it posts. The buildings live in
 * the proxy itself, so every test starts with a new instance. Garrison and prize replies carry
 * only a result here; the general or position comes from the request sent before, so those tests
 * must send first and deliver after. The last test reads the requests as a peer receives them.
 */
#include "model/proxy/StreetRushProxy.h"

#include "../SeamFakes.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "cocoa/VLBoxedValues.h"
#include "model/BattleModeNotices.h"
#include "model/data/GeneralData2.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/PlayerProxy.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class StreetRushProxyTest : public testing::Test {
protected:
    void SetUp() override { PlayerInfoData::getInstance()->clearPlayerState(); }
    // The character record, the generals and the clock are shared by the whole process, and tests
    // here change all three, so each is reset along with the proxy.
    void TearDown() override
    {
        StreetRushProxy::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        GeneralData2::getInstance()->clearPlayerState();
        TimeData::setClock(nullptr);
    }

    // Without an explicit id the player is named after the position, so building(3) belongs to
    // "c3". Tests rely on this when they pass a building by its player's id.
    static pb::StreetRushBuildingInfo building(int pos, int type = 1, bool passed = false,
                                               const std::string& charId = "")
    {
        pb::StreetRushBuildingInfo info;
        info.set_pos(pos);
        info.set_buildingtype(type);
        info.set_ispass(passed);
        pb::BattlePlayerDef* player = info.mutable_player();
        player->set_charid(charId.empty() ? "c" + std::to_string(pos) : charId);
        player->set_charname("");
        player->set_level(1);
        player->set_sex(1);
        player->set_vip(0);
        player->set_team(2);
        player->set_warsoldiertemplateid(10001);
        return info;
    }
    void deliver(std::initializer_list<pb::StreetRushBuildingInfo> buildings)
    {
        pb::msg_getStreetRushInfoRes reply;
        for (const pb::StreetRushBuildingInfo& info : buildings) {
            *reply.add_buildinglist() = info;
        }
        vela::test::deliverReply(pb::GET_STREET_RUSH_INFO, reply);
    }
    // Returns the positions in the order the proxy holds them, without sorting, so a comparison
    // also checks the order.
    std::vector<int> positions() const
    {
        std::vector<int> found;
        for (const pb::StreetRushBuildingInfo& info : *testedProxy->getStreetOverlordBuildingInfo()) {
            found.push_back(info.pos());
        }
        return found;
    }

    // The comma expression destroys any earlier instance before asking for a new one. It runs
    // while the fixture is constructed, before SetUp(); the pointer is good until TearDown()
    // destroys the proxy.
    StreetRushProxy* testedProxy = (StreetRushProxy::destroyInstance(), StreetRushProxy::getInstance());
    // Declared before views, which is constructed on it and has to be destroyed first.
    Strings eventLog;
    vela::test::RecordedViews views{eventLog};
};

TEST_F(StreetRushProxyTest, ListsReplaceTheirPositionsAndStaySorted)
{
    vela::test::PostRecorder posts({"UPDATE_STREET_OVERLORD_INFO"});
    deliver({building(3), building(1), building(2)});
    EXPECT_EQ(positions(), (std::vector<int>{1, 2, 3}));
    // Position 1 is missing from this list and stays; 3 and 2 are sent again and must be replaced,
    // not doubled.
    deliver({building(3, 4, true), building(2, 2)});
    EXPECT_EQ(positions(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(testedProxy->getBuildingInfoByPos(3)->buildingtype(), 4);
    EXPECT_EQ(testedProxy->getBuildingInfoByPos(9), nullptr);
    EXPECT_EQ(posts.names().size(), 2u);
    EXPECT_EQ(eventLog, (Strings{"unblock", "unblock"}));
    // A body that does not parse still takes the blocking view down.
    const std::string garbage = "\x0a\x01";
    // The body breaks off inside its first field. It adds a third event but no third notification.
    vela::test::deliverReply(pb::GET_STREET_RUSH_INFO, &garbage);
    EXPECT_EQ(eventLog.size(), 3u);
    EXPECT_EQ(posts.names().size(), 2u);
}

TEST_F(StreetRushProxyTest, PassedBuildingsDecideTheNextSectionTheRecordAndThePrizeGold)
{
    // With no buildings loaded the next section is open and the record is 0.
    EXPECT_TRUE(testedProxy->getCanEnterNextSection());
    EXPECT_EQ(testedProxy->getMaxPassedRecord(), 0);
    deliver({building(1, 1), building(2, 2), building(3, 3)});
    EXPECT_EQ(testedProxy->getMaxPassedRecord(), 0);
    testedProxy->passBuilding("c3", {"g1"});
    // Only position 3 is passed, yet the record reads 4, one above the position; with nothing
    // passed it was 0.
    EXPECT_EQ(testedProxy->getMaxPassedRecord(), 4);
    // A pass alone does not open the next section: the prize of building 3 has to be gained too.
    // Buildings 1 and 2 are still unpassed when it opens.
    EXPECT_FALSE(testedProxy->getCanEnterNextSection());
    testedProxy->getBuildingInfoByPos(3)->set_isprizegained(true);
    EXPECT_TRUE(testedProxy->getCanEnterNextSection());
    testedProxy->passBuilding("c1", {"g2", "g3"});
    testedProxy->passBuilding("nobody", {"g4"});
    // The passed buildings add up by type: 10000 for "c1" of type 1 and 20000 for "c3" of type 3.
    // The gained prize of building 3 does not lower the sum, and "nobody" matches no building and
    // adds nothing.
    EXPECT_EQ(testedProxy->getResetPrizeGoldCount(), 10000 + 20000);
    EXPECT_TRUE(testedProxy->generalIsGarrison("g3"));
    EXPECT_FALSE(testedProxy->generalIsGarrison("g4"));
    EXPECT_EQ(testedProxy->getBuildingPos("c2"), 2);
    // 0 means that no building has this player.
    EXPECT_EQ(testedProxy->getBuildingPos("c9"), 0);

    // After a free reset the next result passes nothing, until a battle starts.
    vela::test::PostRecorder posts({"DAILY_STREET_RUSH_RESET"});
    testedProxy->sendReloadStreetRushMsg();
    // The notification comes from the call itself; no reply has been delivered.
    EXPECT_EQ(posts.names().size(), 1u);
    testedProxy->passBuilding("c2", {"g5"});
    EXPECT_FALSE(testedProxy->getBuildingInfoByPos(2)->ispass());
    testedProxy->clearAfterStartGameResetFlag();
    testedProxy->passBuilding("c2", {"g5"});
    EXPECT_TRUE(testedProxy->getBuildingInfoByPos(2)->ispass());
}

TEST_F(StreetRushProxyTest, TablesAndResetsLeft)
{
    // Types 0 and 5 are the neighbours of the range 1 to 4 and yield no gold and no prizes.
    for (auto [type, prizes, gold] :
         {std::tuple{1, 5, 10000}, {2, 10, 15000}, {3, 15, 20000}, {4, 5, 30000}, {5, 0, 0}, {0, 0, 0}}) {
        EXPECT_EQ(StreetRushProxy::getBattlePrizeCount(type), prizes) << type;
        EXPECT_EQ(StreetRushProxy::getResetPrizeGold(type), gold) << type;
    }
    // The checked prices follow 25 per reset up to 150 at the sixth, and the seventh costs the
    // same 150. Counts of 0, 8 and -1 give 0.
    for (auto [n, price] : {std::pair{0, 0}, {1, 25}, {5, 125}, {6, 150}, {7, 150}, {8, 0}, {-1, 0}}) {
        EXPECT_EQ(StreetRushProxy::getResetPriceByTimes(n), price) << n;
    }
    // A reference to the live record, so what the reply at the end writes can be read through it.
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    charDef.set_viplevel(4);
    charDef.set_freeresetstreetrushtimes(1);
    charDef.set_dailyresetstreetrushmodecount(4);
    // One free reset less four used would be -3, which is held at 0; with none used the free one
    // remains.
    EXPECT_EQ(testedProxy->getRemainResetCount(), 0);  // no VIP table, no allowance; never negative
    charDef.set_dailyresetstreetrushmodecount(0);
    EXPECT_EQ(testedProxy->getRemainResetCount(), 1);

    TimeData::setClock([] { return 1773115200; });
    vela::test::PostRecorder posts({"UPDATE_STREET_OVERLORD_REMAIN_RELOAD_COUNT_INFO"});
    // This reply needs no body to count: it raises the daily count from 0 to 1 and stamps the time
    // of the fixed clock.
    vela::test::deliverReply(pb::RELOAD_STREET_RUSH_BY_MONEY, nullptr);
    EXPECT_EQ(charDef.dailyresetstreetrushmodecount(), 1);
    EXPECT_EQ(charDef.lastresetstreetrushmodetime(), 1773115200);
    EXPECT_EQ(posts.names().size(), 1u);
}

TEST_F(StreetRushProxyTest, GarrisonAndPrizeReplies)
{
    pb::CharacterGeneralDef2 general;
    // The second adjutant is left out on purpose: the garrison must list "a1", "a3", "a4" and "a5"
    // without an empty entry for the gap.
    general.set_generalid("g7");
    general.set_adjutant1ids("a1");
    general.set_adjutant3ids("a3");
    general.set_adjutant4ids("a4");
    general.set_adjutant5ids("a5");
    ASSERT_TRUE(GeneralData2::getInstance()->addCharacterGeneral(general));
    // Both buildings are passed, but only this one names "g7" among its war generals, so the
    // garrison has to land at position 2.
    pb::StreetRushBuildingInfo fought = building(2, 1, true);
    fought.add_wargenerals("g7");
    deliver({building(1, 1, true), fought});
    int garrisoned = 0;
    // The start value 0 means no notification arrived, and -1 would mean one without a position,
    // so the two cannot be confused.
    const vela::VLNotificationSubscription watch = BattleModeNotices::kSetGarrisonGeneralSuccess.observe(
        [&](vela::VLInteger* pos) { garrisoned = pos ? pos->getValue() : -1; });

    pb::msg_setResidentGeneralsRes reply;
    // The reply does not name the general; it is remembered from this call. A refusal does not
    // drop it, since the OK delivered later still applies to "g7".
    testedProxy->sendSelectGarrisonGeneral("g7");
    vela::test::deliverReply(pb::SET_RESIDENT_GENERAL, reply);  // no result: nothing
    reply.set_res(pb::msg_setResidentGeneralsRes::FAILED);
    vela::test::deliverReply(pb::SET_RESIDENT_GENERAL, reply);
    EXPECT_EQ(garrisoned, 0);
    reply.set_res(pb::msg_setResidentGeneralsRes::OK);
    vela::test::deliverReply(pb::SET_RESIDENT_GENERAL, reply);
    EXPECT_EQ(garrisoned, 2);
    const pb::StreetRushBuildingInfo& held = *testedProxy->getBuildingInfoByPos(2);
    EXPECT_EQ(Strings(held.garrisongenerals().begin(), held.garrisongenerals().end()), Strings{"g7"});
    EXPECT_EQ(Strings(held.garrisonadjutantgenerals().begin(), held.garrisonadjutantgenerals().end()),
              (Strings{"a1", "a3", "a4", "a5"}));
    EXPECT_TRUE(testedProxy->generalIsGarrison("a4"));

    int gained = 0;
    const vela::VLNotificationSubscription prizes = BattleModeNotices::kGainStreetRushPrizeSuccess.observe(
        [&](vela::VLInteger* pos) { gained = pos ? pos->getValue() : -1; });
    pb::msg_gainStreetRushPrizeRes prize;
    testedProxy->sendGainStreetRushReward(2);
    vela::test::deliverReply(pb::GAIN_STREET_RUSH_PRIZE, nullptr);  // no body: its default OK is no confirmation
    EXPECT_EQ(gained, 0);
    prize.set_res(pb::msg_gainStreetRushPrizeRes::OK);
    vela::test::deliverReply(pb::GAIN_STREET_RUSH_PRIZE, prize);
    EXPECT_EQ(gained, 2);
    EXPECT_TRUE(testedProxy->getBuildingInfoByPos(2)->isprizegained());
    // No building at position 8 is loaded. The confirmation still goes out with the position
    // requested, and the unchanged reply shows that the 8 comes from the request.
    testedProxy->sendGainStreetRushReward(8);
    vela::test::deliverReply(pb::GAIN_STREET_RUSH_PRIZE, prize);
    EXPECT_EQ(gained, 8);
}

TEST_F(StreetRushProxyTest, RequestsAsTheServerReceivesThem)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    testedProxy->sendGetStreetRushInfoMsg();
    testedProxy->sendReloadStreetRushUseMoneyMsg();
    testedProxy->sendGainStreetRushReward(3);
    pb::msg_gainStreetRushPrizeReq prize;
    prize.set_pos(3);
    // The first two requests travel without a body. The third is compared with the hex form of the
    // same message serialized here, so the position 3 is checked without bytes written by hand.
    EXPECT_EQ(peer.awaitLines("envelope", 3),
              (Strings{"envelope 20141 1 body=", "envelope 20143 2 body=",
                       "envelope 20146 3 body=" + vela::test::hexOf(prize.SerializeAsString())}));
    // Three requests put up the blocking view only once in all.
    EXPECT_EQ(eventLog, Strings{"block"});
    NetConnection::getInstance()->close();
}

}  // namespace
