#pragma once

#include "base_nodes/VLNode.h"

namespace vela {

struct _vlArray;

// One child's parallax record: the child moves by ratio times the parallax
// node's movement and sits at offset while the node is at the origin.
class VLPointObject : public VLObject {
public:
    VLPointObject(const VLPoint& ratio, const VLPoint& offset) : ratio(ratio), offset(offset) {}

    // Autoreleased, with no child.
    static VLPointObject* pointWithVLPoint(const VLPoint& ratio, const VLPoint& offset);

    virtual const VLPoint& getRatio() { return ratio; }
    virtual void setRatio(const VLPoint& value) { ratio = value; }
    virtual const VLPoint& getOffset() { return offset; }
    virtual void setOffset(const VLPoint& value) { offset = value; }
    // Not retained: the parallax node holds the child.
    virtual VLNode* getChild() { return child; }
    virtual void setChild(VLNode* value) { child = value; }

private:
    VLPoint ratio;
    VLPoint offset;
    VLNode* child = nullptr;
};

// A node whose children scroll at their own speed: whenever the node's
// absolute position (its position plus its ancestors', rotation and scale
// left out) changes, each child is placed so that on screen it has moved by
// its ratio times that position, plus its offset. Ratio 1 moves with the
// node, 0 stays put on screen. Children are placed from visit only.
//
//     VLParallaxNode* sky = VLParallaxNode::create();
//     sky->addChild(clouds, 0, vlp(0.5f, 0), vlp(0, 200));
//     sky->setPosition(vlp(-100, 0));  // the clouds move by -50
class VLParallaxNode : public VLNode {
public:
    VLParallaxNode();
    ~VLParallaxNode() override;

    static VLParallaxNode* create();

    virtual void addChild(VLNode* child, int zOrder, const VLPoint& ratio, const VLPoint& offset);
    // A child without ratio and offset is refused; the shorter forms end here.
    using VLNode::addChild;
    void addChild(VLNode* child, int zOrder, int tag) override;
    using VLNode::removeChild;
    void removeChild(VLNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void visit() override;

    virtual _vlArray* getParallaxArray() { return parallaxArray; }
    // Stores the pointer only.
    virtual void setParallaxArray(_vlArray* value) { parallaxArray = value; }

private:
    VLPoint absolutePosition();

    _vlArray* parallaxArray = nullptr;
    VLPoint lastPosition = VLPoint(-100, -100);
};

}  // namespace vela
