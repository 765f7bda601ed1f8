/*
 * Runs widget animations from loaded text to property changes on screen objects, with time moved
 * by hand. The fixture builds a small entered tree, loads JSON through the shared manager and then
 * steps the main scheduler, so each expected value follows from the number of updates. The tests
 * look animations up by file key and name, then play, seek, stop or loop them and read the result
 * off the two tagged widgets. The manager, scheduler and autorelease pool are shared by the whole
 * process, so teardown has to purge, leave and drain before the next test begins.
 */
#include "Action/ActionManager.h"

#include "Action/ActionNode.h"
#include "Action/ActionObject.h"
#include "Reader/StudioLoader.h"
#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "StudioBinaryWriter.h"
#include "VLDirector.h"
#include "VLScheduler.h"
#include "actions/VLActionManager.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

namespace vela::extension {

namespace {

// A UI file's animations: "move" drives the widget with action tag 7 from
// x 10 at frame 10 to x 110 at frame 20 (unit time 0.1 s, so over 1 s), and
// fades it; "spin" loops a rotation of the widget with tag 8.
constexpr const char* kAnimation = R"({"actionlist": [
    {"name": "move", "unittime": 0.1, "actionnodelist": [
        {"ActionTag": 7, "actionframelist": [
            {"frameid": 10, "positionx": 10, "positiony": 5, "opacity": 255},
            {"frameid": 20, "positionx": 110, "positiony": 5, "opacity": 55}]}]},
    {"name": "spin", "loop": true, "unittime": 0.1, "actionnodelist": [
        {"ActionTag": 8, "actionframelist": [
            {"frameid": 0, "rotation": 0}, {"frameid": 5, "rotation": 90}]}]},
    {"name": "move", "actionnodelist": []}]})";

// Holds a root with two children whose action tags, 7 and 8, match the two animated nodes in the
// JSON above. One test destroys the tree itself and leaves root null, which teardown allows for.
class ActionManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        VLDirector::sharedDirector();
        root = ui::Widget::create();
        // The pool is drained during one test, so the root needs a reference of its own; the
        // children are held by the root.
        root->retain();
        mover = child(7);
        spinner = child(8);
        // No scene runs here, so the fixture enters the tree itself; whoever drops the tree has to
        // call onExit and cleanup first.
        root->onEnter();
    }

    void TearDown() override
    {
        ActionManager::purge();
        if (root) {
            root->onExit();
            root->cleanup();
            root->release();
        }
        // Drained last, after the manager and the tree have let go, so that objects still waiting
        // in the pool do not reach the next test.
        VLPoolManager::sharedPoolManager()->pop();
    }

    ui::Widget* child(int actionTag)
    {
        ui::Widget* widget = ui::Widget::create();
        widget->setActionTag(actionTag);
        root->addChild(widget);
        return widget;
    }

    // Parses into the fixture's document, replacing the earlier one, and hands it over with the
    // root whose widgets the action tags refer to. A failed ASSERT returns from this helper, not
    // from the calling test.
    void load(const char* fileName, const char* text = kAnimation)
    {
        document.Parse(text);
        ASSERT_FALSE(document.HasParseError());
        ActionManager::shareManager()->initWithDictionary(fileName, document, root);
    }

    // Calls the main scheduler count times. With the default dt, one call is one frame of an
    // animation whose unit time is 0.1.
    static void frames(int count, float dt = 0.1f)
    {
        for (int i = 0; i < count; ++i) {
            VLScheduler::getMainScheduler()->update(dt);
        }
    }

    rapidjson::Document document;
    ui::Widget* root = nullptr;
    ui::Widget* mover = nullptr;
    ui::Widget* spinner = nullptr;
};

}  // namespace

TEST_F(ActionManagerTest, FilesAnimationsUnderTheFileKey)
{
    load("ui/x.json");
    ActionManager* manager = ActionManager::shareManager();
    ActionObject* move = manager->getActionByName("x.json", "move");
    ASSERT_NE(move, nullptr);
    // The second "move" has no unittime, which a JSON load reads as 0, so 0.1 proves that the
    // first one was found.
    EXPECT_FLOAT_EQ(move->getUnitTime(), 0.1f) << "the first of two animations named move";
    EXPECT_NE(manager->getActionByName("x.json", "spin"), nullptr);
    EXPECT_EQ(manager->playActionByName("ui/x.json", "spin"), nullptr) << "the key has no folders";
    EXPECT_EQ(manager->getActionByName("x.json", "none"), nullptr);

    // Another folder but the same file name, hence the same key "x.json" as before.
    load("other/x.json", R"({"actionlist": [{"name": "again"}]})");
    EXPECT_EQ(manager->getActionByName("x.json", "move"), nullptr) << "a second load replaces the list";
    EXPECT_NE(manager->getActionByName("x.json", "again"), nullptr);

    // Valid JSON that is not an object: the load has to come through it with nothing to find.
    load("y.json", "null");
    EXPECT_EQ(manager->getActionByName("y.json", "move"), nullptr);
    manager->releaseActions();
    EXPECT_EQ(manager->getActionByName("x.json", "again"), nullptr);
}

