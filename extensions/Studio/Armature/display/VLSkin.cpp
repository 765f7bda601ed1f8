/*
 * Places a sprite by its bone and writes its quad into an atlas shared through the armature.
 * setSkinData turns the record into a local skinTransform, updateArmatureTransform joins that with
 * the bone's transform into batchTransform, and updateTransform maps the corners through the
 * result. The stages are cached, so after the bone moves updateArmatureTransform has to run before
 * updateTransform for the quad to follow.
 */
#include "Armature/display/VLSkin.h"

#include "Armature/VLArmature.h"
#include "Armature/VLBone.h"
#include "sprite_nodes/VLSpriteFrameCache.h"
#include "textures/VLTextureAtlas.h"

namespace vela {
namespace extension {

namespace {

// Degrees in one radian, 180 / pi: the skews in the skin data are in radians and the rotation
// setters take degrees.
const float kRadiansToDegrees = 57.29578f;

vlVertex3F place(const VLAffineTransform& t, float x, float y, float z)
{
    // With a = 2, c = 0 and tx = 5, x = 3 lands on 2 * 3 + 5 = 11. z passes through unchanged.
    return {t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, z};
}

// The armature at the top of a nesting: a nested armature's bones are placed
// in its space, and its batch node draws them all.
VLArmature* topArmatureOf(VLArmature* armature)
{
    while (VLBone* parentBone = armature->getParentBone()) {
        // A parent bone that belongs to no armature ends the climb, and the last armature reached
        // counts as the top.
        if (!parentBone->getArmature()) {
            break;
        }
        armature = parentBone->getArmature();
    }
    return armature;
}

}  // namespace

VLSkin* VLSkin::create()
{
    auto* skin = new VLSkin();
    return vlAutoreleasedIfInit(skin, skin->init());
}

VLSkin* VLSkin::create(const char* fileName)
{
    auto* skin = new VLSkin();
    return vlAutoreleasedIfInit(skin, skin->initWithFile(fileName));
}

VLSkin* VLSkin::createWithSpriteFrameName(const char* frameName)
{
    auto* skin = new VLSkin();
    return vlAutoreleasedIfInit(skin, skin->initWithSpriteFrameName(frameName));
}

bool VLSkin::initWithSpriteFrameName(const char* frameName)
{
    VLSpriteFrame* frame =
        frameName ? VLSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frameName) : nullptr;
    if (!frame) {
        return false;
    }
    const bool initialised = initWithSpriteFrame(frame);
    // A null name has already returned above, as it finds no frame, so this never builds a string
    // from null.
    displayName = frameName;
    return initialised;
}

bool VLSkin::initWithFile(const char* fileName)
{
    const bool initialised = VLSprite::initWithFile(fileName);
    displayName = fileName ? fileName : "";
    return initialised;
}

void VLSkin::setSkinData(const VLBaseData& data)
{
    skinData = data;
    setScaleX(skinData.scaleX);
    setScaleY(skinData.scaleY);
    setRotationX(skinData.skewX * kRadiansToDegrees);
    // The sign is flipped for Y only, so skews of opposite sign make a plain rotation: skewX 1 and
    // skewY -1 both give about 57.3 degrees.
    setRotationY(-skinData.skewY * kRadiansToDegrees);
    setPosition(VLPoint(skinData.x, skinData.y));
    // The base class version is named on purpose: the override here returns batchTransform and
    // would ignore the values just set.
    skinTransform = VLSprite::nodeToParentTransform();
    updateArmatureTransform();
}

// Leaves batchTransform as it was, so setSkinData or updateArmatureTransform has to follow before
// the new bone shows in the skin's placement.
void VLSkin::setBone(VLBone* value)
{
    bone = value;
    if (VLArmature* owner = bone ? bone->getArmature() : nullptr) {
        armature = owner;
        setTextureAtlas(armature->getTexureAtlasWithTexture(getTexture()));
    }
}

void VLSkin::updateArmatureTransform()
{
    // The skin's own transform is applied first, then the bone's. A skin offset of 10 under a bone
    // scaled by 2 ends up 20 away.
    batchTransform = bone ? VLAffineTransformConcat(skinTransform, bone->nodeToArmatureTransform()) : skinTransform;
    VLArmature* top = armature ? topArmatureOf(armature) : nullptr;
    if (top && top->getBatchNode()) {
        batchTransform = VLAffineTransformConcat(batchTransform, top->nodeToParentTransform());
    }
}

void VLSkin::updateTransform()
{
    if (visible) {
        const float x1 = offsetPosition.x;
        const float y1 = offsetPosition.y;
        // The rectangle starts at the offset: offset (2, 3) with a 10 by 20 texture rectangle
        // spans (2, 3) to (12, 23).
        const float x2 = x1 + textureRect.size.width;
        const float y2 = y1 + textureRect.size.height;
        quad.bl.vertices = place(batchTransform, x1, y1, vertexZ);
        quad.br.vertices = place(batchTransform, x2, y1, vertexZ);
        quad.tl.vertices = place(batchTransform, x1, y2, vertexZ);
        quad.tr.vertices = place(batchTransform, x2, y2, vertexZ);
    } else {
        // Four equal corners enclose no area, so a hidden skin still takes its place in the atlas
        // but draws nothing.
        quad.bl.vertices = quad.br.vertices = quad.tl.vertices = quad.tr.vertices = {0, 0, 0};
    }
    if (textureAtlas) {
        // The index equals the current count, one past the last quad: with four quads in the atlas
        // this one goes to index 4.
        textureAtlas->updateQuad(&quad, textureAtlas->getTotalQuads());
    }
}

VLAffineTransform VLSkin::nodeToParentTransform()
{
    return batchTransform;
}

VLAffineTransform VLSkin::nodeToWorldTransform()
{
    if (!armature) {
        return VLSprite::nodeToWorldTransform();
    }
    return VLAffineTransformConcat(batchTransform, armature->nodeToWorldTransform());
}

VLAffineTransform VLSkin::nodeToWorldTransformAR()
{
    VLAffineTransform t = batchTransform;
    // The anchor is mapped with the old translation still in t, before tx and ty are overwritten.
    // With no rotation or scale, tx = 10 and an anchor x of 4 give 14.
    const VLPoint anchor = VLPointApplyAffineTransform(anchorPointInPoints, t);
    t.tx = anchor.x;
    t.ty = anchor.y;
    return armature ? VLAffineTransformConcat(t, armature->nodeToWorldTransform()) : t;
}

}  // namespace extension
}  // namespace vela
