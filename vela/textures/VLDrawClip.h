#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLTypes.h"
#include "math/VLMatrix.h"

#include <vector>

// The boxes that clip what is drawn, innermost last, each in eye space (the
// rectangle round the box as the model-view of its layout's parent moved
// it, cut to the box around it), so that a draw can skip a quad that no
// pixel inside the box would show: a list's rows out of its view cost no
// draw call. A box stands for a stencil or a scissor of its own; a quad is
// skipped only under the projection the box was entered with, under an
// affine model-view, and when it lies wholly outside the box by more than
// a point. Main (GL) thread only.
//
//     VLDrawClip::enter(box, layout->nodeToParentTransform());
//     layout->visit();                  // draws call VLDrawClip::hides(quad)
//     VLDrawClip::leave();

namespace vela {

struct VLAffineTransform;

class VLDrawClip {
public:
    // A box in the node space of a node whose transform to its parent is
    // `toParent`, the model-view being its parent's.
    static void enter(const VLRect& box, const VLAffineTransform& toParent);
    static void leave();
    // Whether the box, in the node space of a node whose transform to its
    // parent is `toParent` (the model-view its parent's), lies square to the
    // view and covers every pixel of it: a clip to it hides nothing.
    static bool coversView(const VLRect& box, const VLAffineTransform& toParent);
    // Whether the quad, in the current model-view's space, lies outside the innermost box.
    static bool hides(const vlV3F_C4B_T2F_Quad& quad);

private:
    struct Box {
        float left, bottom, right, top;
        kmMat4 projection;
    };

    static std::vector<Box>& boxes();
};

}  // namespace vela
