#pragma once

#include "Armature/VLBone.h"
#include "Armature/animation/VLArmatureAnimation.h"
#include "Armature/datas/VLDatas.h"
#include "Armature/display/VLAtlasPass.h"
#include "base_nodes/VLNodeRGBA.h"
#include "base_nodes/VLProtocols.h"
#include "cocoa/VLDictionary.h"

#include <string>
#include <vector>

namespace vela {
class VLTexture2D;
class VLTextureAtlas;

namespace extension {

class VLBatchNode;
class VLSkin;

// The node of one skeletal character or effect, built by name from the
// armature and animation records of the data manager: one VLBone per bone
// record (all of them node children of the armature), one animation that
// plays the named movements, and a draw pass that batches the bones' sprite
// quads into one texture atlas per texture. As the display of another
// armature's bone (a nested armature) it draws into the top armature's
// atlases; inside a VLBatchNode into the batch node's.
//
// create(name) returns null when the data manager holds no armature of
// that name. A bone whose parent record is missing, names the bone itself
// or leads round in a loop becomes a top bone. Main thread only.
class VLArmature : public VLNodeRGBA, public VLBlendProtocol {
public:
    static VLArmature* create();
    static VLArmature* create(const char* name);
    static VLArmature* create(const char* name, VLBone* parentBone);
    VLArmature();
    ~VLArmature() override;

    bool init() override;
    // False when a name is given that no armature record has.
    virtual bool init(const char* name);
    virtual bool init(const char* name, VLBone* parentBone);

    // The named bone, made with its missing ancestors; null without a record.
    VLBone* createBone(const char* boneName);
    // Under the named bone, or a top bone when the name is null, "" or names no bone.
    virtual void addBone(VLBone* bone, const char* parentName);
    virtual VLBone* getBone(const char* name) const;
    // With a null name the bone is left out of the tree (not updated). A
    // parent that is the bone itself or below it is refused (logged).
    virtual void changeBoneParent(VLBone* bone, const char* parentName);
    // Takes the bone out of the armature. With recursion its descendants
    // are cut off from it too (each left with no parent bone); without, its
    // child bones move up to its parent bone, or to the top.
    virtual void removeBone(VLBone* bone, bool recursion);
    VLDictionary* getBoneDic() { return &boneDic; }

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void visit() override;
    void draw() override;
    VLRect boundingBox() override;
    VLAffineTransform nodeToParentTransform() override;
    // Sizes the node to its bones' displays and puts its anchor on its origin.
    virtual void updateOffsetPoint();
    // The topmost bone whose display contains the point (world space).
    VLBone* getBoneAtPoint(float x, float y);
    // Draws every collider body as a closed polygon.
    virtual void drawContour();

    void setBlendFunc(vlBlendFunc value) override { blendFunc = value; }
    vlBlendFunc getBlendFunc() override { return blendFunc; }
    virtual VLArmatureAnimation* getAnimation() { return animation; }
    virtual void setAnimation(VLArmatureAnimation* value) { animation = value; }
    // The atlas sprite displays of this texture write into: the top
    // armature's for a nested one, the batch node's inside a batch node.
    virtual VLTextureAtlas* getTexureAtlasWithTexture(VLTexture2D* texture);
    // Points every skin, its own and its nested armatures', at the atlas the
    // above gives now, after the batch node or the top armature changed.
    void relinkSkinAtlases();

    virtual VLArmatureData* getArmatureData() { return armatureData; }
    virtual void setArmatureData(VLArmatureData* data) { vlSetRetained(armatureData, data); }
    virtual VLBatchNode* getBatchNode() { return batchNode; }
    virtual void setBatchNode(VLBatchNode* node) { batchNode = node; }
    virtual std::string getName() { return name; }
    virtual void setName(const std::string& value) { name = value; }
    // The atlas its draw pass wrote into last.
    virtual VLTextureAtlas* getTextureAtlas() { return pass.getAtlas(); }
    virtual void setTextureAtlas(VLTextureAtlas* value) { pass.setAtlas(value); }
    virtual VLBone* getParentBone() { return parentBone; }
    virtual void setParentBone(VLBone* parentBone);
    virtual float getVersion() { return version; }
    virtual void setVersion(float value) { version = value; }
    // Whether its transform, or that of an armature it is nested in, changed
    // since its last update: skins placed in a batch node's space follow both.
    virtual bool getArmatureTransformDirty();

private:
    VLBone* createBone(const char* boneName, std::vector<std::string>& making);
    void poseOnFirstFrame(VLBone* bone);
    // Moves the child bones of bone under parent, or to the top when null.
    void liftChildBones(VLBone* bone, VLBone* parent);
    void registerEmptyData();
    void applyDrawState();
    // Writes the skin's quad into the pass; false when its atlas is full and
    // cannot grow, which ends the pass.
    bool drawSkin(VLBone* bone, VLSkin* skin);

    VLArmatureData* armatureData = nullptr;
    VLBatchNode* batchNode = nullptr;
    std::string name;
    VLAtlasPass pass{this};
    VLBone* parentBone = nullptr;
    float version = 0;
    bool armatureTransformDirty = true;
    VLDictionary boneDic;
    VLArray topBoneList;
    vlBlendFunc blendFunc = {1, 771};
    VLPoint offsetPoint;
    VLArmatureAnimation* animation = nullptr;
    VLDictionary textureAtlasDic;
};

}  // namespace extension
}  // namespace vela
