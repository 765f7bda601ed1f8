#pragma once

#include "layers_scenes_transitions_nodes/VLTransition.h"

namespace vela {

// Blends a still snapshot of the outgoing scene into one of the incoming
// scene: the outgoing snapshot fades out over the incoming one. Only the
// snapshots are drawn, never the live scenes. When a snapshot's render
// texture cannot be made the transition finishes at once, so that touches
// come back on.
//
//     director->replaceScene(VLTransitionCrossFade::create(0.5f, next));
class VLTransitionCrossFade : public VLTransitionScene {
public:
    static VLTransitionCrossFade* create(float duration, VLScene* scene);

    void onEnter() override;
    // Removes the snapshots first.
    void onExit() override;
    // Nothing: the snapshots are children.
    void draw() override;
};

}  // namespace vela
