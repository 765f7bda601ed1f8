/*
 * Runs a node along a cardinal spline, with one update() shared by four action classes.
 * startWithTarget() fixes each segment's share of the time, update() finds the segment and the
 * point on it, and the virtual updatePosition() places the node and records where it was put. That
 * record is how the next update() notices movement by others. The By form adds the start position
 * when placing and has its own way to reverse; the Catmull-Rom classes only fix the tension.
 */
#include "actions/VLActionCatmullRom.h"

#include "actions/VLPointArray.h"
#include "base_nodes/VLNode.h"

#include <typeinfo>

namespace vela {

namespace {

template <typename T>
T* createSpline(float duration, VLPointArray* points, float tension)
{
    T* action = new T();
    return vlAutoreleasedIfInit(action, action->initWithDuration(duration, points, tension));
}

// A copy is of the receiver's own class; the four forms differ in nothing
// else a copy must keep.
VLCardinalSplineTo* newOfSameClass(VLCardinalSplineTo* action)
{
    // The exact types are tested first because the cast to VLCardinalSplineBy below also succeeds
    // for a VLCatmullRomBy.
    if (typeid(*action) == typeid(VLCatmullRomTo)) {
        return new VLCatmullRomTo();
    }
    if (typeid(*action) == typeid(VLCatmullRomBy)) {
        return new VLCatmullRomBy();
    }
    if (dynamic_cast<VLCardinalSplineBy*>(action)) {
        return new VLCardinalSplineBy();
    }
    return new VLCardinalSplineTo();
}

}  // namespace

// ---- to ----

VLCardinalSplineTo::~VLCardinalSplineTo()
{
    vlReleaseNull(points);
}

VLCardinalSplineTo* VLCardinalSplineTo::create(float duration, VLPointArray* points, float tension)
{
    return createSpline<VLCardinalSplineTo>(duration, points, tension);
}

bool VLCardinalSplineTo::initWithDuration(float duration, VLPointArray* array, float value)
{
    if (!VLActionInterval::initWithDuration(duration)) {
        // Fails before the points or the tension are touched.
        return false;
    }
    setPoints(array);
    tension = value;
    return true;
}

void VLCardinalSplineTo::setPoints(VLPointArray* array)
{
    vlSetRetained(points, array);
}

VLObject* VLCardinalSplineTo::copyWithZone(VLZone* zone)
{
    // An object already in the zone was allocated by a more derived copy and is filled in here;
    // otherwise a new one is made.
    VLCardinalSplineTo* copy =
        (zone && zone->copyObject) ? static_cast<VLCardinalSplineTo*>(zone->copyObject) : newOfSameClass(this);
    // Hands the copy to the base class, which then fills it in and does not allocate another.
    VLZone own(copy);
    VLActionInterval::copyWithZone(&own);
    copy->initWithDuration(duration, points, tension);
    return copy;
}

void VLCardinalSplineTo::startWithTarget(VLNode* node)
{
    VLActionInterval::startWithTarget(node);
    unsigned int count = points->count();
    // Five points make four segments, so 0.25 each. The test also keeps count - 1 from wrapping
    // for an empty array; the 0 it yields is checked by update() before dividing.
    deltaT = count >= 2 ? 1.0f / static_cast<float>(count - 1) : 0;
    // Starting from the current position makes the first update() see no movement by others.
    previousPosition = node->getPosition();
    accumulatedDiff = VLPoint();
}

void VLCardinalSplineTo::update(float t)
{
    // No points: the node stays where it is.
    if (points->count() == 0) {
        return;
    }
    VLPoint newPosition;
    // The count is tested again because the array is shared and may have shrunk since the start,
    // while deltaT stays as it was.
    if (deltaT == 0 || points->count() < 2) {
        // No segment to run along: the one point is held.
        newPosition = points->getControlPointAtIndex(0);
    } else {
        unsigned int p;
        float lt;
        // The end is taken apart from the rest so that the path finishes on the last point itself.
        // Here p + 1 lies past the end and is expected to read as the last point, as the wrapped p
        // - 1 below does.
        if (t == 1) {
            p = points->count() - 1;
            lt = 1;
        } else {
            // With deltaT = 0.25 and t = 0.6, p is 2 and lt is (0.6 - 0.5) / 0.25 = 0.4.
            p = static_cast<unsigned int>(t / deltaT);
            lt = (t - deltaT * static_cast<float>(p)) / deltaT;
        }
        // p - 1 wraps round for the first segment: its neighbour before is the last point.
        VLPoint p0 = points->getControlPointAtIndex(p - 1);
        VLPoint p1 = points->getControlPointAtIndex(p);
        VLPoint p2 = points->getControlPointAtIndex(p + 1);
        VLPoint p3 = points->getControlPointAtIndex(p + 2);
        newPosition = vlCardinalSplineAt(p0, p1, p2, p3, tension, lt);
    }
    // Any difference from the position this action last set was made by someone else.
    VLPoint moved = target->getPosition() - previousPosition;
    if (moved.x != 0 || moved.y != 0) {
        accumulatedDiff = accumulatedDiff + moved;
        newPosition = newPosition + accumulatedDiff;
    }
    updatePosition(newPosition);
}

void VLCardinalSplineTo::updatePosition(VLPoint& newPosition)
{
    target->setPosition(newPosition);
    previousPosition = newPosition;
}

VLActionInterval* VLCardinalSplineTo::reverse()
{
    // These points are absolute, so turning their order round is enough. The result is a plain
    // VLCardinalSplineTo even for a VLCatmullRomTo; the tension carries over.
    return create(duration, points->reverse(), tension);
}

// ---- by ----

VLCardinalSplineBy* VLCardinalSplineBy::create(float duration, VLPointArray* points, float tension)
{
    return createSpline<VLCardinalSplineBy>(duration, points, tension);
}

void VLCardinalSplineBy::startWithTarget(VLNode* node)
{
    VLCardinalSplineTo::startWithTarget(node);
    // Taken anew at each start, so a repeated action goes on from where the last run ended.
    startPosition = node->getPosition();
}

void VLCardinalSplineBy::updatePosition(VLPoint& newPosition)
{
    VLPoint placed = newPosition + startPosition;
    target->setPosition(placed);
    // Must be the position with the start added. Keeping the bare offset would make update() take
    // startPosition for movement by others.
    previousPosition = placed;
}

VLActionInterval* VLCardinalSplineBy::reverse()
{
    // The steps are worked out in a copy, as the receiver's array may be shared with other
    // actions.
    auto* copy = static_cast<VLPointArray*>(points->copy());
    unsigned int count = copy->count();
    if (count == 0) {
        copy->release();
        return create(duration, VLPointArray::create(0), tension);
    }
    // Offsets into steps between neighbours (the first point stays).
    VLPoint previous = copy->getControlPointAtIndex(0);
    for (unsigned int i = 1; i < count; ++i) {
        VLPoint current = copy->getControlPointAtIndex(i);
        VLPoint step = current - previous;
        copy->replaceControlPoint(step, i);
        // The original offset is remembered, since its slot in the array now holds a step.
        previous = current;
    }
    // Traced for offsets 0, 10, 30: the steps are 0, 10, 20, reversed to 20, 10, 0. Moving the
    // first point to the front gives 0, 20, 10, and adding up the negated steps gives 0, -20, -30.
    VLPointArray* reversed = copy->reverse();
    copy->release();

    // The unchanged first point, now last, goes to the front negated...
    VLPoint first = -reversed->getControlPointAtIndex(count - 1);
    reversed->removeControlPointAtIndex(count - 1);
    reversed->insertControlPoint(first, 0);
    // ...and the negated steps add up from it.
    for (unsigned int i = 1; i < count; ++i) {
        VLPoint offset = reversed->getControlPointAtIndex(i - 1) - reversed->getControlPointAtIndex(i);
        reversed->replaceControlPoint(offset, i);
    }
    return create(duration, reversed, tension);
}

// ---- Catmull-Rom ----

VLCatmullRomTo* VLCatmullRomTo::create(float duration, VLPointArray* points)
{
    return createSpline<VLCatmullRomTo>(duration, points, 0.5f);
}

VLCatmullRomBy* VLCatmullRomBy::create(float duration, VLPointArray* points)
{
    return createSpline<VLCatmullRomBy>(duration, points, 0.5f);
}

}  // namespace vela
