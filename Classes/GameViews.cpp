#include "GameViews.h"

#include "manager/ViewManager.h"
#include "tips/TipsManager.h"

void GameViews::showAlert(const std::string& text)
{
    TipsManager::showAlert(text);
}

void GameViews::showConfirmBox(const std::string& text, vela::VLObject* target, SEL_ConfirmBoxHandler handler)
{
    ConfirmBoxPresenter::current().showAlertBox(text, target, handler);
}

void GameViews::setBlockingView(bool shown)
{
    ViewManager::showAsynchronousBlockView(shown);
}
