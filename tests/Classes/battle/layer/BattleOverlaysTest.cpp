#include "battle/layer/BattleOverlays.h"

#include "ViewStage.h"
#include "battle/layer/CloudLayer.h"
#include "battle/layer/ui/BattleTalkLayer.h"
#include "battle/layer/ui/GuideMaskLayer.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLScene.h"

#include <gtest/gtest.h>

namespace {

TEST(BattleOverlaysTest, TheFogTheTalkAndOneMaskAtATimeStandOnTheRoot)
{
    vela::test::ViewStage stage;
    vela::VLLayer* root = vela::VLLayer::create();
    stage.scene()->addChild(root);
    BattleOverlays overlays;
    overlays.addGuideMask(1, 2, 3);  // nothing to put it on yet
    EXPECT_EQ(overlays.getGuideMask(), nullptr);

    const unsigned int holders = root->retainCount();
    overlays.build(root, true);
    // The root keeps its overlays: held back, it would never be freed.
    EXPECT_EQ(root->retainCount(), holders);
    ASSERT_NE(overlays.getCloudLayer(), nullptr);
    EXPECT_EQ(overlays.getCloudLayer()->getZOrder(), 1);
    ASSERT_NE(overlays.getTalkLayer(), nullptr);
    EXPECT_EQ(overlays.getTalkLayer()->getZOrder(), 3);
    overlays.addGuideMask(640, 360, 80);
    GuideMaskLayer* first = overlays.getGuideMask();
    ASSERT_NE(first, nullptr);
    overlays.addGuideMask(100, 100, 50);
    EXPECT_NE(overlays.getGuideMask(), first);
    EXPECT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(overlays.getGuideMask()->getZOrder(), 2147483647);

    overlays.build(root, false);  // a map without fog
    EXPECT_EQ(overlays.getCloudLayer(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    CBattleTalkLayer* talk = overlays.getTalkLayer();
    talk->setTalkId(4);
    talk->addTalk("Common/boy_avatar.png", "Scout", "Go.", true, nullptr);
    talk->startStoryTalk();
    stage.stepSeconds(1);
    ASSERT_NE(talk->getContinueMarker(), nullptr);
    overlays.advanceStoryTalk();
    EXPECT_EQ(talk->getCompletedTalkId(), 4u);
    overlays.clear();
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

}  // namespace
