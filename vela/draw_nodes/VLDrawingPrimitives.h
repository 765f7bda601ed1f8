#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLTypes.h"
#include "platform/VLGL.h"

namespace vela {

class VLPointArray;

// Immediate drawing of untextured lines, points and shapes, meant for a
// node's draw(). Each call draws at once from client memory with one
// shared program (fetched on first use, dropped by vlDrawFree), in the
// current colour and point size, which stay until changed. Each GL draw
// call counts in g_uNumberOfDraws. Main thread only.
//
//     vlDrawColor4B(255, 0, 0, 255);
//     vlDrawLine(VLPoint(0, 0), VLPoint(100, 100));

// Fetches the shared program and its uniform locations once.
void lazy_init();
// Releases the shared program; the next call fetches it again.
void vlDrawFree();

void vlDrawPoint(const VLPoint& point);
void vlDrawPoints(const VLPoint* points, unsigned int numberOfPoints);
void vlDrawLine(const VLPoint& origin, const VLPoint& destination);
void vlDrawRect(VLPoint origin, VLPoint destination);
// In the given colour; the current colour stays.
void vlDrawSolidRect(VLPoint origin, VLPoint destination, vlColor4F color);
// A convex polygon, drawn as a fan from its first vertex.
void vlDrawSolidPoly(const VLPoint* poli, unsigned int numberOfPoints, vlColor4F color);
void vlDrawPoly(const VLPoint* vertices, unsigned int numOfVertices, bool closePolygon);
// Angle in radians; the line to the centre closes the outline at the centre.
void vlDrawCircle(const VLPoint& center, float radius, float angle, unsigned int segments, bool drawLineToCenter,
                  float scaleX, float scaleY);
void vlDrawQuadBezier(const VLPoint& origin, const VLPoint& control, const VLPoint& destination, unsigned int segments);
void vlDrawCubicBezier(const VLPoint& origin, const VLPoint& control1, const VLPoint& control2,
                       const VLPoint& destination, unsigned int segments);
void vlDrawCardinalSpline(VLPointArray* config, float tension, unsigned int segments);
void vlDrawCatmullRom(VLPointArray* points, unsigned int segments);

void vlDrawColor4F(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void vlDrawColor4B(GLubyte r, GLubyte g, GLubyte b, GLubyte a);
// In points: multiplied by the content scale factor.
void vlPointSize(GLfloat pointSize);

}  // namespace vela
