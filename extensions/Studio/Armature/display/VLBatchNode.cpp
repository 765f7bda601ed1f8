/*
 * Ties the skins of armature children to this node's atlases and draws the children in list order.
 * Adding an armature links its skins, and the removal overrides and the destructor unlink them
 * before the child or the atlases go. While drawing, a single atlas pass carries waiting quads
 * from one armature to the next.
 */
#include "Armature/display/VLBatchNode.h"

#include "Armature/VLArmature.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"

namespace vela {
namespace extension {

VLBatchNode* VLBatchNode::create()
{
    auto* node = new VLBatchNode();
    return vlAutoreleasedIfInit(node, node->init());
}

VLBatchNode::~VLBatchNode()
{
    // Must precede the release below, so that the skins are relinked while this node's atlases
    // still exist.
    detachAll();  // an armature held elsewhere outlives this node
    vlReleaseNull(textureAtlasDictionary);
}

bool VLBatchNode::init()
{
    const bool initialised = VLNode::init();
    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    // A repeated init starts with an empty set of atlases instead of leaking the old one.
    vlReleaseNull(textureAtlasDictionary);
    textureAtlasDictionary = new VLDictionary();
    return initialised;
}

void VLBatchNode::addChild(VLNode* child, int zOrder, int tag)
{
    VLNode::addChild(child, zOrder, tag);
    auto* armature = dynamic_cast<VLArmature*>(child);
    // Links only an armature that the base class has really made a child of this node.
    if (!armature || armature->getParent() != this) {
        return;
    }
    armature->setBatchNode(this);
    // The skins' quads, nested armatures' too, move into this node's atlases and space at once.
    armature->relinkSkinAtlases();
}

void VLBatchNode::removeChild(VLNode* child, bool cleanup)
{
    auto* armature = dynamic_cast<VLArmature*>(child);
    if (armature && armature->getParent() == this) {
        // Done before the base class removes the child, since that may drop the last reference to
        // it.
        detach(armature);
    }
    VLNode::removeChild(child, cleanup);
}

void VLBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    detachAll();
    VLNode::removeAllChildrenWithCleanup(cleanup);
}

void VLBatchNode::detach(VLArmature* armature)
{
    // Same order as in addChild: the relink picks atlases according to the batch node set at that
    // moment.
    armature->setBatchNode(nullptr);
    armature->relinkSkinAtlases();
}

void VLBatchNode::detachAll()
{
    if (!children) {
        return;
    }
    for (VLObject* object : *children) {
        if (auto* armature = dynamic_cast<VLArmature*>(object)) {
            detach(armature);
        }
    }
}

VLTextureAtlas* VLBatchNode::getTexureAtlasWithTexture(VLTexture2D* texture)
{
    // Textures with the same name value share an atlas. The dictionary owns it and the caller gets
    // a borrowed pointer.
    const intptr_t key = static_cast<intptr_t>(texture->getName());
    auto* found = static_cast<VLTextureAtlas*>(textureAtlasDictionary->objectForKey(key));
    if (!found) {
        found = VLTextureAtlas::createWithTexture(texture, 4);
        textureAtlasDictionary->setObject(found, key);
    }
    return found;
}

void VLBatchNode::visit()
{
    visitAsBatch();
}

void VLBatchNode::applyDrawState()
{
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    shaderProgram->use();
    shaderProgram->setUniformsForBuiltins();
}

void VLBatchNode::draw()
{
    applyDrawState();
    if (!children) {
        return;
    }
    for (VLObject* object : *children) {
        auto* child = static_cast<VLNode*>(object);
        if (auto* armature = dynamic_cast<VLArmature*>(child)) {
            pass.drawArmature(armature, &VLArmature::visit);
        } else {
            // The node may leave another program or GL state behind, so this node's state is set
            // again for the children after it.
            pass.drawApart(child, [this] { applyDrawState(); });
        }
    }
    // The last armature's quads are still waiting when the loop ends.
    pass.flush();
}

}  // namespace extension
}  // namespace vela
