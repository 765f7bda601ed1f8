#pragma once

#include "base_nodes/VLNode.h"

namespace vela {

class VLGLProgram;

// Draws itself and its children only where its stencil node draws (or,
// inverted, only where it does not), through one bit of the GL stencil
// buffer per nesting level; nested clipping nodes intersect. The stencil
// is not a child: the clipping node visits it in its own space, with no
// effect on the picture. With an alpha threshold below 1, stencil
// fragments count only where their texture's alpha is above it. Without a
// stencil buffer, or nested deeper than it has bits, content draws
// unclipped. The GL stencil state is restored after each visit.
//
//     VLClippingNode* clip = VLClippingNode::create();
//     clip->setStencil(shape);
//     clip->addChild(content);
class VLClippingNode : public VLNode {
public:
    static VLClippingNode* create();
    VLClippingNode() = default;
    ~VLClippingNode() override;

    bool init() override;
    virtual bool init(VLNode* stencil);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void visit() override;

    VLNode* getStencil() const { return stencil; }
    // Does not run the new stencil's enter handlers.
    void setStencil(VLNode* value);
    float getAlphaThreshold() const { return alphaThreshold; }
    void setAlphaThreshold(float value) { alphaThreshold = value; }
    bool isInverted() const { return inverted; }
    void setInverted(bool value) { inverted = value; }

protected:
    // Draws the stencil into this level's bit; the caller restores the state.
    void drawStencil(int maskLayer);

    VLNode* stencil = nullptr;
    float alphaThreshold = 0;
    bool inverted = false;
};

// Gives the node and all its descendants the program.
void setProgram(VLNode* node, VLGLProgram* program);

}  // namespace vela
