/*
 * Plays timeline actions on small node trees and checks positions, events and lifetimes. An action
 * holds timelines and a timeline holds key frames, while the links back from frame to timeline,
 * timeline to action and timeline to node do not keep their targets alive; many tests destroy one
 * side and look at the other. Starting an action on a root binds its timelines to nodes by action
 * tag, after which goto and step calls write the values. Many position keys put x at ten times the
 * frame index, so a position tells the frame reached.
 */
#include "ActionTimeline/ActionTimeline.h"

#include "ActionTimeline/Frame.h"
#include "ActionTimeline/Timeline.h"
#include "ActionTimeline/TimelineActionData.h"
#include "VLDirector.h"
#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLAutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vela::studio::timeline {

namespace {

// Hears frame events.
class EventEar : public VLObject {
public:
    // The cast relies on event frames being the sole source of these callbacks in the tests that
    // use it.
    void heard(Frame* frame) { events.push_back(static_cast<EventFrame*>(frame)->getEvent()); }
    std::vector<std::string> events;
};

// Makes a key frame whose y is 0, so the tests need to watch x alone.
PositionFrame* positionAt(unsigned int index, float x, bool tween = true)
{
    PositionFrame* frame = PositionFrame::create();
    frame->setFrameIndex(index);
    frame->setPosition(VLPoint(x, 0));
    frame->setTween(tween);
    return frame;
}

// Takes pairs of frame index and x and adds them in the order given, without sorting, which the
// tests with unsorted keys depend on.
Timeline* positions(int actionTag, std::initializer_list<std::pair<unsigned int, float>> keys)
{
    Timeline* timeline = Timeline::create();
    timeline->setActionTag(actionTag);
    for (const auto& key : keys) {
        timeline->addFrame(positionAt(key.first, key.second));
    }
    return timeline;
}

// On each frame event takes one timeline out of the action and puts eight new
// ones in, so that the action's list moves while it is walked.
class Rearranger : public VLObject {
public:
    // Takes gone out on the first call and forgets it, since the removal may free it. The added
    // timelines carry tag 9, which no node here has, so they write nothing and send no events.
    void heard(Frame*)
    {
        ++calls;
        if (gone) {
            action->removeTimeline(gone);
            gone = nullptr;
        }
        for (int i = 0; i < 8; ++i) {
            action->addTimeline(positions(9, {{0, 0}}));
        }
    }
    // Plain pointers that own nothing: the test has to keep the action alive while callbacks can
    // arrive.
    ActionTimeline* action = nullptr;
    Timeline* gone = nullptr;
    int calls = 0;
};

// Provides a root with tag 0 and one child with tag 5. The root is retained by the fixture and the
// child by the root, so both survive a pool drain inside a test.
class ActionTimelineTest : public testing::Test {
protected:
    void SetUp() override
    {
        VLDirector::sharedDirector();
        root = tagged(0);
        root->retain();
        node = tagged(5);
        root->addChild(node);
    }
    void TearDown() override
    {
        vlReleaseNull(root);
        VLPoolManager::sharedPoolManager()->pop();
    }

    // Makes a node that timelines can find: the tag lives in its user object.
    static VLNode* tagged(int actionTag)
    {
        VLNode* made = VLNodeRGBA::create();
        made->setUserObject(TimelineActionData::create(actionTag));
        return made;
    }

    // An action of one position timeline for tag 5, started on the tree.
    ActionTimeline* started(Timeline* timeline, int duration = 30)
    {
        ActionTimeline* action = ActionTimeline::create();
        action->setDuration(duration);
        // Added before the start, so that startWithTarget finds the timeline and binds it.
        action->addTimeline(timeline);
        action->startWithTarget(root);
        return action;
    }

    VLNode* root = nullptr;
    VLNode* node = nullptr;
};

}  // namespace

