/*
 * Builds and updates the node a bone shows, choosing by display type between skin, nested armature
 * and particle system. The add functions store their own copy of the record in the entry and go on
 * to the matching create function, which takes the record from the entry; createDisplay goes there
 * directly when the record is already in place. A nested armature must first pass mayNest, whose
 * counters span all the armatures built within one outermost NestingScope. updateDisplay refreshes
 * the bone's current node and then moves its contours along.
 */
#include "Armature/display/VLDisplayFactory.h"

#include "Armature/VLArmature.h"
#include "Armature/display/VLDisplayManager.h"
#include "Armature/display/VLSkin.h"
#include "Armature/utils/VLArmatureDataManager.h"
#include "Armature/utils/VLDataReaderKeys.h"
#include "Armature/utils/VLTransformHelp.h"
#include "cocoa/VLKeepAlive.h"
#include "particle_nodes/VLParticleSystemQuad.h"
#include "platform/VLCommon.h"

#include <string>

namespace vela {
namespace extension {

namespace {

// The name up to its last dot; a name without a dot stays whole.
std::string withoutExtension(const std::string& name)
{
    // Only the last extension goes: "arm.v2.png" gives "arm.v2", and ".png" gives an empty string.
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// Armatures nest at most this deep, so a chain of them stays short.
const int kMaxNesting = 8;

// The open NestingScopes and the nested armatures the outermost one still allows.
int g_nestingScopes = 0;
// Only counts down between refills: removing a nested armature gives nothing back.
int g_nestedLeft = VLDisplayFactory::kMaxNestedArmatures;

// Whether the armature of that name is the bone's armature or one it is
// nested in, or would nest too deep.
bool nestsItself(VLBone* bone, const std::string& name)
{
    int depth = 0;
    // Walks outwards from the bone's armature, which has depth 0. Eight armatures, depths 0 to 7,
    // pass and a ninth is refused, so a new armature is at most the ninth of its chain. A bone
    // without an armature passes at once.
    for (VLArmature* armature = bone->getArmature(); armature; ++depth) {
        if (armature->getName() == name || depth >= kMaxNesting) {
            return true;
        }
        VLBone* parent = armature->getParentBone();
        armature = parent ? parent->getArmature() : nullptr;
    }
    return false;
}

// Whether an armature of that name may be made as the bone's display; takes
// one from the budget when it may, logs why when not.
bool mayNest(VLBone* bone, const std::string& name)
{
    VL_RETURN_FALSE_IF(nestsItself(bone, name),
                       "armature %s cannot be a display inside itself (or nested deeper than %d)", name.c_str(),
                       kMaxNesting);
    VL_RETURN_FALSE_IF(!VLArmatureDataManager::sharedArmatureDataManager()->getArmatureData(name.c_str()),
                       "no armature named %s", name.c_str());
    if (g_nestingScopes == 0) {
        g_nestedLeft = VLDisplayFactory::kMaxNestedArmatures;  // a display added at run time starts its own budget
    }
    VL_RETURN_FALSE_IF(g_nestedLeft <= 0, "armature %s refused: more than %d nested armatures in one armature",
                       name.c_str(), VLDisplayFactory::kMaxNestedArmatures);
    // Charged last, so a refused name costs nothing. It is not returned if making the armature
    // fails afterwards.
    --g_nestedLeft;
    return true;
}

}  // namespace

VLDisplayFactory::NestingScope::NestingScope()
{
    // Only the outermost scope refills. A scope opened inside another raises the count from 1 to 2
    // and leaves the budget alone, so all levels of nesting draw on the same one.
    if (g_nestingScopes++ == 0) {
        g_nestedLeft = kMaxNestedArmatures;
    }
}

VLDisplayFactory::NestingScope::~NestingScope()
{
    --g_nestingScopes;
}

void VLDisplayFactory::addDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, VLDisplayData* displayData)
{
    // The record's class must match its displayType. For any other type the entry is left
    // untouched, without record or node.
    switch (displayData->displayType) {
    case DISPLAY_SPRITE:
        addSpriteDisplay(bone, decoDisplay, displayData);
        break;
    case DISPLAY_ARMATURE:
        addArmatureDisplay(bone, decoDisplay, displayData);
        break;
    case DISPLAY_PARTICLE:
        addParticleDisplay(bone, decoDisplay, displayData);
        break;
    default:
        break;
    }
}

void VLDisplayFactory::createDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay)
{
    // The entry must already hold its record, and the record's class must fit its type, since
    // createSpriteDisplay casts it without a check.
    switch (decoDisplay->getDisplayData()->displayType) {
    case DISPLAY_SPRITE:
        createSpriteDisplay(bone, decoDisplay);
        break;
    case DISPLAY_ARMATURE:
        createArmatureDisplay(bone, decoDisplay);
        break;
    case DISPLAY_PARTICLE:
        createParticleDisplay(bone, decoDisplay);
        break;
    default:
        break;
    }
}

void VLDisplayFactory::updateDisplay(VLBone* bone, float dt, bool dirty)
{
    VLNode* display = bone->getDisplayRenderNode();
    if (!display) {
        return;
    }
    // A nested armature's listeners may take its display off the bone.
    VLKeepAlive alive(display);
    // Particles and nested armatures change with time, so they are updated on each call; a skin
    // only follows its bone and can wait until that is dirty.
    switch (bone->getDisplayRenderNodeType()) {
    case DISPLAY_PARTICLE:
        updateParticleDisplay(bone, display, dt);
        break;
    case DISPLAY_ARMATURE:
        updateArmatureDisplay(bone, display, dt);
        break;
    case DISPLAY_SPRITE:
        if (dirty) {
            static_cast<VLSkin*>(display)->updateArmatureTransform();
        }
        break;
    default:
        // Other nodes get the bone's matrix on each call, dirty or not.
        display->setAdditionalTransform(bone->nodeToArmatureTransform());
        break;
    }

    // Looked up after the update, which can change the bone's current display; by now there may be
    // none.
    VLDecorativeDisplay* decoDisplay = bone->getDisplayManager()->getCurrentDecorativeDisplay();
    VLColliderDetector* detector = decoDisplay ? decoDisplay->getColliderDetector() : nullptr;
    if (dirty && detector && bone->getArmature()) {
        // The contours in the space of the armature's parent, about the display's anchor.
        VLAffineTransform t = display->nodeToParentTransform();
        const VLPoint anchor = VLPointApplyAffineTransform(display->getAnchorPointInPoints(), t);
        // Only the shift is replaced, while rotation and scale stay. If t is a plain shift by (80,
        // 40) and the anchor is at (20, 10), the anchor lands on (100, 50), and that becomes the
        // origin of the contours.
        t.tx = anchor.x;
        t.ty = anchor.y;
        t = VLAffineTransformConcat(t, bone->getArmature()->nodeToParentTransform());
        detector->updateTransform(t);
    }
}

void VLDisplayFactory::addSpriteDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, VLDisplayData* displayData)
{
    // The entry keeps a copy, so later changes to the caller's record do not reach this display.
    VLSpriteDisplayData* own = VLSpriteDisplayData::create();
    own->copy(displayData);
    decoDisplay->setDisplayData(own);
    createSpriteDisplay(bone, decoDisplay);
}

