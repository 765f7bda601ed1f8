#pragma once

#include "actions/VLActionInterval.h"
#include "cocoa/VLGeometry.h"

namespace vela {

class VLPointArray;

// Moves the target along a cardinal spline through control points over the
// action's duration, each segment taking an equal share of the time. The
// point array is shared (retained) with copies; changing it changes the path
// from the next update on. The first segment takes the last control point
// as the point before the first one (the index wraps round), which keeps
// paths made for it unchanged.
//
// Other movers stack: in each update in which the target was moved by
// someone else since the previous one, that movement is added to a running
// offset, and the offset to the spline point. A path of fewer than two
// points holds its one point (or (0, 0)).
//
//     VLPointArray* path = VLPointArray::create(4);
//     path->addControlPoint(vlp(0, 0));
//     path->addControlPoint(vlp(200, 120));
//     path->addControlPoint(vlp(400, 0));
//     bird->runAction(VLCatmullRomTo::create(3, path));
class VLCardinalSplineTo : public VLActionInterval {
public:
    ~VLCardinalSplineTo() override;

    // Points in the parent's space. Autoreleased, or null when the
    // initialiser fails.
    static VLCardinalSplineTo* create(float duration, VLPointArray* points, float tension);
    bool initWithDuration(float duration, VLPointArray* points, float tension);

    VLObject* copyWithZone(VLZone* zone) override;
    void update(float t) override;
    void startWithTarget(VLNode* node) override;
    // The same path backwards.
    VLActionInterval* reverse() override;

    // Places the target; the By form adds its start position.
    virtual void updatePosition(VLPoint& newPosition);

    VLPointArray* getPoints() { return points; }
    void setPoints(VLPointArray* array);

protected:
    VLPointArray* points = nullptr;
    float deltaT = 0;  // share of the time per segment
    float tension = 0;
    VLPoint previousPosition;
    VLPoint accumulatedDiff;
};

// Points are offsets from where the target stood at the start.
class VLCardinalSplineBy : public VLCardinalSplineTo {
public:
    static VLCardinalSplineBy* create(float duration, VLPointArray* points, float tension);

    void startWithTarget(VLNode* node) override;
    // The path back from the last offset to the first, relative to where
    // the reversed action starts.
    VLActionInterval* reverse() override;
    void updatePosition(VLPoint& newPosition) override;

protected:
    VLPoint startPosition;
};

// Tension 0.5.
class VLCatmullRomTo : public VLCardinalSplineTo {
public:
    static VLCatmullRomTo* create(float duration, VLPointArray* points);
};

class VLCatmullRomBy : public VLCardinalSplineBy {
public:
    static VLCatmullRomBy* create(float duration, VLPointArray* points);
};

}  // namespace vela
