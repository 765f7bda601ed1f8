#pragma once

#include <cstdint>

class ANode;

// A step to a neighbour and its cost.
struct ALink {
    double cost;
    ANode* node;
};

// One cell of the path search grid, linked to its walkable neighbours: the
// links are one bit for each of the eight around it (see AGrid::kSteps), so
// that a node with its search state takes half a cache line, and a search,
// which reads the node of every neighbour it looks at, reads few lines. Its
// f and h live in the open list's entries (a node's h never changes within
// a search, so the search works it out again where it needs it). g and
// parent are valid only while the stamp is the current search's. Columns
// and rows go up to 32,767. A node lives by value in its grid's vector (or
// on the stack, as scratch).
class alignas(32) ANode {
public:
    static constexpr int kMaxLinks = 8;

    ANode(int x, int y) : x(static_cast<int16_t>(x)), y(static_cast<int16_t>(y)) {}

    // Forgets the links.
    void clear() { links = 0; }
    // Links the neighbour that step `k` of AGrid::kSteps reaches.
    void addLink(int step) { links = static_cast<uint8_t>(links | (1u << step)); }
    bool hasLink(int step) const { return (links >> step) & 1u; }
    uint8_t getLinkSteps() const { return links; }

    double g = 0;
    ANode* parent = nullptr;
    int searchStamp = 0;
    // Where the battle's heap holds the node (kept by the heap); to the
    // shortest search's open list, only whether the node is open.
    uint32_t heapIndex = 0;
    int16_t x;
    int16_t y;
    // The steps the shortest search need not take from the node, which its
    // parent covers (set with the parent).
    uint8_t coveredSteps = 0;
    bool walkable = true;

private:
    uint8_t links = 0;
};

static_assert(sizeof(ANode) == 32, "a node with its search state is half a cache line");
