#include "battle/view/BattleScreen.h"

#include "GLTestContext.h"
#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "battle/BattleControl.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/script/BattleLuaManager.h"
#include "battle/timer/GameTimer.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "shaders/VLShaderCache.h"

#include <gtest/gtest.h>

namespace {

// A battle's world layer as the battle view builds it: a node the clock steps.
struct MapLayer : vela::VLNode, CSyncWorld {
    void managerSyncUpdate(double) override {}
};

// The dimming as the pause switch drives it: one layer on the map while
// paused, on the map layer the clock shows from a battle's start to its end.
TEST(BattleScreenTest, OneDimmingLayerComesAndGoesWithThePause)
{
    vela::test::GLTestContext gl(16, 16);
    ASSERT_TRUE(gl.isValid());
    vela::VLDirector::sharedDirector();
    auto* map = new MapLayer();
    map->autorelease();
    BattleControl* control = BattleControl::getInstance();
    CSyncManager* clock = CSyncManager::sharedSyncManager();
    {
        BattleScreen screen;
        BattlePresentation::install(&screen);
        control->init(nullptr);
        control->triggerSkillPause();  // no map layer yet: nothing shown
        clock->init(map);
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

        // The clock's end takes the map layer back, and its dimming with it.
        screen.setDimmed(true);
        EXPECT_EQ(map->getChildrenCount(), 1u);
        clock->clear();
        EXPECT_EQ(map->getChildrenCount(), 0u);
        screen.setDimmed(true);
        EXPECT_EQ(map->getChildrenCount(), 0u) << "no battle, no map layer";
        clock->init(map);
        screen.setDimmed(true);
    }
    EXPECT_EQ(map->getChildrenCount(), 0u);  // gone with the screen
    EXPECT_FALSE(BattlePresentation::isInstalled());
    clock->clear();
    control->init(nullptr);
    vela::VLPoolManager::sharedPoolManager()->pop();
    vela::VLShaderCache::purgeSharedShaderCache();
}

// The battle's pause holds the story script's timers, and letting go of it
// lets them run again; with no script the pause changes nothing there.
TEST(BattleScreenTest, ThePauseHoldsTheScriptsTimers)
{
    BattleScreen screen;
    screen.pauseScripts(true);
    EXPECT_EQ(CBattleLuaManager::existing(), nullptr);
    CGameTimer* timer = CBattleLuaManager::sharedManager()->createTimer();
    timer->start(1.0);
    screen.pauseScripts(true);
    EXPECT_TRUE(timer->isPause());
    screen.pauseScripts(false);
    EXPECT_FALSE(timer->isPause());
    CBattleLuaManager::purgeSharedManager();
    vela::VLPoolManager::sharedPoolManager()->pop();
}

}  // namespace
