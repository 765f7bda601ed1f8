/*
 * Moves the target, such as a world layer, against the followed node's position so that the node
 * stays mid-screen. Init turns the world rectangle into limits for the target's position, and step
 * applies them on every call until the followed node stops running. The screen size is read once,
 * at init.
 */
#include "actions/VLFollow.h"

#include "VLDirector.h"
#include "base_nodes/VLNode.h"
#include "platform/VLCommon.h"
#include "support/VLPointMath.h"

namespace vela {

VLFollow::~VLFollow()
{
    vlReleaseNull(followedNode);
}

VLFollow* VLFollow::create(VLNode* followed, const VLRect& worldRect)
{
    VLFollow* follow = new VLFollow();
    return vlAutoreleasedIfInit(follow, follow->initWithTarget(followed, worldRect));
}

bool VLFollow::initWithTarget(VLNode* followed, const VLRect& rect)
{
    VLDirector* director = VLDirector::existingDirector();
    VL_RETURN_FALSE_IF(!director, "no director to take the screen size from");
    vlSetRetained(followedNode, followed);
    // An all-zero rectangle means no limits; step then never reads the boundaries.
    boundarySet = !rect.equals(VLRectZero);
    boundaryFullyCovered = false;
    const VLSize& winSize = director->getWinSize();
    fullScreenSize = VLPoint(winSize.width, winSize.height);
    halfScreenSize = vlpMult(fullScreenSize, 0.5f);
    if (!boundarySet) {
        return true;
    }
    // The limits are target positions, hence the minus signs. A world 1000 wide from x = 0 on a
    // screen 480 wide lets x run from -520 to 0.
    leftBoundary = -((rect.origin.x + rect.size.width) - fullScreenSize.x);
    rightBoundary = -rect.origin.x;
    topBoundary = -rect.origin.y;
    bottomBoundary = -((rect.origin.y + rect.size.height) - fullScreenSize.y);
    // A world narrower (or lower) than the screen: that axis stays in the middle.
    if (rightBoundary < leftBoundary) {
        // A world 400 wide on that screen gives left 80 and right 0, so both become 40.
        rightBoundary = leftBoundary = (leftBoundary + rightBoundary) * 0.5f;
    }
    if (topBoundary < bottomBoundary) {
        topBoundary = bottomBoundary = (topBoundary + bottomBoundary) * 0.5f;
    }
    // With no room on either axis, step leaves the target where it is.
    boundaryFullyCovered = topBoundary == bottomBoundary && leftBoundary == rightBoundary;
    return true;
}

VLObject* VLFollow::copyWithZone(VLZone* zone)
{
    VLFollow* copy = vlCopyAction<VLFollow, VLAction>(this, zone);
    // The copy takes its own reference, since each destructor releases one.
    vlSetRetained(copy->followedNode, followedNode);
    copy->boundarySet = boundarySet;
    copy->boundaryFullyCovered = boundaryFullyCovered;
    copy->halfScreenSize = halfScreenSize;
    copy->fullScreenSize = fullScreenSize;
    copy->leftBoundary = leftBoundary;
    copy->rightBoundary = rightBoundary;
    copy->topBoundary = topBoundary;
    copy->bottomBoundary = bottomBoundary;
    return copy;
}

bool VLFollow::isDone()
{
    return !followedNode->isRunning();
}

void VLFollow::step(float)
{
    VLPoint centred = vlpSub(halfScreenSize, followedNode->getPosition());
    if (!boundarySet) {
        target->setPosition(centred);
    } else if (!boundaryFullyCovered) {
        target->setPosition(
            VLPoint(clampf(centred.x, leftBoundary, rightBoundary), clampf(centred.y, bottomBoundary, topBoundary)));
    }
}

}  // namespace vela
