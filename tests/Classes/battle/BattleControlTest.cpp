#include "battle/BattleControl.h"

#include "battle/BattleGlobalInfo.h"
#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "GLTestContext.h"
#include "shaders/VLShaderCache.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleControlTest, PausesCountAndOneDimmingLayerComesAndGoes)
{
    vela::test::GLTestContext gl(16, 16);
    ASSERT_TRUE(gl.isValid());
    vela::VLDirector::sharedDirector();
    vela::VLNode* map = vela::VLNode::create();
    BattleControl* control = BattleControl::getInstance();
    control->init(map);
    EXPECT_FALSE(control->isPauseSoldierLogic());
    control->triggerSkillPause();
    control->triggerSkillPause();
    ASSERT_EQ(map->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(static_cast<vela::VLNode*>(map->getChildren()->objectAtIndex(0))->getPositionX(), -40);
    control->triggerSkillContinue();
    EXPECT_TRUE(control->isPauseAnim());
    EXPECT_EQ(map->getChildrenCount(), 1u);
    control->triggerSkillContinue();
    control->triggerSkillContinue();  // stays at 0
    EXPECT_FALSE(control->isPauseCityLogic());
    EXPECT_EQ(map->getChildrenCount(), 0u);

    // A battle that ended paused leaves nothing to the next one.
    control->triggerSkillPause();
    control->finish();
    control->init(nullptr);
    EXPECT_FALSE(control->isPausePlayerLogic());
    control->triggerSkillPause();  // no map layer: counted, nothing shown
    EXPECT_TRUE(control->isPauseMapLogic());
    control->triggerSkillContinue();
    vela::VLPoolManager::sharedPoolManager()->pop();
    vela::VLShaderCache::purgeSharedShaderCache();
}

TEST(BattleControlTest, GlobalInfoClearsToItsDefaults)
{
    BattleGlobalInfo* info = BattleGlobalInfo::getInstance();
    info->setGoldAwardRate(3.0f);
    info->setEnteredFromGoldEarning(1);
    info->clear();
    EXPECT_FLOAT_EQ(info->getGoldAwardRate(), 1.0f);
    EXPECT_EQ(info->getEnteredFromGoldEarning(), 0);
}

}  // namespace
