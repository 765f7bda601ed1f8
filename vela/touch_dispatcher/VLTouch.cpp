#include "touch_dispatcher/VLTouch.h"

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

}  // namespace vela
