#pragma once

#include "cocoa/VLGeometry.h"
#include "cocoa/VLObject.h"

namespace vela {

// One finger on the screen, kept up to date by the GL view from began to
// ended. View coordinates have their origin top left with y down; the
// GL-coordinate forms (origin bottom left, y up) go through the director.
class VLTouch : public VLObject {
public:
    VLTouch() = default;

    // Sets the id and moves the touch to (x, y); the first call also fixes
    // the start point.
    void setTouchInfo(int touchId, float x, float y);
    int getID() const { return id; }

    VLPoint getLocationInView() const { return point; }
    VLPoint getPreviousLocationInView() const { return prevPoint; }

    // In GL coordinates.
    VLPoint getLocation() const;
    VLPoint getPreviousLocation() const;
    VLPoint getStartLocation() const;
    // Current minus previous location. The previous point of a new touch is
    // the view's origin.
    VLPoint getDelta() const;

private:
    int id = 0;
    bool startPointCaptured = false;
    VLPoint startPoint;
    VLPoint point;
    VLPoint prevPoint;
};

}  // namespace vela