void VLDisplayFactory::createSpriteDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay)
{
    auto* displayData = static_cast<VLSpriteDisplayData*>(decoDisplay->getDisplayData());
    const std::string frameName = withoutExtension(displayData->displayName);
    // The frame is always looked up as ".png": "body", "body.png" and "body.psd" all ask for
    // "body.png". An empty name gives a skin without a frame.
    VLSkin* skin =
        frameName.empty() ? VLSkin::create() : VLSkin::createWithSpriteFrameName((frameName + ".png").c_str());
    decoDisplay->setDisplay(skin);
    // Tested after setDisplay, so a failed creation also clears the display the entry held before.
    if (!skin) {
        return;
    }
    skin->setBone(bone);
    initSpriteDisplay(bone, decoDisplay, displayData->displayName.c_str(), skin);
    if (VLArmature* armature = bone->getArmature()) {
        VLArmatureData* armatureData = armature->getArmatureData();
        // From VERSION_COMBINED on, each display brings its own skin transform; with older data,
        // or none, the bone's record serves for it, so the bone must have one. Without an armature
        // the skin data is not set.
        if (armatureData && armatureData->dataVersion >= VERSION_COMBINED) {
            skin->setSkinData(displayData->skinData);
        } else {
            skin->setSkinData(*bone->getBoneData());
        }
    }
}

