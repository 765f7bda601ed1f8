#pragma once

#include "layers_scenes_transitions_nodes/VLTransition.h"

namespace vela {

// Turns the outgoing scene away like a page over the incoming one, or,
// backwards, lays the incoming scene down over the outgoing one by playing
// the curl in reverse. The curl runs on a 16 x 12 grid on a landscape
// window and 12 x 16 otherwise; the grid is switched off at the end.
//
//     director->replaceScene(VLTransitionPageTurn::create(1, next, false));
class VLTransitionPageTurn : public VLTransitionScene {
public:
    // Autoreleased in any case.
    static VLTransitionPageTurn* create(float duration, VLScene* scene, bool backwards);

    using VLTransitionScene::initWithDuration;
    virtual bool initWithDuration(float duration, VLScene* scene, bool backwards);
    void onEnter() override;
    // The incoming scene on top when turning back.
    void sceneOrder() override;

    // The curl over a grid of that size, reversed when turning back.
    VLActionInterval* actionWithSize(const VLSize& gridSize);

protected:
    bool back = false;
};

}  // namespace vela
