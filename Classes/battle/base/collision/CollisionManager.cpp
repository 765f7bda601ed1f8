#include "battle/base/collision/CollisionManager.h"

#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionEntity.h"
#include "battle/base/collision/CollisionGrid.h"
#include "battle/base/collision/CollisionUtils.h"
#include "platform/VLCommon.h"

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

CCollisionManager* g_current = nullptr;

unsigned int cellIndex(double coordinate)
{
    const double quotient = coordinate / CCollisionManager::kCellSize;
    return quotient > 0 ? static_cast<unsigned int>(quotient) : 0;
}

unsigned int cellCount(double extent)
{
    return static_cast<unsigned int>(extent / CCollisionManager::kCellSize +
                                     ((static_cast<int>(extent) % 140) > 0 ? 1 : 0));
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

void CCollisionManager::cellOf(CCollisionEntity* entity, unsigned int& column, unsigned int& row)
{
    column = cellIndex(entity->getXPos());
    row = cellIndex(entity->getYPos());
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
    addToGrids(entity);
}

void CCollisionManager::addToGrids(CCollisionEntity* entity)
{
    unsigned int column, row;
    cellOf(entity, column, row);
    for (const Offset& offset : kNear) {
        CCollisionGrid* cell = getGrid(column + offset.column, row + offset.row);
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
    cellOf(entity, column, row);
    if (column >= columns || row >= rows) {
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
    cellOf(entity, column, row);
    const double x = entity->getXPos();
    const double y = entity->getYPos();
    const double eye = entity->getEyeRadius();
    for (const Offset& offset : kNear) {
        if (CCollisionGrid* cell = getGrid(column + offset.column, row + offset.row)) {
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
        if (CCollisionGrid* cell = getGrid(column + offset.column, row + offset.row)) {
            forEachContent<CCollisionEntity>(cell->getEntitys(), [&](CCollisionEntity* other) {
                if (CollisionUtils::isCircle2CircleCollision(other->getXPos(), other->getYPos(),
                                                             other->getEyeRadius(), x, y, eye)) {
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

void CCollisionManager::debugDraw()
{
    for (CCollisionGrid* cell : cells) {
        cell->debugDraw();
    }
    if (bodies) {
        forEachContent<CCollisionEntity>(bodies, [](CCollisionEntity* body) { body->debugDraw(); });
    }
}
