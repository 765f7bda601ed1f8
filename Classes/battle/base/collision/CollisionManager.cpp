#include "battle/base/collision/CollisionManager.h"

#include "battle/BattleText.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionEntity.h"
#include "battle/base/collision/CollisionGrid.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/include/BattleDebugTest.h"
#include "platform/VLCommon.h"

#include <algorithm>
#include <cmath>

namespace {
struct Offset {
    int row;
    int column;
};
// The own cell first, then the eight around it clockwise from the one above.
constexpr Offset kNear[9] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
// The ring two cells out, clockwise from two rows up.
constexpr Offset kFar[16] = {{2, 0},  {2, 1},   {2, 2},   {1, 2},   {0, 2},  {-1, 2}, {-2, 2}, {-2, 1},
                             {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1}};
constexpr int kNearCount = 9;

// The rank of each cell of the 5 x 5 block (by row, then column offset,
// each shifted by 2) in the order of kNear, then kFar.
struct Ranks {
    int of[5][5];
};
constexpr Ranks makeRanks()
{
    Ranks ranks{};
    for (int i = 0; i < kNearCount; ++i) {
        ranks.of[kNear[i].row + 2][kNear[i].column + 2] = i;
    }
    for (int i = 0; i < 16; ++i) {
        ranks.of[kFar[i].row + 2][kFar[i].column + 2] = kNearCount + i;
    }
    return ranks;
}
constexpr Ranks kRanks = makeRanks();

// Wider sight than half a cell also searches the far ring.
constexpr double kFarSight = 70.0;
constexpr int kStepDivider = 4;
constexpr int kCounterWrap = 1000;
// Far beyond any battle world: a larger grid is refused rather than allocated.
constexpr double kMaxCells = 1 << 20;

CCollisionManager* g_current = nullptr;

// Truncated towards zero; negative gives 0, huge saturates.
unsigned int cellIndex(double coordinate)
{
    return battle::saturateUnsigned(coordinate / CCollisionManager::kCellSize);
}

// One more cell for a part cell left over by the truncated extent.
unsigned int cellCount(double extent)
{
    const bool rest = std::fmod(std::trunc(extent), CCollisionManager::kCellSize) > 0;
    return battle::saturateUnsigned(extent / CCollisionManager::kCellSize + (rest ? 1 : 0));
}

// The cell at an offset from (column, row), or null off the grid (also where
// a saturated index would wrap around).
CCollisionGrid* cellNear(const CCollisionManager& manager, unsigned int column, unsigned int row, Offset offset)
{
    const long long c = static_cast<long long>(column) + offset.column;
    const long long r = static_cast<long long>(row) + offset.row;
    if (c < 0 || r < 0 || c >= manager.getColumns() || r >= manager.getRows()) {
        return nullptr;
    }
    return manager.getGrid(static_cast<unsigned int>(c), static_cast<unsigned int>(r));
}

void traceBody(const char* tag, CCollisionEntity* entity)
{
    if (battle::BattleDebugFlag::getInstance()->m_bLogCollision) {
        battle::BattleDebugFlag::SyncLog("String - %s : tx : %.10f ty : %.10f cr : %.10f er : %.10f", tag,
                                         entity->getXPos(), entity->getYPos(), entity->getCollisionRadius(),
                                         entity->getEyeRadius());
    }
}
}  // namespace

CCollisionManager* CCollisionManager::current()
{
    return g_current;
}

void CCollisionManager::setCurrent(CCollisionManager* manager)
{
    g_current = manager;
}

CCollisionManager::~CCollisionManager()
{
    clear();
    if (g_current == this) {
        g_current = nullptr;
    }
}

