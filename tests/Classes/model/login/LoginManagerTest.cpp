// The login session against the local game server on loopback: the zone
// list names the game connection, the verify names the account, the login
// the zone.
#include "model/login/LoginManager.h"

#include "DataFiles.h"
#include "FramePump.h"
#include "LocalGameServer.h"
#include "TempDir.h"
#include "common/ConfigManager.h"
#include "model/ModelNotices.h"
#include "model/login/ZoneManager.h"
#include "pb/login.pb.h"
#include "service/net/NetConnection.h"
#include "service/net/NetNotices.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

namespace vela::test {
namespace {

class LoginManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.started());
        int listed = 0;
        const VLNotificationSubscription watch = ModelNotices::kUpdateZoneList.observe([&listed] { ++listed; });
        ConfigManager::getInstance()->useServer("127.0.0.1", server.httpPort());
        ZoneManager::getInstance()->init();
        ASSERT_TRUE(pumpUntil([&listed] { return listed > 0; }));
    }
    void TearDown() override { NetConnection::getInstance()->close(); }

    // Connects to the recommended zone and verifies the account.
    void enterAs(const std::string& user, const std::string& token)
    {
        const auto zone = ZoneManager::getInstance()->getRecommendZone();
        ASSERT_NE(zone, nullptr);
        LoginManager* login = LoginManager::getInstance();
        login->setZoneId(zone->zoneId);
        login->setAccount(user, token);
        bool connected = false;
        const VLNotificationSubscription open =
            NetNotices::kServerConnected.observe([&connected] { connected = true; });
        ASSERT_TRUE(NetConnection::getInstance()->init(zone->serverIP.c_str(), zone->serverPort));
        ASSERT_TRUE(pumpUntil([&connected] { return connected; }));
        login->sendVerifyMsg(false);
    }

    DataFiles data{false};
    TempDir folder;
    LocalGameServer server;
};

TEST_F(LoginManagerTest, ANewAccountIsSentToCharacterCreationInTheRecommendedZone)
{
    enterAs("newcomer", "t1");
    LoginManager* login = LoginManager::getInstance();
    ASSERT_TRUE(pumpUntil([login] { return login->lastLoginCode() != 0; }));
    EXPECT_EQ(login->lastLoginCode(), pb::msg_loginRes::CREATE_CHARACTER);
    EXPECT_EQ(VLUserDefault::sharedUserDefault()->getIntegerForKey(LoginManager::kLastLoginZoneKey),
              ZoneManager::getInstance()->getRecommendZone()->zoneId);
}

TEST_F(LoginManagerTest, ARefusedVerifyClosesTheConnectionForAnotherTry)
{
    enterAs("twice", "first");
    LoginManager* login = LoginManager::getInstance();
    ASSERT_TRUE(pumpUntil([login] { return login->lastLoginCode() != 0; }));
    NetConnection::getInstance()->close();
    LoginManager::destroyInstance();

    enterAs("twice", "another");  // another device's token for the account
    EXPECT_TRUE(pumpUntil([] { return !NetConnection::getInstance()->isConnected(); }));
    EXPECT_EQ(LoginManager::getInstance()->lastLoginCode(), 0) << "no login after a refused verify";
}

TEST_F(LoginManagerTest, ATakenNameIsRefusedAndAFreeOneLogsTheNewCharacterIn)
{
    const auto createAs = [](const std::string& name) {
        LoginManager* login = LoginManager::getInstance();
        login->sendCreateCharacterMsg(pb::BOY, name);
        return pumpUntil([login] { return login->lastLoginCode() == pb::msg_loginRes::OK; },
                         std::chrono::milliseconds(1500));
    };
    enterAs("first", "t1");
    ASSERT_TRUE(pumpUntil([] { return LoginManager::getInstance()->lastLoginCode() != 0; }));
    ASSERT_TRUE(createAs("Rita"));
    NetConnection::getInstance()->close();
    LoginManager::destroyInstance();

    enterAs("second", "t2");
    LoginManager* login = LoginManager::getInstance();
    ASSERT_TRUE(pumpUntil([login] { return login->lastLoginCode() == pb::msg_loginRes::CREATE_CHARACTER; }));
    EXPECT_FALSE(createAs("Rita")) << "the name is taken";
    EXPECT_FALSE(login->isCharacterCreated());
    EXPECT_FALSE(login->hasReconnectToken());
    EXPECT_TRUE(createAs("Rosa"));
    EXPECT_TRUE(login->isCharacterCreated());
    EXPECT_TRUE(login->hasReconnectToken());
}

}  // namespace
}  // namespace vela::test
