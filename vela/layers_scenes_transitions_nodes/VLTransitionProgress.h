#pragma once

#include "layers_scenes_transitions_nodes/VLTransition.h"

namespace vela {

class VLProgressTimer;
class VLRenderTexture;

// The tag of the progress node a progress transition adds to itself.
constexpr int kTransitionProgressNodeTag = 0xC001;

// Takes a snapshot of one scene into a render texture when it enters and
// wipes it away (or in) through a progress timer drawn over both scenes.
// The wiped-away outgoing scene is hidden right after the snapshot, so the
// wipe uncovers the live incoming scene. The snapshot is cleared to opaque
// black first: transparent parts of the scene show black. When the render
// texture or the timer cannot be made the transition finishes at once, so
// that touches come back on. The subclasses differ in the timer they make;
// a bare VLTransitionProgress has none.
//
//     director->replaceScene(VLTransitionProgressRadialCW::create(0.5f, next));
class VLTransitionProgress : public VLTransitionScene {
public:
    static VLTransitionProgress* create(float duration, VLScene* scene);

    void onEnter() override;
    // Removes the progress node with cleanup first.
    void onExit() override;
    // The outgoing scene is drawn on top.
    void sceneOrder() override;

protected:
    // The timer showing the snapshot, placed and set up; null in the base.
    virtual VLProgressTimer* progressTimerNodeWithRenderTexture(VLRenderTexture* texture);
    // Wipes the outgoing scene from 100 % to 0 %.
    virtual void setupTransition();

    float to = 0;
    float from = 0;
    VLNode* sceneToBeModified = nullptr;  // inScene or outScene, not retained
};

// A pie sweeping counter-clockwise from twelve o'clock.
class VLTransitionProgressRadialCCW : public VLTransitionProgress {
public:
    static VLTransitionProgressRadialCCW* create(float duration, VLScene* scene);

protected:
    VLProgressTimer* progressTimerNodeWithRenderTexture(VLRenderTexture* texture) override;
};

// A pie sweeping clockwise from twelve o'clock.
class VLTransitionProgressRadialCW : public VLTransitionProgress {
public:
    static VLTransitionProgressRadialCW* create(float duration, VLScene* scene);

protected:
    VLProgressTimer* progressTimerNodeWithRenderTexture(VLRenderTexture* texture) override;
};

// A bar shrinking towards the right edge.
class VLTransitionProgressHorizontal : public VLTransitionProgress {
public:
    static VLTransitionProgressHorizontal* create(float duration, VLScene* scene);

protected:
    VLProgressTimer* progressTimerNodeWithRenderTexture(VLRenderTexture* texture) override;
};

// A bar shrinking towards the bottom edge.
class VLTransitionProgressVertical : public VLTransitionProgress {
public:
    static VLTransitionProgressVertical* create(float duration, VLScene* scene);

protected:
    VLProgressTimer* progressTimerNodeWithRenderTexture(VLRenderTexture* texture) override;
};

// The incoming scene's snapshot grows from the centre over the live
// outgoing scene.
class VLTransitionProgressInOut : public VLTransitionProgress {
public:
    static VLTransitionProgressInOut* create(float duration, VLScene* scene);

protected:
    VLProgressTimer* progressTimerNodeWithRenderTexture(VLRenderTexture* texture) override;
    // Grows the incoming scene from 0 % to 100 %.
    void setupTransition() override;
};

// The outgoing scene's snapshot shrinks to the centre.
class VLTransitionProgressOutIn : public VLTransitionProgress {
public:
    static VLTransitionProgressOutIn* create(float duration, VLScene* scene);

protected:
    VLProgressTimer* progressTimerNodeWithRenderTexture(VLRenderTexture* texture) override;
};

}  // namespace vela
