// The social, sign-in and guide proxies against the local game server
// (tools/game_server) over a real game connection: a new player logs in and
// the proxies' requests get the server's own answers.
#include "../SeamFakes.h"
#include "FramePump.h"
#include "LocalPeer.h"
#include "PostRecorder.h"
#include "TempDir.h"
#include "TestPaths.h"
#include "common/ConfigManager.h"
#include "model/ModelNotices.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/data/SignInData.h"
#include "model/login/ZoneManager.h"
#include "model/proxy/IMProxy.h"
#include "model/proxy/RookieGuideProxy.h"
#include "model/proxy/SignInProxy.h"
#include "pb/login.pb.h"
#include "pb/messageId.pb.h"
#include "service/net/NetConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::test {
namespace {

using Strings = std::vector<std::string>;

// Sends a request and pumps frames until the reply of `replyId` arrived.
bool ask(int msgId, const google::protobuf::Message* request, int replyId)
{
    bool replied = false;
    Watcher watcher(("NetConnection_" + std::to_string(replyId)).c_str(), [&](VLObject*) { replied = true; });
    if (request) {
        NetConnection::getInstance()->sendMessage(msgId, *request);
    } else {
        NetConnection::getInstance()->sendMessage(msgId);
    }
    return pumpUntil([&] { return replied; });
}

struct SceneViews : RecordedViews {
    using RecordedViews::RecordedViews;
    void replaceScene(const std::string& scene) override { events.push_back("scene " + scene); }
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
    // The game connection's port, from the server's zone list.
    int gamePort(int httpPort)
    {
        bool listed = false;
        const VLNotificationSubscription watch = ModelNotices::kUpdateZoneList.observe([&] { listed = true; });
        ConfigManager::getInstance()->useServer("127.0.0.1", httpPort);
        ZoneManager::getInstance()->init();
        if (!pumpUntil([&] { return listed; }) || ZoneManager::getInstance()->getZoneCount() != 1) {
            return 0;
        }
        return ZoneManager::getInstance()->getZoneByIndex(0)->serverPort;
    }
    // Verifies, creates the character and waits for its login.
    bool logInNewPlayer(int port)
    {
        PostRecorder connected({"OnServerConnected"});
        if (!NetConnection::getInstance()->init("127.0.0.1", static_cast<unsigned int>(port)) ||
            !pumpUntil([&] { return !connected.posts.empty(); })) {
            return false;
        }
        pb::msg_verifyUser verify;
        verify.set_username("round");
        verify.set_token("trip");
        pb::msg_loginReq login;
        login.set_zoneid(1);
        login.set_reconnect_token("");
        pb::msg_createCharacterReq create;
        create.set_gender(pb::BOY);
        create.set_charname("Rita");
        return ask(pb::VERIFY_USER, &verify, pb::VERIFY_USER) && ask(pb::LOGIN, &login, pb::LOGIN) &&
               ask(pb::CREATE_CHARACTER, &create, pb::LOGIN);
    }

    TempDir folder;
    Strings events;
    SceneViews views{events};
};

TEST_F(SocialRoundTripTest, ANewPlayersSocialSignInAndGuideRequests)
{
    LocalPeer server({"/usr/bin/env", "PYTHONPATH=" + sourceDir() + "/tools", python(), "-m", "game_server", "--pb",
                      binaryDir() + "/python", "--data", folder.path()});
    ASSERT_TRUE(server.started());
    const int port = gamePort(server.port());
    ASSERT_GT(port, 0);
    ASSERT_TRUE(logInNewPlayer(port));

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
    PostRecorder signIn({"REFRESH_SIGN_IN_PRIZE_GAIN_RECORD"});
    EXPECT_FALSE(SignInData::getInstance()->isTodayChecked());
    SignInProxy::getInstance()->sendGainSignInPrizeReq();
    ASSERT_TRUE(pumpUntil([&] { return !signIn.posts.empty(); }));
    EXPECT_TRUE(SignInData::getInstance()->isTodayChecked());
    EXPECT_EQ(PlayerInfoData::getInstance()->getCharDef().totalsignintimes(), 1);

    // A new character's guide progress leads to the interlude.
    RookieGuideProxy::getInstance();
    PostRecorder guide({"SHOW_HALL_ASYNCHRONOUS_BLOCK_VIEW"});
    RookieGuideProxy::getInstance()->sendGetGuideInfoReq();
    ASSERT_TRUE(pumpUntil([&] { return !guide.posts.empty(); }));
    EXPECT_EQ(events.back(), "scene interlude");
}

}  // namespace
}  // namespace vela::test
