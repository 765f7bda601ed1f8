#include "ArmatureStage.h"

#include "Armature/animation/VLTween.h"
#include "Armature/display/VLDisplayManager.h"
#include "cocoa/VLAutoreleasePool.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace vela;
using namespace vela::extension;

namespace {

// Writes down every delivered event as "<frame> <what>".
class Recorder : public VLObject {
public:
    void onMovement(VLArmature*, MovementEventType type, const char* id)
    {
        static const char* const names[] = {"start", "complete", "loop"};
        log.push_back(std::to_string(frame) + " " + names[type] + " " + id);
        if (onEvent) {
            onEvent();
        }
    }
    void onFrame(VLBone* bone, const char* event, int origin, int current)
    {
        log.push_back(std::to_string(frame) + " " + bone->getName() + " " + event + " " + std::to_string(origin) + "/" +
                      std::to_string(current));
        if (onFrameEvent) {
            onFrameEvent();
        }
    }

    int frame = 0;
    std::vector<std::string> log;
    std::function<void()> onEvent;
    std::function<void()> onFrameEvent;
};

class VLArmatureAnimationTest : public test::ArmatureStage {
protected:
    void SetUp() override
    {
        test::ArmatureStage::SetUp();
        armature = VLArmature::create("rig");
        ASSERT_NE(nullptr, armature);
        armature->retain();
        animation()->setMovementEventCallFunc(&recorder, VL_MOVEMENTEVENT_SELECTOR(Recorder::onMovement));
        animation()->setFrameEventCallFunc(&recorder, VL_FRAMEEVENT_SELECTOR(Recorder::onFrame));
    }
    void TearDown() override
    {
        vlReleaseNull(armature);
        test::ArmatureStage::TearDown();
    }

    VLArmatureAnimation* animation() { return armature->getAnimation(); }
    // Steps the armature one 1/60 s frame at a time.
    void step(int frames)
    {
        for (int i = 0; i < frames; ++i) {
            ++recorder.frame;
            armature->update(kFrame);
        }
    }
    float rootX() { return armature->getBone("root")->getTweenData()->x; }

