#pragma once

#include "cocoa/VLObject.h"

#include <cstddef>

namespace vela {
class VLArray;
}

class ALink;

// One cell of the path search grid, with links to its walkable neighbours.
// f, g, h and parent are valid only while the stamp is the current search's.
class ANode : public vela::VLObject {
public:
    ANode(int x, int y);
    ~ANode() override;

    // Releases the links (the grid's teardown; also breaks no cycles, as
    // links do not retain their nodes).
    void clear();
    void addLink(ANode* neighbour, double cost);
    vela::VLArray* getLinks() const { return links; }

    int x;
    int y;
    double f = 0;
    double g = 0;
    double h = 0;
    bool walkable = true;
    int searchStamp = 0;
    ANode* parent = nullptr;
    // Where the open list holds the node (kept by the heap).
    size_t heapIndex = 0;

private:
    vela::VLArray* links;
};

// A step to a neighbour and its cost; held by the node it leaves.
class ALink : public vela::VLObject {
public:
    ALink(ANode* node, double cost) : cost(cost), node(node) {}

    double cost;
    ANode* node;
};
