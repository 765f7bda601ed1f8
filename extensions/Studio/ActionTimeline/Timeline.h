#pragma once

#include "Action/WeakNodeRef.h"
#include "cocoa/VLObject.h"

namespace vela {

class VLArray;
class VLNode;

namespace studio::timeline {

class ActionTimeline;
class Frame;

// The key frames of one property of the node that carries one action tag,
// and which of them is current at a frame index. Jumps (gotoFrame) search
// the frames; playback (stepToFrame) scans on from the current one. Frame
// indices compare unsigned, so a negative index lies after the last frame.
//
// Frames are kept in ascending frame-index order: a frame added out of
// order is sorted into place (after those of the same index) before the
// next search. The node is held weakly: once it is destroyed the frames
// lose it and do nothing. Main thread only.
class Timeline : public VLObject {
public:
    Timeline();
    ~Timeline() override;

    static Timeline* create();
    virtual bool init();

    virtual void gotoFrame(int frameIndex);
    virtual void stepToFrame(int frameIndex);

    virtual VLArray* getFrames() const { return frames; }
    virtual void addFrame(Frame* frame);
    virtual void insertFrame(Frame* frame, int index);
    virtual void removeFrame(Frame* frame);

    virtual void setActionTag(int tag) { actionTag = tag; }
    virtual int getActionTag() const { return actionTag; }
    virtual void setNode(VLNode* node);
    virtual VLNode* getNode() const;
    virtual void setActionTimeline(ActionTimeline* action) { actionTimeline = action; }
    virtual ActionTimeline* getActionTimeline() const { return actionTimeline; }

    // The same tag and clones of the frames; no node, no action.
    virtual Timeline* clone();

protected:
    virtual void apply(int frameIndex);
    virtual void binarySearchKeyFrame(int frameIndex);
    virtual void updateCurrentKeyFrame(int frameIndex);

private:
    void enter(Frame* from, Frame* to);
    unsigned int indexAt(unsigned int position) const;
    // Sorts the frames when needed; false without frames.
    bool prepare();

    VLArray* frames = nullptr;  // owned
    bool unsorted = false;
    Frame* currentKeyFrame = nullptr;  // not retained
    int currentKeyFrameIndex = 0;
    int fromIndex = 0;
    int toIndex = 0;
    int betweenDuration = 0;
    int actionTag = 0;
    ActionTimeline* actionTimeline = nullptr;  // not retained
    VLNode* boundNode = nullptr;               // what the frames were given
    extension::WeakNodeRef node;
};

}  // namespace studio::timeline
}  // namespace vela
