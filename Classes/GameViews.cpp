#include "GameViews.h"

#include "manager/ViewManager.h"

void GameViews::setBlockingView(bool shown)
{
    ViewManager::showAsynchronousBlockView(shown);
}
