/*
 * Checks that the rank proxy sorts ranking replies into lists by rank type, picks out the player's
 * own ranks, announces arena rank and player details, and sends the expected requests. Replies are
 * delivered without a server, while the request test talks to a local peer and compares the
 * envelopes it receives. Own entries are recognized by the character id in the shared player data,
 * so the fixture sets that id before any reply arrives. Blocking and unblocking of the views goes
 * to an event log that the tests compare as a whole.
 */
#include "model/proxy/RankProxy.h"

#include "../SeamFakes.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/ArenaNotices.h"
#include "model/data/PlayerInfoData.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "pb/rank_sports.pb.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

class RankProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlayerInfoData::getInstance()->clearPlayerState();
        // Entries delivered with this id count as the player's own; those of "other" only fill the
        // lists.
        PlayerInfoData::getInstance()->mutableCharDef()->set_charid("me");
        testedProxy->init();
    }
    void TearDown() override
    {
        RankProxy::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
    }
    static void add(pb::msg_getRankPlayerList& reply, pb::RankType type, int rank, const std::string& charId)
    {
        pb::RankPlayerDef* entry = reply.add_playerlist();
        entry->set_ranktype(type);
        entry->set_rank(rank);
        entry->set_charid(charId);
    }
    // Name and id are the same text, so a test can tell players apart by the id alone.
    static pb::PlayerDetailInfo detail(const std::string& charId)
    {
        pb::PlayerDetailInfo info;
        info.set_charid(charId);
        info.set_charname(charId);
        info.set_gender(pb::BOY);
        info.set_level(1);
        info.set_fightingpower(100);
        return info;
    }

    // The comma expression destroys the instance of an earlier test before asking for a new one,
    // so the lists and own ranks start empty.
    RankProxy* testedProxy = (RankProxy::destroyInstance(), RankProxy::getInstance());
    Strings eventLog;
    vela::test::RecordedViews views{eventLog};
};

// A readable reply replaces the lists as a whole: the second one has no elite entry, so the elite
// list ends up empty.
TEST_F(RankProxyTest, OneReplyFillsTheFourListsAndTheOwnRanks)
{
    vela::test::PostRecorder posts({"RankProxyRankUpdate"});
    pb::msg_getRankPlayerList first;
    add(first, pb::FIGHT_POWER, 3, "me");
    add(first, pb::ARENA, 9, "me");
    add(first, pb::ELITE, 2, "other");
    vela::test::deliverReply(pb::GET_RANK_PLAYER_LIST, first);
    EXPECT_EQ(testedProxy->getSelfFightingPowerRank(), 3);
    EXPECT_EQ(testedProxy->getSelfSportsRank(), 9);

    pb::msg_getRankPlayerList second;
    add(second, pb::LEVEL, 5, "other");
    add(second, pb::LEVEL, 7, "me");
    add(second, pb::FIGHT_POWER, 1, "other");
    vela::test::deliverReply(pb::GET_RANK_PLAYER_LIST, second);
    EXPECT_EQ(testedProxy->getSelfLevelRank(), 7);
    // The new fighting power entries do not include the player, so the earlier rank 3 falls back
    // to 0, meaning unranked. The arena rank differs in that it survives a reply without arena
    // entries.
    EXPECT_EQ(testedProxy->getSelfFightingPowerRank(), 0);
    EXPECT_EQ(testedProxy->getSelfSportsRank(), 9);  // no arena entries: kept
    EXPECT_EQ(testedProxy->getLevelRankList().size(), 2u);
    EXPECT_TRUE(testedProxy->getEliteRankList().empty());

    // A rank type outside the enumeration makes the reply unreadable: nothing changes.
    pb::msg_getRankPlayerList odd;
    pb::RankPlayerDef* entry = odd.add_playerlist();
    entry->set_ranktype(pb::LEVEL);
    entry->set_rank(1);
    std::string oddBody = odd.SerializeAsString();
    // Bytes 0 and 1 are the list entry's tag and length, and byte 2 is the tag of the rank type.
    // Only the value is changed, so the lengths still fit.
    oddBody[3] = 3;  // the rank type's value byte: field 1 of the entry
    vela::test::deliverReply(pb::GET_RANK_PLAYER_LIST, &oddBody);
    EXPECT_EQ(testedProxy->getLevelRankList().size(), 2u);

    // An empty reply is readable, unlike the one before it, and therefore does clear the lists.
    vela::test::deliverReply(pb::GET_RANK_PLAYER_LIST, pb::msg_getRankPlayerList());
    EXPECT_TRUE(testedProxy->getLevelRankList().empty());
    // Four replies gave three posts but four unblocks: the unreadable one posts nothing, yet it
    // still releases the views.
    EXPECT_EQ(posts.names().size(), 3u);
    EXPECT_EQ(eventLog, (Strings{"unblock", "unblock", "unblock", "unblock"}));
}

TEST_F(RankProxyTest, OwnArenaRankAndPlayerDetails)
{
    int posted = 0;
    const vela::VLNotificationSubscription watch =
        ArenaNotices::kSelfSportRank.observe([&](int rank) { posted = rank; });
    pb::msg_getSelfSportsRankRes own;
    vela::test::deliverReply(pb::GET_SELF_SPORTS_RANK, own);  // no rank
    own.set_rank(0);
    vela::test::deliverReply(pb::GET_SELF_SPORTS_RANK, own);
    EXPECT_EQ(posted, 0);
    own.set_rank(31);
    vela::test::deliverReply(pb::GET_SELF_SPORTS_RANK, own);
    EXPECT_EQ(posted, 31);
    EXPECT_EQ(testedProxy->getSelfSportsRank(), 31);
    // The own rank arrives without touching the views, whereas a rank list unblocks them.
    EXPECT_TRUE(eventLog.empty());

    std::vector<std::string> details;
    // The id is copied while the notice runs, so the test keeps no pointer into the proxy's parsed
    // message.
    const vela::VLNotificationSubscription info = ArenaNotices::kOtherPlayerInfo.observe(
        [&](const pb::PlayerDetailInfo* player) { details.push_back(player->charid()); });
    pb::msg_getPlayerDetailInfoRes reply;
    *reply.add_infos() = detail("c4");
    vela::test::deliverReply(pb::GET_PLAYER_DETAIL_INFO, reply);
    *reply.add_infos() = detail("c5");
    // This reply holds both c4 and c5 and is not announced, so details keeps the single entry from
    // the reply with one player.
    vela::test::deliverReply(pb::GET_PLAYER_DETAIL_INFO, reply);
    EXPECT_EQ(details, Strings{"c4"});
}

TEST_F(RankProxyTest, RequestsAsTheServerReceivesThem)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    testedProxy->sendGetRankPlayerListMsg();
    testedProxy->sendGetSelfSportsRankMsg();
    testedProxy->sendGetPlayerDetailInfo("c4");
    pb::msg_getPlayerDetailInfoReq request;
    request.add_charids("c4");
    // An envelope line gives the message id, a number that counts up with each message sent, and
    // the body in hex. The two rank requests have empty bodies.
    EXPECT_EQ(peer.awaitLines("envelope", 3),
              (Strings{"envelope 20024 1 body=", "envelope 20120 2 body=",
                       "envelope 18 3 body=" + vela::test::hexOf(request.SerializeAsString())}));
    // Three requests were sent, but only two of them block the views.
    EXPECT_EQ(eventLog, (Strings{"block", "block"}));
    // The connection is a singleton, so it is closed before the local peer goes away.
    NetConnection::getInstance()->close();
}

}  // namespace
