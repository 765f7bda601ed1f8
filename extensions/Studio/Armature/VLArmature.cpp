#include "Armature/VLArmature.h"

#include "Armature/animation/VLTween.h"
#include "Armature/display/VLBatchNode.h"
#include "Armature/display/VLDisplayFactory.h"
#include "Armature/display/VLDisplayManager.h"
#include "Armature/display/VLSkin.h"
#include "Armature/physics/VLColliderDetector.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "cocoa/VLKeepAlive.h"
#include "draw_nodes/VLDrawingPrimitives.h"
#include "platform/VLCommon.h"
#include "shaders/VLGLProgram.h"
#include "shaders/VLGLStateCache.h"
#include "shaders/VLShaderCache.h"
#include "textures/VLQuadBatch.h"
#include "textures/VLTexture2D.h"
#include "textures/VLTextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace vela {
namespace extension {

namespace {

const char* const kNewArmatureName = "new_armature";
const float kDegreesToRadians = 0.017453292f;

bool isDefaultBlend(const vlBlendFunc& blend)
{
    return blend.src == 1 && blend.dst == 771;
}

// The child as a bone, or null. Bones are plain VLBones nearly always, which
// the type's identity tells without the cast's walk over the class tree:
// the draw asks once a bone a frame.
VLBone* asBone(VLObject* child)
{
    return typeid(*child) == typeid(VLBone) ? static_cast<VLBone*>(child) : dynamic_cast<VLBone*>(child);
}

}  // namespace

VLArmature* VLArmature::create()
{
    return create(nullptr);
}

VLArmature* VLArmature::create(const char* name)
{
    auto* armature = new VLArmature();
    return vlAutoreleasedIfInit(armature, armature->init(name));
}

VLArmature* VLArmature::create(const char* name, VLBone* parentBone)
{
    auto* armature = new VLArmature();
    return vlAutoreleasedIfInit(armature, armature->init(name, parentBone));
}

VLArmature::VLArmature()
{
    topBoneList.init();
}

VLArmature::~VLArmature()
{
    // Bones held elsewhere (an autorelease pool) outlive the armature: they
    // and their particle displays, which take it as parent, let go of it.
    for (VLDictElement* element : boneDic) {
        auto* bone = static_cast<VLBone*>(element->getObject());
        for (VLObject* entry : *bone->getDisplayManager()->getDecorativeDisplayList()) {
            VLNode* display = static_cast<VLDecorativeDisplay*>(entry)->getDisplay();
            if (display && display->getParent() == this) {
                display->setParent(nullptr);
            }
        }
        bone->setArmature(nullptr);
    }
    removeAllChildren();
    boneDic.removeAllObjects();
    topBoneList.removeAllObjects();
    vlReleaseNull(animation);
    vlReleaseNull(armatureData);
}

bool VLArmature::init()
{
    return init(nullptr);
}

bool VLArmature::init(const char* armatureName, VLBone* parent)
{
    parentBone = parent;
    return init(armatureName);
}

bool VLArmature::init(const char* armatureName)
{
    VLNodeRGBA::init();
    removeAllChildren();
    vlReleaseNull(animation);
    animation = new VLArmatureAnimation();
    animation->init(this);
    boneDic.removeAllObjects();
    topBoneList.removeAllObjects();
    textureAtlasDic.removeAllObjects();
    pass.setAtlas(nullptr);
    blendFunc = {1, 771};
    name = armatureName ? armatureName : "";

    VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
    if (!name.empty()) {
        VLArmatureData* data = manager->getArmatureData(name.c_str());
        VL_RETURN_FALSE_IF(!data, "no armature named %s", name.c_str());
        setArmatureData(data);
        animation->setAnimationData(manager->getAnimationData(name.c_str()));
        const VLDisplayFactory::NestingScope nesting;
        for (VLDictElement* element : data->boneDataDictionary) {
            poseOnFirstFrame(createBone(static_cast<VLBoneData*>(element->getObject())->name.c_str()));
        }
        update(0);
        updateOffsetPoint();
    } else {
        registerEmptyData();
    }

    setShaderProgram(VLShaderCache::sharedShaderCache()->programForKey(kVLShader_PositionTextureColor));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void VLArmature::registerEmptyData()
{
    name = kNewArmatureName;
    auto* data = new VLArmatureData();
    data->name = name;
    auto* animationData = new VLAnimationData();
    animationData->name = name;
    VLArmatureDataManager* manager = VLArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureData(name.c_str(), data, "");
    manager->addAnimationData(name.c_str(), animationData, "");
    setArmatureData(data);
    animation->setAnimationData(animationData);
    data->release();
    animationData->release();
}

void VLArmature::poseOnFirstFrame(VLBone* bone)
{
    VLAnimationData* animationData = animation->getAnimationData();
    if (!bone || !animationData || animationData->movementNames.empty()) {
        return;
    }
    VLMovementData* movement = animationData->getMovement(animationData->movementNames.front().c_str());
    VLMovementBoneData* track = movement ? movement->getMovementBoneData(bone->getName().c_str()) : nullptr;
    VLFrameData* first = track ? track->getFrameData(0) : nullptr;
    if (first) {
        bone->getTweenData()->copy(first);
        bone->changeDisplayWithIndex(first->displayIndex, false);
    }
}

VLBone* VLArmature::createBone(const char* boneName)
{
    std::vector<std::string> making;
    return createBone(boneName, making);
}

VLBone* VLArmature::createBone(const char* boneName, std::vector<std::string>& making)
{
    if (!boneName) {
        return nullptr;
    }
    if (VLBone* existing = getBone(boneName)) {
        return existing;
    }
    VLBoneData* boneData = armatureData ? armatureData->getBoneData(boneName) : nullptr;
    VL_RETURN_NULL_IF(!boneData, "armature %s has no bone %s", name.c_str(), boneName);

    // A parent that is missing, the bone itself or already being made (a
    // loop), or a chain of parents deeper than a bone tree goes, leaves the
    // bone at the top.
    making.push_back(boneName);
    const std::string parentName = boneData->parentName;
    const bool parentKnown = !parentName.empty() && armatureData->getBoneData(parentName.c_str()) &&
                             std::find(making.begin(), making.end(), parentName) == making.end() &&
                             making.size() < VLBone::kMaxDepth;
    if (!parentName.empty() && !parentKnown) {
        VLLog("bone %s of armature %s: parent %s skipped", boneName, name.c_str(), parentName.c_str());
    }
    if (parentKnown) {
        createBone(parentName.c_str(), making);
    }
    making.pop_back();
    if (VLBone* madeMeanwhile = getBone(boneName)) {
        return madeMeanwhile;
    }

    VLBone* bone = VLBone::create(boneName);
    addBone(bone, parentKnown ? parentName.c_str() : "");
    bone->setBoneData(boneData);
    bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
    return bone;
}

void VLArmature::addBone(VLBone* bone, const char* parentName)
{
    VL_RETURN_IF(!bone, , "no bone to add");
    VLBone* parent = parentName ? getBone(parentName) : nullptr;
    // A parent the tree cannot take it under leaves it at the top.
    if (!parent || !parent->addChildBone(bone)) {
        topBoneList.addObject(bone);
    }
    bone->setArmature(this);
    boneDic.setObject(bone, bone->getName());
    addChild(bone);
}

VLBone* VLArmature::getBone(const char* boneName) const
{
    return boneName ? static_cast<VLBone*>(boneDic.objectForKey(std::string(boneName))) : nullptr;
}

void VLArmature::changeBoneParent(VLBone* bone, const char* parentName)
{
    VL_RETURN_IF(!bone, , "no bone to move");
    VLBone* parent = parentName ? getBone(parentName) : nullptr;
    if (parent && !parent->canTakeChild(bone)) {
        return;
    }
    bone->leaveParentBone();
    if (!parentName) {
        return;
    }
    if (parent && parent->addChildBone(bone)) {
        topBoneList.removeObject(bone);
    } else if (!topBoneList.containsObject(bone)) {
        topBoneList.addObject(bone);
    }
}

void VLArmature::removeBone(VLBone* bone, bool recursion)
{
    VL_RETURN_IF(!bone, , "no bone to remove");
    VLKeepAlive alive(bone);
    VLBone* parent = bone->getParentBone();
    bone->setArmature(nullptr);
    bone->removeFromParent(recursion);
    if (!recursion) {
        liftChildBones(bone, parent);
    }
    topBoneList.removeObject(bone);
    boneDic.removeObjectForKey(bone->getName());
    removeChild(bone, true);
}

void VLArmature::liftChildBones(VLBone* bone, VLBone* parent)
{
    VLArray* children = bone->getChildBones();
    if (!children) {
        return;
    }
    // Held meanwhile: the bone's list is their only holder besides the armature.
    VLArray* lifted = VLArray::createWithArray(children);
    VLKeepAlive alive(lifted);
    children->removeAllObjects();
    for (VLObject* object : *lifted) {
        auto* child = static_cast<VLBone*>(object);
        child->setParentBone(nullptr);
        if (!parent || !parent->addChildBone(child)) {
            topBoneList.addObject(child);
        }
    }
}

void VLArmature::setParentBone(VLBone* bone)
{
    parentBone = bone;
    for (VLDictElement* element : boneDic) {
        static_cast<VLBone*>(element->getObject())->setArmature(this);
    }
    relinkSkinAtlases();  // the atlases its skins drew into belong to the old top armature
}

void VLArmature::relinkSkinAtlases()
{
    pass.setAtlas(nullptr);
    for (VLDictElement* element : boneDic) {
        auto* bone = static_cast<VLBone*>(element->getObject());
        for (VLObject* entry : *bone->getDisplayManager()->getDecorativeDisplayList()) {
            VLNode* display = static_cast<VLDecorativeDisplay*>(entry)->getDisplay();
            if (auto* skin = dynamic_cast<VLSkin*>(display)) {
                skin->setTextureAtlas(getTexureAtlasWithTexture(skin->getTexture()));
                skin->updateArmatureTransform();
            } else if (auto* nested = dynamic_cast<VLArmature*>(display)) {
                nested->relinkSkinAtlases();
            }
        }
    }
}

void VLArmature::update(float dt)
{
    // A callback may let go of the armature or remove bones while its
    // events are delivered.
    VLKeepAlive alive(this);
    animation->update(dt);
    vlForEachStillListed(&topBoneList, [dt](VLObject* bone) { static_cast<VLBone*>(bone)->update(dt); });
    armatureTransformDirty = false;
}

bool VLArmature::getArmatureTransformDirty()
{
    VLArmature* above = parentBone ? parentBone->getArmature() : nullptr;
    return armatureTransformDirty || (above && above->getArmatureTransformDirty());
}

void VLArmature::onEnter()
{
    VLNodeRGBA::onEnter();
    scheduleUpdate();
}

void VLArmature::onExit()
{
    VLNodeRGBA::onExit();
    unscheduleUpdate();
}

VLAffineTransform VLArmature::nodeToParentTransform()
{
    if (!transformDirty) {
        return transformCache;
    }
    armatureTransformDirty = true;

    float x = position.x;
    float y = position.y;
    const float ax = anchorPointInPoints.x;
    const float ay = anchorPointInPoints.y;
    if (ignoreAnchorPoint) {
        x += ax;
        y += ay;
    }
    float c1 = 1, s1 = 0, c2 = 1, s2 = 0;
    if (rotationX != 0 || rotationY != 0) {
        c1 = cosf(-rotationX * kDegreesToRadians);
        s1 = sinf(-rotationX * kDegreesToRadians);
        c2 = cosf(-rotationY * kDegreesToRadians);
        s2 = sinf(-rotationY * kDegreesToRadians);
    }
    // The offset point, in the node's scaled and turned frame.
    x += c2 * offsetPoint.x * scaleX - s1 * offsetPoint.y * scaleY;
    y += s2 * offsetPoint.x * scaleX + c1 * offsetPoint.y * scaleY;

    const bool needsSkew = skewX != 0 || skewY != 0;
    const bool hasAnchor = !anchorPointInPoints.equals(VLPointZero);
    if (!needsSkew && hasAnchor) {
        x += c2 * -ax * scaleX - s1 * -ay * scaleY;
        y += s2 * -ax * scaleX + c1 * -ay * scaleY;
    }
    VLAffineTransform t = VLAffineTransformMake(c2 * scaleX, s2 * scaleX, -s1 * scaleY, c1 * scaleY, x, y);
    if (needsSkew) {
        const float u = tanf(skewX * kDegreesToRadians);
        const float v = tanf(skewY * kDegreesToRadians);
        t = VLAffineTransformMake(t.a + v * t.c, t.b + v * t.d, u * t.a + t.c, u * t.b + t.d, t.tx, t.ty);
        if (hasAnchor) {
            t.tx -= ax * t.a + ay * t.c;
            t.ty -= ax * t.b + ay * t.d;
        }
    }
    if (hasAdditionalTransform) {
        t = VLAffineTransformConcat(t, additionalTransform);
    }
    transformCache = t;
    transformDirty = false;
    return transformCache;
}

void VLArmature::updateOffsetPoint()
{
    const VLRect rect = boundingBox();
    setContentSize(rect.size);
    offsetPoint = VLPoint(-rect.origin.x, -rect.origin.y);
    if (rect.size.width != 0 && rect.size.height != 0) {
        setAnchorPoint(VLPoint(offsetPoint.x / rect.size.width, offsetPoint.y / rect.size.height));
    }
}

VLRect VLArmature::boundingBox()
{
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    if (children) {
        for (VLObject* object : *children) {
            auto* bone = dynamic_cast<VLBone*>(object);
            if (!bone) {
                continue;
            }
            const VLRect r = bone->getDisplayManager()->getBoundingBox();
            if (r.size.width == 0 || r.size.height == 0) {
                continue;
            }
            if (first) {
                minX = r.getMinX();
                minY = r.getMinY();
                maxX = r.getMaxX();
                maxY = r.getMaxY();
                first = false;
            } else {
                minX = std::min(minX, r.getMinX());
                minY = std::min(minY, r.getMinY());
                maxX = std::max(maxX, r.getMaxX());
                maxY = std::max(maxY, r.getMaxY());
            }
        }
    }
    return VLRectApplyAffineTransform(VLRect(minX, minY, maxX - minX, maxY - minY), nodeToParentTransform());
}

VLBone* VLArmature::getBoneAtPoint(float x, float y)
{
    if (!children) {
        return nullptr;
    }
    for (int i = static_cast<int>(children->count()) - 1; i >= 0; --i) {
        auto* bone = dynamic_cast<VLBone*>(children->objectAtIndex(i));
        if (bone && bone->getDisplayManager()->containPoint(x, y)) {
            return bone;
        }
    }
    return nullptr;
}

VLTextureAtlas* VLArmature::getTexureAtlasWithTexture(VLTexture2D* texture)
{
    if (parentBone && parentBone->getArmature()) {
        return parentBone->getArmature()->getTexureAtlasWithTexture(texture);
    }
    if (batchNode) {
        return batchNode->getTexureAtlasWithTexture(texture);
    }
    if (!texture) {
        return nullptr;
    }
    const intptr_t key = static_cast<intptr_t>(texture->getName());
    auto* found = static_cast<VLTextureAtlas*>(textureAtlasDic.objectForKey(key));
    if (!found) {
        found = VLTextureAtlas::createWithTexture(texture, 4);
        textureAtlasDic.setObject(found, key);
    }
    return found;
}

void VLArmature::visit()
{
    visitAsBatch();
}

void VLArmature::applyDrawState()
{
    vlGLEnable(static_cast<vlGLServerState>(glServerState));
    shaderProgram->use();
    // The bones' quads go to the frame's quad batch, which sets such a
    // program's matrices itself: 2,000 units' figures upload none.
    if (!VLQuadBatch::readsOnlyMatrices(shaderProgram)) {
        shaderProgram->setUniformsForBuiltins();
    }
    vlGLBlendFunc(blendFunc.src, blendFunc.dst);
}

void VLArmature::draw()
{
    const bool top = !parentBone && !batchNode;
    if (top) {
        applyDrawState();
    }
    if (!children) {
        return;
    }
    auto restore = [this] { applyDrawState(); };
    for (VLObject* object : *children) {
        VLBone* bone = asBone(object);
        if (!bone) {
            pass.drawApart(static_cast<VLNode*>(object), restore);
            continue;
        }
        VLNode* node = bone->getDisplayRenderNode();
        if (!node) {
            continue;
        }
        switch (bone->getDisplayRenderNodeType()) {
        case DISPLAY_SPRITE:
            if (!drawSkin(bone, static_cast<VLSkin*>(node))) {
                return;
            }
            break;
        case DISPLAY_ARMATURE:
            pass.drawArmature(static_cast<VLArmature*>(node), &VLArmature::draw);
            break;
        default:
            pass.drawApart(node, restore);
            break;
        }
    }
    if (top) {
        pass.flush();
    }
}

bool VLArmature::drawSkin(VLBone* bone, VLSkin* skin)
{
    VLTextureAtlas* skinAtlas = skin->getTextureAtlas();
    if (!skinAtlas) {
        return true;
    }
    // A bone of its own blend is drawn alone, in that blend.
    const vlBlendFunc blend = bone->getBlendFunc();
    const bool special = !isDefaultBlend(blend);
    pass.moveTo(skinAtlas, special);
    if (skinAtlas->getCapacity() == skinAtlas->getTotalQuads() &&
        !skinAtlas->resizeCapacity(skinAtlas->getCapacity() * 2)) {
        return false;
    }
    skin->updateTransform();
    if (special) {
        vlGLBlendFunc(blend.src, blend.dst);
        pass.flush();
        vlGLBlendFunc(blendFunc.src, blendFunc.dst);
    }
    return true;
}

void VLArmature::drawContour()
{
    for (VLDictElement* element : boneDic) {
        VLArray* bodies = static_cast<VLBone*>(element->getObject())->getColliderBodyList();
        if (!bodies) {
            continue;
        }
        for (VLObject* object : *bodies) {
            VLArray* vertices = static_cast<ColliderBody*>(object)->getCalculatedVertexList();
            std::vector<VLPoint> points;
            for (VLObject* vertex : *vertices) {
                auto* v = static_cast<VLContourVertex2*>(vertex);
                points.emplace_back(v->x, v->y);
            }
            if (!points.empty()) {
                vlDrawPoly(points.data(), static_cast<unsigned int>(points.size()), true);
            }
        }
    }
}

}  // namespace extension
}  // namespace vela