bool CCollisionManager::init(double width, double height)
{
    clear();
    if (!std::isfinite(width) || !std::isfinite(height) ||
        static_cast<double>(cellCount(width)) * cellCount(height) > kMaxCells) {
        vela::VLLog("CCollisionManager: a world of %g x %g points is refused", width, height);
        return false;
    }
    columns = cellCount(width);
    rows = cellCount(height);
    cells.reserve(static_cast<size_t>(columns) * rows);
    for (unsigned int c = 0; c < columns; ++c) {
        for (unsigned int r = 0; r < rows; ++r) {
            cells.push_back(new CCollisionGrid(c, r, kCellSize, this));
        }
    }
    bodies = CLinkedList::create();
    bodies->retain();
    stepCounter = 0;
    return true;
}

CCollisionGrid* CCollisionManager::getGrid(unsigned int column, unsigned int row) const
{
    return column < columns && row < rows ? cells[static_cast<size_t>(column) * rows + row] : nullptr;
}

bool CCollisionManager::cellOf(CCollisionEntity* entity, unsigned int& column, unsigned int& row) const
{
    const double x = entity->getXPos();
    const double y = entity->getYPos();
    column = cellIndex(x);
    row = cellIndex(y);
    return std::isfinite(x) && std::isfinite(y);
}

bool CCollisionManager::isHasEntity(CCollisionEntity* entity) const
{
    return entity && bodies && entity->getWorld() == this;
}

void CCollisionManager::addEntity(CCollisionEntity* entity)
{
    if (!entity || !bodies || entity->getWorld() == this) {
        return;
    }
    bodies->add(entity);
    entity->setWorld(this);
    countCreated(BattleDebugTest::kCollisionManagerBodies);
    traceBody("collide-addEntity", entity);
    addToGrids(entity);
}

void CCollisionManager::addToGrids(CCollisionEntity* entity)
{
    traceBody("addToGrids", entity);
    unsigned int column, row;
    if (!cellOf(entity, column, row)) {
        return;  // no cell holds a body without a position
    }
    for (const Offset& offset : kNear) {
        CCollisionGrid* cell = cellNear(*this, column, row, offset);
        if (cell && cell->overlaps(entity)) {
            cell->addEntity(entity);
            return;
        }
    }
}

void CCollisionManager::delEntity(CCollisionEntity* entity)
{
    if (!entity || !bodies) {
        return;
    }
    unsigned int column, row;
    if (!cellOf(entity, column, row) || column >= columns || row >= rows) {
        // Still taken out everywhere: left in the lists it would outlive the battle.
        vela::VLLog("delete CCollision Unit is error !");
    }
    entity->retain();
    if (CCollisionGrid* cell = entity->getHolder()) {
        cell->delEntity(entity);
    }
    // Only bodies that hold it can lose it, and of those only the bodies of
    // the world do: one out of the world keeps what it saw. The collision
    // list is asked only when the eye list leaves one list holding it: most
    // watchers only see it, and the question reads memory of its own.
    const std::vector<CCollisionEntity*> watchers = entity->getWatchers();
    for (CCollisionEntity* body : watchers) {
        if (body->getWorld() == this) {
            const int lists = entity->listsHeldBy(body);
            const bool seen = body->hasEyeEntity(entity);
            body->delEyeEntity(entity);
            if (lists > (seen ? 1 : 0)) {
                body->delCollisionEntity(entity);
            }
        }
    }
    if (entity->getWorld() == this) {
        entity->setWorld(nullptr);
        countRemoved(BattleDebugTest::kCollisionManagerBodies);
        bodies->del(entity);
    }
    entity->release();
}

void CCollisionManager::syncUpdate(double dt)
{
    ++stepCounter;
    if (stepCounter % kStepDivider != 0) {
        return;
    }
    if (stepCounter >= kCounterWrap) {
        stepCounter = 0;
    }
    indexBodies();
    refreshing = true;
    for (CCollisionGrid* cell : cells) {
        cell->syncUpdate(dt);
    }
    refreshing = false;
}

void CCollisionManager::indexBodies()
{
    // Only held bodies can be seen, and during a refresh a body only moves
    // from one cell to another or out of the cells.
    held.clear();
    for (CCollisionGrid* cell : cells) {
        forEachContent<CCollisionEntity>(cell->getEntitys(), [this](CCollisionEntity* body) { held.push_back(body); });
    }
    sight.rebuild(columns * kCellSize, rows * kCellSize, held);
}

