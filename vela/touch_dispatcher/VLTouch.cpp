#include "touch_dispatcher/VLTouch.h"

#include "VLDirector.h"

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
VLPoint toGL(const VLPoint& viewPoint)
{
    return VLDirector::sharedDirector()->convertToGL(viewPoint);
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
