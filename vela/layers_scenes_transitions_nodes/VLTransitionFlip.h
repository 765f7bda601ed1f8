#pragma once

#include "layers_scenes_transitions_nodes/VLTransition.h"

namespace vela {

// The flips turn the scenes like a card with orbit cameras: in the first
// half the outgoing scene turns away and is hidden, in the second the
// incoming one, hidden until then, turns in. X turns about the vertical
// axis (right-over turns the other way), Y about the horizontal one
// (up-over turns the other way), angular about a diagonal. The zoom flips
// also shrink the outgoing scene to half and grow the incoming one from
// half. All are made in any case (see VLTransitionSceneOriented).
//
//     director->replaceScene(VLTransitionFlipX::create(0.6f, next, kVLTransitionOrientationRightOver));
class VLTransitionFlipX : public VLTransitionSceneOriented {
public:
    static VLTransitionFlipX* create(float duration, VLScene* scene, tOrientation orientation);
    void onEnter() override;
};

class VLTransitionFlipY : public VLTransitionSceneOriented {
public:
    static VLTransitionFlipY* create(float duration, VLScene* scene, tOrientation orientation);
    void onEnter() override;
};

class VLTransitionFlipAngular : public VLTransitionSceneOriented {
public:
    static VLTransitionFlipAngular* create(float duration, VLScene* scene, tOrientation orientation);
    void onEnter() override;
};

class VLTransitionZoomFlipX : public VLTransitionSceneOriented {
public:
    static VLTransitionZoomFlipX* create(float duration, VLScene* scene, tOrientation orientation);
    void onEnter() override;
};

class VLTransitionZoomFlipY : public VLTransitionSceneOriented {
public:
    static VLTransitionZoomFlipY* create(float duration, VLScene* scene, tOrientation orientation);
    void onEnter() override;
};

class VLTransitionZoomFlipAngular : public VLTransitionSceneOriented {
public:
    static VLTransitionZoomFlipAngular* create(float duration, VLScene* scene, tOrientation orientation);
    void onEnter() override;
};

}  // namespace vela
