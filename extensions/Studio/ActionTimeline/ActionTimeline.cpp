/*
 * Plays a set of timelines by turning elapsed seconds into a frame index and sending that index to
 * each of them. The timelines sit in two places that must hold the same set: a flat list for
 * stepping and a map by action tag for binding them to nodes. startWithTarget walks the node tree
 * and binds, then step advances the time, moves the timelines and checks for the end. Frame events
 * can call back into the action while the timelines are being moved, so state is written before
 * that and the action is kept alive through it.
 */
#include "ActionTimeline/ActionTimeline.h"

#include "ActionTimeline/Frame.h"
#include "ActionTimeline/Timeline.h"
#include "ActionTimeline/TimelineActionData.h"
#include "Reader/ReaderLimits.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLArray.h"
#include "cocoa/VLDictionary.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"

#include <climits>

namespace vela {
namespace studio::timeline {

namespace {

// Deeper trees are not bound below this depth.
using extension::reader_limits::kMaxBindDepth;

// The frame index of a play position, truncated; positions beyond the range
// of an int (a file's extreme speed) stop at its ends.
int frameAt(double frames)
{
    // The negated comparison also catches NaN, which compares false with everything. Casting a
    // double outside the range of int is undefined, so both ends are cut off first. Within the
    // range 90.7 gives 90.
    if (!(frames < INT_MAX)) {
        return INT_MAX;
    }
    return frames > INT_MIN ? static_cast<int>(frames) : INT_MIN;
}

}  // namespace

ActionTimeline::ActionTimeline() = default;

// Timelines held elsewhere as well must not reach this action any more.
ActionTimeline::~ActionTimeline()
{
    // The list is null if init never ran. A timeline that has since been given to another action
    // keeps that action's pointer.
    for (unsigned int i = 0; timelines && i < timelines->count(); ++i) {
        auto* timeline = static_cast<Timeline*>(timelines->objectAtIndex(i));
        if (timeline->getActionTimeline() == this) {
            timeline->setActionTimeline(nullptr);
        }
    }
    for (auto& entry : timelinesByTag) {
        vlReleaseNull(entry.second);
    }
    vlReleaseNull(timelines);
    vlReleaseNull(scriptObjectDict);
}

ActionTimeline* ActionTimeline::create()
{
    auto* action = new ActionTimeline();
    if (!action->init()) {
        action->release();
        return nullptr;
    }
    return static_cast<ActionTimeline*>(action->autorelease());
}

bool ActionTimeline::init()
{
    vlSetRetained(timelines, VLArray::create());
    return true;
}

void ActionTimeline::gotoFrameAndPlay(int startIndex)
{
    gotoFrameAndPlay(startIndex, true);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, bool loopPlay)
{
    // The end is the duration at this moment, so set the duration before calling; a later
    // setDuration does not move the end frame.
    gotoFrameAndPlay(startIndex, duration, loopPlay);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, bool loopPlay)
{
    gotoFrameAndPlay(startIndex, endIndex, startIndex, loopPlay);
}

void ActionTimeline::gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loopPlay)
{
    startFrame = startIndex;
    endFrame = endIndex;
    currentFrame = currentFrameIndex;
    loop = loopPlay;
    // Keeps the time in line with the frame, as step derives the frame from the time: frame 30
    // gives 0.5 seconds.
    time = static_cast<double>(static_cast<float>(currentFrame) * frameInterval);
    // Resuming comes before the jump, so that a pause called from a frame event during the jump
    // stays in force.
    resume();
    gotoFrame(currentFrame);
}

void ActionTimeline::gotoFrameAndPause(int startIndex)
{
    // The end frame is left as it was, so a later resume plays on towards the old end, and a loop
    // then wraps to this frame.
    startFrame = currentFrame = startIndex;
    time = static_cast<float>(startFrame) * frameInterval;
    pause();
    gotoFrame(currentFrame);
}

void ActionTimeline::setCurrentFrame(int frameIndex)
{
    if (frameIndex >= startFrame && frameIndex <= endFrame) {
        currentFrame = frameIndex;
        time = static_cast<float>(currentFrame) * frameInterval;
    }
}

void ActionTimeline::addTimeline(Timeline* timeline)
{
    if (!timeline) {
        return;
    }
    // A reference to the map's slot, so a new array lands in the map itself. A timeline's tag must
    // not change while it is held, because removeTimeline looks it up by its current tag.
    VLArray*& tagged = timelinesByTag[timeline->getActionTag()];
    if (!tagged) {
        vlSetRetained(tagged, VLArray::create());
    }
    if (tagged->containsObject(timeline)) {
        return;
    }
    timelines->addObject(timeline);
    tagged->addObject(timeline);
    timeline->setActionTimeline(this);
}

void ActionTimeline::removeTimeline(Timeline* timeline)
{
    if (!timeline) {
        return;
    }
    auto found = timelinesByTag.find(timeline->getActionTag());
    if (found == timelinesByTag.end() || !found->second->containsObject(timeline)) {
        return;
    }
    // The two lists may hold the last references, so this one keeps the timeline valid until both
    // have let go.
    timeline->retain();
    timeline->setActionTimeline(nullptr);
    found->second->removeObject(timeline);
    timelines->removeObject(timeline);
    timeline->release();
}

ActionTimeline* ActionTimeline::clone()
{
    ActionTimeline* action = create();
    action->setDuration(duration);
    action->setTimeSpeed(timeSpeed);
    // Going by tag orders the clone's list by ascending tag: timelines added with tags 7 and 3 are
    // stepped as 3, 7 in the clone. The range, loop flag and event callback are not carried over.
    for (auto& entry : timelinesByTag) {
        for (VLObject* timeline : *entry.second) {
            action->addTimeline(static_cast<Timeline*>(timeline)->clone());
        }
    }
    return action;
}

void ActionTimeline::setScriptObjectDict(VLDictionary* dictionary)
{
    vlSetRetained(scriptObjectDict, dictionary);
}

// A frame event may add or remove timelines: those removed are not reached,
// nor those added, and the one at hand is held through its call.
template <typename Visit>
void ActionTimeline::eachTimeline(Visit visit)
{
    vlForEachStillListed(timelines, [&visit](VLObject* timeline) { visit(static_cast<Timeline*>(timeline)); });
}

void ActionTimeline::gotoFrame(int frameIndex)
{
    // Moves the timelines only. The current frame and time stay, so a playing action goes back to
    // its own position at the next step.
    eachTimeline([frameIndex](Timeline* timeline) { timeline->gotoFrame(frameIndex); });
}

void ActionTimeline::stepToFrame(int frameIndex)
{
    eachTimeline([frameIndex](Timeline* timeline) { timeline->stepToFrame(frameIndex); });
}

void ActionTimeline::step(float dt)
{
    if (!playing || timelinesByTag.empty() || duration == 0) {
        return;
    }
    time += static_cast<double>(dt * timeSpeed);
    currentFrame = frameAt(time / static_cast<double>(frameInterval));
    VLKeepAlive alive(this);  // a frame event may drop the last reference to the action
    stepToFrame(currentFrame);
    // Checked after the timelines have moved, so they can be given a frame past the end. With end
    // frame 60, time 1.0 and a step of 0.06 seconds they get frame 63; then a loop sets the time
    // back to the start frame, dropping the excess, and otherwise the time rests at 1.0 and
    // playing stops.
    if (time > static_cast<double>(static_cast<float>(endFrame) * frameInterval)) {
        playing = loop;
        time = static_cast<float>(loop ? startFrame : endFrame) * frameInterval;
    }
}

void ActionTimeline::startWithTarget(VLNode* target)
{
    VLAction::startWithTarget(target);
    // Adding a timeline does not bind it, so one added after this point needs another call of
    // foreachNodeDescendant.
    foreachNodeDescendant(target);
}

void ActionTimeline::foreachNodeDescendant(VLNode* node)
{
    bindTree(node, 0);
}

void ActionTimeline::bindTree(VLNode* node, int depth)
{
    if (!node) {
        return;
    }
    VL_RETURN_IF(depth > kMaxBindDepth, , "node tree deeper than %d levels", kMaxBindDepth);
    // Nodes with no user object or one of another type are passed over, but their children are
    // still visited. A node is handled before its children, so a descendant with the same tag
    // takes the timelines over.
    if (auto* data = dynamic_cast<TimelineActionData*>(node->getUserObject())) {
        auto found = timelinesByTag.find(data->getActionTag());
        if (found != timelinesByTag.end()) {
            for (VLObject* timeline : *found->second) {
                static_cast<Timeline*>(timeline)->setNode(node);
            }
        }
    }
    VLArray* children = node->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
        bindTree(static_cast<VLNode*>(children->objectAtIndex(i)), depth + 1);
    }
}

void ActionTimeline::setFrameEventCallFunc(VLObject* target, SEL_FrameEventCallFunc callback)
{
    frameEventTarget = target;
    frameEventCallback = callback;
}

void ActionTimeline::clearFrameEventCallFunc()
{
    frameEventTarget = nullptr;
    frameEventCallback = nullptr;
}

void ActionTimeline::emitFrameEvent(Frame* frame)
{
    vlSendKeepingAlive(frameEventTarget, frameEventCallback, frame);
}

}  // namespace studio::timeline
}  // namespace vela
