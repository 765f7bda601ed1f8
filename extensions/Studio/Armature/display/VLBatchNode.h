#pragma once

#include "Armature/display/VLAtlasPass.h"
#include "base_nodes/VLNode.h"
#include "cocoa/VLDictionary.h"

namespace vela {
class VLTexture2D;
class VLTextureAtlas;

namespace extension {

class VLArmature;

// Hosts armatures so that consecutive ones of the same texture share one
// atlas and one draw call: its armatures' skins write into its atlases (one
// per texture, kept for the node's life), and draw flushes an atlas only
// when the next armature uses another, or before another child that draws
// by itself. Main thread only.
class VLBatchNode : public VLNode {
public:
    static VLBatchNode* create();
    ~VLBatchNode() override;
    bool init() override;

    using VLNode::addChild;
    void addChild(VLNode* child, int zOrder, int tag) override;
    using VLNode::removeChild;
    void removeChild(VLNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit() override;
    void draw() override;

    VLTextureAtlas* getTexureAtlasWithTexture(VLTexture2D* texture);

private:
    // The armature child draws through its own atlases again; every path that
    // lets go of an armature goes through here, so none keeps this node's.
    static void detach(VLArmature* armature);
    void detachAll();
    void applyDrawState();

    VLAtlasPass pass{this};
    VLDictionary* textureAtlasDictionary = nullptr;
};

}  // namespace extension
}  // namespace vela