    VLArmature* armature = nullptr;
    Recorder recorder;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(VLArmatureAnimationTest, MovementsRunTheirPhasesOnTheFixedClock)
{
    struct Case {
        const char* movement;
        float speed;
        int frames;
        Log expected;
    };
    const Case cases[] = {
        // 5 frames of blend, then a pass every 10 frames; frame events after
        // the blend, the first of a pass once it has left the last key frame.
        {"walk",
         1,
         26,
         {"5 root step 0/0", "5 start walk", "9 root mid 4/4", "15 loop walk", "16 root step 0/1", "19 root mid 4/4",
          "25 loop walk", "26 root step 0/1"}},
        // Twice the speed: past the blend of 5 on the third update.
        {"walk", 2, 8, {"3 root step 0/0", "3 start walk", "5 root mid 4/4", "8 loop walk"}},
        // No blend: the update play itself runs starts it; it completes 6 frames later.
        {"jump", 1, 12, {"0 start jump", "6 complete jump"}},
        // No length: the clock never runs.
        {"pose", 1, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.movement) + " at speed " + std::to_string(c.speed));
        recorder.log.clear();
        recorder.frame = 0;
        animation()->setSpeedScale(c.speed);
        animation()->play(c.movement);
        EXPECT_EQ(c.movement, animation()->getCurrentMovementID());
        step(c.frames);
        EXPECT_EQ(c.expected, recorder.log);
    }
    EXPECT_EQ("pose", animation()->getCurrentMovementID());  // a clock that never runs never completes
}

TEST_F(VLArmatureAnimationTest, SpeedScaleReachesTheTweens)
{
    animation()->play("walk");
    animation()->setSpeedScale(2);
    EXPECT_FLOAT_EQ(2, animation()->getProcessScale());
    EXPECT_FLOAT_EQ(2, armature->getBone("root")->getTween()->getProcessScale());
    EXPECT_FLOAT_EQ(2, armature->getBone("hand")->getTween()->getProcessScale());
}

TEST_F(VLArmatureAnimationTest, PauseResumeAndStop)
{
    animation()->play("jump");
    step(3);
    animation()->pause();
    step(5);
    EXPECT_EQ(Log{"0 start jump"}, recorder.log);
    animation()->resume();
    step(5);
    EXPECT_EQ((Log{"0 start jump", "11 complete jump"}), recorder.log);
    EXPECT_EQ("", animation()->getCurrentMovementID());

    recorder.log.clear();
    animation()->play("walk");
    step(2);
    animation()->stop();
    step(30);
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_EQ("", animation()->getCurrentMovementID());
}

TEST_F(VLArmatureAnimationTest, GotoAndPlayJumpsWithoutFrameEvents)
{
    animation()->play("walk");
    animation()->gotoAndPlay(4);
    EXPECT_NEAR(8, rootX(), 1e-3f);
    EXPECT_TRUE(recorder.log.empty());
    step(7);  // frames 5 to 10: the pass ends; then the first key frame again
    EXPECT_EQ((Log{"6 loop walk", "7 root step 0/1"}), recorder.log);

    recorder.log.clear();
    animation()->gotoAndPause(2);
    const float paused = rootX();
    EXPECT_NEAR(4, paused, 1e-3f);
    step(10);
    EXPECT_FLOAT_EQ(paused, rootX());
    EXPECT_TRUE(recorder.log.empty());

    // Outside the movement: ignored.
    for (int frame : {-1, 11, 12}) {
        animation()->gotoAndPlay(frame);
        EXPECT_FLOAT_EQ(paused, rootX()) << frame;
    }
    // A one-frame movement has only frame 0 to go to.
    animation()->play("blink");
    animation()->gotoAndPlay(0);
    EXPECT_FLOAT_EQ(3, rootX());
    step(3);
    EXPECT_FLOAT_EQ(3, rootX());
}

TEST_F(VLArmatureAnimationTest, MovementListsPlayEachEntryOnce)
{
    struct Case {
        const char* what;
        std::function<void(VLArmatureAnimation*)> play;
        int frames;
        Log expected;
    };
    // Each entry starts inside the update that completes the one before.
    const Log onceThrough = {"0 start jump",     "6 complete jump", "6 start wave",
                             "10 complete wave", "10 start jump",   "16 complete jump"};
    Log looping = onceThrough;
    looping.insert(looping.end(), {"16 start jump", "22 complete jump", "22 start wave"});
    const Case cases[] = {
        {"names",
         [](VLArmatureAnimation* a) {
             a->playWithNames({"jump", "wave", "jump"}, 0, false);
         },
         30, onceThrough},
        {"names, looping",
         [](VLArmatureAnimation* a) {
             a->playWithNames({"jump", "wave", "jump"}, 0, true);
         },
         22, looping},
        {"indexes (jump is 1, walk 0)",
         [](VLArmatureAnimation* a) {
             a->playWithIndexes({1, 0}, 0, false);
         },
         8,
         // Frame events are delivered before movement events.
         {"0 start jump", "6 root step 0/0", "6 complete jump", "6 start walk"}},
        {"array of strings",
         [](VLArmatureAnimation* a) {
             a->playWithArray(VLArray::create(VLString::create("wave"), VLString::create("wave"), nullptr), 0, false);
         },
         20,
         {"0 start wave", "4 complete wave", "4 start wave", "8 complete wave"}},
        {"array of integers",
         [](VLArmatureAnimation* a) {
             a->playWithIndexArray(VLArray::create(VLInteger::create(4), nullptr), 0, false);
         },
         9,
         {"0 start wave", "4 complete wave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.log.clear();
        recorder.frame = 0;
        c.play(animation());
        step(c.frames);
        EXPECT_EQ(c.expected, recorder.log);
        animation()->stop();
    }
}

TEST_F(VLArmatureAnimationTest, UnknownMovementsIndexesAndEmptyListsAreIgnored)
{
    animation()->play("jump");
    animation()->play("nothing");
    animation()->playWithIndex(99);
    animation()->playWithIndex(-1);
    animation()->playWithIndexes({0, 42}, 0, true);
    animation()->playWithNames({}, 0, true);
    animation()->playWithArray(nullptr, 0, true);
    EXPECT_EQ("jump", animation()->getCurrentMovementID());
    step(7);
    EXPECT_EQ((Log{"0 start jump", "6 complete jump"}), recorder.log);
    EXPECT_EQ(11, animation()->getMovementCount());
}

TEST_F(VLArmatureAnimationTest, CallbacksMayStartMovementsAndReleaseTheArmature)
{
    // A start event that plays another movement: the new movement starts at once.
    bool replayed = false;
    recorder.onEvent = [&] {
        if (!replayed) {
            replayed = true;
            animation()->play("jump");
        }
    };
    animation()->play("walk", 0);
    step(8);
    EXPECT_EQ((Log{"0 root step 0/0", "0 start walk", "0 start jump", "6 complete jump"}), recorder.log);

    // The armature's only owner lets go inside a callback: the update and
    // the delivery finish on a live armature, which goes at the end.
    auto* owned = new VLArmature();
    ASSERT_TRUE(owned->init("rig"));
    owned->getAnimation()->setMovementEventCallFunc(&recorder, VL_MOVEMENTEVENT_SELECTOR(Recorder::onMovement));
    owned->getAnimation()->play("walk");
    bool released = false;
    recorder.onEvent = [&] {
        if (!released) {
            released = true;
            owned->release();
        }
    };
    for (int frame = 0; frame < 5 && !released; ++frame) {
        owned->update(kFrame);
    }
    EXPECT_TRUE(released);
    recorder.onEvent = nullptr;
}

TEST_F(VLArmatureAnimationTest, AQueuedFrameEventKeepsItsBoneThroughAnEarlierCallback)
{
    VLPoolManager::sharedPoolManager()->pop();  // the armature alone holds its bones now
    animation()->frameEvent(armature->getBone("root"), "first", 0, 0);
    animation()->frameEvent(armature->getBone("hand"), "second", 1, 1);
    recorder.onFrameEvent = [this] {
        if (VLBone* hand = armature->getBone("hand")) {
            armature->removeBone(hand, false);
        }
    };
    armature->update(0);
    EXPECT_EQ((Log{"0 root first 0/0", "0 hand second 1/1"}), recorder.log);
    EXPECT_EQ(nullptr, armature->getBone("hand"));
    recorder.onFrameEvent = nullptr;
}

TEST_F(VLArmatureAnimationTest, WithoutACallbackNoEventIsQueued)
{
    animation()->setMovementEventCallFunc(nullptr, nullptr);
    animation()->play("jump");
    // The start, raised inside play, is lost.
    animation()->setMovementEventCallFunc(&recorder, VL_MOVEMENTEVENT_SELECTOR(Recorder::onMovement));
    step(6);
    EXPECT_EQ(Log{"6 complete jump"}, recorder.log);
}

TEST_F(VLArmatureAnimationTest, KeyFrameIntervalsEaseByTheirFrameOrTheMovement)
{
    struct Case {
        const char* movement;
        float atFrame5;
    };
    const Case cases[] = {
        {"quad", 25},          // the frame's quad-in: 0.5 -> 0.25
        {"movementQuad", 25},  // frame easing 0 takes the movement's
        {"hold", 0},           // easing 10000 leaves the tween data alone
        {"shortCustom", 50},   // a custom curve of 7 values plays linear
        {"stepped", 0},        // tweenFrame false holds the key frame
    };
    for (const Case& c : cases) {
        animation()->play(c.movement);
        step(5);  // started inside play: frames 1 to 5
        EXPECT_NEAR(c.atFrame5, rootX(), 1e-3f) << c.movement;
        step(5);  // held and stepped values jump at the next key frame
        EXPECT_NEAR(100, rootX(), 1e-3f) << c.movement << " at the last key frame";
    }
}

TEST_F(VLArmatureAnimationTest, BonesWithoutKeyFramesShowNothing)
{
    animation()->play("jump");  // only root has key frames
    EXPECT_NE(nullptr, armature->getBone("root")->getDisplayRenderNode());
    EXPECT_EQ(nullptr, armature->getBone("hand")->getDisplayRenderNode());
    armature->getBone("hand")->setIgnoreMovementBoneData(true);
    armature->getBone("hand")->changeDisplayWithIndex(0, false);
    animation()->play("jump");
    EXPECT_NE(nullptr, armature->getBone("hand")->getDisplayRenderNode());
}

TEST_F(VLArmatureAnimationTest, BlendInEasesOutFromThePreviousPose)
{
    animation()->play("jump");
    step(6);
    ASSERT_FLOAT_EQ(6, armature->getBone("root")->getTweenData()->y);
    animation()->play("walk");  // 5 frames of blend towards y 0
    for (int frame = 0; frame <= 5; ++frame) {
        const float expected = 6 - 6 * static_cast<float>(std::sin(frame / 5.0 * 1.5707963267948966));
        EXPECT_NEAR(expected, armature->getBone("root")->getTweenData()->y, 1e-4f) << "blend frame " << frame;
        step(1);
    }
}

TEST_F(VLArmatureAnimationTest, DelayedBoneRunsAQuarterBehindOnEveryPass)
{
    animation()->play("lag");
    // Each pass of the bone starts at 0.75 of its own timeline.
    for (float expected : {75.0f, 85.0f, 95.0f, 5.0f, 15.0f}) {
        EXPECT_NEAR(expected, rootX(), 1e-3f);
        step(1);
    }
}

TEST_F(VLArmatureAnimationTest, KeyFramesStartMovementsOfNestedArmatures)
{
    VLArmatureAnimation* nested = armature->getBone("gem")->getChildArmature()->getAnimation();
    VLMovementData* walk = animation()->getAnimationData()->getMovement("walk");
    VLFrameData* gemFrame = walk->getMovementBoneData("gem")->getFrameData(0);
    // Without a blend the one key frame of gem is reached at once.
    gemFrame->movement = "nothing";  // no such movement: ignored
    animation()->play("walk", 0);
    EXPECT_EQ("", nested->getCurrentMovementID());
    gemFrame->movement = "still";
    animation()->play("walk", 0);
    EXPECT_EQ("still", nested->getCurrentMovementID());
}
