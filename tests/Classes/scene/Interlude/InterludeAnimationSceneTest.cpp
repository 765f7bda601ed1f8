// The interlude on the view stage: the opening part ends once however it
// ends and starts the first battle, or goes on to the hall without its map; the
// second part waits for a tap from its pause frame on, and hands over to the
// tutorial and the hall once.
#include "scene/Interlude/InterludeAnimationScene.h"

#include "PostRecorder.h"
#include "SeamStandIn.h"
#include "ViewStage.h"

#include "Studio/Armature/VLArmature.h"
#include "battle/net/BattleNet.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "model/ModelViews.h"
#include "model/data/PVEData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace vela::test {
namespace {

using extension::VLArmature;

// Each case shows an interlude on one view stage and watches its ways out. Requests for another
// scene go to the recording ModelViews, guide keywords to the post recorder. The cases then send
// several endings in a row, skip taps and the story's movement event, and the counts taken from
// the two records show whether the interlude acted on more than one of them.
class InterludeAnimationSceneTest : public ::testing::Test {
protected:
    // The flag is static and outlives scene and stage. Skipping the opening leaves it true, so
    // without this reset a later test would begin with the second part.
    void TearDown() override { InterludeAnimationScene::isFirstTimePlayOver = false; }

    InterludeAnimationScene* show(bool secondPart)
    {
        // The flag chooses the part, so it is set before the scene is made: false for the opening,
        // true for the second part.
        InterludeAnimationScene::isFirstTimePlayOver = secondPart;
        InterludeAnimationScene* scene = InterludeAnimationScene::create();
        // A failed create() is handed back as null for the caller to assert on.
        if (scene) {
            stage.scene()->addChild(scene);
        }
        return scene;
    }
    // The skip button's place in the design area.
    static VLPoint skipButton() { return VLPoint(1168, 720 - 48); }
    int keywordPosts() const
    {
        int count = 0;
        for (const PostRecorder::Post& post : posts.posts) {
            // The post carries its keyword as a C string in the object pointer. A post may come
            // without one, so null is ruled out before strcmp reads it.
            const char* keyword = reinterpret_cast<const char*>(post.object);
            count += post.name == "CHECK_GUIDE_CONDITION_WITH_KEYWORD" && keyword &&
                     std::strcmp(keyword, InterludeAnimationScene::kFirstFightKeyword) == 0;
        }
        return count;
    }
    static int began(const TouchEventLog& log)
    {
        // A tap that the interlude does not claim reaches the recorder beneath it and adds one
        // here, so a rising count means the tap was passed on.
        return static_cast<int>(std::count(log.events.begin(), log.events.end(), ui::TOUCH_EVENT_BEGAN));
    }
    int hallSwitches() const
    {
        return static_cast<int>(std::count(switches.scenes.begin(), switches.scenes.end(), SceneNames::kHall.name));
    }

    // The scene switches the interlude asks for.
    struct SceneSwitches : ModelViews {
        // The request is noted and no scene is replaced, so the interlude stays on the stage and
        // can be given further endings.
        void replaceScene(SceneName scene) override { scenes.push_back(scene.name); }
        std::vector<std::string> scenes;
    };

