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
    scheduleOnce(VL_SCHEDULE_SELECTOR(AsynchronousBlockView::onTimeoutHander), kTimeoutSeconds);
}

void AsynchronousBlockView::onTimeoutHander(float)
{
    close();
}
