/*
 * Drives the arrow drawn while troops are dragged out of a city and checks its line's angle,
 * length and visibility. A drag begins with start(), which takes the city's id and the finger's
 * position; the lines are checked after a stage step, because they are redrawn per frame and not
 * by the setters. Whether a drag may begin at all depends on the map's cities and on the script
 * manager's answer, which is shared state that TearDown drops.
 */
#include "battle/view/OperateArrow.h"

#include "FigureFixtures.h"
#include "TempDir.h"
#include "ViewStage.h"
#include "battle/BattleDataManager.h"
#include "battle/city/City.h"
#include "battle/map/MapLayer.h"
#include "battle/script/BattleLuaManager.h"
#include "cocoa/VLAutoreleasePool.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "sprite_nodes/VLSprite.h"

#include <gtest/gtest.h>

namespace {

// An arrow from (100, 100) on a map of two cities, the second of which a
// script may close to sending.
class OperateArrowTest : public ::testing::Test {
protected:
    // The template is registered first because both cities are created from its id, 1. The arrow
    // is on the scene from here on, so stage steps reach it.
    void SetUp() override
    {
        figures_test::addCityTemplate(1, pb::CityDef::common_small_sized, "city_small");
        pb::MapDef mapDef;
        mapDef.set_mapwidth(120);
        mapDef.set_mapheight(72);
        world = CMapLayer::create(2, mapDef);
        world->retain();
        world->addCity(CCity::create(world, 1, 1));
        world->addCity(CCity::create(world, 2, 1));
        stage.scene()->addChild(arrow);
    }
    // Purging the script manager drops its remembered answers, so the next test starts without
    // them. The map is finished while this fixture still holds its reference, then released, and
    // the pool is popped last.
    void TearDown() override
    {
        CBattleLuaManager::purgeSharedManager();
        world->finish();
        world->release();
        vela::VLPoolManager::sharedPoolManager()->pop();
    }

    // Declared before the arrow: members are initialised in this order, so the stage is up when
    // the arrow is created.
    vela::test::ViewStage stage;
    CMapLayer* world = nullptr;
    COperateArrow* arrow = COperateArrow::create(100, 100);
};

TEST_F(OperateArrowTest, TheLineTurnsTowardsTheFingerAndSpansTheDistance)
{
    struct Case {
        // Rotation runs clockwise: a finger 30 above the origin gives 270 degrees and one 50 below
        // gives 90. A finger on the origin itself has length 0 and still a defined angle, 90.
        float x, y, rotation, length;
    } cases[] = {{140, 100, 0, 40}, {100, 130, 270, 30}, {100, 50, 90, 50}, {100, 100, 90, 0}};
    for (const Case& c : cases) {
        arrow->start(1, c.x, c.y);
        stage.step(1);
        EXPECT_NEAR(arrow->getSelectLine()->getRotation(), c.rotation, 1e-3) << c.x << ", " << c.y;
        EXPECT_FLOAT_EQ(arrow->getLength(), c.length);
        EXPECT_FLOAT_EQ(arrow->getSelectLine()->getTextureRect().size.width, c.length);
        EXPECT_EQ(arrow->getSelectLine()->isVisible(), true);
    }
}

TEST_F(OperateArrowTest, TheTargetsKindSwapsTheLineAtTheNextFrameAndStopEndsIt)
{
    arrow->start(1, 160, 100);
    arrow->setValidTarget(false);
    stage.step(1);
    EXPECT_FALSE(arrow->getSelectLine()->isVisible());
    EXPECT_TRUE(arrow->getUnselectLine()->isVisible());
    EXPECT_FLOAT_EQ(arrow->getUnselectLine()->getTextureRect().size.width, 60);

    arrow->stop();
    // A move after stop() must not revive the drag: the target stays at the origin instead of
    // going to (200, 200).
    arrow->updateTarget(200, 200);
    stage.step(1);
    EXPECT_FALSE(arrow->isDragging());
    EXPECT_FALSE(arrow->getUnselectLine()->isVisible());
    EXPECT_TRUE(arrow->getTargetPt().equals(arrow->getOriginPt()));
}

// The script's answer decides, and it is remembered until the script
// changes what it closed.
TEST_F(OperateArrowTest, ACityWithNowhereToSendDrawsNoLine)
{
    CBattleLuaManager* script = CBattleLuaManager::sharedManager();
    // Sending starts from city 1, so closing city 2 leaves no target.
    script->disableSendtroopToCity(2);
    arrow->start(1, 160, 100);  // its only other city is closed
    EXPECT_FALSE(arrow->isDragging());
    // This empties the map's set directly, past the script manager, whose remembered answer
    // therefore still stands.
    world->getSwitches().closedSendtroopTargets.clear();
    arrow->start(1, 160, 100);
    EXPECT_FALSE(arrow->isDragging()) << "the script's remembered answer";
    // City 3 is not on the map; closing it matters only because a change made through the manager
    // discards the remembered answer. The next start() asks afresh and finds city 2 open.
    script->disableSendtroopToCity(3);
    arrow->start(1, 160, 100);
    EXPECT_TRUE(arrow->isDragging());
}

// Without the unselect texture an arrow over a target it may not take
// draws no line at all.
TEST_F(OperateArrowTest, WithoutTheUnselectTextureAnInvalidTargetShowsNoLine)
{
    auto* files = static_cast<vela::VLFileUtilsLinux*>(vela::VLFileUtils::sharedFileUtils());
    const std::string shipped = files->getResourceRoot();
    const char* kSelect = "battleui/battle/select_line.png";
    vela::test::TempDir res;
    res.write(kSelect, vela::test::readFile(files->fullPathForFilename(kSelect)));
    // The root points at the folder with the one texture just while the arrow is created, and goes
    // back at once so that later loads find the shipped files.
    files->setResourceRoot(res.path());
    COperateArrow* bare = COperateArrow::create(100, 100);
    files->setResourceRoot(shipped);
    stage.scene()->addChild(bare);
    ASSERT_NE(bare->getSelectLine(), nullptr);
    ASSERT_EQ(bare->getUnselectLine(), nullptr);
    bare->start(1, 160, 100);
    bare->setValidTarget(false);
    stage.step(1);
    EXPECT_FALSE(bare->getSelectLine()->isVisible());
    // The missing texture affects the invalid state alone: a valid target brings the select line
    // back.
    bare->setValidTarget(true);
    stage.step(1);
    EXPECT_TRUE(bare->getSelectLine()->isVisible());
}

}  // namespace
