#pragma once

#include "cocoa/VLGeometry.h"

namespace vela::ui {

class Widget;

// The touch steps a scrolling widget takes from its own touches and from
// the touches of widgets inside it. States: 0 began, 1 moved, 2 ended,
// 3 cancelled (those of Widget::checkChildInfo).
class UIScrollInterface {
public:
    virtual ~UIScrollInterface() = default;

    virtual void handlePressLogic(const VLPoint& touchPoint) = 0;
    virtual void handleMoveLogic(const VLPoint& touchPoint) = 0;
    virtual void handleReleaseLogic(const VLPoint& touchPoint) = 0;
    virtual void interceptTouchEvent(int handleState, Widget* sender, const VLPoint& touchPoint) = 0;
};

}  // namespace vela::ui
