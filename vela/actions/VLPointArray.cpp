/*
 * Keeps spline control points as heap copies in a list the object owns, and evaluates one
 * cardinal-spline segment. initWithCapacity makes the list and must run before the point methods,
 * which use it unchecked. Both reverse and copyWithZone build a new list of copied points and hand
 * it over through setControlPoints, so the result shares no point with its source.
 */
#include "actions/VLPointArray.h"

#include "platform/VLCommon.h"

#include <algorithm>

namespace vela {

VLPointArray* VLPointArray::create(unsigned int capacity)
{
    VLPointArray* array = new VLPointArray();
    array->initWithCapacity(capacity);
    array->autorelease();
    return array;
}

VLPointArray::~VLPointArray()
{
    freePoints();
}

bool VLPointArray::initWithCapacity(unsigned int)
{
    freePoints();
    controlPoints = new PointList();
    return true;
}

void VLPointArray::freePoints()
{
    if (!controlPoints) {
        return;
    }
    for (VLPoint* point : *controlPoints) {
        delete point;
    }
    delete controlPoints;
    controlPoints = nullptr;
}

void VLPointArray::addControlPoint(VLPoint point)
{
    controlPoints->push_back(new VLPoint(point));
}

void VLPointArray::insertControlPoint(VLPoint& point, unsigned int index)
{
    // An index equal to count() passes and appends; a refusal comes before anything is allocated.
    VL_RETURN_IF(index > count(), , "index %u past the %u points", index, count());
    controlPoints->insert(controlPoints->begin() + index, new VLPoint(point));
}

void VLPointArray::replaceControlPoint(VLPoint& point, unsigned int index)
{
    VL_RETURN_IF(index >= count(), , "no point %u of %u", index, count());
    VLPoint* stored = (*controlPoints)[index];
    stored->x = point.x;
    stored->y = point.y;
}

void VLPointArray::removeControlPointAtIndex(unsigned int index)
{
    VL_RETURN_IF(index >= count(), , "no point %u of %u", index, count());
    // The point goes first, while its slot can still be read; erase drops the pointer without
    // freeing what it points to.
    delete (*controlPoints)[index];
    controlPoints->erase(controlPoints->begin() + index);
}

VLPoint VLPointArray::getControlPointAtIndex(unsigned int index)
{
    // Without this guard count() - 1 would wrap to the largest unsigned value and the read would
    // hit an empty list.
    VL_RETURN_IF(count() == 0, VLPoint(), "no points to read");
    return *(*controlPoints)[std::min(index, count() - 1)];
}

unsigned int VLPointArray::count()
{
    return static_cast<unsigned int>(controlPoints->size());
}

void VLPointArray::setControlPoints(PointList* points)
{
    freePoints();
    controlPoints = points;
}

VLPointArray* VLPointArray::reverse()
{
    auto* reversed = new PointList();
    reversed->reserve(controlPoints->size());
    for (auto it = controlPoints->rbegin(); it != controlPoints->rend(); ++it) {
        reversed->push_back(new VLPoint(**it));
    }
    VLPointArray* array = create(0);
    array->setControlPoints(reversed);
    return array;
}

void VLPointArray::reverseInline()
{
    const unsigned int n = count();
    // Swaps pointers, not points: with 5 points two swaps run and the middle one stays.
    for (unsigned int i = 0; i < n / 2; ++i) {
        std::swap((*controlPoints)[i], (*controlPoints)[n - 1 - i]);
    }
}

VLObject* VLPointArray::copyWithZone(VLZone*)
{
    auto* points = new PointList();
    points->reserve(controlPoints->size());
    for (VLPoint* point : *controlPoints) {
        points->push_back(new VLPoint(*point));
    }
    VLPointArray* copy = new VLPointArray();
    copy->initWithCapacity(0);
    copy->setControlPoints(points);
    return copy;
}

// Weights the four points by cubic polynomials whose sum is 1. At t = 0 the weights are 0, 1, 0,
// 0, which gives p1; at t = 1 they are 0, 0, 1, 0, which gives p2. Tension 1 makes s 0 and removes
// the pull of p0 and p3.
VLPoint vlCardinalSplineAt(VLPoint& p0, VLPoint& p1, VLPoint& p2, VLPoint& p3, float tension, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float s = (1 - tension) / 2;
    const float b1 = s * (-t3 + 2 * t2 - t);
    const float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    const float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    const float b4 = s * (t3 - t2);
    return VLPoint(p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4);
}

}  // namespace vela
