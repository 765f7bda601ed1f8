#pragma once

#include <climits>

// Where a view lies on the running scene and when it is asked for a touch:
// the higher its layer, the higher its z-order and the lower (earlier) its
// touch priority, so that a view drawn over another also takes the touch
// first. A view's widgets are asked just before the view itself
// (widgetPriority), and a question a view asks of its own (the retry box of
// the reconnect view) goes just above it (above()).
//
//     scene->addChild(box, ViewDepths::kTips.zOrder);
//     box->setTouchPriority(ViewDepths::kTips.touchPriority);
struct ViewDepth {
    int zOrder;
    int touchPriority;

    constexpr int widgetPriority() const { return touchPriority - 1; }
    constexpr ViewDepth above() const { return ViewDepth{zOrder + kStep / 2, touchPriority - kStep / 2}; }

    // The room each layer leaves for the views just above it.
    static constexpr int kStep = 16;
};

namespace ViewDepths {

// The hall's own screen and its toolbars.
inline constexpr ViewDepth kHall{0, 0};
// The full-screen panels over the hall.
inline constexpr ViewDepth kPanel{100, -1000};
// The pop-up panels over them.
inline constexpr ViewDepth kPopup{200, -2000};
// The alert boxes and transient alerts.
inline constexpr ViewDepth kTips{INT_MAX - 2 * ViewDepth::kStep, INT_MIN + 2 * ViewDepth::kStep};
// The views that stop every touch while the game waits for the server.
inline constexpr ViewDepth kBlockers{INT_MAX - ViewDepth::kStep, INT_MIN + ViewDepth::kStep};
// The touch mask, ahead of everything.
inline constexpr ViewDepth kMask{INT_MAX, INT_MIN};

// Above every sibling within a view (a panel's currency strip).
inline constexpr int kTopChild = INT_MAX;

}  // namespace ViewDepths
