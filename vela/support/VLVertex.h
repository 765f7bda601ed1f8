#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLTypes.h"

namespace vela {

// Turns a polyline into the two edge vertices per point of a triangle strip
// `stroke` wide: vertices[2i] and vertices[2i + 1] for points[i], for the
// points from `offset` to offset + nuPoints - 1 (earlier ones are kept). At
// sharp corners the edge pair is taken along the bisector; pairs that would
// cross are swapped so the strip does not twist. Fewer than two points in
// all: nothing.
void vlVertexLineToPolygon(VLPoint* points, float stroke, vlVertex2F* vertices, unsigned int offset,
                           unsigned int nuPoints);

// Where the line C-D crosses the line A-B, as a fraction of A-B in *T (0 at
// A, 1 at B). False when either line is a point or the two are parallel.
bool vlVertexLineIntersect(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Dx, float Dy, float* T);

}  // namespace vela
