#pragma once

#include "cocoa/VLObject.h"

#include <cstddef>

class ANode;

// A step to a neighbour and its cost.
struct ALink {
    double cost;
    ANode* node;
};

// One cell of the path search grid, with links to its walkable neighbours
// (at most eight, held in the node itself: a search reads them for every
// node it expands). f, g, h and parent are valid only while the stamp is the
// current search's.
// Although a reference-counted object, a node lives by value in its grid's
// vector (or on the stack, as scratch): nothing may retain or release one,
// since the count's last release would delete memory it does not own.
class ANode : public vela::VLObject {
public:
    static constexpr int kMaxLinks = 8;

    ANode(int x, int y) : x(x), y(y) {}

    // Forgets the links.
    void clear() { linkCount = 0; }
    void addLink(ANode* neighbour, double cost);
    const ALink* getLinks() const { return links; }
    int getLinkCount() const { return linkCount; }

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
    ALink links[kMaxLinks] = {};
    int linkCount = 0;
};
