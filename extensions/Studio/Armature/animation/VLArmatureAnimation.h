#pragma once

#include "Armature/animation/VLProcessBase.h"
#include "Armature/datas/VLDatas.h"
#include "cocoa/VLArray.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace vela {
class VLDictionary;

namespace extension {

class VLArmature;
class VLBone;

enum MovementEventType { MOVEMENT_START = 0, MOVEMENT_COMPLETE, MOVEMENT_LOOP_COMPLETE };

// Callbacks: member functions of a VLObject subclass, cast to the base.
typedef void (VLObject::*SEL_MovementEventCallFunc)(VLArmature*, MovementEventType, const char*);
typedef void (VLObject::*SEL_FrameEventCallFunc)(VLBone*, const char*, int, int);
#define VL_MOVEMENTEVENT_SELECTOR(member) static_cast<::vela::extension::SEL_MovementEventCallFunc>(&member)
#define VL_FRAMEEVENT_SELECTOR(member) static_cast<::vela::extension::SEL_FrameEventCallFunc>(&member)

struct VLMovementEvent {
    VLArmature* armature;
    MovementEventType movementType;
    std::string movementID;
};

struct VLFrameEvent {
    VLOwned<VLBone> bone;  // held while queued: a callback before it may remove the bone
    std::string frameEventName;
    int originFrameIndex;
    int currentFrameIndex;
};

// Plays the movements of one armature: starts a movement on the tweens of
// all bones that have key frames in it, runs its phases (blend-in, then
// passes once or looping), plays lists of movements in turn, and reports
// movement and key-frame events. Events raised while the clock and the
// tweens advance are queued and delivered, frame events first, after every
// tween has advanced; only while a callback is set.
// Main thread only; the callbacks run inside update.
class VLArmatureAnimation : public VLProcessBase {
public:
    static VLArmatureAnimation* create(VLArmature* armature);
    ~VLArmatureAnimation() override;
    virtual bool init(VLArmature* armature);

    // The same speed under two names; the movement's own scale multiplies it.
    virtual void setAnimationScale(float scale) { setSpeedScale(scale); }
    virtual float getAnimationScale() { return getSpeedScale(); }
    virtual void setSpeedScale(float scale);
    virtual float getSpeedScale() { return speedScale; }
    // The frame interval stays 1/60 s.
    virtual void setAnimationInternal(float) {}

    // -1 for durationTo or durationTween, a negative loop and EASE_UNSET for
    // tweenEasing take the movement's own values. A name the animation does
    // not hold is ignored.
    virtual void play(const char* animationName, int durationTo = -1, int durationTween = -1, int loop = -1,
                      int tweenEasing = 10000);
    // The index-th of the movement names; an index out of range is ignored.
    virtual void playByIndex(int animationIndex, int durationTo = -1, int durationTween = -1, int loop = -1,
                             int tweenEasing = 10000);
    virtual void playWithIndex(int animationIndex, int durationTo = -1, int durationTween = -1, int loop = -1,
                               int tweenEasing = 10000);
    // Each entry played once with durationTo; with loop the list starts over.
    virtual void playWithNames(const std::vector<std::string>& movementNames, int durationTo = -1, bool loop = true);
    virtual void playWithIndexes(const std::vector<int>& movementIndexes, int durationTo = -1, bool loop = true);
    // Arrays of VLString and VLInteger; collecting stops at a null element.
    virtual void playWithArray(VLArray* movementNames, int durationTo = -1, bool loop = true);
    virtual void playWithIndexArray(VLArray* movementIndexes, int durationTo = -1, bool loop = true);
    // Jumps within the playing movement without raising key-frame events;
    // an index outside the movement is ignored.
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    void pause() override;
    void resume() override;
    void stop() override;
    void update(float dt) override;
    void updateHandler() override;

    int getMovementCount();
    // "" while complete.
    std::string getCurrentMovementID();
    VLMovementData* getMovementData() { return movementData; }
    bool isIgnoreFrameEvent() const { return ignoreFrameEvent; }

    // Callbacks may remove or release their sender or target: send them as vela/cocoa/VLKeepAlive.h says.
    void setMovementEventCallFunc(VLObject* target, SEL_MovementEventCallFunc callFunc);
    // The function form: the owner, the object the function runs for, is not
    // retained; it and the armature are held for each call. Replaces the
    // target and selector, as they replace it.
    using MovementEventListener = std::function<void(VLArmature*, MovementEventType, const char* movementID)>;
    void setMovementEventListener(VLObject* owner, MovementEventListener listener);
    void setFrameEventCallFunc(VLObject* target, SEL_FrameEventCallFunc callFunc);
    // The same function form for frame events (bone, event name, the frame it was placed at, the current frame).
    using FrameEventListener = std::function<void(VLBone*, const char* event, int originFrame, int currentFrame)>;
    void setFrameEventListener(VLObject* owner, FrameEventListener listener);
    // Queue an event for delivery at the end of this update (tweens raise frame events).
    void movementEvent(VLArmature* armature, MovementEventType type, const char* movementID);
    void frameEvent(VLBone* bone, const char* frameEventName, int originFrameIndex, int currentFrameIndex);

    virtual VLObject* getUserObject() { return userObject; }
    virtual void setUserObject(VLObject* object) { vlSetRetained(userObject, object); }
    virtual VLAnimationData* getAnimationData() { return animationData; }
    virtual void setAnimationData(VLAnimationData* data) { vlSetRetained(animationData, data); }
    VLDictionary* getScriptObjectDict() { return scriptObjectDict; }
    void setScriptObjectDict(VLDictionary* dict);

private:
    // The clock's own start is reached through the play above only.
    using VLProcessBase::play;
    void updateMovementList();
    void playListEntry();
    void deliverEvents();

    VLAnimationData* animationData = nullptr;
    float speedScale = 1;
    VLMovementData* movementData = nullptr;
    VLArmature* armature = nullptr;
    std::string movementID;
    VLArray tweenList;
    bool ignoreFrameEvent = false;
    std::deque<VLFrameEvent> frameEventQueue;
    std::deque<VLMovementEvent> movementEventQueue;
    std::vector<std::string> movementList;
    bool onMovementList = false;
    bool movementListLoop = false;
    unsigned int movementIndex = 0;
    int movementListDurationTo = -1;
    VLObject* userObject = nullptr;
    VLDictionary* scriptObjectDict = nullptr;
    VLObject* movementEventOwner = nullptr;
    MovementEventListener movementEventListener;
    VLObject* frameEventOwner = nullptr;
    FrameEventListener frameEventListener;
};

}  // namespace extension
}  // namespace vela
