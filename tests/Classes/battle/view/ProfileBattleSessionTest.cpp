#include "battle/view/ProfileBattleSession.h"

#include "battle/BattleDataManager.h"
#include "model/data/PlayerInfoData.h"

#include <gtest/gtest.h>

namespace {

// The battle's own side is the signed-in player's unless a battle names another.
TEST(ProfileBattleSessionTest, TheProfileIsTheBattlesSelfUnlessOneIsSet)
{
    CBattleDataManager* registry = CBattleDataManager::sharedBattleDataManager();
    ProfileBattleSession session;
    BattleSession::install(&session);
    PlayerInfoData::getInstance()->mutableCharDef()->set_charid("profile");
    EXPECT_EQ(registry->getSelfCharId(), "profile");
    registry->setSelfCharId("me");
    EXPECT_EQ(registry->getSelfCharId(), "me");
    registry->clear();
    PlayerInfoData::getInstance()->mutableCharDef()->set_charid("renamed");
    EXPECT_EQ(registry->getSelfCharId(), "renamed");
    BattleSession::install(nullptr);
}

}  // namespace
