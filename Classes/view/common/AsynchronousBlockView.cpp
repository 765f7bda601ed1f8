/*
 * Covers the screen with the waiting spinner and closes itself by a one-shot timer that starts
 * anew each time the view enters the scene.
 */
#include "view/common/AsynchronousBlockView.h"

using namespace vela;

AsynchronousBlockView* AsynchronousBlockView::create()
{
    return vlCreate<AsynchronousBlockView>(kPriority);
}

bool AsynchronousBlockView::init(int touchPriority)
{
    return BaseTouchLayer::init(touchPriority) && initSpinner("WAIT_SERVER_DATA");
}

void AsynchronousBlockView::onEnter()
{
    SpinnerBlockView::onEnter();
    scheduleOnce([this](float dt) { onTimeoutHander(dt); }, kTimeoutSeconds, "onTimeoutHander");
}

void AsynchronousBlockView::onTimeoutHander(float)
{
    close();
}