void VLDisplayFactory::initSpriteDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, const char* displayName,
                                         VLSkin* skin)
{
    const std::string textureName = withoutExtension(displayName ? displayName : "");
    VLTextureData* textureData =
        VLArmatureDataManager::sharedArmatureDataManager()->getTextureData(textureName.c_str());
    // Without texture data the skin keeps the anchor it has and gets no collider here.
    if (!textureData) {
        return;
    }
    skin->setAnchorPoint(VLPoint(textureData->pivotX, textureData->pivotY));
    if (textureData->contourDataList.count() > 0) {
        VLColliderDetector* detector = VLColliderDetector::create(bone);
        detector->addContourDataList(&textureData->contourDataList);
        decoDisplay->setColliderDetector(detector);
    }
}

void VLDisplayFactory::addArmatureDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, VLDisplayData* displayData)
{
    VLArmatureDisplayData* own = VLArmatureDisplayData::create();
    own->copy(displayData);
    decoDisplay->setDisplayData(own);
    createArmatureDisplay(bone, decoDisplay);
}

void VLDisplayFactory::createArmatureDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay)
{
    const std::string& name = decoDisplay->getDisplayData()->displayName;
    // Asked before creating, because building the armature can lead back here for its own bones,
    // and a cycle in the data would not end. A refusal stores null, which also drops an earlier
    // display.
    const bool made = mayNest(bone, name);
    decoDisplay->setDisplay(made ? VLArmature::create(name.c_str(), bone) : nullptr);
}

void VLDisplayFactory::updateArmatureDisplay(VLBone*, VLNode* display, float dt)
{
    // The cast relies on updateDisplay coming here only for DISPLAY_ARMATURE.
    auto* armature = static_cast<VLArmature*>(display);
    armature->sortAllChildren();
    armature->update(dt);
}

void VLDisplayFactory::addParticleDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay, VLDisplayData* displayData)
{
    VLParticleDisplayData* own = VLParticleDisplayData::create();
    own->copy(displayData);
    decoDisplay->setDisplayData(own);
    createParticleDisplay(bone, decoDisplay);
}

void VLDisplayFactory::createParticleDisplay(VLBone* bone, VLDecorativeDisplay* decoDisplay)
{
    // The name is passed on whole, with its extension, unlike a sprite's.
    VLParticleSystemQuad* system = VLParticleSystemQuad::create(decoDisplay->getDisplayData()->displayName.c_str());
    if (!system) {
        decoDisplay->setDisplay(nullptr);
        return;
    }
    system->removeFromParent();
    if (VLArmature* armature = bone->getArmature()) {
        // Sets the parent without addChild: the decorative display holds the system, and
        // updateDisplay drives it instead of the child list.
        system->setParent(armature);
    }
    decoDisplay->setDisplay(system);
}

void VLDisplayFactory::updateParticleDisplay(VLBone* bone, VLNode* display, float dt)
{
    VLBaseData node;
    VLTransformHelp::matrixToNode(bone->nodeToArmatureTransform(), node);
    // Only position and scale are taken over; the skews in node are not applied to the system.
    display->setPosition(VLPoint(node.x, node.y));
    display->setScaleX(node.scaleX);
    display->setScaleY(node.scaleY);
    display->update(dt);
}

}  // namespace extension
}  // namespace vela