void CCollisionManager::calculateCollisionWithGrids(CCollisionEntity* entity)
{
    CLinkedList* eyes = entity->getEyeEntitys();
    if (eyes == nullptr) {
        return;  // a cleared body sees nothing
    }
    // What the eye list holds is marked, so that the search tells its
    // members without a lookup; the list does not change until it is over.
    const unsigned long long mark = CCollisionEntity::nextEyeMark();
    eyes->forEachUnchanged(
        [mark](vela::VLObject* member) { static_cast<CCollisionEntity*>(member)->setEyeMark(mark); });
    findSightings(entity, mark);
    for (const Sighting& sighting : sightings) {
        entity->addEyeEntity(sighting.entity);
    }
}

void CCollisionManager::refreshBody(CCollisionEntity* entity)
{
    if (entity->getEyeEntitys() == nullptr) {
        return;  // a cleared body sees nothing and touches nothing
    }
    // The check's first walk marks the eye list's members as it tests them.
    const unsigned long long mark = CCollisionEntity::nextEyeMark();
    entity->beginCheck(mark, leaving);
    findSightings(entity, mark);
    for (const Sighting& sighting : sightings) {
        entity->checkSighting(sighting.entity, leaving);
    }
    entity->endCheck(leaving);
}

void CCollisionManager::findSightings(CCollisionEntity* entity, unsigned long long mark)
{
    sightings.clear();
    unsigned int column, row;
    if (!cellOf(entity, column, row)) {
        return;
    }
    if (!refreshing) {
        indexBodies();  // a call of its own sees the world as it is now
    }
    const double x = entity->getXPos();
    const double y = entity->getYPos();
    const double eye = entity->getEyeRadius();
    const bool far = eye > kFarSight;
    // Both tests as CollisionUtils::isCircle2CircleCollision makes them,
    // from one distance.
    CollisionUtils::ReachBelow reaches(eye);
    CollisionUtils::ReachBelow seenBy(eye);
    sight.forEachNear(x, y, eye, far, [&](const CSightIndex::Body& body) {
        // Only new sightings join the eye list, so only they need testing
        // and ordering. Most bodies met are in the list, whose marks were
        // just written: asking the mark first is cheap.
        if (body.entity->getEyeMark() == mark) {
            return;
        }
        // Near cells test the other's body, the far ring its sight.
        const double squared = CollisionUtils::distanceSQ(x, y, body.x, body.y);
        const bool nearSeen = reaches(squared, body.collisionRadius);
        const bool farSeen = far && seenBy(squared, body.eyeRadius);
        if (!nearSeen && !farSeen) {
            return;
        }
        const CCollisionGrid* cell = body.entity->getHolder();
        if (cell == nullptr) {
            return;
        }
        const long long dc = static_cast<long long>(cell->getColumn()) - column;
        const long long dr = static_cast<long long>(cell->getRow()) - row;
        if (dc < -2 || dc > 2 || dr < -2 || dr > 2) {
            return;
        }
        const int rank = kRanks.of[dr + 2][dc + 2];
        if (rank < kNearCount ? nearSeen : farSeen) {
            sightings.push_back({rank, body.entity->getHolderStamp(), body.entity});
        }
    });
    // Cell by cell in search order, and in joining order within a cell.
    std::sort(sightings.begin(), sightings.end(), [](const Sighting& a, const Sighting& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.stamp < b.stamp;
    });
}

void CCollisionManager::clear()
{
    for (CCollisionGrid* cell : cells) {
        cell->clear();
        cell->release();
    }
    cells.clear();
    if (bodies) {
        forEachContent<CCollisionEntity>(bodies, [](CCollisionEntity* body) {
            body->emptyLists();
            body->setWorld(nullptr);
        });
        bodies->clear();
        bodies->release();
        bodies = nullptr;
    }
    columns = rows = 0;
    held.clear();
    sight.rebuild(0, 0, held);
}