TEST_F(ActionManagerTest, PlayReachesEachFrameAtItsTime)
{
    load("x.json");
    // Taken before the play as a baseline, so the later checks count just the reference that
    // playing adds and drops.
    const unsigned int holders = ActionManager::shareManager()->getActionByName("x.json", "move")->retainCount();
    ActionObject* move = ActionManager::shareManager()->playActionByName("x.json", "move");
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->isPlaying());
    EXPECT_EQ(move->retainCount(), holders + 1) << "the scheduler holds a play";
    EXPECT_FLOAT_EQ(mover->getPositionX(), 10) << "rewound to time 0: before the first frame";
    // The engine's first step of an action starts its clock; each later one advances it.
    frames(1);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 10) << "the first frame at once";
    // Five advancing updates are 0.5 s of the 1 s move: x is 10 + 100 * 0.5 = 60 and opacity 255 -
    // 200 * 0.5 = 155.
    frames(5);
    EXPECT_NEAR(mover->getPositionX(), 60, 1e-3);
    EXPECT_NEAR(mover->getOpacity(), 155, 1);
    // Now 1.1 s have passed, beyond the end of the move, so both values sit at their last frame.
    frames(6);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 110);
    EXPECT_EQ(mover->getOpacity(), 55);
    EXPECT_FALSE(move->isPlaying()) << "a play that does not loop ends";
    EXPECT_FLOAT_EQ(move->getCurrentTime(), 0) << "playing does not advance the current time";
    EXPECT_EQ(move->retainCount(), holders) << "the ended play's check has left the scheduler";

    move->play();
    EXPECT_FLOAT_EQ(mover->getPositionX(), 10);
    // The replay starts a new clock: one update starts it and two advance it by 0.2 s, giving x =
    // 10 + 100 * 0.2 = 30.
    frames(3);
    move->stop();
    frames(3);
    EXPECT_NEAR(mover->getPositionX(), 30, 1e-3) << "stopped widgets keep their state";
}

TEST_F(ActionManagerTest, LoopingAnimationStartsOverAtTheEnd)
{
    load("x.json");
    ActionObject* spin = ActionManager::shareManager()->playActionByName("x.json", "spin");
    // The turn takes 5 * 0.1 = 0.5 s; after 0.2 s it stands at 90 * 0.2 / 0.5 = 36.
    frames(3);
    EXPECT_NEAR(spinner->getRotation(), 36, 1e-3);
    // Seven updates in all go past the 0.5 s of one round, so an angle below 90 shows a new round.
    frames(4);
    EXPECT_TRUE(spin->isPlaying());
    EXPECT_LT(spinner->getRotation(), 90) << "started over once every node was done";
    spin->pause();
    EXPECT_FALSE(spin->isPlaying());
}

TEST_F(ActionManagerTest, NewUnitTimeWhilePlayingStopsTheRunningAction)
{
    load("x.json");
    ActionObject* move = ActionManager::shareManager()->playActionByName("x.json", "move");
    frames(3);
    // Changes the timing under a running action; the following stop still has to find the action
    // started with the old timing.
    move->setUnitTime(1);
    move->stop();
    const float stoppedAt = mover->getPositionX();
    frames(5);
    EXPECT_FLOAT_EQ(mover->getPositionX(), stoppedAt) << "stop reaches the action played before the change";

    ActionObject* spin = ActionManager::shareManager()->playActionByName("x.json", "spin");
    frames(2);
    // The same change on a loop: the restart must not leave the old action running beside the new
    // one, hence the count of 1 below.
    spin->setUnitTime(0.2f);
    frames(1);
    EXPECT_EQ(spinner->getActionManager()->numberOfRunningActionsInTarget(spinner), 1u)
        << "a loop starts over with one action on its widget";
    spin->stop();
}

// Made before there is a main scheduler: plays and stops without the check.
TEST_F(ActionManagerTest, ObjectWithoutAMainSchedulerPlaysItsNodes)
{
    VLScheduler* main = VLScheduler::getMainScheduler();
    // Null just while the object is constructed. The scheduler is back before play(), so its
    // absence at construction is what matters, and later tests find it in place.
    VLScheduler::setMainScheduler(nullptr);
    auto* lone = new ActionObject();
    VLScheduler::setMainScheduler(main);
    lone->play();
    EXPECT_TRUE(lone->isPlaying());
    lone->stop();
    EXPECT_FALSE(lone->isPlaying());
    lone->release();
}

TEST_F(ActionManagerTest, SeeksBetweenBeforeAndAfterFrames)
{
    load("x.json");
    ActionObject* move = ActionManager::shareManager()->getActionByName("x.json", "move");
    // Time divided by unit time gives the frame: 1.5 / 0.1 is frame 15, halfway from 10 to 20, so
    // x is 60.
    move->updateToFrameByTime(1.5f);
    EXPECT_FLOAT_EQ(move->getCurrentTime(), 1.5f);
    EXPECT_NEAR(mover->getPositionX(), 60, 1e-3);
    EXPECT_FLOAT_EQ(mover->getPositionY(), 5);
    move->updateToFrameByTime(0.2f);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 10) << "before the first frame: the first frame";
    move->updateToFrameByTime(2.0f);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 110) << "exactly at a frame";
    // A value no frame holds, so that a seek to frame 90 would show if it wrote the last frame
    // again.
    mover->setPositionX(-1);
    move->updateToFrameByTime(9);
    EXPECT_FLOAT_EQ(mover->getPositionX(), -1) << "after the last frame nothing changes";
}

