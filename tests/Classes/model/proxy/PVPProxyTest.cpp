/*
 * Drives PVPProxy from both ends: replies are handed to it as if the server had sent them, and its
 * requests are read back by a local peer playing the server. What the proxy shows through either
 * view fake lands as text in one shared log, so a test compares wording and order together, while
 * posted notices are recorded separately. takeEvents empties that log, so an expectation covers
 * what was logged since the previous take. The fixture makes a fresh proxy for each test and calls
 * init on it once the texts are loaded.
 */
#include "model/proxy/PVPProxy.h"

#include "../SeamFakes.h"
#include "DataFiles.h"
#include "GamePeer.h"
#include "PostRecorder.h"
#include "ServerReplies.h"
#include "model/PvpNotices.h"
#include "model/PvpViews.h"
#include "model/data/PlayerInfoData.h"
#include "pb/messageId.pb.h"
#include "pb/pve.pb.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// PVP views that answer the test's flags and record what they are asked to show.
struct FakePvpViews : PvpViews {
    // Installing itself makes this object the views the proxy asks. The log is borrowed, not
    // owned: the fixture declares it earlier and so destroys it later.
    explicit FakePvpViews(Strings& events) : events(events) { install(this); }
    bool isFindOpponentViewShown() const override { return findOpponentShown; }
    // Any other module name counts as inactive even while guideOpen is true, so a changed name in
    // the proxy shows up as missing banners.
    bool isGuideModuleActive(const std::string& module) const override
    {
        return guideOpen && module == "PVPFindOpponentMode";
    }
    bool isInHall() const override { return inHall; }
    bool isBattleRunning() const override { return battleRunning; }
    void showInvitationMatch(const std::vector<pb::MatchPlayerDef>& players) override
    {
        events.push_back("match scene " + std::to_string(players.size()));
    }
    // No box opens. The callback is kept so that a test can press a button itself by calling
    // boxAnswer.
    void showNobodyFoundBox(const std::string& text, vela::VLObject* owner, ConfirmBoxAnswer answer) override
    {
        events.push_back("nobody box " + text);
        boxOwner = owner;
        boxAnswer = std::move(answer);
    }

    Strings& events;
    bool findOpponentShown = false;
    bool guideOpen = true;
    bool inHall = true;
    bool battleRunning = false;
    std::vector<PvpNotices::Invitation> banners;
    // Banners arrive as a notice, not as a call on the views, hence the subscription. Its callback
    // writes to events and banners, which must stay declared above it so that they exist before
    // the first notice and outlive the last.
    vela::VLNotificationSubscription bannerShown =
        PvpNotices::kShowInvitationBanner.observe([this](const PvpNotices::Invitation* invitation) {
            banners.push_back(*invitation);
            events.push_back("banner " + invitation->fromCharId);
        });
    vela::VLObject* boxOwner = nullptr;
    ConfirmBoxAnswer boxAnswer;
};

class PVPProxyTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlayerInfoData::getInstance()->clearPlayerState();
        // Each key becomes its own text, so an expected "alert PVP_MATCH_PLAYER_FAILED" names the
        // key that was looked up, independent of any translation.
        vela::test::loadKeysAsTexts(dataFiles,
                                    {"PVP_MATCH_PLAYER_FAILED", "PVP_FIND_NOBODY_CONTINUE_TIP", "INVITE_MATCH_FAILED",
                                     "PVP_SEND_FIGHT_INVATATION2", "BUY_TRAINING_MODE_TIMES_FAILED",
                                     "BUY_TRAINING_MODE_TIMES_EXCEED_BUY_TIMES_LIMIT"});
        testedProxy->init();
    }
    void TearDown() override
    {
        // Runs before the fixture's members are destroyed, so the proxy goes while the log and the
        // view fakes still exist.
        PVPProxy::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
        LanguageManager::clearForTesting();
    }
    static pb::msg_matchPlayersRes matchReply(pb::msg_matchPlayersRes::ResCode res)
    {
        pb::msg_matchPlayersRes reply;
        reply.set_res(res);
        return reply;
    }
    static pb::msg_InviteMatchBro invitation(const std::string& from, bool direct)
    {
        pb::msg_InviteMatchBro push;
        push.set_fromcharid(from);
        push.set_fromcharname(from);
        push.set_fromcharlevel(9);
        push.set_fromcharfightingpower(1200);
        push.set_directinvite(direct);
        return push;
    }
    Strings takeEvents()
    {
        Strings taken;
        taken.swap(eventLog);
        return taken;
    }

    // The comma expression first drops any instance left from before, then creates the one under
    // test.
    PVPProxy* testedProxy = (PVPProxy::destroyInstance(), PVPProxy::getInstance());
    vela::test::DataFiles dataFiles{false};
    // Must stay above the two view fakes: both are constructed with a reference to it.
    Strings eventLog;
    vela::test::BoxRecordedViews views{eventLog};
    FakePvpViews pvpViews{eventLog};
};

