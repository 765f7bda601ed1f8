#include "touch_dispatcher/VLTouch.h"

#include "platform/VLViewHost.h"

namespace vela {

void VLTouch::setTouchInfo(int touchId, float x, float y)
{
    id = touchId;
    prevPoint = point;
    point = VLPoint(x, y);
    if (!startPointCaptured) {
        startPoint = point;
        startPointCaptured = true;
    }
}

namespace {
// Without a director there is no projection: the point stays as it is.
VLPoint toGL(const VLPoint& viewPoint)
{
    VLViewHost* host = VLViewHost::current();
    return host ? host->convertToGL(viewPoint) : viewPoint;
}
}  // namespace

VLPoint VLTouch::getLocation() const
{
    return toGL(point);
}

VLPoint VLTouch::getPreviousLocation() const
{
    return toGL(prevPoint);
}

VLPoint VLTouch::getStartLocation() const
{
    return toGL(startPoint);
}

VLPoint VLTouch::getDelta() const
{
    return getLocation() - getPreviousLocation();
}

}  // namespace vela