TEST_F(ActionManagerTest, WithoutUnitTimeEveryStepLastsNothing)
{
    // No unittime reads as 0, so the 50 frames between the two keys last 50 * 0 = 0 s and two tiny
    // updates finish the play.
    load("x.json", R"({"actionlist": [{"name": "snap", "actionnodelist": [{"ActionTag": 7, "actionframelist": [
        {"frameid": 0, "positionx": 1}, {"frameid": 50, "positionx": 9}]}]}]})");
    ActionObject* snap = ActionManager::shareManager()->playActionByName("x.json", "snap");
    EXPECT_FLOAT_EQ(snap->getUnitTime(), 0);
    frames(2, 0.01f);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 9);
    EXPECT_FALSE(snap->isPlaying());
}

TEST_F(ActionManagerTest, TargetThatOutlivesItsTreeDoesNothing)
{
    load("x.json");
    ActionObject* move = ActionManager::shareManager()->playActionByName("x.json", "move");
    ActionObject* spin = ActionManager::shareManager()->playActionByName("x.json", "spin");
    // The test's own references, given back by the two releases at its end.
    move->retain();
    spin->retain();
    frames(1);
    root->onExit();
    root->cleanup();
    // The pool goes first, so that releasing the root afterwards drops its last reference and
    // destroys the tree in mid-play. After that mover and spinner dangle and must not be read.
    VLPoolManager::sharedPoolManager()->pop();
    // Leaves root null, which makes teardown skip the tree.
    vlReleaseNull(root);

    frames(2);
    EXPECT_FALSE(move->isPlaying()) << "the action of the gone widget no longer counts";
    // Seeking and playing without a target must both be harmless; the play then ends at its next
    // checks.
    move->updateToFrameByTime(1.5f);
    move->play();
    frames(3);
    EXPECT_FALSE(move->isPlaying()) << "a play that does not loop ends without its target";
    spin->stop();
    spin->play();
    frames(3);
    EXPECT_TRUE(spin->isPlaying()) << "nodes without targets count as done: it loops every frame";
    spin->stop();
    move->stop();
    move->release();
    spin->release();
}

// The binary export carries the same keys as texts; "loop" is true only as 1.
TEST_F(ActionManagerTest, ReadsTheBinaryAnimationNode)
{
    rapidjson::Document source;
    // Values are texts here, as in the binary export. The first record has blue and red but no
    // green, "b" has a loop text other than 1 and no unit time, and "c" has a huge unit time for
    // which just a successful load is checked.
    source.Parse(R"({"animation": {"actionlist": [
        {"name": "a", "loop": "1", "unittime": "0.1", "actionnodelist": [{"ActionTag": "7", "actionframelist": [
            {"frameid": "10", "tweenType": "0", "positionx": "10", "positiony": "5", "colorb": "9", "colorr": "3"},
            {"frameid": "20", "positionx": "110", "positiony": "5"}]}]},
        {"name": "b", "loop": "true"},
        {"name": "c", "unittime": "99999999999"}]}})");
    ASSERT_FALSE(source.HasParseError());
    const std::string file = test::StudioBinaryWriter().write(source, true);
    StudioLoader loader;
    ASSERT_TRUE(loader.ReadStudioBinBuff(file.data(), file.size()));
    // The source has a single top-level key, so the root's first child is the animation node.
    const stExpStudioNode* animation = &loader.GetRootStudioNode()->GetChildArray(&loader)[0];

    ActionManager::shareManager()->initWithBinary("ui/bin.csb", root, &loader, animation);
    ActionManager* manager = ActionManager::shareManager();
    ActionObject* a = manager->getActionByName("bin.csb", "a");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->getLoop());
    EXPECT_FALSE(manager->getActionByName("bin.csb", "b")->getLoop());
    EXPECT_FLOAT_EQ(manager->getActionByName("bin.csb", "b")->getUnitTime(), 0.1f) << "kept without the key";
    EXPECT_NE(manager->getActionByName("bin.csb", "c"), nullptr);
    // The text "0.1" works as unit time: 1.5 s is frame 15 and x is 60, as with JSON.
    a->updateToFrameByTime(1.5f);
    EXPECT_NEAR(mover->getPositionX(), 60, 1e-3);
    // Frame 10 exactly, the one record with colours.
    a->updateToFrameByTime(1.0f);
    EXPECT_EQ(mover->getColor().r, 3);
    EXPECT_EQ(mover->getColor().g, 255) << "a binary colour without green keeps 255";
    EXPECT_EQ(mover->getColor().b, 9);
}

}  // namespace vela::extension
