/*
 * Checks that a short tap plays a ripple animation where the finger lifts, without keeping the
 * touch from other delegates. The first test replaces the drawing with a recorder, to see which
 * touches count and at what coordinates. The RippleTest cases send taps through the window and
 * inspect the layer that lands on the running scene, once with an animation file supplied by the
 * test and once with none. The last test installs the delegate and plays the shipped animation.
 */
#include "base/GameTouchedShowDelegate.h"

#include "RunningSceneTest.h"
#include "ScopedFileUtils.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "cocoa/VLArray.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "touch_dispatcher/VLTouchDispatcher.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace vela::test {
namespace {

class RippleProbe : public GameTouchedShowDelegate {
public:
    std::vector<VLPoint> ripples;

protected:
    // Takes the place of the drawing step, so the tap decision and its location can be tested with
    // no armature data.
    void showRipple(const VLPoint& location) override { ripples.push_back(location); }
};

class TouchCounter : public VLTouchDelegate, public VLObject {
public:
    // The comparison comes out true, so this delegate claims the touch while counting it.
    bool vlTouchBegan(VLTouch*, VLEvent*) override { return ++began > 0; }
    int began = 0;
};

TEST_F(RunningSceneTest, TapsShorterThanTheDragDistanceRippleAndNoTouchIsSwallowed)
{
    RippleProbe* ripple = new RippleProbe();
    TouchCounter* other = new TouchCounter();
    VLTouchDispatcher* touches = director->getTouchDispatcher();
    // INT_MIN is asked ahead of priority 0, and false means that the touch is not swallowed. If it
    // were, the counter behind would not reach four.
    touches->addTargetedDelegate(ripple, INT_MIN, false);
    touches->addTargetedDelegate(other, 0, true);

    struct Tap {
        float dx;
        bool ripples;
    } taps[] = {{0, true}, {99, true}, {100, false}, {150, false}};
    int id = 1;
    for (const Tap& tap : taps) {
        float x = 100, y = 100;
        window->handleTouchesBegin(1, &id, &x, &y);
        x += tap.dx;
        window->handleTouchesEnd(1, &id, &x, &y);
        ++id;
    }
    // Only the moves of 0 and 99 points count as taps; the limit is strict, so 100 is already a
    // drag.
    ASSERT_EQ(ripple->ripples.size(), 2u);
    // GL coordinates: y up from the bottom of the 320 high window.
    EXPECT_NEAR(ripple->ripples[1].x, 199, 0.5);  // through the projection's inverse
    EXPECT_NEAR(ripple->ripples[1].y, 220, 0.5);
    EXPECT_EQ(other->began, 4);

    // Both delegates leave the dispatcher before the test gives up the references it got from new.
    touches->removeDelegate(ripple);
    touches->removeDelegate(other);
    ripple->release();
    other->release();
}

// A one-bone ripple whose only movement lasts three frames, once.
const char* const kRippleJson = R"({
  "content_scale": 1.0,
  "armature_data": [{"name": "shouzhichubeng", "version": 1.1, "bone_data": [{"name": "ring", "parent": ""}]}],
  "animation_data": [{"name": "shouzhichubeng", "mov_data": [
    {"name": "tap", "dr": 3, "to": 0, "drTW": 3, "lp": false, "mov_bone_data": [
     {"name": "ring", "frame_data": [{"fi": 0, "dI": -1}, {"fi": 2, "dI": -1, "x": 4}]}]}]}],
  "texture_data": []
})";

class RippleTest : public RunningSceneTest {
protected:
    // Runs before the members and the base class go, so the director is still usable here. Purging
    // clears the shared armature data, so a file loaded by one test cannot give a ripple to the
    // test that expects none.
    ~RippleTest() override
    {
        director->getTouchDispatcher()->removeDelegate(ripple);
        ripple->release();
        extension::VLArmatureDataManager::purge();
    }
    // A tap at (100, 100) in the window: (100, 220) in GL coordinates.
    void tap()
    {
        int id = 1;
        float x = 100, y = 100;
        window->handleTouchesBegin(1, &id, &x, &y);
        window->handleTouchesEnd(1, &id, &x, &y);
    }
    // The ripple's layer on the scene, or null.
    VLNode* rippleLayer() const
    {
        VLArray* children = scene->getChildren();
        // The null check covers a scene without a child array. INT_MAX is the z-order that marks a
        // ripple's layer; with several on the scene, the first is returned.
        for (unsigned int i = 0; children && i < children->count(); ++i) {
            auto* layer = static_cast<VLNode*>(children->objectAtIndex(i));
            if (layer->getZOrder() == INT_MAX) {
                return layer;
            }
        }
        return nullptr;
    }

    ScopedFileUtils files;
    GameTouchedShowDelegate* ripple = new GameTouchedShowDelegate();
};

TEST_F(RippleTest, ATapPlaysTheRippleOnTopUntilItsMovementCompletes)
{
    // The file has to be in place before the tap that needs it.
    files.resource(GameTouchedShowDelegate::kRippleFile, kRippleJson);
    director->getTouchDispatcher()->addTargetedDelegate(ripple, INT_MIN, false);
    tap();
    VLNode* layer = rippleLayer();
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* armature = dynamic_cast<extension::VLArmature*>(layer->getChildren()->objectAtIndex(0));
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getName(), GameTouchedShowDelegate::kRippleName);
    EXPECT_NEAR(armature->getPosition().x, 100, 0.5);
    EXPECT_NEAR(armature->getPosition().y, 220, 0.5);
    EXPECT_TRUE(armature->getAnimation()->getIsPlaying());

    // Two taps play two ripples; each goes when its movement is done.
    tap();
    // The first ripple is still playing, so a second layer joins it instead of replacing it.
    EXPECT_EQ(scene->getChildrenCount(), 2u);
    // Ten frames bound the wait for a movement of three; the loop ends early once no ripple layer
    // is left.
    for (int i = 0; i < 10 && rippleLayer(); ++i) {
        frames.frame(1000000 / 60);
    }
    EXPECT_EQ(rippleLayer(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(RippleTest, WithoutTheArmatureFileATapLogsAndShowsNothing)
{
    director->getTouchDispatcher()->addTargetedDelegate(ripple, INT_MIN, false);
    ::testing::internal::CaptureStdout();
    tap();
    // Ends the capture before the checks, so that their own failure output is printed as usual.
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_NE(log.find("no tap ripple"), std::string::npos) << log;
}

// The shipped ripple: installed as the start-up installs it, a tap on the
// stage plays it on top of the running scene until its movement is done.
TEST(GameTouchedShowDelegateTest, TheShippedRipplePlaysWhereATapEnds)
{
    ViewStage stage;
    GameTouchedShowDelegate::install();
    stage.tap(VLPoint(640, 360));
    // The scene holds nothing else, so its one child is the ripple's layer.
    ASSERT_EQ(stage.scene()->getChildrenCount(), 1u);
    auto* layer = static_cast<VLNode*>(stage.scene()->getChildren()->objectAtIndex(0));
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* armature = dynamic_cast<extension::VLArmature*>(layer->getChildren()->objectAtIndex(0));
    ASSERT_NE(armature, nullptr);
    EXPECT_NEAR(armature->getPosition().x, 640, 0.5);
    // One second is enough for the shipped movement to finish and its layer to leave the scene.
    stage.stepSeconds(1);
    EXPECT_EQ(stage.scene()->getChildrenCount(), 0u);
    // No fixture cleans up after this test, so it drops the shared armature data itself.
    extension::VLArmatureDataManager::purge();
}

}  // namespace
}  // namespace vela::test
