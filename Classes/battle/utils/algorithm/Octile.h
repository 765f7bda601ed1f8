#pragma once

#include "battle/utils/algorithm/Node.h"

#include <algorithm>
#include <cmath>

// The octile distance between two cells dx and dy apart: the cost of the
// cheapest walk on open ground with straight steps of 1 and diagonal steps
// of sqrt 2. It never overestimates, so a search led by it finds shortest
// paths; the tests and the path benchmark plug it into the battle's search,
// whose shortest-path form runs it inline.
inline double octileDistance(double dx, double dy)
{
    dx = std::fabs(dx);
    dy = std::fabs(dy);
    return std::max(dx, dy) + (std::sqrt(2.0) - 1) * std::min(dx, dy);
}

// As an AStar heuristic.
inline double octile(const ANode& node, const ANode& end)
{
    return octileDistance(node.x - end.x, node.y - end.y);
}
