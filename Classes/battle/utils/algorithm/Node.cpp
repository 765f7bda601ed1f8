#include "battle/utils/algorithm/Node.h"

void ANode::addLink(ANode* neighbour, double cost)
{
    // A cell has eight neighbours at most, and the grid links each once.
    if (linkCount < kMaxLinks) {
        links[linkCount++] = {cost, neighbour};
    }
}
