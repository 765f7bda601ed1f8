#include "battle/base/collision/CollisionManager.h"

#include "battle/BattleText.h"
#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionEntity.h"
#include "battle/base/collision/CollisionGrid.h"
#include "battle/base/collision/CollisionUtils.h"
#include "battle/include/BattleDebugFlag.h"
#include "platform/VLCommon.h"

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
            cells.push_back(new CCollisionGrid(c * kCellSize, r * kCellSize, kCellSize, this));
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
    return bodies && bodies->has(entity);
}

void CCollisionManager::addEntity(CCollisionEntity* entity)
{
    if (!entity || !bodies || bodies->has(entity)) {
        return;
    }
    bodies->add(entity);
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

CCollisionGrid* CCollisionManager::holderOf(CCollisionEntity* entity) const
{
    // A cell keeps a body while its circle still overlaps, so the holder is
    // near the centre's cell; a body that left the grid may be anywhere.
    for (CCollisionGrid* cell : cells) {
        if (cell->hasEntity(entity)) {
            return cell;
        }
    }
    return nullptr;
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
    if (CCollisionGrid* cell = holderOf(entity)) {
        cell->delEntity(entity);
    }
    forEachContent<CCollisionEntity>(bodies, [entity](CCollisionEntity* body) {
        body->delEyeEntity(entity);
        body->delCollisionEntity(entity);
    });
    bodies->del(entity);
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
    for (CCollisionGrid* cell : cells) {
        cell->syncUpdate(dt);
    }
}

void CCollisionManager::calculateCollisionWithGrids(CCollisionEntity* entity)
{
    unsigned int column, row;
    if (!cellOf(entity, column, row)) {
        return;
    }
    const double x = entity->getXPos();
    const double y = entity->getYPos();
    const double eye = entity->getEyeRadius();
    for (const Offset& offset : kNear) {
        if (CCollisionGrid* cell = cellNear(*this, column, row, offset)) {
            forEachContent<CCollisionEntity>(cell->getEntitys(), [&](CCollisionEntity* other) {
                if (CollisionUtils::isCircle2CircleCollision(x, y, eye, other->getXPos(), other->getYPos(),
                                                             other->getCollisionRadius())) {
                    entity->addEyeEntity(other);
                }
            });
        }
    }
    if (eye <= kFarSight) {
        return;
    }
    for (const Offset& offset : kFar) {
        if (CCollisionGrid* cell = cellNear(*this, column, row, offset)) {
            forEachContent<CCollisionEntity>(cell->getEntitys(), [&](CCollisionEntity* other) {
                if (CollisionUtils::isCircle2CircleCollision(other->getXPos(), other->getYPos(), other->getEyeRadius(),
                                                             x, y, eye)) {
                    entity->addEyeEntity(other);
                }
            });
        }
    }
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
            for (CLinkedList* list : {body->getEyeList(), body->getCollisionList()}) {
                if (list) {
                    list->clear();
                }
            }
        });
        bodies->clear();
        bodies->release();
        bodies = nullptr;
    }
    columns = rows = 0;
}
