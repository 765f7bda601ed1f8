/*
 * Turns a bone's animated values into its place in the armature's space and keeps the tree of
 * child bones consistent. init must come first, because setBoneData, setArmature and update all
 * use the tween, display manager and data objects it makes. An update runs from parent to child: a
 * bone finishes its world info and matrix before its children read them, and the dirty flag tells
 * them to recompute. Linking goes through addChildBone, which keeps the parent link and the
 * parent's child array in step.
 */
#include "Armature/VLBone.h"

#include "Armature/VLArmature.h"
#include "Armature/animation/VLTween.h"
#include "Armature/display/VLDisplayFactory.h"
#include "Armature/display/VLDisplayManager.h"
#include "Armature/utils/VLDataReaderKeys.h"
#include "Armature/utils/VLTransformHelp.h"
#include "cocoa/VLKeepAlive.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <vector>

namespace vela {
namespace extension {

VLBone* VLBone::create()
{
    return create(nullptr);
}

VLBone* VLBone::create(const char* name)
{
    auto* bone = new VLBone();
    return vlAutoreleasedIfInit(bone, bone->init(name));
}

VLBone::VLBone() = default;

// The data objects are plain heap objects and are deleted; the others are reference counted and
// released. The armature, the parent bone and the armature's parent bone are borrowed pointers, so
// they are left alone.
VLBone::~VLBone()
{
    delete tweenData;
    vlReleaseNull(childBones);
    vlReleaseNull(tween);
    vlReleaseNull(displayManager);
    delete worldInfo;
    vlReleaseNull(boneData);
    vlReleaseNull(childArmature);
}

bool VLBone::init()
{
    return init(nullptr);
}

bool VLBone::init(const char* boneName)
{
    // A null name leaves the current one in place. Each owned object is freed before its
    // replacement is made, so a second init leaks nothing; child bones and the child armature are
    // not touched.
    VLNodeRGBA::init();
    if (boneName) {
        name = boneName;
    }
    delete tweenData;
    tweenData = new VLFrameData();
    vlReleaseNull(tween);
    tween = new VLTween();
    tween->init(this);
    vlReleaseNull(displayManager);
    displayManager = new VLDisplayManager();
    displayManager->init(this);
    delete worldInfo;
    worldInfo = new VLBaseData();
    vlReleaseNull(boneData);
    boneData = new VLBoneData();
    boneData->init();
    return true;
}

void VLBone::setBoneData(VLBoneData* data)
{
    // Null is ignored, so the record made in init, or the last one set, stays in use.
    if (!data) {
        return;
    }
    vlSetRetained(boneData, data);
    name = boneData->name;
    // Written straight to the field, so no re-sort happens here, and a later setZOrder with this
    // same value does nothing.
    zOrder = boneData->zOrder;
    displayManager->initDisplayList(boneData);
}

// Animation, data version and parent bone are read once, at the call: if the armature is given
// others later, this bone keeps the old ones until it is set again. With null, the data version
// stays, so the rest pose is treated as before.
void VLBone::setArmature(VLArmature* value)
{
    armature = value;
    if (armature) {
        tween->setAnimation(armature->getAnimation());
        dataVersion = armature->getArmatureData() ? armature->getArmatureData()->dataVersion : 0;
        armatureParentBone = armature->getParentBone();
    } else {
        tween->setAnimation(nullptr);
        armatureParentBone = nullptr;
    }
}

bool VLBone::combinesRestPose() const
{
    return dataVersion >= VERSION_COMBINED;  // key frames relative to the rest pose
}

void VLBone::updateWorldInfo()
{
    VLBaseData& world = *worldInfo;
    // Starts afresh from the tween data each time; otherwise the parent values added by the last
    // update would pile up.
    world.copy(tweenData);
    if (combinesRestPose()) {
        // Animated scales are offsets from 1.
        VLTransformHelp::nodeConcat(world, *boneData);
        world.scaleX -= 1;
        world.scaleY -= 1;
    }
    world.x += position.x;
    world.y += position.y;
    world.scaleX *= scaleX;
    world.scaleY *= scaleY;
    // Rotation is folded into the skews with opposite signs: a node rotation of 30 adds 30 to
    // skewX and takes 30 from skewY.
    world.skewX += skewX + rotationX;
    world.skewY += skewY - rotationY;
}

void VLBone::update(float delta)
{
    // A nested armature's listeners may remove this bone or its children.
    VLKeepAlive alive(this);
    if (parentBone) {
        // The parent clears its own flag only after its children have updated, so it can still be
        // read here.
        boneTransformDirty = boneTransformDirty || parentBone->isTransformDirty();
    }
    if (armatureParentBone && !boneTransformDirty) {
        boneTransformDirty = armatureParentBone->isTransformDirty();
    }
    if (boneTransformDirty) {
        updateWorldInfo();
        if (parentBone) {
            // Only a top bone takes the values of the bone that holds a nested armature; deeper
            // bones receive them through their parent.
            applyParentTransform(parentBone);
        } else if (armatureParentBone) {
            applyParentTransform(armatureParentBone);
        }
        VLTransformHelp::nodeToMatrix(*worldInfo, worldTransform);
        if (armatureParentBone) {
            // Needed for every bone of a nested armature, not just the top ones: the matrix was
            // just rebuilt from the world info, which does not contain the armature's own
            // transform.
            worldTransform = VLAffineTransformConcat(worldTransform, armature->nodeToParentTransform());
        }
    }
    VLDisplayFactory::updateDisplay(this, delta,
                                    boneTransformDirty || (armature && armature->getArmatureTransformDirty()));
    vlForEachStillListed(childBones, [delta](VLObject* child) { static_cast<VLBone*>(child)->update(delta); });
    boneTransformDirty = false;
}

void VLBone::applyParentTransform(VLBone* parent)
{
    // Both are saved first because the new y still needs the old x. Example: a parent at (100, 50)
    // with a=0, b=1, c=-1, d=0 puts a child at (10, 0) at (100, 60).
    const float x = worldInfo->x;
    const float y = worldInfo->y;
    const VLAffineTransform& t = parent->worldTransform;
    const VLBaseData* parentInfo = parent->worldInfo;
    worldInfo->x = x * t.a + y * t.c + parentInfo->x;
    worldInfo->y = x * t.b + y * t.d + parentInfo->y;
    worldInfo->scaleX *= parentInfo->scaleX;
    worldInfo->scaleY *= parentInfo->scaleY;
    worldInfo->skewX += parentInfo->skewX;
    worldInfo->skewY += parentInfo->skewY;
}

void VLBone::updateColor()
{
    auto* rgba = dynamic_cast<VLRGBAProtocol*>(displayManager->getDisplayRenderNode());
    if (!rgba) {
        return;
    }
    // Channels from a file may lie outside 0..255.
    auto tint = [](uint8_t displayed, int animated) {
        // Clamped before multiplying, so 300 counts as 255 and -20 as 0. A displayed 200 with an
        // animated 128 gives 200 * 128 / 255 = 100.
        return static_cast<uint8_t>(displayed * std::clamp(animated, 0, 255) / 255);
    };
    rgba->setColor({tint(displayedColor.r, tweenData->red), tint(displayedColor.g, tweenData->green),
                    tint(displayedColor.b, tweenData->blue)});
    rgba->setOpacity(tint(displayedOpacity, tweenData->alpha));
}

void VLBone::setColor(const vlColor3B& color)
{
    VLNodeRGBA::setColor(color);
    updateColor();
}

void VLBone::setOpacity(uint8_t opacity)
{
    VLNodeRGBA::setOpacity(opacity);
    updateColor();
}

void VLBone::updateDisplayedColor(const vlColor3B& parentColor)
{
    realColor = vlWHITE;
    VLNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void VLBone::updateDisplayedOpacity(uint8_t parentOpacity)
{
    realOpacity = 255;
    VLNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void VLBone::updateZOrder()
{
    // With a tween value of 2 and a record value of 5, combined data gives 7 and older data 2.
    setZOrder(combinesRestPose() ? tweenData->zOrder + boneData->zOrder : tweenData->zOrder);
}

void VLBone::setZOrder(int value)
{
    if (zOrder != value) {
        VLNode::setZOrder(value);
    }
}

void VLBone::setBlendFunc(const vlBlendFunc& value)
{
    if (blendFunc.src != value.src || blendFunc.dst != value.dst) {
        blendFunc = value;
        blendDirty = true;
    }
}

VLAffineTransform VLBone::nodeToWorldTransform()
{
    return armature ? VLAffineTransformConcat(worldTransform, armature->nodeToWorldTransform()) : worldTransform;
}

VLNode* VLBone::getDisplayRenderNode()
{
    return displayManager->getDisplayRenderNode();
}

int VLBone::getDisplayRenderNodeType()
{
    return displayManager->getDisplayRenderNodeType();
}

VLArray* VLBone::getColliderBodyList()
{
    VLDecorativeDisplay* decoDisplay = displayManager->getCurrentDecorativeDisplay();
    if (decoDisplay && decoDisplay->getColliderDetector()) {
        return decoDisplay->getColliderDetector()->getColliderBodyList();
    }
    return nullptr;
}

void VLBone::addDisplay(VLDisplayData* displayData, int index)
{
    displayManager->addDisplay(displayData, index);
}

void VLBone::addDisplay(VLNode* display, int index)
{
    displayManager->addDisplay(display, index);
}

void VLBone::removeDisplay(int index)
{
    displayManager->removeDisplay(index);
}

void VLBone::changeDisplayWithIndex(int index, bool force)
{
    displayManager->changeDisplayWithIndex(index, force);
}

bool VLBone::canTakeChild(const VLBone* child) const
{
    VL_RETURN_FALSE_IF(!child, "no bone to take under %s", name.c_str());
    for (const VLBone* above = this; above; above = above->parentBone) {
        VL_RETURN_FALSE_IF(above == child, "bone %s cannot go under itself (%s)", child->name.c_str(), name.c_str());
    }
    // The 2 counts this bone and the child. A childless bone fits under a bone at depth 62 (62 + 2
    // + 0 = 64) but not under one at depth 63.
    VL_RETURN_FALSE_IF(getDepth() + 2 + child->getHeight() > kMaxDepth, "bone %s under %s: deeper than %d levels",
                       child->name.c_str(), name.c_str(), kMaxDepth);
    return true;
}

bool VLBone::addChildBone(VLBone* child)
{
    if (childBones && child && childBones->containsObject(child)) {
        return true;
    }
    // Checked before the child leaves its old parent, so a refused child stays where it was.
    if (!canTakeChild(child)) {
        return false;
    }
    // Leaving the old parent may drop the last reference before the new array takes its own.
    VLKeepAlive alive(child);
    child->leaveParentBone();
    if (!childBones) {
        childBones = new VLArray();
        childBones->initWithCapacity(4);
    }
    childBones->addObject(child);
    child->setParentBone(this);
    return true;
}

void VLBone::leaveParentBone()
{
    if (VLBone* parent = parentBone) {
        // The link is cleared before the removal, which may release the last reference to this
        // bone; no member is touched afterwards.
        parentBone = nullptr;
        parent->childBones->removeObject(this);
    }
}

int VLBone::getDepth() const
{
    int depth = 0;
    for (const VLBone* above = parentBone; above; above = above->parentBone) {
        ++depth;
    }
    return depth;
}

int VLBone::getHeight() const
{
    // Level by level, not by recursion: the tree can be as deep as a file makes it.
    std::vector<const VLBone*> level{this};
    // Starts at -1 because the first pass counts the bone itself: a childless bone gives 0, one
    // with grandchildren at the deepest gives 2.
    int height = -1;
    while (!level.empty()) {
        ++height;
        std::vector<const VLBone*> below;
        for (const VLBone* bone : level) {
            if (bone->childBones) {
                for (VLObject* child : *bone->childBones) {
                    below.push_back(static_cast<const VLBone*>(child));
                }
            }
        }
        level.swap(below);
    }
    return height;
}

void VLBone::removeChildBone(VLBone* bone, bool recursion)
{
    if (!childBones || !bone || !childBones->containsObject(bone)) {
        return;
    }
    if (recursion && bone->childBones) {
        // Each call takes the last child out of the array, so the loop ends. Without recursion the
        // children stay attached to the removed bone.
        while (bone->childBones->count() > 0) {
            bone->removeChildBone(static_cast<VLBone*>(bone->childBones->lastObject()), recursion);
        }
    }
    bone->setParentBone(nullptr);
    bone->getDisplayManager()->setCurrentDecorativeDisplay(nullptr);
    // Comes last, since the array may hold the final reference to the bone.
    childBones->removeObject(bone);
}

void VLBone::removeFromParent(bool recursion)
{
    if (parentBone) {
        parentBone->removeChildBone(this, recursion);
    }
}

void VLBone::setChildArmature(VLArmature* value)
{
    if (childArmature == value) {
        return;
    }
    if (!value && childArmature) {
        // Unlinked while this bone still holds its reference, as the next call may destroy the
        // armature.
        childArmature->setParentBone(nullptr);
    }
    vlSetRetained(childArmature, value);
}

}  // namespace extension
}  // namespace vela
