#include "battle/utils/algorithm/AStar.h"

#include "battle/include/BattleDebugFlag.h"
#include "battle/utils/algorithm/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using vela::VLPoint;

// ---- AGrid ----

AGrid::AGrid(int columns, int rows) : columns(columns), rows(rows)
{
    // Reserved whole: the nodes never move once made.
    nodes.reserve(static_cast<size_t>(columns) * rows);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            nodes.emplace_back(i, j);
        }
    }
}

AGrid::~AGrid()
{
    start = nullptr;
    end = nullptr;
}

void AGrid::setWalkable(int i, int j, bool walkable)
{
    getNode(i, j)->walkable = walkable;
}

void AGrid::calculateLinks()
{
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            initNodeLind(getNode(i, j));
        }
    }
}

void AGrid::initNodeLind(ANode* node)
{
    const int x = node->x;
    const int y = node->y;
    for (int i = std::max(0, x - 1); i <= std::min(x + 1, columns - 1); ++i) {
        for (int j = std::max(0, y - 1); j <= std::min(y + 1, rows - 1); ++j) {
            ANode* neighbour = getNode(i, j);
            if (neighbour == node || !neighbour->walkable) {
                continue;
            }
            const bool diagonal = i != x && j != y;
            if (diagonal && !(getNode(x, j)->walkable && getNode(i, y)->walkable)) {
                continue;  // no cutting of corners
            }
            node->addLink(neighbour, diagonal ? diagonalCost : straightCost);
        }
    }
}

// ---- BinaryHeap ----

bool BinaryHeap::compareTwoNodes(const ANode* a, const ANode* b) const
{
    return a->f < b->f || (tiesOnH && a->f == b->f && a->h < b->h);
}

void BinaryHeap::place(size_t k, ANode* node)
{
    items[k] = node;
    node->heapIndex = k;
}

void BinaryHeap::siftUp(size_t k)
{
    ANode* node = items[k];
    while (k > 1 && compareTwoNodes(node, items[k / 2])) {
        place(k, items[k / 2]);
        k /= 2;
    }
    place(k, node);
}

void BinaryHeap::ins(ANode* node)
{
    items.push_back(node);
    siftUp(items.size() - 1);
}

void BinaryHeap::raise(ANode* node)
{
    const size_t k = node->heapIndex;
    if (k > 0 && k < items.size() && items[k] == node) {
        siftUp(k);
    }
}

ANode* BinaryHeap::pop()
{
    ANode* top = items[1];
    top->heapIndex = 0;
    ANode* last = items.back();
    items.pop_back();
    const size_t count = items.size();
    if (count <= 1) {
        return top;
    }
    size_t k = 1;
    while (2 * k < count) {
        size_t child = 2 * k;
        if (child + 1 < count && compareTwoNodes(items[child + 1], items[child])) {
            child += 1;
        }
        if (!compareTwoNodes(items[child], last)) {
            break;
        }
        place(k, items[child]);
        k = child;
    }
    place(k, last);
    return top;
}

// ---- AStar ----

bool AStar::findPath()
{
    path.clear();
    smoothedPath.clear();
    end = grid->endNode();
    searchCounter = grid->nextSearchStamp();
    start = grid->startNode();
    if (!start || !end) {
        return false;
    }
    heap.clear();
    heap.setTiesOnH(policy.tiesOnH);
    openList = &heap;
    // The start is stamped but never inserted, so nothing else resets its g:
    // left from an earlier search it would shift every cost of this one.
    start->g = 0;
    const bool found = search();
    openList = nullptr;
    return found;
}

double AStar::euclidian2(const ANode* node) const
{
    const double dx = static_cast<double>(node->x - end->x);
    const double dy = static_cast<double>(node->y - end->y);
    return dx * dx + dy * dy;
}

double AStar::heuristicOf(const ANode* node) const
{
    return policy.heuristic ? policy.heuristic(*node, *end) : euclidian2(node);
}

bool AStar::search()
{
    ANode* node = start;
    node->searchStamp = searchCounter;
    expandedCount = 0;
    while (node != end) {
        ++expandedCount;
        const ALink* links = node->getLinks();
        for (int i = 0; i < node->getLinkCount(); ++i) {
            ANode* next = links[i].node;
            const double g = node->g + links[i].cost;
            const bool seen = next->searchStamp == searchCounter;
            // A node's heuristic never changes within a search.
            const double h = seen ? next->h : heuristicOf(next);
            const double f = g + h;
            if (!seen) {
                next->f = f;
                next->g = g;
                next->h = h;
                next->parent = node;
                openList->ins(next);
                next->searchStamp = searchCounter;
            } else if (f < next->f) {
                next->f = f;
                next->g = g;
                next->h = h;
                next->parent = node;
                if (policy.reorderOnImprove) {
                    openList->raise(next);
                }
            }
        }
        if (openList->isEmpty()) {
            return false;
        }
        node = openList->pop();
    }
    buildPath();
    return true;
}

