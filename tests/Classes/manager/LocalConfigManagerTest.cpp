/*
 * Saves settings for one character, drops the shared user defaults to imitate a restart, and reads
 * them back. The character id becomes part of the storage key, so switching the id switches to
 * another set of values, which begins with the defaults.
 */
#include "manager/LocalConfigManager.h"

#include "DataFiles.h"
#include "support/user_default/VLUserDefault.h"

#include <gtest/gtest.h>

using vela::VLUserDefault;

namespace {

class LocalConfigManagerTest : public ::testing::Test {
protected:
    LocalConfigManagerTest() { VLUserDefault::purgeSharedUserDefault(); }
    ~LocalConfigManagerTest() override
    {
        // The settings manager and the user defaults are shared objects, so an id or cached value
        // left here would carry over into later tests.
        VLUserDefault::purgeSharedUserDefault();
        settings->setCharId("");
    }

    vela::test::DataFiles data;
    LocalConfigManager* settings = LocalConfigManager::sharedLocalConfigManager();
};

TEST_F(LocalConfigManagerTest, SettingsAreKeptPerCharacterAcrossARestart)
{
    settings->setCharId("1001");
    EXPECT_FALSE(settings->isAutoEnterCity());
    EXPECT_EQ(settings->sendtroopsRate(), 50);
    EXPECT_FALSE(settings->isSendtroopsByAI());
    EXPECT_FALSE(settings->isTriggerSkillByAI());

    settings->saveAutoEnterCity(true);
    settings->saveSendtroopsRate(75);
    // The state is one number behind two questions: 1 turns on sending troops, and skills are
    // triggered from 2.
    settings->saveAIState(1);
    EXPECT_TRUE(settings->isSendtroopsByAI());
    EXPECT_FALSE(settings->isTriggerSkillByAI());
    settings->saveAIState(2);
    EXPECT_TRUE(settings->isTriggerSkillByAI());
    EXPECT_TRUE(VLUserDefault::sharedUserDefault()->getBoolForKey("AutoEnterCity_1001"));

    // Flush must come before the purge: the next read builds a fresh object from the stored file,
    // so the values have to be written by then.
    VLUserDefault::sharedUserDefault()->flush();
    VLUserDefault::purgeSharedUserDefault();
    EXPECT_TRUE(settings->isAutoEnterCity());
    EXPECT_EQ(settings->sendtroopsRate(), 75);

    settings->setCharId("1002");
    EXPECT_FALSE(settings->isAutoEnterCity()) << "another character";
    EXPECT_EQ(settings->sendtroopsRate(), 50);
    EXPECT_FALSE(settings->isSendtroopsByAI());
}

}  // namespace
