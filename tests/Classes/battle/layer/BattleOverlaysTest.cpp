/*
 * Checks, on a headless-style test stage, how BattleOverlays puts fog, talk and guide mask on a
 * root layer and takes them off again. The first test drives one object through build, mask
 * replacement, rebuild, a story talk and clear, reading the root's child count after the steps
 * that change it. The second points the shared file utilities at an empty directory, so the
 * overlays that need pictures cannot be made, and restores the directory before it ends.
 */
#include "battle/layer/BattleOverlays.h"

#include "TempDir.h"
#include "ViewStage.h"
#include "battle/layer/CloudLayer.h"
#include "battle/layer/ui/BattleTalkLayer.h"
#include "battle/layer/ui/GuideMaskLayer.h"
#include "layers_scenes_transitions_nodes/VLLayer.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "platform/linux/VLFileUtilsLinux.h"
#include "textures/VLTextureCache.h"

#include <string>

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

    // Taken before the build, so a reference to the root kept by build shows up as a higher count.
    const unsigned int holders = root->retainCount();
    EXPECT_TRUE(overlays.build(root, true, true));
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
    // Fog, talk and one mask make three; a first mask left behind would make four.
    EXPECT_EQ(root->getChildrenCount(), 3u);
    EXPECT_EQ(overlays.getGuideMask()->getZOrder(), 2147483647);

    // No clear comes first: the rebuild itself must drop the old fog, talk and mask, leaving only
    // the new talk.
    EXPECT_TRUE(overlays.build(root, false, true));  // a map without fog
    EXPECT_EQ(overlays.getCloudLayer(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 1u);
    CBattleTalkLayer* talk = overlays.getTalkLayer();
    talk->setTalkId(4);
    talk->addTalk("Common/boy_avatar.png", "Scout", "Go.", true, nullptr);
    talk->startStoryTalk();
    stage.stepSeconds(1);
    // The talk has a single line, so once its marker is up, one advance completes it and reports
    // id 4.
    ASSERT_NE(talk->getContinueMarker(), nullptr);
    overlays.advanceStoryTalk();
    EXPECT_EQ(talk->getCompletedTalkId(), 4u);
    overlays.clear();
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

// Without their pictures the fog and the talk cannot be made: a build that
// asks for them fails, one that needs neither does not.
TEST(BattleOverlaysTest, ABuildFailsWhenTheFogOrTheTalkItNeedsCannotBeMade)
{
    vela::test::ViewStage stage;
    vela::VLLayer* root = vela::VLLayer::create();
    stage.scene()->addChild(root);
    auto* files = static_cast<vela::VLFileUtilsLinux*>(vela::VLFileUtils::sharedFileUtils());
    const std::string shipped = files->getResourceRoot();
    vela::test::TempDir empty;
    files->setResourceRoot(empty.path());
    // Textures cached earlier in the process could otherwise stand in for the absent files.
    vela::VLTextureCache::sharedTextureCache()->removeAllTextures();
    BattleOverlays overlays;
    struct Case {
        bool hasCloud;
        bool needsTalk;
        bool built;
    };
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
        // Labels a failure with both flags, such as 10 for fog without talk.
        SCOPED_TRACE(std::to_string(c.hasCloud) + std::to_string(c.needsTalk));
        EXPECT_EQ(overlays.build(root, c.hasCloud, c.needsTalk), c.built);
        EXPECT_EQ(overlays.getCloudLayer(), nullptr);
        EXPECT_EQ(overlays.getTalkLayer(), nullptr);
    }
    overlays.clear();
    // The file utilities are shared, so later tests would inherit the empty root.
    files->setResourceRoot(shipped);
    EXPECT_EQ(root->getChildrenCount(), 0u);
}

}  // namespace
