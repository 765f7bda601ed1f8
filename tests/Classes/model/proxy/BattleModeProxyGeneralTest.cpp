/*
 * Checks the achievements and the general mode of CBattleModeProxy. Achievement levels are
 * configured in SetUp, the player's values arrive as a login reply, and later reports raise popups
 * and send updates to a GamePeer. Popups and alerts land in one event log, in the order they
 * happen. Achievement values must be delivered before progress is reported, since until then a
 * type has no tracked level.
 */
#include "../SeamFakes.h"
#include "DataFiles.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/PopupNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/BattleModeProxy.h"
#include "pb/messageId.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Views that also record the achievement popups ("popup <title>").
struct PopupViews : vela::test::RecordedViews {
    using RecordedViews::RecordedViews;
    // Lives as long as the views object. The callback writes to the events of the base, which is
    // built before this member.
    vela::VLNotificationSubscription popups = PopupNotices::kShowBattleAchievement.observe(
        [this](const PopupNotices::AchievementReached* reached) { events.push_back("popup " + reached->title); });
};

class BattleModeProxyGeneralTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlayerInfoData::getInstance()->clearPlayerState();
        vela::test::loadKeysAsTexts(dataFiles, {"LACK_MONEY"});
        testedProxy->init();
        // An id is its type times 100 plus the level, so 1302 is level 2 of type 13. The title is
        // the id as text, which is what the popup events show. 1503 is left out to make a gap.
        for (auto [id, target] :
             {std::pair{1301, 100}, {1302, 300}, {1901, 10}, {1902, 50}, {1501, 1}, {1502, 2}, {1504, 4}}) {
            testedProxy->addConfig({id, id / 100, std::to_string(id), target, ""});
        }
    }
    void TearDown() override
    {
        CBattleModeProxy::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        LanguageManager::clearForTesting();
    }
    // The player's values, as the login's reply brings them.
    void deliverAchievements(std::initializer_list<std::pair<int, int>> values)
    {
        pb::msg_GetBattleAchievementListRes reply;
        for (auto [type, value] : values) {
            auto* achievement = reply.add_achievementlist();
            achievement->set_achievementtype(static_cast<uint32_t>(type));
            achievement->set_completevalue(static_cast<uint32_t>(value));
        }
        vela::test::deliverReply(pb::GET_BATTLE_ACHIEVEMENT_LIST, reply);
    }
    // Builds the expected text from a real request, so the comparison does not depend on how the
    // fields are encoded.
    static std::string update(int type, int value)
    {
        pb::msg_UpdateBattleAchievementReq request;
        request.set_achievementtype(static_cast<uint32_t>(type));
        request.set_completevalue(static_cast<uint32_t>(value));
        return "body=" + vela::test::hexOf(request.SerializeAsString());
    }
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }
    // The bodies of the first `count` envelopes the peer received.
    static Strings bodies(const vela::test::GamePeer& peer, size_t count)
    {
        Strings found;
        for (const std::string& line : peer.awaitLines("envelope", count)) {
            // Cuts off the message id and the running number. A line without a body part would
            // make substr throw, as find then returns npos.
            found.push_back(line.substr(line.find("body=")));
        }
        return found;
    }

    CBattleModeProxy* testedProxy = (CBattleModeProxy::destroyInstance(), CBattleModeProxy::getInstance());
    vela::test::DataFiles dataFiles{false};
    Strings eventLog;
    PopupViews views{eventLog};
};

TEST_F(BattleModeProxyGeneralTest, LevelLookupsAndWhatTheLoginsValuesTrack)
{
    // The lookup counts up from level 1 and stops at the first gap, so 1504 is not found although
    // it is configured.
    EXPECT_EQ(testedProxy->getConfigByIDs(15).size(), 2u);  // 1503 is missing
    EXPECT_TRUE(testedProxy->getConfigByIDs(16).empty());
    EXPECT_EQ(testedProxy->getCurAchieveValue(1302), 300);
    EXPECT_EQ(testedProxy->getCurAchieveValue(1303), 0);
    EXPECT_EQ(testedProxy->getNextAchieveID(1301), 1302);
    EXPECT_EQ(testedProxy->getNextAchieveID(1302), -1);
    EXPECT_EQ(testedProxy->getAchievementConfig(9999).targetValue, 0);
    EXPECT_EQ(testedProxy->getPlayerAchieve(13), -1);  // before the login's values

    deliverAchievements({{12, 40}, {13, 150}});
    // The reply did not name type 11, yet it now stands at level 0, written as 1100. Type 24 stays
    // untracked and gives -1.
    EXPECT_EQ(testedProxy->getPlayerAchieve(11), 1100);
    EXPECT_EQ(testedProxy->getPlayerAchieve(13), 1301);
    EXPECT_EQ(testedProxy->getPlayerAchieve(24), -1);
    // The level follows the value down as well: 99 is short of the 100 that 1301 needs, so the
    // type is back at level 0. At 300 the last level is reached and -1 says that nothing is left
    // to track.
    testedProxy->updatePlayerAchieve(13, 99);
    EXPECT_EQ(testedProxy->getPlayerAchieve(13), 1300);
    testedProxy->updatePlayerAchieve(13, 300);
    EXPECT_EQ(testedProxy->getPlayerAchieve(13), -1);
}

