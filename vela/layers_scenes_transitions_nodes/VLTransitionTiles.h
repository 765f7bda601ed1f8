#pragma once

#include "layers_scenes_transitions_nodes/VLTransition.h"

namespace vela {

// The tile transitions run a tiled grid effect over the outgoing scene (or
// over the transition, for the splits) and switch the grid off at the end.
// The tile grid is 12 tiles high and 12 times the window's aspect ratio,
// truncated, wide.

// The outgoing scene's tiles disappear one by one in a random order, the
// same every time (the effect is seeded with 0), uncovering the incoming one.
//
//     director->replaceScene(VLTransitionTurnOffTiles::create(1, next));
class VLTransitionTurnOffTiles : public VLTransitionScene, public VLTransitionEaseScene {
public:
    static VLTransitionTurnOffTiles* create(float duration, VLScene* scene);

    void onEnter() override;
    // The outgoing scene on top.
    void sceneOrder() override;
    // The action itself.
    VLActionInterval* easeActionWithAction(VLActionInterval* action) override;
};

// Three columns of the outgoing scene slide apart, then the incoming scene's
// columns slide back together; eased in and out.
class VLTransitionSplitCols : public VLTransitionScene, public VLTransitionEaseScene {
public:
    static VLTransitionSplitCols* create(float duration, VLScene* scene);

    void onEnter() override;
    // The split of one half of the time.
    virtual VLActionInterval* action();
    // Eases in and out with rate 3.
    VLActionInterval* easeActionWithAction(VLActionInterval* action) override;
};

// As the columns, with three rows.
class VLTransitionSplitRows : public VLTransitionSplitCols {
public:
    static VLTransitionSplitRows* create(float duration, VLScene* scene);

    VLActionInterval* action() override;
};

// The outgoing scene's tiles shrink away in a sweep from the bottom left
// towards the top right; the subclasses sweep the other ways.
class VLTransitionFadeTR : public VLTransitionScene, public VLTransitionEaseScene {
public:
    static VLTransitionFadeTR* create(float duration, VLScene* scene);

    void onEnter() override;
    // The outgoing scene on top.
    void sceneOrder() override;
    // The sweep over a grid of that size.
    virtual VLActionInterval* actionWithSize(const VLSize& gridSize);
    // The action itself.
    VLActionInterval* easeActionWithAction(VLActionInterval* action) override;
};

class VLTransitionFadeBL : public VLTransitionFadeTR {
public:
    static VLTransitionFadeBL* create(float duration, VLScene* scene);
    VLActionInterval* actionWithSize(const VLSize& gridSize) override;
};

class VLTransitionFadeUp : public VLTransitionFadeTR {
public:
    static VLTransitionFadeUp* create(float duration, VLScene* scene);
    VLActionInterval* actionWithSize(const VLSize& gridSize) override;
};

class VLTransitionFadeDown : public VLTransitionFadeTR {
public:
    static VLTransitionFadeDown* create(float duration, VLScene* scene);
    VLActionInterval* actionWithSize(const VLSize& gridSize) override;
};

}  // namespace vela