TEST_F(PVPProxyTest, FailedMatchesAlertAndOfferTheNobodyFoundBoxInTheFindOpponentView)
{
    // Watching both names lets the comparison below also prove that pvp_onMatchFailed is not
    // posted while the find-opponent view is hidden.
    vela::test::PostRecorder posts({"match_failed", "pvp_onMatchFailed"});
    vela::test::deliverReply(pb::MATCH_PLAYER, matchReply(pb::msg_matchPlayersRes::FAILED));
    EXPECT_EQ(posts.names(), Strings{"match_failed"});
    EXPECT_EQ(takeEvents(), Strings{"alert PVP_MATCH_PLAYER_FAILED"});

    pvpViews.findOpponentShown = true;
    vela::test::deliverReply(pb::MATCH_PLAYER, matchReply(pb::msg_matchPlayersRes::FAILED));
    EXPECT_EQ(takeEvents(), (Strings{"alert PVP_MATCH_PLAYER_FAILED", "nobody box PVP_FIND_NOBODY_CONTINUE_TIP"}));
    EXPECT_EQ(pvpViews.boxOwner, testedProxy);

    // The second reply's posts are dropped so that the names below belong to the third reply
    // alone. With battle invites disallowed, pvp_onMatchFailed is posted and no box opens, though
    // the view is still shown.
    posts.posts.clear();
    PlayerInfoData::getInstance()->setBattleInviteAllowed(false);
    vela::test::deliverReply(pb::MATCH_PLAYER, matchReply(pb::msg_matchPlayersRes::FAILED));
    EXPECT_EQ(posts.names(), (Strings{"match_failed", "pvp_onMatchFailed"}));
    EXPECT_EQ(takeEvents(), Strings{"alert PVP_MATCH_PLAYER_FAILED"});
}

TEST_F(PVPProxyTest, MatchedPlayersArePostedAndAnInvitationMatchOpensTheScene)
{
    std::vector<size_t> seen;
    // The recorder keeps just the names of notices; this observer checks the payload, by the
    // number of players handed over.
    const vela::VLNotificationSubscription watch = PvpNotices::kPostMatchPlayerInfo.observe(
        [&](const std::vector<pb::MatchPlayerDef>* players) { seen.push_back(players->size()); });
    vela::test::PostRecorder posts({"EliteMatchSuccess", "PostPVPMatchPlayerInfo"});
    pb::msg_matchPlayersRes reply = matchReply(pb::msg_matchPlayersRes::OK);
    pb::MatchPlayerDef* player = reply.add_players();
    player->set_fightingpower(100);
    pb::BattlePlayerDef* record = player->mutable_player();
    record->set_charid("c2");
    record->set_charname("Oda");
    record->set_level(3);
    record->set_sex(1);
    record->set_vip(0);
    record->set_team(1);
    record->set_warsoldiertemplateid(10001);
    reply.set_isinvitematch(true);
    vela::test::deliverReply(pb::MATCH_PLAYER, reply);
    EXPECT_EQ(takeEvents(), Strings{"match scene 1"});
    // The reply still says invitation match, but with the find-opponent view already shown no
    // scene is opened. The elite mode adds EliteMatchSuccess, posted before the player notice.
    pvpViews.findOpponentShown = true;
    reply.set_mode(pb::ELITE_MATCH_MODE);
    vela::test::deliverReply(pb::MATCH_PLAYER, reply);
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(posts.names(), (Strings{"PostPVPMatchPlayerInfo", "EliteMatchSuccess", "PostPVPMatchPlayerInfo"}));
    EXPECT_EQ(seen, (std::vector<size_t>{1, 1}));
}

