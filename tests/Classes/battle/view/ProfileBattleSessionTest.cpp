#include "battle/view/ProfileBattleSession.h"

#include "battle/BattleDataManager.h"
#include "model/data/PlayerInfoData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The session installed and the profile's character id as it was before,
// both put back when the test ends, failed or not.
struct InstalledSession {
    InstalledSession() { BattleSession::install(&session); }
    ~InstalledSession()
    {
        BattleSession::install(nullptr);
        PlayerInfoData::getInstance()->mutableCharDef()->set_charid(profileCharId);
    }
    InstalledSession(const InstalledSession&) = delete;
    InstalledSession& operator=(const InstalledSession&) = delete;

    ProfileBattleSession session;
    const std::string profileCharId = PlayerInfoData::getInstance()->getCharDef().charid();
};

// The battle's own side is the signed-in player's unless a battle names another.
TEST(ProfileBattleSessionTest, TheProfileIsTheBattlesSelfUnlessOneIsSet)
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    InstalledSession installed;
    PlayerInfoData::getInstance()->mutableCharDef()->set_charid("profile");
    EXPECT_EQ(registry->getSelfCharId(), "profile");
    registry->setSelfCharId("me");
    EXPECT_EQ(registry->getSelfCharId(), "me");
    registry->clear();
    PlayerInfoData::getInstance()->mutableCharDef()->set_charid("renamed");
    EXPECT_EQ(registry->getSelfCharId(), "renamed");
}

}  // namespace
