#include "battle/utils/algorithm/Node.h"

#include "cocoa/VLArray.h"

ANode::ANode(int x, int y) : x(x), y(y), links(vela::VLArray::createWithCapacity(8))
{
    links->retain();
}

ANode::~ANode()
{
    clear();
}

void ANode::clear()
{
    if (links) {
        links->removeAllObjects();
        links->release();
        links = nullptr;
    }
}

void ANode::addLink(ANode* neighbour, double cost)
{
    auto* link = new ALink(neighbour, cost);
    links->addObject(link);
    link->release();
}
