#include "base/BaseDelayAutoRemoveTouchLayer.h"

#include "base/ViewDepths.h"
#include "cocoa/VLKeepAlive.h"

using namespace vela;

BaseDelayAutoRemoveTouchLayer::~BaseDelayAutoRemoveTouchLayer() = default;

bool BaseDelayAutoRemoveTouchLayer::init()
{
    return BaseTouchLayer::init(ViewDepths::kMask.touchPriority);
}

void BaseDelayAutoRemoveTouchLayer::onEnter()
{
    BaseTouchLayer::onEnter();
    scheduleOnce([this](float dt) { onTimerHandler(dt); }, kSeconds, "autoRemove");
}

void BaseDelayAutoRemoveTouchLayer::onTimerHandler(float)
{
    VLKeepAlive alive(this);  // its parent held the last reference
    removeFromParent();
    // Said for whoever plays by the log (the window tests): from here touches reach what is below.
    VLLog("BaseDelayAutoRemoveTouchLayer: touches pass again");
}
