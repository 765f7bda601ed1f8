/*
 * Drives a mask with a round hole over a staged scene and checks where taps end up, when the tap
 * ring shows and what is drawn. Each test starts from the mask built in SetUp, and a recorder
 * beneath it logs the touches that get through.
 */
#include "battle/layer/ui/GuideMaskLayer.h"

#include "ViewStage.h"

#include "Armature/VLArmature.h"
#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using vela::test::xy;

using vela::VLPoint;

class GuideMaskLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mask = GuideMaskLayer::create(640, 360, 80);
        ASSERT_NE(mask, nullptr);
        // The largest int as z-order keeps the mask above whatever a test adds to the scene.
        stage.scene()->addChild(mask, 2147483647);
        stage.step();
    }

    vela::test::ViewStage stage;
    // Initialised from stage, so it must stay declared after it.
    const vela::test::TouchEventLog& below = stage.recordTouchesBelow(0);
    GuideMaskLayer* mask = nullptr;
};

// Inside the hole a touch goes on to the battle; outside, and on the rim,
// it is swallowed and the tap ring answers at the hole.
TEST_F(GuideMaskLayerTest, OnlyTouchesInsideTheHoleReachTheBattle)
{
    ASSERT_NE(mask->getTapRing(), nullptr);
    EXPECT_FALSE(mask->getTapRing()->isVisible());
    // 20 right and 20 down or up of the centre is about 28 away, well within the radius of 80.
    stage.tap(VLPoint(660, 380));
    EXPECT_EQ(below.events, (std::vector<int>{0, 2}));
    EXPECT_FALSE(mask->getTapRing()->isVisible());
    stage.tap(VLPoint(720, 360));  // on the rim
    stage.tap(VLPoint(100, 100));
    EXPECT_EQ(below.events.size(), 2u);
    EXPECT_TRUE(mask->getTapRing()->isVisible());
    EXPECT_EQ(xy(mask->getTapRing()->getPosition()), xy(VLPoint(640, 360)));
}

TEST_F(GuideMaskLayerTest, EachTouchOutsideRestartsTheTapRingWhichHidesAtItsEnd)
{
    stage.tap(VLPoint(100, 100));
    stage.step(4);
    EXPECT_GT(mask->getTapRing()->getAnimation()->getCurrentFrameIndex(), 0);
    stage.tap(VLPoint(100, 100));
    // Without a restart the index would still be past 0 from the four steps above.
    EXPECT_EQ(mask->getTapRing()->getAnimation()->getCurrentFrameIndex(), 0);
    stage.stepSeconds(1);
    EXPECT_FALSE(mask->getTapRing()->isVisible());
}

// Over a light battle.
TEST_F(GuideMaskLayerTest, TheScreenIsDarkenedButForTheHole)
{
    stage.scene()->addChild(vela::VLLayerColor::create(vela::vlc4(200, 200, 180, 255)), -1);
    stage.step();
    stage.expectGolden("goldens/battle/guide_mask.png");
}

}  // namespace
