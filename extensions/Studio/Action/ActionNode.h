#pragma once

#include "Action/WeakNodeRef.h"
#include "cocoa/VLObject.h"

#include <rapidjson/document.h>

#include <vector>

namespace vela {

class VLAction;
class VLArray;
class VLNode;
class VLSpawn;

namespace extension {

class ActionFrame;
class StudioLoader;
struct stExpStudioNode;

// The key frames of one widget in one UI animation, in five lists by frame
// type, and the widget they drive, found by its action tag in the tree of the
// UI file. Playing runs all lists side by side on the widget as one engine
// action; seeking jumps the widget to its state at any time.
//
// The widget is referred to weakly: once it is destroyed the node has no
// target, and playing, stopping and seeking do nothing. Frames are kept in
// ascending frame-index order (the readers sort them, keeping file order
// among equal indices). Main thread only.
class ActionNode : public VLObject {
public:
    ActionNode();
    ~ActionNode() override;

    // Puts the target into its state at `time` seconds; whether the last
    // frame list with frames around that time found one.
    virtual bool updateActionToTimeLine(float time);
    virtual void playAction();
    virtual void stopAction();
    virtual void initWithDictionary(const rapidjson::Value& record, VLObject* root);
    virtual void initWithBinary(const StudioLoader* loader, const stExpStudioNode* record, VLObject* root);
    // True when nothing was played, the target has gone or the played action is done.
    virtual bool isActionDoneOnce();
    // The target, or null.
    virtual VLNode* getActionNode();
    // Stops and drops the played action and rebuilds the spawn of all lists;
    // null without a target or frames.
    virtual VLSpawn* refreshActionProperty();
    virtual void runAction();
    // Finds the target as the widget with this node's action tag under root.
    virtual void initActionNodeFromRoot(VLObject* root);
    // Applies the step into destination at progress (1 is its end state).
    virtual void easingToFrame(float duration, float progress, ActionFrame* source, ActionFrame* destination);

    // Sets the unit time and rebuilds the spawn.
    void setUnitTime(float seconds);
    float getUnitTime() const { return unitTime; }
    void setActionTag(int tag) { actionTag = tag; }
    int getActionTag() const { return actionTag; }
    // Only a node can be a target; anything else clears it.
    void setObject(VLObject* object);

    // The smallest first / largest last frame index over the lists; 0 without frames.
    int getFirstFrameIndex() const;
    int getLastFrameIndex() const;

private:
    void addFrame(ActionFrame* frame, int index, int easing, const std::vector<float>& parameters);
    void readBinaryFrame(const StudioLoader* loader, const stExpStudioNode* record);
    void sortFrames();
    bool seekList(VLArray* frames, float time, bool found);

    float unitTime = 0.1f;
    int actionTag = 0;
    WeakNodeRef target;
    VLSpawn* spawn = nullptr;          // retained
    VLAction* playedAction = nullptr;  // retained
    VLArray* frameLists[5] = {};       // retained, index = frame type
};

}  // namespace extension
}  // namespace vela
