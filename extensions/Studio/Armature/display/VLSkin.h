#pragma once

#include "Armature/datas/VLDatas.h"
#include "sprite_nodes/VLSprite.h"

#include <string>

namespace vela {
namespace extension {

class VLArmature;
class VLBone;

// The sprite that shows a bone's image. Its skin data places it relative to
// its bone; updateArmatureTransform combines that with the bone's transform
// into the skin's transform in the top armature of a nesting (in the batch
// node's space when that armature is in a batch node), which
// nodeToParentTransform returns.
// updateTransform appends the skin's quad to its atlas, so the armature
// draws all skins of one texture with one call. Main thread only.
class VLSkin : public VLSprite {
public:
    static VLSkin* create();
    static VLSkin* create(const char* fileName);
    // Null when the frame is not in the sprite frame cache.
    static VLSkin* createWithSpriteFrameName(const char* frameName);

    bool initWithSpriteFrameName(const char* frameName) override;
    bool initWithFile(const char* fileName) override;

    void setSkinData(const VLBaseData& skinData);
    const VLBaseData& getSkinData() const { return skinData; }
    // Takes the bone's armature and that armature's atlas for the skin's texture.
    void setBone(VLBone* bone);
    VLBone* getBone() { return bone; }
    std::string getDisplayName() const { return displayName; }

    void updateArmatureTransform();
    // Appends the quad to the atlas (all corners at the origin when hidden).
    void updateTransform() override;
    VLAffineTransform nodeToParentTransform() override;
    VLAffineTransform nodeToWorldTransform() override;
    // As nodeToWorldTransform, its translation moved to the anchor point.
    VLAffineTransform nodeToWorldTransformAR();

private:
    VLBaseData skinData;
    VLBone* bone = nullptr;
    VLArmature* armature = nullptr;
    VLAffineTransform skinTransform = VLAffineTransformIdentity;
    std::string displayName;
};

}  // namespace extension
}  // namespace vela
