#include "misc_nodes/VLClippingNode.h"

#include "cocoa/VLArray.h"
#include "draw_nodes/VLDrawingPrimitives.h"
#include "math/VLGLMatrix.h"
#include "platform/VLGL.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLQuadBatch.h"

namespace vela {

namespace {

// Stencil bits of the framebuffer being drawn, read at each visit: a render
// texture may have none, and GL lets every fragment pass a stencil test it
// cannot make, the bit reset's full-window rectangle included.
GLint g_sStencilBits = -1;
// The bit of the innermost clipping node being visited; -1 outside any.
GLint s_layer = -1;

// The stencil state a visit changes, restored when it ends.
struct StencilState {
    GLboolean enabled;
    GLint writeMask, func, ref, valueMask, fail, depthFail, depthPass;

    static StencilState save()
    {
        StencilState s{};
        s.enabled = glIsEnabled(GL_STENCIL_TEST);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &s.writeMask);
        glGetIntegerv(GL_STENCIL_FUNC, &s.func);
        glGetIntegerv(GL_STENCIL_REF, &s.ref);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &s.valueMask);
        glGetIntegerv(GL_STENCIL_FAIL, &s.fail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &s.depthFail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &s.depthPass);
        return s;
    }

    void restore() const
    {
        glStencilFunc(func, ref, valueMask);
        glStencilOp(fail, depthFail, depthPass);
        glStencilMask(writeMask);
        if (!enabled) {
            glDisable(GL_STENCIL_TEST);
        }
    }
};

}  // namespace

void setProgram(VLNode* node, VLGLProgram* program)
{
    node->setShaderProgram(program);
    VLArray* children = node->getChildren();
    if (!children) {
        return;
    }
    for (VLObject* child : *children) {
        if (!child) {
            break;
        }
        setProgram(static_cast<VLNode*>(child), program);
    }
}

VLClippingNode* VLClippingNode::create()
{
    auto* node = new VLClippingNode();
    return vlAutoreleasedIfInit(node, node->init());
}

VLClippingNode::~VLClippingNode()
{
    vlReleaseNull(stencil);
}

bool VLClippingNode::init()
{
    return init(nullptr);
}

bool VLClippingNode::init(VLNode* value)
{
    vlSetRetained(stencil, value);
    alphaThreshold = 1;
    inverted = false;
    return true;
}

void VLClippingNode::setStencil(VLNode* value)
{
    vlSetRetained(stencil, value);
}

void VLClippingNode::onEnter()
{
    VLNode::onEnter();
    if (stencil) {
        stencil->onEnter();
    }
}

void VLClippingNode::onEnterTransitionDidFinish()
{
    VLNode::onEnterTransitionDidFinish();
    if (stencil) {
        stencil->onEnterTransitionDidFinish();
    }
}

void VLClippingNode::onExitTransitionDidStart()
{
    if (stencil) {
        stencil->onExitTransitionDidStart();
    }
    VLNode::onExitTransitionDidStart();
}

void VLClippingNode::onExit()
{
    if (stencil) {
        stencil->onExit();
    }
    VLNode::onExit();
}

void VLClippingNode::drawStencil(int maskLayer)
{
    // Reset this level's bit over the whole window: the test never passes,
    // so only the stencil changes. The rectangle is drawn in the window's own
    // coordinates, not the node's: drawn where the node stands, it would leave
    // the bits below and left of its origin as an earlier node set them.
    glStencilFunc(GL_NEVER, maskLayer, maskLayer);
    glStencilOp(inverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    kmGLMatrixMode(kmGLProjectionMode);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    kmGLMatrixMode(kmGLModelViewMode);
    kmGLPushMatrix();
    kmGLLoadIdentity();
    vlDrawSolidRect(VLPoint(-1, -1), VLPoint(1, 1), vlColor4F{1, 1, 1, 1});
    kmGLPopMatrix();
    kmGLMatrixMode(kmGLProjectionMode);
    kmGLPopMatrix();
    kmGLMatrixMode(kmGLModelViewMode);

    // Every fragment of the stencil sets the bit (clears it, inverted).
    glStencilFunc(GL_NEVER, maskLayer, maskLayer);
    glStencilOp(inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    if (alphaThreshold < 1) {
        VLGLProgram* program =
            VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColorAlphaTest);
        const GLint alphaValue = glGetUniformLocation(program->getProgram(), "VL_alpha_value");
        program->use();
        program->setUniformLocationWith1f(alphaValue, alphaThreshold);
        setProgram(stencil, program);
    }
    kmGLPushMatrix();
    transform();
    stencil->visit();
    // The stencil's quads go to GL while the stencil is written.
    vlGLFlushQuadBatch();
    kmGLPopMatrix();
}

void VLClippingNode::visit()
{
    glGetIntegerv(GL_STENCIL_BITS, &g_sStencilBits);
    if (g_sStencilBits < 1) {
        VLNode::visit();
        return;
    }
    if (!stencil || !stencil->isVisible()) {
        if (inverted) {
            VLNode::visit();
        }
        return;
    }
    if (s_layer + 1 == g_sStencilBits) {
        // Every bit is taken by the enclosing clipping nodes.
        VLNode::visit();
        return;
    }
    ++s_layer;
    const GLint maskLayer = 1 << s_layer;
    const GLint maskLayerLE = maskLayer | (maskLayer - 1);
    vlGLFlushQuadBatch();
    const StencilState saved = StencilState::save();
    glEnable(GL_STENCIL_TEST);
    glStencilMask(maskLayer);
    GLboolean depthWriteMask = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteMask);
    glDepthMask(GL_FALSE);

    drawStencil(maskLayer);

    glDepthMask(depthWriteMask);
    // Passes only where this level's bit and every enclosing one are set.
    glStencilFunc(GL_EQUAL, maskLayerLE, maskLayerLE);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    VLNode::visit();

    vlGLFlushQuadBatch();
    saved.restore();
    --s_layer;
}

}  // namespace vela