    ViewStage stage;
    SceneSwitches switches;
    SeamStandIn<ModelViews> views{switches};
    PostRecorder posts{"CHECK_GUIDE_CONDITION_WITH_KEYWORD"};
};

TEST_F(InterludeAnimationSceneTest, TheOpeningEndsOnceAndGoesOnToTheHallWithoutTheFirstBattlesMap)
{
    PVEData::destroyInstance();  // no tables: no first battle's map
    // With a map present the skip would start the battle and ask for no hall, so its absence is
    // made certain first.
    ASSERT_EQ(PVEData::getInstance()->getPVEMapByChapterAndSection(100, 100, 0), nullptr);
    InterludeAnimationScene* scene = show(false);
    ASSERT_NE(scene, nullptr);
    stage.step(3);
    stage.expectGolden("goldens/scene/interlude.png");

    testing::internal::CaptureStdout();
    stage.tap(skipButton());
    const std::string logged = testing::internal::GetCapturedStdout();
    EXPECT_NE(logged.find("no map of chapter 100, section 100"), std::string::npos) << logged;
    EXPECT_TRUE(InterludeAnimationScene::isFirstTimePlayOver) << "the opening counts as played";
    // The animation's own end and another tap arrive after the skip. Each is an ending in itself,
    // yet the hall count must stay at 1.
    scene->onMovementEventHandler(scene->storyArmature(), extension::MOVEMENT_COMPLETE, "zhengyan1");
    stage.tap(skipButton());
    stage.step();
    EXPECT_EQ(hallSwitches(), 1);
    EXPECT_EQ(keywordPosts(), 0);
}

TEST_F(InterludeAnimationSceneTest, TheOpeningThatPlaysToItsEndStartsTheFirstBattleOnce)
{
    // Chapter 100 and section 100 are the pair the opening looks up, as the log line in the case
    // above shows.
    pb::PveMap first;
    first.set_chapter(100);
    first.set_section(100);
    PVEData::getInstance()->setPVEMap(first);
    InterludeAnimationScene* scene = show(false);
    ASSERT_NE(scene, nullptr);
    stage.stepSeconds(3.0f);
    testing::internal::CaptureStdout();
    // Three endings follow one another here: two skips and the completed movement. The battle may
    // be started by the first alone.
    stage.tap(skipButton());
    stage.tap(skipButton());
    scene->onMovementEventHandler(scene->storyArmature(), extension::MOVEMENT_COMPLETE, "zhengyan1");
    const std::string logged = testing::internal::GetCapturedStdout();
    // A second start would be refused by the battle and logged.
    EXPECT_EQ(logged.find("restart game"), std::string::npos) << logged;
    const CBattleNet* net = CBattleNet::sharedBattleNet();
    EXPECT_EQ(net->getBattleMode(), pb::STORY);
    EXPECT_TRUE(net->isNewbie());
    EXPECT_EQ(hallSwitches(), 0) << "the battle's result brings the second part instead";
}

TEST_F(InterludeAnimationSceneTest, TheSecondPartWaitsForATapFromItsPauseFrameOnce)
{
    InterludeAnimationScene* scene = show(true);
    ASSERT_NE(scene, nullptr);
    extension::VLArmatureAnimation* story = scene->storyArmature()->getAnimation();
    stage.step(3);
    const TouchEventLog& below = stage.recordTouchesBelow(0);
    stage.tap(VLPoint(400, 400));
    EXPECT_EQ(scene->promptArmature(), nullptr) << "a tap before the pause frame does nothing";
    EXPECT_EQ(began(below), 1) << "the tap passes on";

    // A frame that steps past the pause frame still pauses.
    story->gotoAndPlay(InterludeAnimationScene::kPauseFrame + 3);
    stage.step();
    ASSERT_NE(scene->promptArmature(), nullptr);
    // The story may halt some frames beyond kPauseFrame, so the frame it really stopped at is kept
    // and compared after five more steps.
    const int paused = story->getCurrentFrameIndex();
    stage.step(5);
    EXPECT_EQ(story->getCurrentFrameIndex(), paused);

    // This tap takes the prompt away and lets the story run on, while still reaching the recorder:
    // its count goes from 1 to 2.
    stage.tap(VLPoint(400, 400));
    EXPECT_EQ(scene->promptArmature(), nullptr);
    EXPECT_EQ(began(below), 2) << "the tap is not claimed";
    stage.step(5);
    EXPECT_GT(story->getCurrentFrameIndex(), paused) << "resumed, and not paused again";
    EXPECT_EQ(scene->promptArmature(), nullptr);
    EXPECT_EQ(keywordPosts(), 0);
}

TEST_F(InterludeAnimationSceneTest, SkippingTheSecondPartHandsOverToTheTutorialOnce)
{
    // The first round skips while the story runs and no prompt exists, the second with the prompt
    // up at the pause frame.
    for (bool atThePause : {false, true}) {
        SCOPED_TRACE(atThePause);
        // Both records belong to the fixture and last through the loop. Uncleared, the second
        // round would count 2 where 1 is expected.
        posts.posts.clear();
        switches.scenes.clear();
        InterludeAnimationScene* scene = show(true);
        ASSERT_NE(scene, nullptr);
        stage.step();
        VLArmature* prompt = nullptr;
        if (atThePause) {
            scene->storyArmature()->getAnimation()->gotoAndPlay(InterludeAnimationScene::kPauseFrame);
            stage.step();
            prompt = scene->promptArmature();
            ASSERT_NE(prompt, nullptr);
            // Our own reference keeps the prompt alive after the scene has dropped it, so its
            // parent can still be asked for. The release below balances it.
            prompt->retain();
        }
        stage.tap(skipButton());
        stage.tap(skipButton());
        scene->onMovementEventHandler(scene->storyArmature(), extension::MOVEMENT_COMPLETE, "zhengyan2");
        EXPECT_EQ(scene->promptArmature(), nullptr);
        EXPECT_FALSE(scene->isTouchEnabled()) << "no tap is waited for";
        if (prompt) {
            EXPECT_EQ(prompt->getParent(), nullptr) << "the prompt goes with the skip";
            prompt->release();
        }
        EXPECT_EQ(keywordPosts(), 1);
        EXPECT_EQ(hallSwitches(), 1) << "on to the hall, once";
        // The finished scene leaves the stage, so the next round's taps meet just the new one.
        scene->removeFromParent();
    }
}

}  // namespace
}  // namespace vela::test
