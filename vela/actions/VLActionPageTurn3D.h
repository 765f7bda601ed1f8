#pragma once

#include "actions/VLActionGrid.h"

namespace vela {

// Curls the picture like a page turned from its bottom-right corner: the
// mesh bends around a cone whose apex sinks below the picture as t grows.
// No vertex goes below z = 0.5, so the page stays above the one beneath.
//
//     scene->runAction(VLPageTurn3D::create(1, VLSize(32, 24)));
class VLPageTurn3D : public VLGrid3DAction {
public:
    // Autoreleased, or null when the initialisation fails.
    static VLPageTurn3D* create(float duration, const VLSize& gridSize);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
};

}  // namespace vela
