#include "battle/view/BattleScreen.h"

#include "GLTestContext.h"
#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "battle/BattleControl.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "shaders/VLShaderCache.h"

#include <gtest/gtest.h>

namespace {

// The dimming as the pause switch drives it: one layer on the map while paused.
TEST(BattleScreenTest, OneDimmingLayerComesAndGoesWithThePause)
{
    vela::test::GLTestContext gl(16, 16);
    ASSERT_TRUE(gl.isValid());
    vela::VLDirector::sharedDirector();
    vela::VLNode* map = vela::VLNode::create();
    BattleControl* control = BattleControl::getInstance();
    {
        BattleScreen screen;
        BattlePresentation::install(&screen);
        control->init(nullptr);
        control->triggerSkillPause();  // no map layer yet: nothing shown
        screen.showOn(map);
        control->init(nullptr);
        control->triggerSkillPause();
        control->triggerSkillPause();
        ASSERT_EQ(map->getChildrenCount(), 1u);
        auto* layer = dynamic_cast<vela::VLLayerColor*>(map->getChildren()->objectAtIndex(0));
        ASSERT_NE(layer, nullptr);
        EXPECT_FLOAT_EQ(layer->getPositionX(), -40);
        EXPECT_EQ(layer->getColor().r, 0);
        EXPECT_EQ(layer->getOpacity(), 136);
        control->triggerSkillContinue();
        EXPECT_EQ(map->getChildrenCount(), 1u);
        control->triggerSkillContinue();
        EXPECT_EQ(map->getChildrenCount(), 0u);

        // A battle that ends paused takes its dimming with it.
        control->triggerSkillPause();
        EXPECT_EQ(map->getChildrenCount(), 1u);
        control->finish();
        EXPECT_EQ(map->getChildrenCount(), 0u);

        // A map layer taken back takes its dimming with it.
        screen.setDimmed(true);
        EXPECT_EQ(map->getChildrenCount(), 1u);
        screen.showOn(nullptr);
        EXPECT_EQ(map->getChildrenCount(), 0u);
        screen.showOn(map);
        screen.setDimmed(true);
    }
    EXPECT_EQ(map->getChildrenCount(), 0u);  // gone with the screen
    EXPECT_FALSE(BattlePresentation::isInstalled());
    control->init(nullptr);
    vela::VLPoolManager::sharedPoolManager()->pop();
    vela::VLShaderCache::purgeSharedShaderCache();
}

}  // namespace
