/*
 * Runs the movements of one armature on top of the frame clock it inherits. play() finds a
 * movement by name, fills in its defaults and starts the tween of each bone that has key frames in
 * it, collecting those tweens in tweenList. update() then advances the clock, advances the listed
 * tweens and delivers the queued events, in that order, while updateHandler() switches phases and
 * queues movement events. When a one-pass movement ends, updateMovementList() may start the next
 * list entry, again through play(). No movement starts until setAnimationData() has supplied the
 * data.
 */
#include "Armature/animation/VLArmatureAnimation.h"

#include "Armature/VLArmature.h"
#include "Armature/animation/VLTween.h"
#include "Armature/display/VLDisplayManager.h"
#include "Armature/utils/VLTweenFunction.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLString.h"
#include "platform/VLCommon.h"

#include <cmath>

namespace vela {
namespace extension {

namespace {

// The cast is unchecked, so the bone dictionary must hold nothing but VLBone objects. fn runs in
// the middle of the iteration and should not add or remove bones.
template <typename Fn>
void forEachBone(VLArmature* armature, Fn fn)
{
    for (VLDictElement* element : *armature->getBoneDic()) {
        fn(static_cast<VLBone*>(element->getObject()));
    }
}

}  // namespace

VLArmatureAnimation* VLArmatureAnimation::create(VLArmature* armature)
{
    auto* animation = new VLArmatureAnimation();
    return vlAutoreleasedIfInit(animation, animation->init(armature));
}

VLArmatureAnimation::~VLArmatureAnimation()
{
    vlReleaseNull(animationData);
    vlReleaseNull(userObject);
    vlReleaseNull(scriptObjectDict);
}

bool VLArmatureAnimation::init(VLArmature* value)
{
    // Kept as a plain pointer without a retain, which is why the destructor releases the other
    // objects but not the armature.
    armature = value;
    tweenList.init();
    return true;
}

void VLArmatureAnimation::setScriptObjectDict(VLDictionary* dict)
{
    vlSetRetained(scriptObjectDict, dict);
}

void VLArmatureAnimation::pause()
{
    // Each tween is a clock of its own, so pausing only the base would freeze the phases while the
    // bones kept moving.
    for (VLObject* tween : tweenList) {
        static_cast<VLTween*>(tween)->pause();
    }
    VLProcessBase::pause();
}

void VLArmatureAnimation::resume()
{
    for (VLObject* tween : tweenList) {
        static_cast<VLTween*>(tween)->resume();
    }
    VLProcessBase::resume();
}

void VLArmatureAnimation::stop()
{
    for (VLObject* tween : tweenList) {
        static_cast<VLTween*>(tween)->stop();
    }
    // With the list empty, a later resume() reaches no tween, and the clock stays still too
    // because isComplete remains set until play() or gotoAndPlay() clears it.
    tweenList.removeAllObjects();
    VLProcessBase::stop();
}

void VLArmatureAnimation::setSpeedScale(float scale)
{
    if (scale == speedScale) {
        return;
    }
    speedScale = scale;
    // The user's speed and the movement's scale multiply: speed 2 with a movement scale of 0.5
    // gives 1. A child armature receives that product as its own speed and multiplies it by the
    // scale of its own movement.
    processScale = movementData ? scale * movementData->scale : scale;
    forEachBone(armature, [this](VLBone* bone) {
        bone->getTween()->setProcessScale(processScale);
        if (VLArmature* child = bone->getChildArmature()) {
            child->getAnimation()->setSpeedScale(processScale);
        }
    });
}

int VLArmatureAnimation::getMovementCount()
{
    return animationData ? animationData->getMovementCount() : 0;
}

std::string VLArmatureAnimation::getCurrentMovementID()
{
    return isComplete ? std::string() : movementID;
}

void VLArmatureAnimation::play(const char* animationName, int durationTo, int durationTweenArg, int loop, int easing)
{
    // Both checks come before any state changes, so an unknown name leaves the current movement
    // running as it was.
    VL_RETURN_IF(!animationName || !animationData, , "no movement to play");
    VLMovementData* movement = animationData->getMovement(animationName);
    VL_RETURN_IF(!movement, , "armature %s has no movement %s", armature->getName().c_str(), animationName);

    movementData = movement;
    rawDuration = movement->duration;
    movementID = animationName;
    processScale = speedScale * movement->scale;

    durationTo = durationTo == -1 ? movement->durationTo : durationTo;
    durationTweenArg = durationTweenArg == -1 ? movement->durationTween : durationTweenArg;
    // Zero, whether passed in or taken from the movement, means the movement's own length. With
    // duration 30 and a stored durationTween of 0, an argument of -1 becomes 0 here and then 30.
    durationTweenArg = durationTweenArg == 0 ? movement->duration : durationTweenArg;
    easing = easing == EASE_UNSET ? movement->tweenEasing : easing;
    loop = loop < 0 ? (movement->loop ? 1 : 0) : loop;

    // A direct play() leaves list mode. When the call comes from the list, updateMovementList()
    // sets the flag again after play() returns.
    onMovementList = false;
    VLProcessBase::play(durationTo, durationTweenArg, loop, easing);

    if (rawDuration == 0) {
        loopType = ANIM_SINGLE_FRAME;
    } else {
        loopType = loop ? ANIM_LOOP_ENTER : ANIM_ONCE_ENTER;
        durationTween = durationTweenArg;
    }

    tweenList.removeAllObjects();
    forEachBone(armature, [&](VLBone* bone) {
        auto* boneData =
            static_cast<VLMovementBoneData*>(movement->movementBoneDataDictionary.objectForKey(bone->getName()));
        VLTween* tween = bone->getTween();
        if (boneData && boneData->frameList.count() > 0) {
            tweenList.addObject(tween);
            // Must be written before tween->play(), which copies it into the tween's rawDuration
            // and derives frame positions from it.
            boneData->duration = static_cast<float>(movement->duration);
            tween->play(boneData, durationTo, durationTweenArg, loop, easing);
            tween->setProcessScale(processScale);
            if (VLArmature* child = bone->getChildArmature()) {
                child->getAnimation()->setSpeedScale(processScale);
            }
        } else if (!bone->getIgnoreMovementBoneData()) {
            // A bone with no key frames in this movement shows no display and its tween stops,
            // unless the bone asks to ignore missing movement data; then it is left as it is.
            bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
            tween->stop();
        }
    });
    armature->update(0);
}

void VLArmatureAnimation::playByIndex(int animationIndex, int durationTo, int durationTweenArg, int loop, int easing)
{
    playWithIndex(animationIndex, durationTo, durationTweenArg, loop, easing);
}

void VLArmatureAnimation::playWithIndex(int animationIndex, int durationTo, int durationTweenArg, int loop, int easing)
{
    VL_RETURN_IF(!animationData, , "no movement to play");
    const std::vector<std::string>& names = animationData->movementNames;
    VL_RETURN_IF(animationIndex < 0 || static_cast<size_t>(animationIndex) >= names.size(), , "no movement at index %d",
                 animationIndex);
    play(names[animationIndex].c_str(), durationTo, durationTweenArg, loop, easing);
}

void VLArmatureAnimation::playWithNames(const std::vector<std::string>& movementNames, int durationTo, bool loop)
{
    // Returning here keeps the list state untouched, so a list that is already playing goes on.
    VL_RETURN_IF(movementNames.empty(), , "an empty movement list plays nothing");
    movementList = movementNames;
    movementListLoop = loop;
    movementListDurationTo = durationTo;
    onMovementList = true;
    movementIndex = 0;
    updateMovementList();
}

void VLArmatureAnimation::playWithIndexes(const std::vector<int>& movementIndexes, int durationTo, bool loop)
{
    VL_RETURN_IF(!animationData, , "no movement to play");
    const std::vector<std::string>& names = animationData->movementNames;
    std::vector<std::string> list;
    for (int index : movementIndexes) {
        // One bad index rejects the whole request before playWithNames() runs, so a partly valid
        // list never replaces the current one.
        VL_RETURN_IF(index < 0 || static_cast<size_t>(index) >= names.size(), , "no movement at index %d", index);
        list.push_back(names[index]);
    }
    playWithNames(list, durationTo, loop);
}

void VLArmatureAnimation::playWithArray(VLArray* movementNames, int durationTo, bool loop)
{
    std::vector<std::string> names;
    if (movementNames) {
        for (VLObject* object : *movementNames) {
            auto* text = dynamic_cast<VLString*>(object);
            // The cast gives null for a null element and for one of another type. The names
            // gathered before it are still played; a null array gives an empty list, which plays
            // nothing.
            if (!text) {
                break;
            }
            names.push_back(text->getCString());
        }
    }
    playWithNames(names, durationTo, loop);
}

void VLArmatureAnimation::playWithIndexArray(VLArray* movementIndexes, int durationTo, bool loop)
{
    std::vector<int> indexes;
    if (movementIndexes) {
        for (VLObject* object : *movementIndexes) {
            auto* number = dynamic_cast<VLInteger*>(object);
            if (!number) {
                break;
            }
            indexes.push_back(number->getValue());
        }
    }
    playWithIndexes(indexes, durationTo, loop);
}

void VLArmatureAnimation::gotoAndPlay(int frameIndex)
{
    if (!movementData || frameIndex < 0 || frameIndex >= movementData->duration) {
        return;
    }
    // Saved rather than assumed false, because a frame-event callback runs with the flag already
    // set and may call this method.
    const bool ignoreFrameEventBefore = ignoreFrameEvent;
    ignoreFrameEvent = true;
    isPlaying = true;
    isComplete = isPause = false;

    gotoFrame(frameIndex);
    // A one-frame movement has only frame 0.
    const int lastFrame = movementData->duration - 1;
    // In a 31-frame movement, frame 15 gives 15 / 30 = 0.5; with a durationTween of 60 the clock
    // then stands at frame 30. gotoFrame() has to run first, as it sets both indexes used here.
    currentPercent = lastFrame > 0 ? static_cast<float>(curFrameIndex) / lastFrame : 0;
    currentFrame = nextFrameIndex * currentPercent;

    for (VLObject* tween : tweenList) {
        static_cast<VLTween*>(tween)->gotoAndPlay(frameIndex);
    }
    armature->update(0);
    ignoreFrameEvent = ignoreFrameEventBefore;
}

void VLArmatureAnimation::gotoAndPause(int frameIndex)
{
    // The jump clears isPause, so the pause must come second. An index outside the movement skips
    // the jump, but the animation is still paused.
    gotoAndPlay(frameIndex);
    pause();
}

void VLArmatureAnimation::update(float dt)
{
    // The clock goes first because its handler may start the next list entry, which rebuilds
    // tweenList; doing that inside the loop below would change the list during iteration. Events
    // wait until the loop is over for the same reason.
    VLProcessBase::update(dt);
    for (VLObject* tween : tweenList) {
        static_cast<VLTween*>(tween)->update(dt);
    }
    deliverEvents();
}

void VLArmatureAnimation::deliverEvents()
{
    // A callback may clear the callbacks or start another movement; what is
    // queued is delivered only while a callback is set, and dropped otherwise.
    VLKeepAlive alive(this);
    while (!frameEventQueue.empty()) {
        // Taken out of the queue before the call, so a callback that leads back into this method
        // can't deliver the same event twice.
        const VLFrameEvent event = std::move(frameEventQueue.front());
        frameEventQueue.pop_front();
        if (frameEventListener) {
            VLKeepAlive owner(frameEventOwner);
            const FrameEventListener call = frameEventListener;  // the call may replace it
            // Keeps a play() or gotoAndPlay() made inside the callback from raising further
            // key-frame events.
            ignoreFrameEvent = true;
            call(event.bone.get(), event.frameEventName.c_str(), event.originFrameIndex, event.currentFrameIndex);
            ignoreFrameEvent = false;
        }
    }
    while (!movementEventQueue.empty()) {
        const VLMovementEvent event = movementEventQueue.front();
        movementEventQueue.pop_front();
        if (movementEventListener) {
            VLKeepAlive alive(event.armature, movementEventOwner);
            const MovementEventListener call = movementEventListener;  // the call may replace it
            call(event.armature, event.movementType, event.movementID.c_str());
        }
    }
}

void VLArmatureAnimation::updateHandler()
{
    if (currentPercent < 1) {
        return;
    }
    switch (loopType) {
    case ANIM_ONCE_ENTER:
        loopType = ANIM_ONCE_LAST;
        // The base update has already wrapped currentFrame, but the percent still carries the
        // overshoot. With a 10-frame blend-in and percent 1.2, the movement starts 2 frames in;
        // for a durationTween of 40 that is percent 0.05.
        currentFrame = (currentPercent - 1) * nextFrameIndex;
        currentPercent = durationTween > 0 ? currentFrame / durationTween : 1;
        if (currentPercent < 1) {
            nextFrameIndex = durationTween;
            movementEvent(armature, MOVEMENT_START, movementID.c_str());
        }
        break;
    case ANIM_LOOP_ENTER:
        loopType = ANIM_LOOP;
        currentPercent = fmodf(currentPercent, 1);
        currentFrame = nextFrameIndex == 0 ? 0 : fmodf(currentFrame, static_cast<float>(nextFrameIndex));
        // At least 1, so that the base update keeps dividing by a positive phase length and does
        // not treat each step as the end of a phase.
        nextFrameIndex = durationTween > 0 ? durationTween : 1;
        movementEvent(armature, MOVEMENT_START, movementID.c_str());
        break;
    case ANIM_SINGLE_FRAME:
    case ANIM_ONCE_LAST:
        currentPercent = 1;
        // The order matters: play() clears isComplete and replaces movementID, so the flags and
        // the event for the finished movement must be settled before updateMovementList() starts
        // the next one.
        isComplete = true;
        isPlaying = false;
        movementEvent(armature, MOVEMENT_COMPLETE, movementID.c_str());
        updateMovementList();
        break;
    default:
        currentFrame = nextFrameIndex > 0 ? fmodf(currentFrame, static_cast<float>(nextFrameIndex)) : 0;
        // Raised once per update, even if a long step covered several passes.
        movementEvent(armature, MOVEMENT_LOOP_COMPLETE, movementID.c_str());
        break;
    }
}

void VLArmatureAnimation::updateMovementList()
{
    if (!onMovementList || movementList.empty()) {
        return;
    }
    if (movementListLoop) {
        playListEntry();
        // The index wraps right after the last entry is started: in a list of two, it goes 0, 1,
        // then back to 0 while the second movement plays.
        if (movementIndex >= movementList.size()) {
            movementIndex = 0;
        }
    } else if (movementIndex < movementList.size()) {
        playListEntry();
    } else {
        // Reached when the last entry has completed, since each call starts one entry and the
        // index already points past the end.
        onMovementList = false;
        return;
    }
    onMovementList = true;
}

void VLArmatureAnimation::playListEntry()
{
    // The name is copied and the index advanced before play(), so a nested list change or step
    // during play() can't invalidate the string or repeat the entry.
    const std::string name = movementList[movementIndex];
    ++movementIndex;
    play(name.c_str(), movementListDurationTo, -1, 0, EASE_UNSET);
}

void VLArmatureAnimation::setMovementEventCallFunc(VLObject* target, SEL_MovementEventCallFunc callFunc)
{
    // A missing target or function clears the listener. Otherwise the lambda holds the bare target
    // pointer, so the listener must be cleared before the target goes away.
    if (!target || !callFunc) {
        setMovementEventListener(nullptr, nullptr);
        return;
    }
    setMovementEventListener(target, [target, callFunc](VLArmature* armature, MovementEventType type, const char* id) {
        (target->*callFunc)(armature, type, id);
    });
}

void VLArmatureAnimation::setMovementEventListener(VLObject* owner, MovementEventListener listener)
{
    movementEventOwner = owner;
    movementEventListener = std::move(listener);
}

void VLArmatureAnimation::setFrameEventCallFunc(VLObject* target, SEL_FrameEventCallFunc callFunc)
{
    if (!target || !callFunc) {
        setFrameEventListener(nullptr, nullptr);
        return;
    }
    setFrameEventListener(target, [target, callFunc](VLBone* bone, const char* event, int origin, int current) {
        (target->*callFunc)(bone, event, origin, current);
    });
}

void VLArmatureAnimation::setFrameEventListener(VLObject* owner, FrameEventListener listener)
{
    frameEventOwner = owner;
    frameEventListener = std::move(listener);
}

void VLArmatureAnimation::movementEvent(VLArmature* source, MovementEventType type, const char* id)
{
    // Without a listener nothing is queued, so a listener set later does not receive old events.
    // deliverEvents() tests again because the listener may be cleared in between.
    if (movementEventListener) {
        movementEventQueue.push_back({source, type, id ? id : ""});
    }
}

void VLArmatureAnimation::frameEvent(VLBone* bone, const char* name, int originFrameIndex, int currentFrameIndex)
{
    if (frameEventListener) {
        frameEventQueue.push_back({vlRetained(bone), name ? name : "", originFrameIndex, currentFrameIndex});
    }
}

}  // namespace extension
}  // namespace vela
