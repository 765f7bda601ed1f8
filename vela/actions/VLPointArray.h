#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

#include <vector>

namespace vela {

// An ordered list of control points for splines. Each point is held by
// pointer and owned by the array. Reading clamps the index to the last
// point; inserting, replacing and removing refuse an index out of range
// with a log line, and reading an empty array gives (0, 0).
//
//     VLPointArray* points = VLPointArray::create(4);
//     points->addControlPoint(VLPoint(0, 0));
//     points->addControlPoint(VLPoint(100, 50));
class VLPointArray : public VLObject {
public:
    typedef std::vector<VLPoint*> PointList;

    // Autoreleased; the capacity reserves nothing.
    static VLPointArray* create(unsigned int capacity);
    VLPointArray() = default;
    ~VLPointArray() override;

    bool initWithCapacity(unsigned int capacity);

    void addControlPoint(VLPoint point);
    // Before index; index at most count().
    void insertControlPoint(VLPoint& point, unsigned int index);
    // Index below count().
    void replaceControlPoint(VLPoint& point, unsigned int index);
    void removeControlPointAtIndex(unsigned int index);
    // The point at min(index, count() - 1), compared unsigned, so index
    // 0 - 1 also reads the last point.
    VLPoint getControlPointAtIndex(unsigned int index);
    unsigned int count();

    // The list itself. setControlPoints frees the current points and list
    // and takes ownership of the given one.
    PointList* getControlPoints() { return controlPoints; }
    void setControlPoints(PointList* points);

    // A new autoreleased array with copies of the points in reverse order.
    VLPointArray* reverse();
    void reverseInline();

    VLObject* copyWithZone(VLZone* zone) override;

private:
    void freePoints();

    PointList* controlPoints = nullptr;
};

// The point at t (0 to 1) of the cardinal-spline segment from p1 to p2; p0
// and p3 are its neighbours. Tension 0.5 gives the Catmull-Rom curve.
VLPoint vlCardinalSplineAt(VLPoint& p0, VLPoint& p1, VLPoint& p2, VLPoint& p3, float tension, float t);

}  // namespace vela
