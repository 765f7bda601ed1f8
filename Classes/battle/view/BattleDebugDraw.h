#pragma once

class CCity;
class CCollisionEntity;
class CCollisionManager;
class CMapLayer;
class CSyncManager;
class PathFinder;

// The debug overlays of the battle logic, drawn over the map with the
// engine's primitives in map points: what the map layer draws while the
// battle's debug switches ask for it (m_bDebugServer with m_bDrawCollision,
// m_bDrawSync, m_bDrawPath). Each reads the logic's state and changes none of
// it, so the logic itself draws nothing. Main thread, inside a frame's draw.
namespace battle {

// Every cell's outline, filled red while it holds a body (the fill colour's
// components, 200, 0, 0, 5, saturate to opaque red), then every body.
void drawCollisionWorld(const CCollisionManager& world);
// The collision circle in blue and the eye circle in green, each drawn
// thicker while the list it fills holds a body.
void drawCollisionBody(const CCollisionEntity& body);
// A city's body, then its tower range as a green ellipse half as tall as
// wide, its fire radius across.
void drawCity(const CCity& city);
// The overlays of the clock's active processors: those of its bodies, cities
// with their ranges.
void drawClock(const CSyncManager& clock);
// An orange ring on every blocked path cell.
void drawBlockedCells(const PathFinder& paths);
// What the switches ask for over a battle's world: nothing unless
// m_bDebugServer is on; then its collision world (m_bDrawCollision), the
// clock's bodies (m_bDrawSync) and, with that, the blocked path cells
// (m_bDrawPath).
void drawDebugOverlays(const CMapLayer& map, const CSyncManager& clock);

}  // namespace battle
