/*
 * Keeps the list of display entries for one bone and swaps which entry's node is shown. Entries
 * are filled by initDisplayList or the two addDisplay forms, and every choice of entry goes
 * through changeDisplayWithIndex or removeDisplay to setCurrentDecorativeDisplay, which lets the
 * old node go and links the new one to the bone. The shown node is held twice, once by its entry
 * and once by displayRenderNode, so that it can outlive the entry during a swap. Colliders follow
 * the same path: the outgoing entry's detector is switched off and the incoming one's is switched
 * on.
 */
#include "Armature/display/VLDisplayManager.h"

#include "Armature/VLArmature.h"
#include "Armature/display/VLDisplayFactory.h"
#include "Armature/display/VLSkin.h"
#include "Armature/utils/VLTransformHelp.h"
#include "particle_nodes/VLParticleSystemQuad.h"

namespace vela {
namespace extension {

VLDisplayManager* VLDisplayManager::create(VLBone* bone)
{
    auto* manager = new VLDisplayManager();
    return vlAutoreleasedIfInit(manager, manager->init(bone));
}

VLDisplayManager::~VLDisplayManager()
{
    vlReleaseNull(decorativeDisplayList);
    // The node is still alive after the list is released, because displayRenderNode has its own
    // hold on it, which is given back here.
    if (displayRenderNode) {
        displayRenderNode->removeFromParentAndCleanup(true);
        vlReleaseNull(displayRenderNode);
    }
}

bool VLDisplayManager::init(VLBone* owner)
{
    bone = owner;
    initDisplayList(bone->getBoneData());
    return true;
}

void VLDisplayManager::initDisplayList(VLBoneData* boneData)
{
    vlReleaseNull(decorativeDisplayList);
    decorativeDisplayList = new VLArray();
    decorativeDisplayList->init();
    // A bone without a record still gets an empty list, since inList, entryFor and the rest call
    // count() on it without a null test.
    if (!boneData) {
        return;
    }
    for (VLObject* object : boneData->displayDataList) {
        VLDecorativeDisplay* decoDisplay = VLDecorativeDisplay::create();
        // The record has to be in place before createDisplay, which receives no record of its own
        // and has only the entry to read it from.
        decoDisplay->setDisplayData(static_cast<VLDisplayData*>(object));
        VLDisplayFactory::createDisplay(bone, decoDisplay);
        decorativeDisplayList->addObject(decoDisplay);
    }
}

bool VLDisplayManager::inList(int index) const
{
    // The sign is tested before the cast, so a negative index never reaches the unsigned
    // comparison. With three entries, 0 to 2 pass while -1 and 3 fail.
    return index >= 0 && static_cast<unsigned int>(index) < decorativeDisplayList->count();
}

// An index outside the list does not become the new entry's position. With three entries, index 1
// returns the existing second entry to be overwritten, while index 7 appends a fourth entry at
// position 3.
VLDecorativeDisplay* VLDisplayManager::entryFor(int index)
{
    if (inList(index)) {
        return static_cast<VLDecorativeDisplay*>(decorativeDisplayList->objectAtIndex(index));
    }
    VLDecorativeDisplay* decoDisplay = VLDecorativeDisplay::create();
    decorativeDisplayList->addObject(decoDisplay);
    return decoDisplay;
}

// Setting the index to -1 first gets past the early return in changeDisplayWithIndex, which would
// otherwise see no change and keep the old node. The call also clears the force flag. With -1
// passed while nothing is shown, the indexes match but nothing appears.
void VLDisplayManager::showAgainIfCurrent(int index)
{
    if (index == currentDisplayIndex) {
        currentDisplayIndex = -1;
        changeDisplayWithIndex(index, false);
    }
}

void VLDisplayManager::addDisplay(VLDisplayData* displayData, int index)
{
    if (!displayData) {
        return;
    }
    VLDisplayFactory::addDisplay(bone, entryFor(index), displayData);
    showAgainIfCurrent(index);
}

void VLDisplayManager::addDisplay(VLNode* display, int index)
{
    if (!display) {
        return;
    }
    VLDecorativeDisplay* decoDisplay = entryFor(index);
    VLDisplayData* displayData = nullptr;
    if (auto* skin = dynamic_cast<VLSkin*>(display)) {
        // The bone comes first because setSkinData, called below, recomputes the skin's transform
        // through it.
        skin->setBone(bone);
        VLSpriteDisplayData* spriteData = VLSpriteDisplayData::create();
        spriteData->displayName = skin->getDisplayName();
        VLDisplayFactory::initSpriteDisplay(bone, decoDisplay, skin->getDisplayName().c_str(), skin);
        // Skin data from this entry's sprite record, else the nearest earlier one.
        auto* source = dynamic_cast<VLSpriteDisplayData*>(decoDisplay->getDisplayData());
        // For an entry just appended, count - 2 is the one before it: with four entries the new
        // one is at 3 and the search tries 2, 1, 0. It stops at the first sprite record. The
        // source must be found before setDisplayData replaces the entry's record further down.
        for (int i = static_cast<int>(decorativeDisplayList->count()) - 2; !source && i >= 0; --i) {
            auto* earlier = static_cast<VLDecorativeDisplay*>(decorativeDisplayList->objectAtIndex(i));
            source = dynamic_cast<VLSpriteDisplayData*>(earlier->getDisplayData());
        }
        if (source) {
            skin->setSkinData(source->skinData);
            spriteData->skinData = source->skinData;
        } else {
            skin->setSkinData(VLBaseData());
        }
        displayData = spriteData;
    } else if (dynamic_cast<VLParticleSystemQuad*>(display)) {
        displayData = VLParticleDisplayData::create();
        // Leaves its former parent before the armature is set as the new one.
        display->removeFromParent();
        if (VLArmature* armature = bone->getArmature()) {
            display->setParent(armature);
        }
    } else if (auto* armature = dynamic_cast<VLArmature*>(display)) {
        displayData = VLArmatureDisplayData::create();
        displayData->displayName = armature->getName();
        armature->setParentBone(bone);
    } else {
        displayData = VLDisplayData::create();
    }
    // The node and its record are both stored before the entry is shown again, because
    // setCurrentDecorativeDisplay reads the node and the display type from the entry.
    decoDisplay->setDisplay(display);
    decoDisplay->setDisplayData(displayData);
    showAgainIfCurrent(index);
}

void VLDisplayManager::removeDisplay(int index)
{
    if (!inList(index)) {
        return;
    }
    if (index == currentDisplayIndex) {
        // Done while the entry is still in the list, since setCurrentDecorativeDisplay reads the
        // outgoing entry to switch off its collider.
        setCurrentDecorativeDisplay(nullptr);
        currentDisplayIndex = -1;
    } else if (index < currentDisplayIndex) {
        --currentDisplayIndex;  // the shown entry moves down one place
    }
    decorativeDisplayList->removeObjectAtIndex(index);
}

void VLDisplayManager::changeDisplayWithIndex(int index, bool force)
{
    // Stored ahead of the early returns, so a call with the index already shown can still set or
    // clear the flag.
    forceChangeDisplay = force;
    if (!inList(index)) {
        index = -1;  // past the end counts as none
    }
    // Comparing after the clamp means that index 9 in a list of three, with nothing shown, is also
    // no change.
    if (index == currentDisplayIndex) {
        return;
    }
    currentDisplayIndex = index;
    if (index < 0) {
        if (displayRenderNode) {
            setCurrentDecorativeDisplay(nullptr);
        }
        return;
    }
    setCurrentDecorativeDisplay(static_cast<VLDecorativeDisplay*>(decorativeDisplayList->objectAtIndex(index)));
}

void VLDisplayManager::hideRenderNode()
{
    if (!displayRenderNode) {
        return;
    }
    // The bone must not keep pointing to a nested armature whose hold is given up below.
    if (dynamic_cast<VLArmature*>(displayRenderNode)) {
        bone->setChildArmature(nullptr);
    }
    displayRenderNode->removeFromParentAndCleanup(true);
    vlReleaseNull(displayRenderNode);
}

void VLDisplayManager::setCurrentDecorativeDisplay(VLDecorativeDisplay* decoDisplay)
{
    // Off for the old entry before the pointer moves, then on for the new one. When both are the
    // same entry, its detector ends up active.
    if (currentDecorativeDisplay && currentDecorativeDisplay->getColliderDetector()) {
        currentDecorativeDisplay->getColliderDetector()->setActive(false);
    }
    currentDecorativeDisplay = decoDisplay;
    if (currentDecorativeDisplay && currentDecorativeDisplay->getColliderDetector()) {
        currentDecorativeDisplay->getColliderDetector()->setActive(true);
    }

    VLNode* node = currentDecorativeDisplay ? currentDecorativeDisplay->getDisplay() : nullptr;
    if (node) {
        node->retain();  // the entry may be its only holder while the old node goes
    }
    hideRenderNode();
    // Takes over the retain made above without a second one; hideRenderNode or the destructor
    // gives it back.
    displayRenderNode = node;
    if (!node) {
        displayRenderNodeType = DISPLAY_NONE;
        return;
    }
    if (auto* armature = dynamic_cast<VLArmature*>(node)) {
        // Has to follow hideRenderNode, which sets the bone's child armature to null when the old
        // node was an armature and would wipe out this link.
        bone->setChildArmature(armature);
        armature->setParentBone(bone);
    } else if (auto* particles = dynamic_cast<VLParticleSystemQuad*>(node)) {
        particles->resetSystem();
    }
    // The new node takes the bone's present colour and opacity; a node without VLRGBAProtocol
    // keeps its own.
    if (auto* rgba = dynamic_cast<VLRGBAProtocol*>(node)) {
        rgba->setColor(bone->getDisplayedColor());
        rgba->setOpacity(bone->getDisplayedOpacity());
    }
    // Visibility belongs to the manager, so a display swapped in while the bone is hidden starts
    // out hidden too.
    node->setVisible(visible);
    displayRenderNodeType = currentDecorativeDisplay->getDisplayData()
                                ? currentDecorativeDisplay->getDisplayData()->displayType
                                : DISPLAY_NONE;
}

VLDecorativeDisplay* VLDisplayManager::getDecorativeDisplayByIndex(int index)
{
    return inList(index) ? static_cast<VLDecorativeDisplay*>(decorativeDisplayList->objectAtIndex(index)) : nullptr;
}

void VLDisplayManager::setVisible(bool value)
{
    if (!displayRenderNode) {
        return;
    }
    visible = value;
    displayRenderNode->setVisible(value);
}

VLSize VLDisplayManager::getContentSize()
{
    return displayRenderNode ? displayRenderNode->getContentSize() : VLSizeZero;
}

VLRect VLDisplayManager::getBoundingBox()
{
    return displayRenderNode ? displayRenderNode->boundingBox() : VLRectZero;
}

VLPoint VLDisplayManager::getAnchorPoint()
{
    return displayRenderNode ? displayRenderNode->getAnchorPoint() : VLPointZero;
}

VLPoint VLDisplayManager::getAnchorPointInPoints()
{
    return displayRenderNode ? displayRenderNode->getAnchorPointInPoints() : VLPointZero;
}

bool VLDisplayManager::containPoint(VLPoint& point)
{
    // Each test rules out a case without a usable sprite: hidden, none chosen, or an entry with no
    // record. An entry whose sprite node was never made gets past these and fails at the cast
    // below.
    if (!visible || currentDisplayIndex < 0 || !currentDecorativeDisplay ||
        !currentDecorativeDisplay->getDisplayData()) {
        return false;
    }
    if (currentDecorativeDisplay->getDisplayData()->displayType != DISPLAY_SPRITE) {
        return false;
    }
    // The skin itself is the sprite shown.
    auto* sprite = dynamic_cast<VLSprite*>(displayRenderNode);
    VLPoint out;
    return sprite && isSpriteContainPoint(sprite, point, out);
}

bool VLDisplayManager::containPoint(float x, float y)
{
    VLPoint point(x, y);
    return containPoint(point);
}

}  // namespace extension
}  // namespace vela