TEST_F(ActionTimelineTest, TimelineEntersAndInterpolatesKeyFrames)
{
    Timeline* timeline = positions(5, {{10, 100}, {20, 200}});
    // Binds the node directly, so the timeline is driven here without an action.
    timeline->setNode(node);
    timeline->stepToFrame(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100) << "before the first key frame: its value, not interpolated";
    // Between the keys at 10 and 20: 100 + 100 * (15 - 10) / 10 = 150.
    timeline->stepToFrame(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 150);
    timeline->stepToFrame(20);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200);
    // Zeroed so that a step which wrote nothing would show.
    node->setPositionX(0);
    timeline->stepToFrame(22);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200) << "the last key frame is entered again on every step";

    timeline->gotoFrame(12);
    EXPECT_FLOAT_EQ(node->getPositionX(), 120);
    node->setPositionX(0);
    timeline->gotoFrame(14);
    EXPECT_FLOAT_EQ(node->getPositionX(), 140) << "a jump within the stretch only re-applies";
    timeline->gotoFrame(-1);
    EXPECT_FLOAT_EQ(node->getPositionX(), 200) << "a negative index lies after the last key frame";

    Timeline* held = positions(5, {{0, 0}, {10, 100}});
    // The tween flag of the key at the start of a stretch decides whether the stretch
    // interpolates.
    static_cast<Frame*>(held->getFrames()->objectAtIndex(0))->setTween(false);
    held->setNode(node);
    held->stepToFrame(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0) << "an untweened key frame holds its value";
}

// Frames added out of order are searched as if sorted.
TEST_F(ActionTimelineTest, UnsortedKeyFramesAreSortedBeforeTheSearch)
{
    Timeline* timeline = positions(5, {{20, 200}, {0, 0}, {10, 100}});
    timeline->setNode(node);
    // Jumps forward, past the end and back again, so the search cannot rely on the frame rising.
    // Frame 15 gives 150 and frame 25 is held at 200.
    for (int frame : {5, 15, 25, 12, 3}) {
        timeline->gotoFrame(frame);
        EXPECT_FLOAT_EQ(node->getPositionX(), std::min(frame, 20) * 10.0f) << "goto " << frame;
    }
    Timeline* stepped = positions(5, {{20, 200}, {0, 0}, {10, 100}});
    stepped->setNode(node);
    for (int frame = 0; frame <= 24; frame += 3) {
        stepped->stepToFrame(frame);
        EXPECT_FLOAT_EQ(node->getPositionX(), std::min(frame, 20) * 10.0f) << "step " << frame;
    }
    // Puts frame 5 at the front of the list, ahead of the key at 0, so the order has to be put
    // right again before the search.
    stepped->insertFrame(positionAt(5, 500), 0);
    stepped->setNode(node);
    stepped->gotoFrame(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 500);
}

// At 1/30 s a step covers two frames; the fifteenth passes 0.5 s by a hair
// and the play starts over.
TEST_F(ActionTimelineTest, PlaysAtTwoFramesPerThirtiethAndLoops)
{
    ActionTimeline* action = started(positions(5, {{0, 0}, {30, 300}}));
    action->gotoFrameAndPlay(0, 30, true);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    for (int step = 1; step <= 15; ++step) {
        action->step(1.0f / 30);
        EXPECT_FLOAT_EQ(node->getPositionX(), 20.0f * step) << "step " << step;
    }
    EXPECT_EQ(action->getCurrentFrame(), 30);
    EXPECT_TRUE(action->isPlaying());
    // The sixteenth step begins a new round and moves two frames on at once, so x is 20 and not 0.
    action->step(1.0f / 30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20) << "started over from frame 0";

    action->gotoFrameAndPlay(0, 9, false);
    // Steps reach frames 2, 4, 6, 8 and 10. The fifth passes the end frame and stops the play; the
    // other three change nothing.
    for (int step = 0; step < 8; ++step) {
        action->step(1.0f / 30);
    }
    EXPECT_FALSE(action->isPlaying());
    // Stopping does not make the action done, so it can be played again, as the next call does.
    EXPECT_FALSE(action->isDone());
    EXPECT_FLOAT_EQ(node->getPositionX(), 100) << "the step past the end frame 9 reached frame 10 first";
    action->gotoFrameAndPlay(0, 9, false);
    EXPECT_TRUE(action->isPlaying());

    action->gotoFrameAndPause(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50);
    EXPECT_FALSE(action->isPlaying());
    // The range is still 0 to 9 from the last play, since pausing at a frame did not change it: 40
    // is ignored and 7 accepted.
    action->setCurrentFrame(40);
    EXPECT_EQ(action->getCurrentFrame(), 5) << "outside the played range";
    action->setCurrentFrame(7);
    EXPECT_EQ(action->getCurrentFrame(), 7);
}

