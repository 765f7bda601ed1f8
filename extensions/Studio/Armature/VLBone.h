#pragma once

#include "Armature/datas/VLDatas.h"
#include "base_nodes/VLNodeRGBA.h"
#include "cocoa/VLArray.h"

#include <string>

namespace vela {
namespace extension {

class VLArmature;
class VLDisplayManager;
class VLTween;

// One joint of an armature. Each frame it combines its animated values (the
// tween data, written by its tween as offsets from the rest pose), its rest
// pose from the bone record (files from version 0.3 on) and its own node
// properties into its world info, applies its parent bone's world values,
// turns that into its transform in the armature's space, updates its
// display and then its child bones. The tween data is never changed here,
// so a bone moved only through its parent keeps its values frame after
// frame.
//
// Every bone is a node child of its armature; the bone tree is held by the
// child bone arrays and the parent links. Main thread only.
class VLBone : public VLNodeRGBA {
public:
    static VLBone* create();
    static VLBone* create(const char* name);
    VLBone();
    ~VLBone() override;

    bool init() override;
    virtual bool init(const char* name);

    void addDisplay(VLDisplayData* displayData, int index);
    void addDisplay(VLNode* display, int index);
    void removeDisplay(int index);
    void changeDisplayWithIndex(int index, bool force);

    // How many levels a bone tree may have: an update walks a bone's children
    // from the bone, and a file's flat list of bones can chain parents
    // without end.
    static constexpr int kMaxDepth = 64;
    // False, with a log line, for no bone, this bone or one above it, or when
    // the tree would grow deeper than kMaxDepth with the child under this bone.
    bool canTakeChild(const VLBone* child) const;
    // A child already present stays where it is; one under another bone leaves
    // it first, so a bone has one parent and the tree no loop. False, with
    // nothing changed, when this bone cannot take the child.
    bool addChildBone(VLBone* child);
    // Out of its parent's children, display kept.
    void leaveParentBone();
    // The bones above this one.
    int getDepth() const;
    // The levels of the tree below this bone (0 without children).
    int getHeight() const;
    void setParentBone(VLBone* parent) { parentBone = parent; }
    VLBone* getParentBone() { return parentBone; }
    // With recursion, the child's own children are removed from it first.
    void removeChildBone(VLBone* bone, bool recursion);
    void removeFromParent(bool recursion);
    using VLNode::removeFromParent;
    // The child bones, in adding order; null before the first.
    VLArray* getChildBones() { return childBones; }

    void update(float delta) override;
    // Takes the parent's world scale, skew and position into the world info.
    virtual void applyParentTransform(VLBone* parent);
    // Tints the display with the displayed colour times the animated colour.
    void updateColor();
    // The tween's z order, plus the record's from version 0.3 on.
    void updateZOrder();
    // Re-sorts the armature's children only when the value changes.
    void setZOrder(int zOrder) override;

    void setColor(const vlColor3B& color) override;
    void setOpacity(uint8_t opacity) override;
    // The own colour (opacity) is reset to white (255) first: a bone takes its parent's.
    void updateDisplayedColor(const vlColor3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    virtual void setTransformDirty(bool dirty) { boneTransformDirty = dirty; }
    virtual bool isTransformDirty() { return boneTransformDirty; }
    virtual void setBlendFunc(const vlBlendFunc& blendFunc);
    virtual vlBlendFunc getBlendFunc() { return blendFunc; }
    virtual void setBlendDirty(bool dirty) { blendDirty = dirty; }
    virtual bool isBlendDirty() { return blendDirty; }

    virtual VLAffineTransform nodeToArmatureTransform() { return worldTransform; }
    VLAffineTransform nodeToWorldTransform() override;
    VLNode* getDisplayRenderNode();
    int getDisplayRenderNodeType();
    // The bodies of the shown display's collider, or null.
    virtual VLArray* getColliderBodyList();

    virtual VLBoneData* getBoneData() { return boneData; }
    virtual void setBoneData(VLBoneData* boneData);
    virtual VLArmature* getArmature() { return armature; }
    virtual void setArmature(VLArmature* armature);
    virtual VLArmature* getChildArmature() { return childArmature; }
    virtual void setChildArmature(VLArmature* childArmature);
    virtual VLDisplayManager* getDisplayManager() { return displayManager; }
    virtual void setDisplayManager(VLDisplayManager* manager) { displayManager = manager; }
    virtual bool getIgnoreMovementBoneData() { return ignoreMovementBoneData; }
    virtual void setIgnoreMovementBoneData(bool ignore) { ignoreMovementBoneData = ignore; }
    VLTween* getTween() { return tween; }
    virtual VLFrameData* getTweenData() { return tweenData; }
    virtual std::string getName() { return name; }
    virtual void setName(const std::string& value) { name = value; }
    virtual VLBaseData* getWorldInfo() { return worldInfo; }

private:
    bool combinesRestPose() const;
    void updateWorldInfo();

    VLBoneData* boneData = nullptr;
    VLArmature* armature = nullptr;
    VLArmature* childArmature = nullptr;
    VLDisplayManager* displayManager = nullptr;
    bool ignoreMovementBoneData = false;
    VLTween* tween = nullptr;
    VLFrameData* tweenData = nullptr;
    std::string name;
    VLBone* parentBone = nullptr;
    VLArray* childBones = nullptr;
    bool boneTransformDirty = true;
    VLAffineTransform worldTransform = VLAffineTransformIdentity;
    VLBaseData* worldInfo = nullptr;
    VLBone* armatureParentBone = nullptr;
    float dataVersion = 0;
    vlBlendFunc blendFunc = {1, 771};
    bool blendDirty = false;
};

}  // namespace extension
}  // namespace vela
