/*
 * Draws the battle logic's state as shapes over the map. drawDebugOverlays reads the switches and
 * picks the overlays; these walk the collision world, the clock's processors or the path grid and
 * end in drawCollisionBody, drawCity or single shapes. Colour and line width are drawing state
 * that carries over from one call to the next, so each function sets what it needs before it
 * draws.
 */
#include "battle/view/BattleDebugDraw.h"

#include "battle/base/LinkedList.h"
#include "battle/base/collision/CollisionEntity.h"
#include "battle/base/collision/CollisionGrid.h"
#include "battle/base/collision/CollisionManager.h"
#include "battle/base/sync_processor/SyncManager.h"
#include "battle/city/City.h"
#include "battle/include/BattleDebugFlag.h"
#include "battle/map/MapLayer.h"
#include "battle/utils/algorithm/PathFinder.h"
#include "draw_nodes/VLDrawingPrimitives.h"
#include "pb/battle.pb.h"

#include <cmath>

namespace battle {
namespace {
vela::VLPoint pointOf(double x, double y)
{
    return vela::VLPoint(static_cast<float>(x), static_cast<float>(y));
}

// Draws in the colour set last, so the caller picks it first. A busy ring is 3 wide, an idle one
// 1.
void drawRing(const CVector2D& at, double radius, bool busy)
{
    glLineWidth(busy ? 3.0f : 1.0f);
    vela::vlDrawCircle(pointOf(at.x, at.y), static_cast<float>(radius), 0, 360, false, 1, 1);
}

void drawCell(const CCollisionGrid& cell)
{
    const vela::VLPoint origin = pointOf(cell.getX(), cell.getY());
    const vela::VLPoint corner = pointOf(cell.getX() + cell.getSize(), cell.getY() + cell.getSize());
    // The fill brings its own colour and comes before the outline, which would otherwise be partly
    // covered.
    if (cell.getEntitys()->size() > 0) {
        vela::vlDrawSolidRect(origin, corner, vela::vlc4f(200, 0, 0, 5));
    }
    glLineWidth(2.0f);
    vela::vlDrawColor4B(255, 255, 255, 130);
    vela::vlDrawRect(origin, corner);
}
}  // namespace

void drawCollisionWorld(const CCollisionManager& world)
{
    for (unsigned int column = 0; column < world.getColumns(); ++column) {
        for (unsigned int row = 0; row < world.getRows(); ++row) {
            drawCell(*world.getGrid(column, row));
        }
    }
    // Bodies come after all cells, so that no cell's fill hides a ring.
    forEachContent<CCollisionEntity>(world.getEntitys(), [](CCollisionEntity* body) { drawCollisionBody(*body); });
}

void drawCollisionBody(const CCollisionEntity& body)
{
    const CLinkedList* touching = body.getCollisionList();
    const CLinkedList* seen = body.getEyeEntitys();
    // A body with no radius gets no ring. Either list may be null, which counts as touching or
    // seeing nothing.
    if (body.getCollisionRadius() > 0) {
        vela::vlDrawColor4B(0, 0, 255, 255);
        drawRing(body.getPosition(), body.getCollisionRadius(), touching && touching->size() > 0);
    }
    if (body.getEyeRadius() > 0) {
        vela::vlDrawColor4B(0, 255, 0, 255);
        drawRing(body.getPosition(), body.getEyeRadius(), seen && seen->size() > 0);
    }
}

void drawCity(const CCity& city)
{
    drawCollisionBody(city);
    // Steps of a twentieth of a turn need 21 points for the last one to meet the first.
    constexpr int kRangePoints = 21;
    const int radius = city.getInfo()->attackradius();
    const CVector2D at = city.getPosition();
    vela::VLPoint outline[kRangePoints];
    for (int i = 0; i < kRangePoints; ++i) {
        const double turn = 6.2831852 * 0.05 * i;
        // Point 0 is the left end at x - radius, and point 5, a quarter turn on, lies radius / 2
        // above the centre. The halving is done in whole numbers: a radius of 125 gives 62.
        outline[i] = pointOf(at.x - radius * std::cos(turn), at.y + (radius / 2) * std::sin(turn));
    }
    glLineWidth(1.0f);
    vela::vlDrawColor4B(56, 255, 111, 255);
    vela::vlDrawPoly(outline, kRangePoints, true);
}

void drawClock(const CSyncManager& clock)
{
    forEachContent<CSyncProcessor>(clock.getProcessors(), [](CSyncProcessor* processor) {
        if (!processor->isActive()) {
            return;
        }
        // A city is a collision entity as well, so it must be tested first; in the other order it
        // would be drawn without its range. Processors that are neither are skipped.
        if (const auto* city = dynamic_cast<const CCity*>(processor)) {
            drawCity(*city);
        } else if (const auto* body = dynamic_cast<const CCollisionEntity*>(processor)) {
            drawCollisionBody(*body);
        }
    });
}

void drawBlockedCells(const PathFinder& paths)
{
    vela::vlDrawColor4B(255, 120, 20, 255);
    glLineWidth(1.0f);
    const double cell = GLOBE_GRIDE_WIDTH;
    for (int column = 0; column < paths.getColumns(); ++column) {
        for (int row = 0; row < paths.getRows(); ++row) {
            if (paths.isBlocked(column, row)) {
                // Centre and radius are both 5, so the ring touches the cell's left and lower
                // edges whatever the cell width. Rows use the same width as columns, as the cells
                // are square.
                vela::vlDrawCircle(pointOf(column * cell + 5, row * cell + 5), 5, 0, 360, false, 1, 1);
            }
        }
    }
}

void drawDebugOverlays(const CMapLayer& map, const CSyncManager& clock)
{
    const BattleDebugFlag& flags = *BattleDebugFlag::getInstance();
    // This switch rules all the others: while it is off, none of them is looked at.
    if (!flags.m_bDebugServer) {
        return;
    }
    if (flags.m_bDrawCollision && map.getCollisionManager() != nullptr) {
        drawCollisionWorld(*map.getCollisionManager());
    }
    if (flags.m_bDrawSync) {
        drawClock(clock);
        // Sits inside the sync switch, so m_bDrawPath alone draws nothing.
        if (flags.m_bDrawPath && map.getAStar() != nullptr) {
            drawBlockedCells(*map.getAStar());
        }
    }
}

}  // namespace battle