TEST_F(ActionTimelineTest, ActionWithoutDurationOrTimelinesNeverAdvances)
{
    // The timeline has keys up to 30, yet a duration of 0 keeps the current frame at 0.
    ActionTimeline* still = started(positions(5, {{0, 0}, {30, 300}}), 0);
    still->gotoFrameAndPlay(0, 30, true);
    still->step(0.5f);
    EXPECT_EQ(still->getCurrentFrame(), 0);

    ActionTimeline* empty = ActionTimeline::create();
    // The reverse case: a duration but no timelines.
    empty->setDuration(30);
    empty->gotoFrameAndPlay(0);
    empty->step(0.5f);
    EXPECT_EQ(empty->getCurrentFrame(), 0);
    EXPECT_EQ(empty->getEndFrame(), 30) << "the one-argument form plays the whole duration";
}

TEST_F(ActionTimelineTest, TimelinesAreHeldOnceAndBoundByActionTag)
{
    Timeline* mine = positions(5, {{0, 7}});
    Timeline* nobody = positions(9, {{0, 9}});
    ActionTimeline* action = ActionTimeline::create();
    action->addTimeline(mine);
    action->addTimeline(mine);
    action->addTimeline(nobody);
    // Same tag as mine but never added: timelines are removed by identity, so mine stays in.
    action->removeTimeline(positions(5, {}));
    action->setDuration(10);
    action->startWithTarget(root);
    EXPECT_EQ(mine->getNode(), node);
    EXPECT_EQ(mine->getActionTimeline(), action);
    // No node in the tree has tag 9, so this timeline stays unbound, and the play below has to
    // pass over it.
    EXPECT_EQ(nobody->getNode(), nullptr);
    action->gotoFrameAndPlay(0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 7);

    // Zeroed so that the jump after the removal would betray a timeline still in the action.
    node->setPositionX(0);
    action->removeTimeline(mine);
    EXPECT_EQ(mine->getActionTimeline(), nullptr);
    action->gotoFrame(0);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0) << "added twice, held once: one removal takes it out";
}

TEST_F(ActionTimelineTest, ClonesShareNothingAndPlayOnTheirOwnTrees)
{
    ActionTimeline* original = ActionTimeline::create();
    original->setDuration(30);
    original->setTimeSpeed(2);
    original->addTimeline(positions(5, {{0, 0}, {30, 300}}));
    // Gives the original a range and a running state, neither of which the clones take over,
    // unlike duration and speed.
    original->gotoFrameAndPlay(10, 20, true);

    // A second tree with the same tags, so a binding shared between the clones would move the
    // wrong node.
    VLNode* otherRoot = tagged(0);
    VLNode* otherNode = tagged(5);
    otherRoot->addChild(otherNode);
    ActionTimeline* first = original->clone();
    ActionTimeline* second = original->clone();
    EXPECT_EQ(first->getDuration(), 30);
    EXPECT_FLOAT_EQ(first->getTimeSpeed(), 2);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(first->getStartFrame(), 0);
    first->startWithTarget(root);
    second->startWithTarget(otherRoot);
    first->gotoFrameAndPlay(0);
    second->gotoFrameAndPause(20);
    // Steps one clone alone. Speed 2 doubles the two frames of 1/30 s to four, x = 40, while the
    // other node stays at frame 20, x = 200.
    first->step(1.0f / 30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40) << "speed 2: four frames";
    EXPECT_FLOAT_EQ(otherNode->getPositionX(), 200);
}

