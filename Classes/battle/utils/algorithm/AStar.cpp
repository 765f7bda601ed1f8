#include "battle/utils/algorithm/AStar.h"

#include "battle/include/BattleDebugFlag.h"
#include "battle/utils/algorithm/Node.h"
#include "battle/utils/algorithm/Octile.h"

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
    for (int k = 0; k < ANode::kMaxLinks; ++k) {
        const int i = x + kSteps[k].dx;
        const int j = y + kSteps[k].dy;
        if (i < 0 || i >= columns || j < 0 || j >= rows || !getNode(i, j)->walkable) {
            continue;
        }
        if (kSteps[k].diagonal && !(getNode(x, j)->walkable && getNode(i, y)->walkable)) {
            continue;  // no cutting of corners
        }
        node->addLink(k);
    }
}

std::vector<ALink> AGrid::linksOf(const ANode* node)
{
    std::vector<ALink> links;
    for (int k = 0; k < ANode::kMaxLinks; ++k) {
        if (node->hasLink(k)) {
            links.push_back({stepCost(k), getNode(node->x + kSteps[k].dx, node->y + kSteps[k].dy)});
        }
    }
    return links;
}

// ---- BinaryHeap ----

void BinaryHeap::place(size_t k, const Entry& entry)
{
    items[k] = entry;
    entry.node->heapIndex = static_cast<uint32_t>(k);
}

void BinaryHeap::siftUp(size_t k)
{
    const Entry entry = items[k];
    while (k > 1 && before(entry, items[k / 2])) {
        place(k, items[k / 2]);
        k /= 2;
    }
    place(k, entry);
}

void BinaryHeap::ins(const Entry& entry)
{
    items.push_back(entry);
    siftUp(items.size() - 1);
}

void BinaryHeap::lowered(ANode* node, double f)
{
    const size_t k = node->heapIndex;
    if (k > 0 && k < items.size() && items[k].node == node) {
        items[k].f = bitsOf(f);
    }
}

ANode* BinaryHeap::pop()
{
    ANode* top = items[1].node;
    top->heapIndex = 0;
    const Entry last = items.back();
    items.pop_back();
    const size_t count = items.size();
    if (count <= 1) {
        return top;
    }
    size_t k = 1;
    while (2 * k < count) {
        size_t child = 2 * k;
        if (child + 1 < count) {
            child += static_cast<size_t>(before(items[child + 1], items[child]));
        }
        if (!before(items[child], last)) {
            break;
        }
        place(k, items[child]);
        k = child;
    }
    place(k, last);
    return top;
}

// ---- KeyHeap ----

KeyHeap::KeyHeap(std::vector<Line>& storage) : storage(&storage)
{
    if (storage.size() < 16) {
        storage.resize(16);
    }
    items = storage.front().entries;
    room = kLineEntries * storage.size();
    items[0].key = 0;
    items[1].key = kNoKey;
}

