#pragma once

#include "actions/VLAction.h"

#include <map>

namespace vela {

class VLArray;
class VLDictionary;

namespace studio::timeline {

class Frame;
class Timeline;

// A frame event callback: a member of the target object taking the frame.
typedef void (VLObject::*SEL_FrameEventCallFunc)(Frame*);
#define VL_FRAME_EVENT_SELECTOR(member) static_cast<::vela::studio::timeline::SEL_FrameEventCallFunc>(&member)

// The timelines of one node file as an engine action. Run on the root of
// the file's node tree, it binds each timeline to the node whose action-tag
// marker matches (the last such node in a depth-first walk), turns elapsed
// time into frame indices at 60 a second, steps every timeline to the
// current frame, loops or pauses after the end frame and hands event key
// frames to the frame event callback. It never ends by itself. Main thread
// only.
//
//     ActionTimeline* action = ActionTimelineCache::getInstance()->createAction("ui/hero.json");
//     root->runAction(action);
//     action->gotoFrameAndPlay(0, true);
class ActionTimeline : public VLAction {
public:
    ActionTimeline();
    ~ActionTimeline() override;

    static ActionTimeline* create();

    bool isDone() override { return false; }
    void startWithTarget(VLNode* target) override;
    void step(float dt) override;

    virtual bool init();
    virtual void gotoFrameAndPlay(int startIndex);
    virtual void gotoFrameAndPlay(int startIndex, bool loop);
    virtual void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    virtual void gotoFrameAndPlay(int startIndex, int endIndex, int currentFrameIndex, bool loop);
    virtual void gotoFrameAndPause(int startIndex);
    virtual void pause() { playing = false; }
    virtual void resume() { playing = true; }
    virtual bool isPlaying() const { return playing; }
    virtual void setTimeSpeed(float speed) { timeSpeed = speed; }
    virtual float getTimeSpeed() const { return timeSpeed; }
    virtual void setDuration(int frames) { duration = frames; }
    virtual int getDuration() const { return duration; }
    virtual int getStartFrame() const { return startFrame; }
    virtual int getEndFrame() const { return endFrame; }
    // Only within [start frame, end frame]; does not move the timelines.
    virtual void setCurrentFrame(int frameIndex);
    virtual int getCurrentFrame() const { return currentFrame; }
    // A timeline is held once, under its action tag.
    virtual void addTimeline(Timeline* timeline);
    virtual void removeTimeline(Timeline* timeline);
    // The same duration, speed and clones of the timelines, paused and unbound.
    virtual ActionTimeline* clone();
    virtual ActionTimeline* reverse() { return nullptr; }
    virtual VLDictionary* getScriptObjectDict() const { return scriptObjectDict; }
    virtual void setScriptObjectDict(VLDictionary* dictionary);
    virtual void gotoFrame(int frameIndex);
    virtual void stepToFrame(int frameIndex);

    // The target is not retained.
    // Callbacks may remove or release their sender or target: send them as vela/cocoa/VLKeepAlive.h says.
    void setFrameEventCallFunc(VLObject* target, SEL_FrameEventCallFunc callback);
    void clearFrameEventCallFunc();
    void emitFrameEvent(Frame* frame);
    // Binds the timelines to node and its descendants (a bounded depth).
    void foreachNodeDescendant(VLNode* node);

private:
    void bindTree(VLNode* node, int depth);
    template <typename Visit>
    void eachTimeline(Visit visit);

    std::map<int, VLArray*> timelinesByTag;  // each array owned
    VLArray* timelines = nullptr;            // owned, in order of adding
    int duration = 0;
    double time = 0;
    float timeSpeed = 1;
    float frameInterval = 1.0f / 60;
    bool playing = false;
    int currentFrame = 0;
    int startFrame = 0;
    int endFrame = 0;
    bool loop = false;
    VLObject* frameEventTarget = nullptr;  // not retained
    SEL_FrameEventCallFunc frameEventCallback = nullptr;
    VLDictionary* scriptObjectDict = nullptr;  // retained
};

}  // namespace studio::timeline
}  // namespace vela