TEST_F(ActionTimelineTest, EventFramesReachTheCallback)
{
    Timeline* events = Timeline::create();
    events->setActionTag(5);
    for (const auto& key : {std::make_pair(2u, "step"), std::make_pair(6u, "land")}) {
        EventFrame* frame = EventFrame::create();
        frame->setFrameIndex(key.first);
        frame->setEvent(key.second);
        events->addFrame(frame);
    }
    ActionTimeline* action = started(events, 20);
    EventEar ear;
    action->setFrameEventCallFunc(&ear, VL_FRAME_EVENT_SELECTOR(EventEar::heard));
    // The jump to frame 0 already enters a key frame, so the first event is heard before any step.
    action->gotoFrameAndPlay(0, 20, false);
    EXPECT_EQ(ear.events, (std::vector<std::string>{"step"})) << "frame 0 enters the first key frame";
    for (int step = 0; step < 4; ++step) {
        action->step(1.0f / 30);
    }
    // Frame 2 enters "step", 4 stays in its stretch, 6 and 8 enter the last key frame each time.
    EXPECT_EQ(ear.events, (std::vector<std::string>{"step", "step", "land", "land"}));
    action->clearFrameEventCallFunc();
    // Would enter "step" again; the count stays at 4 because the callback is gone.
    action->gotoFrame(2);
    EXPECT_EQ(ear.events.size(), 4u);

    // A copy takes over the event name and index but neither node nor timeline, so it starts out
    // unattached.
    EventFrame* copy = static_cast<EventFrame*>(static_cast<Frame*>(events->getFrames()->objectAtIndex(1))->clone());
    EXPECT_EQ(copy->getEvent(), "land");
    EXPECT_EQ(copy->getFrameIndex(), 6u);
    EXPECT_EQ(copy->getNode(), nullptr);
    EXPECT_EQ(copy->getTimeline(), nullptr);
}

// Frames and timelines kept by someone else outlive their holders safely.
TEST_F(ActionTimelineTest, PartsKeptElsewhereForgetTheirHolders)
{
    EventFrame* event = EventFrame::create();
    event->setNode(node);
    // Lets the frame outlive its timeline, which in turn is kept past its action by the reference
    // from new.
    event->retain();
    auto* timeline = new Timeline();
    timeline->init();
    timeline->addFrame(event);
    auto* action = new ActionTimeline();
    action->init();
    action->addTimeline(timeline);
    action->release();
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(timeline->getActionTimeline(), nullptr);
    // The event frame is entered with no action to report to, which must do nothing.
    timeline->gotoFrame(0);
    timeline->release();
    VLPoolManager::sharedPoolManager()->pop();
    EXPECT_EQ(event->getTimeline(), nullptr);
    // One level further: by now the frame has no timeline either.
    event->emitEvent();
    event->release();

    Timeline* moving = positions(5, {{0, 0}, {10, 100}});
    moving->setNode(node);
    moving->gotoFrame(5);
    // The jump to 5 made the key at 0 the current one; removing it must not leave the timeline
    // using it on the next step.
    Frame* current = static_cast<Frame*>(moving->getFrames()->objectAtIndex(0));
    moving->removeFrame(current);
    moving->stepToFrame(6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100) << "the current key frame removed: the remaining one is entered";
}

