#pragma once

#include "layers_scenes_transitions_nodes/VLLayerColor.h"
#include "seams/Notice.h"

// The debug overlay the mediator shows on "ShowDebugView": an empty,
// transparent colour layer placed at the visible area's top left on the
// running scene's common layer, for debug widgets to be put on. It adds
// nothing to a colour layer's entering, leaving and updating (which it
// keeps, so its children still enter the scene). Main thread only.
class DebugHelper : public vela::VLLayerColor {
public:
    static constexpr Notice<> kShowNotice{"ShowDebugView"};

    static DebugHelper* create();
    bool init() override;

    // Made and put on the running scene; null when there is none.
    static DebugHelper* show();
};
