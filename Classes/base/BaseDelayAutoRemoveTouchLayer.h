#pragma once

#include "base/BaseTouchLayer.h"

// A short touch block: a touch layer at the top priority that claims and swallows each touch, and takes
// itself off its parent 0.4 s after it enters. A scene puts it up after its fade, and the guide after a dialog
// ends, so that the tap meant for what went before does not land on what comes now. Main thread only.
//
//     scene->addChild(BaseDelayAutoRemoveTouchLayer::create(), INT_MAX);
class BaseDelayAutoRemoveTouchLayer : public BaseTouchLayer {
public:
    static constexpr float kSeconds = 0.4f;

    static BaseDelayAutoRemoveTouchLayer* create() { return vela::vlCreate<BaseDelayAutoRemoveTouchLayer>(); }
    ~BaseDelayAutoRemoveTouchLayer() override;
    const char* viewName() const override { return "BaseDelayAutoRemoveTouchLayer"; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;
    void onTimerHandler(float dt);
};