TEST_F(ActionTimelineTest, EventCallbackMayChangeTheTimelines)
{
    Timeline* events = Timeline::create();
    events->setActionTag(5);
    EventFrame* frame = EventFrame::create();
    frame->setEvent("swap");
    events->addFrame(frame);
    ActionTimeline* action = started(events, 20);
    // The drain below would otherwise free the action along with the pool's other objects.
    action->retain();
    // The action is the timeline's only holder: removing it frees it unless the walk holds it.
    VLPoolManager::sharedPoolManager()->pop();
    Rearranger ear;
    ear.action = action;
    ear.gone = events;
    action->setFrameEventCallFunc(&ear, VL_FRAME_EVENT_SELECTOR(Rearranger::heard));
    // The callback removes the very timeline whose event is being sent and adds eight others while
    // the list is walked.
    action->gotoFrame(0);
    EXPECT_EQ(ear.calls, 1);
    action->stepToFrame(1);
    EXPECT_EQ(ear.calls, 1) << "the removed timeline is not stepped again";
    action->release();
}

// The first timeline's event takes it out of the action: the next one still
// plays its own event on the same frame.
TEST_F(ActionTimelineTest, TimelineRemovedByItsEventLeavesTheNextOnePlaying)
{
    Timeline* timelines[2];
    // The loop variable is a reference to the pointer, so the assignment fills the array.
    for (Timeline*& timeline : timelines) {
        timeline = Timeline::create();
        timeline->setActionTag(5);
        EventFrame* frame = EventFrame::create();
        frame->setEvent("hit");
        timeline->addFrame(frame);
    }
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(20);
    action->addTimeline(timelines[0]);
    action->addTimeline(timelines[1]);
    action->startWithTarget(root);
    Rearranger ear;
    ear.action = action;
    ear.gone = timelines[0];
    action->setFrameEventCallFunc(&ear, VL_FRAME_EVENT_SELECTOR(Rearranger::heard));
    action->gotoFrame(0);
    // Both events arrive; a walk by position over the shrunken list would have skipped the second
    // timeline and counted 1.
    EXPECT_EQ(ear.calls, 2);
}

// A timeline moved to another action, or a frame to another timeline, keeps its new holder.
TEST_F(ActionTimelineTest, HoldersForgetOnlyPartsStillTheirs)
{
    Timeline* shared = positions(5, {{0, 0}});
    ActionTimeline* second = ActionTimeline::create();
    {
        auto* first = new ActionTimeline();
        first->init();
        first->addTimeline(shared);
        second->addTimeline(shared);
        // Destroys the first action, which still lists the timeline. It may clear the back link
        // only where that link points to itself, and here it already names the second action.
        first->release();
    }
    EXPECT_EQ(shared->getActionTimeline(), second);

    Frame* frame = positionAt(0, 1);
    Timeline* other = Timeline::create();
    {
        auto* owner = new Timeline();
        owner->init();
        owner->addFrame(frame);
        other->addFrame(frame);
        // The same rule one level down, with a frame that has moved to another timeline.
        owner->release();
    }
    EXPECT_EQ(frame->getTimeline(), other);
}

TEST_F(ActionTimelineTest, NodeThatGoesAwayIsLeftAlone)
{
    VLNode* doomed = tagged(7);
    doomed->retain();
    root->addChild(doomed);
    Timeline* timeline = positions(7, {{0, 0}, {10, 100}});
    ActionTimeline* action = started(timeline, 10);
    // Keeps the action, and through it the timeline, alive over the drain that destroys the node.
    action->retain();
    EXPECT_EQ(timeline->getNode(), doomed);
    root->removeChild(doomed);
    doomed->release();
    // The pool held the last reference to the node, so it is destroyed here and not at the release
    // above.
    VLPoolManager::sharedPoolManager()->pop();

    EXPECT_EQ(timeline->getNode(), nullptr);
    // Plays and steps with no node bound: the timeline has to skip its writes.
    action->gotoFrameAndPlay(0, 10, true);
    action->step(1.0f / 30);
    action->release();
}

}  // namespace vela::studio::timeline