namespace {
bool tracesPaths()
{
    return battle::BattleDebugFlag::getInstance()->m_bLogPath;
}

// Trace of a list of nodes, their rows as the grid counts them (from the
// bottom; buildPath and floydCrossAble trace rows from the top).
void traceNodes(const char* tag, const std::vector<ANode*>& nodes)
{
    for (const ANode* node : nodes) {
        battle::BattleDebugFlag::SyncLog("String - %s : node.x : %d node.y : %d", tag, node->x, node->y);
    }
}
}  // namespace

void AStar::buildPath()
{
    std::vector<ANode*> nodes{end};
    ANode* node = end;
    while (node != start) {
        node = node->parent;
        nodes.push_back(node);
        if (tracesPaths()) {
            battle::BattleDebugFlag::SyncLog("String - buildPath : node.x : %d node.y : %d", node->x, 71 - node->y);
        }
    }
    if (!reverseFlag) {
        std::reverse(nodes.begin(), nodes.end());
    }
    path.insert(path.end(), nodes.begin(), nodes.end());
}

// ---- smoothing ----

void AStar::floydVector(ANode* target, const ANode* a, const ANode* b)
{
    target->x = a->x - b->x;
    target->y = a->y - b->y;
}

void AStar::floyd()
{
    if (path.empty()) {
        return;
    }
    smoothedPath = path;
    if (tracesPaths()) {
        battle::BattleDebugFlag::SyncLog("String - floyd=>1 : len : %d", static_cast<int>(smoothedPath.size()));
        traceNodes("floyd=>1=>", smoothedPath);
    }
    removeStraightRuns();
    if (tracesPaths()) {
        battle::BattleDebugFlag::SyncLog("String - floyd=>2 : len : %d", static_cast<int>(smoothedPath.size()));
        traceNodes("floyd=>3", smoothedPath);
    }
    cutCorners();
}

void AStar::removeStraightRuns()
{
    std::vector<ANode*>& s = smoothedPath;
    const int n = static_cast<int>(s.size());
    if (n < 3) {
        return;
    }
    ANode v(0, 0);
    ANode t(0, 0);
    floydVector(&v, s[n - 1], s[n - 2]);
    for (int i = n - 3; i >= 0; --i) {
        floydVector(&t, s[i + 1], s[i]);
        if (t.x == v.x && t.y == v.y) {
            s.erase(s.begin() + i + 1);
        } else {
            v.x = t.x;
            v.y = t.y;
        }
    }
}

void AStar::cutCorners()
{
    std::vector<ANode*>& s = smoothedPath;
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; --i) {
        for (int j = 0; j <= i - 2; ++j) {
            if (floydCrossAble(s[i], s[j])) {
                s.erase(s.begin() + j + 1, s.begin() + i);
                i = j;
                break;
            }
        }
    }
}

bool AStar::floydCrossAble(const ANode* a, const ANode* b) const
{
    std::vector<VLPoint> points;
    bresenhamNodes(points, VLPoint(static_cast<float>(a->x), static_cast<float>(a->y)),
                   VLPoint(static_cast<float>(b->x), static_cast<float>(b->y)));
    bool free = true;
    for (int k = static_cast<int>(points.size()) - 2; k >= 1 && free; --k) {
        free = grid->getNode(static_cast<int>(points[k].x), static_cast<int>(points[k].y))->walkable;
    }
    if (tracesPaths()) {
        battle::BattleDebugFlag::SyncLog("String - %s : n1.x : %d n1.y : %d n2.x : %d n2.y : %d",
                                         free ? "floydCrossAble=>true" : "floydCrossAble=>false", a->x, 71 - a->y, b->x,
                                         71 - b->y);
    }
    return free;
}

void AStar::bresenhamNodes(std::vector<VLPoint>& out, VLPoint p1, VLPoint p2)
{
    const bool steep = std::fabs(p2.y - p1.y) > std::fabs(p2.x - p1.x);
    if (steep) {
        std::swap(p1.x, p1.y);
        std::swap(p2.x, p2.y);
    }
    auto append = [&](double major, double minor) {
        out.push_back(steep ? VLPoint(static_cast<float>(minor), static_cast<float>(major))
                            : VLPoint(static_cast<float>(major), static_cast<float>(minor)));
    };
    const float stepX = p2.x > p1.x ? 1.0f : (p2.x < p1.x ? -1.0f : 0.0f);
    const double dy = static_cast<double>(p2.y - p1.y) / std::fabs(p2.x - p1.x);
    float px = p1.x + stepX;
    double py = p1.y + dy;
    append(p1.x, p1.y);
    while (px != p2.x) {
        const int lo = static_cast<int>(std::floor(py));
        const int hi = static_cast<int>(std::ceil(py));
        append(px, lo);
        if (lo != hi) {
            append(px, hi);
        }
        px += stepX;
        py += dy;
    }
    append(p2.x, p2.y);
}