TEST_F(PVPProxyTest, InvitationBannersStackAndNeverEndABattle)
{
    // The five pushes trace one rule: the guide module must be active, no battle may run, and the
    // invitation must be direct or the player in the hall. So c5 fails on the guide, c6 is
    // indirect outside the hall, c7 passes as direct, c8 passes in the hall, and c9 fails on the
    // battle.
    pvpViews.guideOpen = false;
    vela::test::deliverReply(pb::INVITE_MATCH, invitation("c5", true));
    pvpViews.guideOpen = true;
    pvpViews.inHall = false;
    vela::test::deliverReply(pb::INVITE_MATCH, invitation("c6", false));
    EXPECT_TRUE(takeEvents().empty());
    vela::test::deliverReply(pb::INVITE_MATCH, invitation("c7", true));
    pvpViews.inHall = true;
    vela::test::deliverReply(pb::INVITE_MATCH, invitation("c8", false));
    pvpViews.battleRunning = true;
    vela::test::deliverReply(pb::INVITE_MATCH, invitation("c9", true));
    EXPECT_EQ(takeEvents(), (Strings{"banner c7", "banner c8"}));
    ASSERT_EQ(pvpViews.banners.size(), 2u);
    // Each further banner lies one step below the one before and yields touches to it: INT_MAX
    // then INT_MAX - 1, INT_MIN then INT_MIN + 1. The dropped c5 and c6 used up no step, since c7
    // still gets the first values.
    EXPECT_EQ(pvpViews.banners[0].zOrder, INT_MAX);
    EXPECT_EQ(pvpViews.banners[0].touchPriority, INT_MIN);
    EXPECT_EQ(pvpViews.banners[1].zOrder, INT_MAX - 1);
    EXPECT_EQ(pvpViews.banners[1].touchPriority, INT_MIN + 1);
    EXPECT_EQ(pvpViews.banners[1].promptText, "PVP_SEND_FIGHT_INVATATION2");

    pb::msg_AcceptInviteMatchRes accepted;
    accepted.set_res(pb::msg_AcceptInviteMatchRes::ALREAD_MATCH);
    vela::test::deliverReply(pb::ACCEPT_INVITE_MATCH, accepted);
    accepted.set_res(pb::msg_AcceptInviteMatchRes::OK);
    vela::test::deliverReply(pb::ACCEPT_INVITE_MATCH, accepted);
    // The log is read after both replies, so a single box proves that one of the two results
    // passes silently.
    EXPECT_EQ(takeEvents(), Strings{"box INVITE_MATCH_FAILED"});
}

