/*
 * Scrolls children at separate speeds by pairing each child with a ratio and offset record held
 * beside the normal child list. Adding and removing keep the two lists in step, since visit
 * reaches children through the records. A visit that finds the summed position changed places the
 * children before the base class visits them.
 */
#include "tilemap_parallax_nodes/VLParallaxNode.h"

#include "cocoa/VLArrayStorage.h"
#include "platform/VLCommon.h"

namespace vela {

VLPointObject* VLPointObject::pointWithVLPoint(const VLPoint& ratio, const VLPoint& offset)
{
    auto* point = new VLPointObject(ratio, offset);
    point->autorelease();
    return point;
}

VLParallaxNode::VLParallaxNode() : parallaxArray(vlArrayNew(5)) {}

VLParallaxNode::~VLParallaxNode()
{
    if (parallaxArray) {
        vlArrayFree(parallaxArray);
    }
}

VLParallaxNode* VLParallaxNode::create()
{
    auto* node = new VLParallaxNode();
    node->autorelease();
    return node;
}

void VLParallaxNode::addChild(VLNode* child, int zOrder, const VLPoint& ratio, const VLPoint& offset)
{
    // A child that already has a parent is refused, so one child cannot get two records here.
    VL_RETURN_IF(!child || child->getParent(), , "needs a child without a parent");
    VLPointObject* point = VLPointObject::pointWithVLPoint(ratio, offset);
    point->setChild(child);
    vlArrayAppendObjectWithResize(parallaxArray, point);
    child->setPosition(VLPoint(offset.x + position.x * ratio.x, offset.y + position.y * ratio.y));
    VLNode::addChild(child, zOrder, child->getTag());
}

void VLParallaxNode::addChild(VLNode* /*child*/, int /*zOrder*/, int /*tag*/)
{
    VLLog("VLParallaxNode: a child needs a ratio and an offset");
}

void VLParallaxNode::removeChild(VLNode* child, bool cleanup)
{
    for (unsigned int i = 0; i < parallaxArray->count; ++i) {
        auto* point = static_cast<VLPointObject*>(parallaxArray->items[i]);
        // The record holds its child unretained, so it goes before the base class lets the child
        // go; otherwise visit could follow a dead pointer.
        if (point->getChild() == child) {
            vlArrayRemoveObjectAtIndex(parallaxArray, i, true);
            break;
        }
    }
    VLNode::removeChild(child, cleanup);
}

void VLParallaxNode::removeAllChildrenWithCleanup(bool cleanup)
{
    vlArrayRemoveAllObjects(parallaxArray);
    VLNode::removeAllChildrenWithCleanup(cleanup);
}

VLPoint VLParallaxNode::absolutePosition()
{
    VLPoint sum = position;
    for (VLNode* node = parent; node; node = node->getParent()) {
        sum = sum + node->getPosition();
    }
    return sum;
}

void VLParallaxNode::visit()
{
    const VLPoint p = absolutePosition();
    if (!p.equals(lastPosition)) {
        for (unsigned int i = 0; i < parallaxArray->count; ++i) {
            auto* point = static_cast<VLPointObject*>(parallaxArray->items[i]);
            const VLPoint& ratio = point->getRatio();
            const VLPoint& offset = point->getOffset();
            // Subtracting p cancels the movement children inherit. With p.x = -100, ratio 0.5 and
            // offset 0, the local x is 100 - 50 = 50, which shows at -100 + 50 = -50.
            point->getChild()->setPosition(VLPoint(-p.x + p.x * ratio.x + offset.x, -p.y + p.y * ratio.y + offset.y));
        }
        lastPosition = p;
    }
    VLNode::visit();
}

}  // namespace vela
