// The social, sign-in and guide proxies against the local game server
// (tools/game_server) over a real game connection: a new player logs in and
// the proxies' requests get the server's own answers.
#include "../SeamFakes.h"
#include "FramePump.h"
#include "GameServerSession.h"
#include "LocalPeer.h"
#include "PostRecorder.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/SignInData.h"
#include "model/proxy/IMProxy.h"
#include "model/proxy/RookieGuideProxy.h"
#include "model/proxy/SignInProxy.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

using Strings = std::vector<std::string>;

struct SocialSceneViews : RecordedViews {
    using RecordedViews::RecordedViews;
    void replaceScene(SceneName scene) override { events.push_back(std::string("scene ") + scene.name); }
};

class SocialRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        IMData::destroyInstance();
        SignInData::destroyInstance();
        RookieGuideData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
    }
    void TearDown() override
    {
        NetConnection::getInstance()->close();
        IMProxy::destroyInstance();
        SignInProxy::destroyInstance();
        RookieGuideProxy::destroyInstance();
        IMData::destroyInstance();
        SignInData::destroyInstance();
        RookieGuideData::destroyInstance();
        PlayerInfoData::getInstance()->clearPlayerState();
    }

    TempDir folder;
    Strings events;
    SocialSceneViews views{events};
    LocalPeer server{{"/usr/bin/env", "PYTHONPATH=" + sourceDir() + "/tools", python(), "-m", "game_server", "--pb",
                      binaryDir() + "/python", "--data", folder.path()}};
};

TEST_F(SocialRoundTripTest, ANewPlayersSocialSignInAndGuideRequests)
{
    ASSERT_TRUE(server.started());
    const int port = gamePort(server.port());
    ASSERT_GT(port, 0);
    ASSERT_TRUE(logInNewPlayer(port, "round", "Rita"));

    // The friends batch: every request answered, the last with the recommended players.
    IMProxy::getInstance();
    PostRecorder social({"UpdateFriendList", "UpdateAddFriendRequestList", "UPDATE_GIFT_INFO",
                         "UPDATE_FRIEND_REGARD_INFO", "UpdateRecommendFriends"});
    IMProxy::getInstance()->sendBatchRequest();
    ASSERT_TRUE(pumpUntil([&] { return social.posts.size() == 5; }));
    EXPECT_EQ(social.names(), (Strings{"UpdateFriendList", "UpdateAddFriendRequestList", "UPDATE_GIFT_INFO",
                                       "UPDATE_FRIEND_REGARD_INFO", "UpdateRecommendFriends"}));
    EXPECT_TRUE(IMData::getInstance()->getFriends().empty());

    // The day's sign-in, once.
    SignInProxy::getInstance();
    EXPECT_FALSE(SignInData::getInstance()->isTodayChecked());
    SignInProxy::getInstance()->sendGainSignInPrizeReq();
    // The login's pushes post the prize record too: the gain shows in the record.
    ASSERT_TRUE(pumpUntil([] { return PlayerInfoData::getInstance()->getCharDef().totalsignintimes() == 1; }));
    EXPECT_TRUE(SignInData::getInstance()->isTodayChecked());

    // A new character's guide progress leads to the interlude.
    RookieGuideProxy::getInstance();
    PostRecorder guide({"SHOW_HALL_ASYNCHRONOUS_BLOCK_VIEW"});
    RookieGuideProxy::getInstance()->sendGetGuideInfoReq();
    ASSERT_TRUE(pumpUntil([&] { return !guide.posts.empty(); }));
    EXPECT_EQ(events.back(), "scene interlude");
}

TEST_F(SocialRoundTripTest, TheNextLoginBringsTheSignInsKeptAndTodaysPrizeRecord)
{
    ASSERT_TRUE(server.started());
    const int port = gamePort(server.port());
    ASSERT_GT(port, 0);
    SignInProxy::getInstance();
    ASSERT_TRUE(logInNewPlayer(port, "again", "Ada"));
    SignInProxy::getInstance()->sendGainSignInPrizeReq();
    const pb::CharDef& record = PlayerInfoData::getInstance()->getCharDef();
    ASSERT_TRUE(pumpUntil([&] { return record.totalsignintimes() == 1; }));
    const int64_t signedAt = record.lastsignintime();

    // Each login in the same process brings the whole list anew: it merges, never doubles.
    for (int login = 0; login < 2; ++login) {
        NetConnection::getInstance()->close();
        PostRecorder pushed({"REFRESH_SIGN_IN_RECORD", "REFRESH_SIGN_IN_PRIZE_GAIN_RECORD"});
        ASSERT_TRUE(logInPlayer(port, "again"));
        ASSERT_TRUE(pumpUntil([&] { return pushed.posts.size() == 2; }));
        EXPECT_EQ(SignInData::getInstance()->signInRecords(), (std::vector<long long>{signedAt})) << login;
        EXPECT_TRUE(SignInData::getInstance()->isTodayPrizeGained());
    }
}

}  // namespace
}  // namespace vela::test