TEST_F(PVPProxyTest, TrainingEntryPurchases)
{
    // A reference into the live player data, so the expectations below see what the proxy writes
    // there.
    pb::CharDef& charDef = *PlayerInfoData::getInstance()->mutableCharDef();
    charDef.set_trainingmodetimes(1);
    vela::test::PostRecorder posts({"BuyTrainingModeTimesSuccess"});
    pb::msg_buyTrainingModeTimesRes reply;
    reply.set_res(pb::msg_buyTrainingModeTimesRes::OK);
    vela::test::deliverReply(pb::BUY_TRAINING_MODE_TIMES, reply);  // without the count
    EXPECT_EQ(charDef.trainingmodetimes(), 1);
    reply.set_trainingmodetimes(6);
    vela::test::deliverReply(pb::BUY_TRAINING_MODE_TIMES, reply);
    // The count in the reply replaces the old one; adding it would give 1 + 6 = 7.
    EXPECT_EQ(charDef.trainingmodetimes(), 6);
    // Purchases are counted per OK reply, including the one that carried no count, and the success
    // notice goes out for both as well.
    EXPECT_EQ(charDef.buytrainingmodetimes(), 2);
    EXPECT_EQ(posts.names().size(), 2u);
    // Spelling out the first pair fixes the element type, which the second pair's plain braces
    // then convert to.
    for (auto [res, alert] : {std::pair<int, const char*>{2, "alert BUY_TRAINING_MODE_TIMES_FAILED"},
                              {3, "alert BUY_TRAINING_MODE_TIMES_EXCEED_BUY_TIMES_LIMIT"}}) {
        reply.set_res(static_cast<pb::msg_buyTrainingModeTimesRes::ResCode>(res));
        vela::test::deliverReply(pb::BUY_TRAINING_MODE_TIMES, reply);
        EXPECT_EQ(takeEvents(), Strings{alert});
    }
    // Refusals leave the purchase count at 2, even though the reused reply still carries a
    // training count of 6.
    EXPECT_EQ(charDef.buytrainingmodetimes(), 2);
}

TEST_F(PVPProxyTest, RequestsAsTheServerReceivesThem)
{
    vela::test::GamePeer peer(R"({"replies": {}})");
    ASSERT_TRUE(peer.started());
    ASSERT_TRUE(vela::test::connectTo(peer));
    vela::test::PostRecorder posts({"PVP_SELF_SHOW_INVATATION_VIEW"});
    // The same four general arguments go out twice. The elite request carries 11 and 12 and leaves
    // out the zeros; the online request carries its mode alone.
    testedProxy->sendMatchPlayerReq(pb::ELITE_MATCH_MODE, 11, 0, 12, 0);
    testedProxy->sendMatchPlayerReq(pb::ONLINE_MODE, 11, 0, 12, 0);
    PvpNotices::kRefightLastPlayer.post();  // no last opponent: nothing sent
    testedProxy->setLastPlayerCharid("c4");
    PvpNotices::kRefightLastPlayer.post();
    // Called directly in place of a wait. It makes the fake store the box's callback, which the
    // next line needs.
    testedProxy->on30SecondsNobodyFind(nullptr);
    pvpViews.boxAnswer(CONFIRM_BOX_CANCEL);  // the box's invite button
    testedProxy->onAcceptOrRefuseInvatation(nullptr, CONFIRM_BOX_CANCEL, "c7");
    testedProxy->onAcceptOrRefuseInvatation(nullptr, CONFIRM_BOX_CONFIRM, "c7");

    // Expected bodies are built from the messages and compared as hex, so the test does not spell
    // out their encoding.
    const auto body = [](const google::protobuf::MessageLite& message) {
        return vela::test::hexOf(message.SerializeAsString());
    };
    pb::msg_matchPlayersReq elite;
    elite.set_mode(pb::ELITE_MATCH_MODE);
    elite.add_elitematchselectgenerals(11);
    elite.add_elitematchselectgenerals(12);
    pb::msg_matchPlayersReq online;
    online.set_mode(pb::ONLINE_MODE);
    pb::msg_inviteBattleReq invite;
    invite.set_invitecharid("c4");
    pb::msg_AcceptInviteMatchReq accept;
    accept.set_charid("c7");
    // A line reads message id, running number, body. The numbers have no gaps, and the invite to
    // c4 holds number 3, so the refight without an opponent sent nothing. Two answers to c7's
    // invitation yield one accept, number 5.
    EXPECT_EQ(peer.awaitLines("envelope", 5),
              (Strings{"envelope 125 1 body=" + body(elite), "envelope 125 2 body=" + body(online),
                       "envelope 20087 3 body=" + body(invite),
                       "envelope 20082 4 body=", "envelope 20083 5 body=" + body(accept)}));
    EXPECT_EQ(posts.names().size(), 3u);
    // The connection is a singleton that would otherwise stay open into later tests.
    NetConnection::getInstance()->close();
}

}  // namespace