TEST_F(BattleModeProxyGeneralTest, HighestValuesReachOneLevelPerReportAndTotalsAddUp)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    deliverAchievements({{19, 8}});
    // Type 13 keeps a highest value. The first 150 reaches 1301 and the first 400 reaches 1302;
    // the repeats reach nothing new and send nothing. The update carries the level's target, 100
    // or 300, not the reported value.
    for (int value : {150, 150, 400, 400}) {
        testedProxy->checkAchievementByID(13, value);
    }
    EXPECT_EQ(takeEvents(), (Strings{"popup 1301", "popup 1302"}));
    EXPECT_EQ(testedProxy->getPlayerAchieve(13), -1);
    // Type 19 adds up from the delivered 8: 9 is sent without a popup, 12 passes the target 10, 0
    // changes nothing, and 112 passes 50. The last 5 is dropped because no level is left.
    for (int value : {1, 3, 0, 100, 5}) {
        testedProxy->checkAchievementByID(19, value);
    }
    EXPECT_EQ(takeEvents(), (Strings{"popup 1901", "popup 1902"}));
    testedProxy->checkAchievementByID(24, 5);  // not tracked
    EXPECT_EQ(bodies(peer, 5),
              (Strings{update(13, 100), update(13, 300), update(19, 9), update(19, 12), update(19, 112)}));
    NetConnection::getInstance()->close();
}

TEST_F(BattleModeProxyGeneralTest, GeneralModeEntriesAndLevels)
{
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    testedProxy->startGeneralModeBattle();
    // Starting with no entries left must not take the count below zero.
    EXPECT_EQ(charDef.dailyremaingeneralbattlemodetimes(), 0);
    vela::test::PostRecorder posts({"BattleModeUpdateGeneralBattleModeCount"});
    pb::msg_BuyGeneralBattleModeCountRes bought;
    bought.set_result(pb::msg_BuyGeneralBattleModeCountRes::LACK_MONEY);
    vela::test::deliverReply(pb::BUY_GENERAL_BATTLE_MODE_COUNT, bought);
    EXPECT_EQ(eventLog, Strings{"alert LACK_MONEY"});
    bought.set_result(pb::msg_BuyGeneralBattleModeCountRes::SUCCEED);
    vela::test::deliverReply(pb::BUY_GENERAL_BATTLE_MODE_COUNT, bought);
    EXPECT_EQ(charDef.dailyremaingeneralbattlemodetimes(), 5);
    EXPECT_EQ(charDef.dailybuygeneralbattlemodetimes(), 1);
    EXPECT_EQ(posts.names().size(), 1u);
    testedProxy->startGeneralModeBattle();
    EXPECT_EQ(charDef.dailyremaingeneralbattlemodetimes(), 4);

    pb::msg_GeneralBattleModeDailyRecordRes records;
    for (auto [general, level] : {std::pair{1001, 59}, {1002, 60}}) {
        auto* record = records.add_records();
        record->set_generaltemplateid(general);
        record->set_level(level);
    }
    vela::test::deliverReply(pb::GENERAL_BATTLE_MODE_DAILY_RECORD_LIST, records);
    vela::test::deliverReply(pb::GENERAL_BATTLE_MODE_DAILY_RECORD_LIST, records);  // a later login's list replaces
    // Upgrades stop at level 60: 1001 goes from 59 to 60 and stays there, and 1002 does not move.
    // 1003 has no record yet, so it gets one at level 2, as if it had stood at level 1.
    for (int general : {1001, 1001, 1002, 1003}) {
        testedProxy->setGeneralUpgrade(general);
    }
    const auto& held = testedProxy->getGeneralBattleModeRecords();
    // Two delivered records and the new one; five would mean that the second list was appended to
    // the first.
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held[0].level(), 60);
    EXPECT_EQ(held[1].level(), 60);
    EXPECT_EQ(held[2].generaltemplateid(), 1003);
    EXPECT_EQ(held[2].level(), 2);
}

}  // namespace