void KeyHeap::doubled(std::vector<Line>& storage)
{
    storage.resize(2 * storage.size());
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
    const bool found = policy.reorderOnImprove ? searchShortest() : search();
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

namespace {
// The grid's steps, where a search's loop keeps them at hand: each as the
// bytes between a node and its neighbour, which the neighbour's address
// takes without a multiplication.
struct StepTable {
    explicit StepTable(const AGrid& grid)
    {
        for (int k = 0; k < ANode::kMaxLinks; ++k) {
            bytes[k] = grid.stepOffset(k) * static_cast<ptrdiff_t>(sizeof(ANode));
            costs[k] = grid.stepCost(k);
        }
    }
    ANode* neighbour(ANode* node, unsigned k) const
    {
        return reinterpret_cast<ANode*>(reinterpret_cast<char*>(node) + bytes[k]);
    }
    ptrdiff_t bytes[ANode::kMaxLinks];
    double costs[ANode::kMaxLinks];
};
}  // namespace

bool AStar::search()
{
    ANode* node = start;
    node->searchStamp = searchCounter;
    expandedCount = 0;
    const StepTable table(*grid);
    while (node != end) {
        ++expandedCount;
        // The links' steps, lowest first: the order the grid took them in.
        for (unsigned steps = node->getLinkSteps(); steps != 0; steps &= steps - 1) {
            const unsigned k = static_cast<unsigned>(__builtin_ctz(steps));
            ANode* next = table.neighbour(node, k);
            const double g = node->g + table.costs[k];
            const bool seen = next->searchStamp == searchCounter;
            // The same h as when the node was first seen: its f then was
            // its g with this h.
            const double h = heuristicOf(next);
            const double f = g + h;
            if (!seen) {
                next->g = g;
                next->parent = node;
                openList->ins(next, f, h);
                next->searchStamp = searchCounter;
            } else if (f < next->g + h) {
                next->g = g;
                next->parent = node;
                openList->lowered(next, f);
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
// The step from a node to a neighbour dx, dy away (each -1, 0 or 1, not
// both 0), as AGrid::kSteps counts them.
constexpr int stepTo(int dx, int dy)
{
    const int cell = (dx + 1) * 3 + (dy + 1);
    return cell < 4 ? cell : cell - 1;
}

// For each set of a parent's links and each step k from the parent to its
// node: which of the node's steps lead back to the parent or to a cell the
// parent links to itself.
struct ParentCover {
    uint8_t steps[256][ANode::kMaxLinks] = {};
};

constexpr ParentCover makeParentCover()
{
    ParentCover cover;
    for (int k = 0; k < ANode::kMaxLinks; ++k) {
        for (int links = 0; links < 256; ++links) {
            for (int s = 0; s < ANode::kMaxLinks; ++s) {
                const int dx = AGrid::kSteps[k].dx + AGrid::kSteps[s].dx;
                const int dy = AGrid::kSteps[k].dy + AGrid::kSteps[s].dy;
                const bool near = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
                const bool back = dx == 0 && dy == 0;
                if (back || (near && ((links >> stepTo(dx, dy)) & 1))) {
                    cover.steps[links][k] = static_cast<uint8_t>(cover.steps[links][k] | (1u << s));
                }
            }
        }
    }
    return cover;
}

constexpr ParentCover kParentCover = makeParentCover();

// Of a parent, by the step k to its child: the child's steps that the
// parent covers, left out when the child is expanded. Once a node is expanded,
// each cell it links to has either left the open list or a g no greater
// than the node's g and the one step between them (seen from the node, or,
// where the node skipped it, bounded so by the node's own parent in turn).
// One step costs less than the two that go round it through the child, by
// more than rounding can make up, so the search's check of such a
// neighbour would fail: it is left out, and the same nodes are expanded in
// the same order, with fewer looks at passed ones.
const uint8_t* coverOf(const ANode* parent)
{
    return kParentCover.steps[parent->getLinkSteps()];
}
}  // namespace

bool AStar::searchShortest()
{
    // The octile distance, the one the tests and the benchmark plug in, is
    // run inline: a call a neighbour through the pointer costs more than
    // the distance itself.
    if (policy.heuristic == &octile) {
        return searchShortestBy(
            [ex = end->x, ey = end->y](const ANode* node) { return octileDistance(node->x - ex, node->y - ey); });
    }
    return searchShortestBy([this](const ANode* node) { return heuristicOf(node); });
}

template <typename Estimate>
bool AStar::searchShortestBy(Estimate estimate)
{
    // What the loop reads or counts is held in locals: the writes into the
    // nodes, which the compiler cannot tell apart from the search's own
    // members, would otherwise have it read them back at every neighbour.
    const int stamp = searchCounter;
    const ANode* const goal = end;
    const StepTable table(*grid);
    HeldOpenList open(shortestHeap, policy.tiesOnH);
    int expanded = 0;
    // A node of this search is out of the heap (index 0) once expanded.
    ANode* node = start;
    node->searchStamp = stamp;
    node->heapIndex = 0;
    node->coveredSteps = 0;
    bool found = true;
    while (node != goal) {
        ++expanded;
        // Known without reading the parent, which would hold up the loop.
        const unsigned links = node->getLinkSteps() & ~static_cast<unsigned>(node->coveredSteps);
        const uint8_t* covers = coverOf(node);
        const double base = node->g;
        for (unsigned steps = links; steps != 0; steps &= steps - 1) {
            const unsigned k = static_cast<unsigned>(__builtin_ctz(steps));
            ANode* next = table.neighbour(node, k);
            const double g = base + table.costs[k];
            // New, or open and reached more cheaply: one test for both, as
            // which of the two a neighbour is is the least foreseeable.
            const bool fresh = next->searchStamp != stamp;
            if (fresh || (next->heapIndex != 0 && g < next->g)) {
                next->searchStamp = stamp;
                next->g = g;
                next->parent = node;
                next->coveredSteps = covers[k];
                const double h = estimate(next);
                open.put(next, g + h, h, !fresh);
            }
        }
        if (open.isEmpty()) {
            found = false;
            break;
        }
        node = open.pop();
    }
    expandedCount = expanded;
    if (found) {
        buildPath();
    }
    return found;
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
    // Appended in place, end first, and turned round there: no list a search.
    const size_t first = path.size();
    path.push_back(end);
    const bool trace = tracesPaths();
    ANode* node = end;
    while (node != start) {
        node = node->parent;
        path.push_back(node);
        if (trace) {
            battle::BattleDebugFlag::SyncLog("String - buildPath : node.x : %d node.y : %d", node->x, 71 - node->y);
        }
    }
    if (!reverseFlag) {
        std::reverse(path.begin() + static_cast<ptrdiff_t>(first), path.end());
    }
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
