/*
 * Gives the model harmless answers while no game view is installed. Requests to show or change
 * something are logged and dropped, and the return values stand for "none": 0 for an overlay, null
 * for a card, false for the hall.
 */
#include "model/ModelViews.h"

#include "platform/VLCommon.h"

namespace {

void notInstalled(const char* name)
{
    vela::VLLog("no view shows %s", name);
}

}  // namespace

void ModelViews::showAlert(const std::string&)
{
    notInstalled("alert");
}

// The answer is dropped without being called, so a caller gets neither a confirm nor a cancel.
// showNoticeBox ends here too unless overridden, and logs as confirmBox.
void ModelViews::showConfirmBox(const std::string&, vela::VLObject*, ConfirmBoxAnswer)
{
    notInstalled("confirmBox");
}

void ModelViews::setBlockingView(bool)
{
    notInstalled("blockingView");
}

void ModelViews::replaceScene(SceneName)
{
    notInstalled("switchScene");
}

ModelViews::OverlayId ModelViews::playOverlayAnimation(const std::string&, const std::string&, const std::string&,
                                                       MovementEvents)
{
    notInstalled("overlayAnimation");
    return 0;
}

ModelViews::OverlayId ModelViews::playLoopOverlay(const std::string&, const std::string&)
{
    notInstalled("loopOverlay");
    return 0;
}

ModelViews::OverlayId ModelViews::showSceneOverlay(SceneName)
{
    notInstalled("sceneOverlay");
    return 0;
}

void ModelViews::removeOverlay(OverlayId)
{
    notInstalled("removeOverlay");
}

// The callback is dropped uncalled, so without views nothing that waits on it goes ahead.
void ModelViews::playFullScreenAnimation(const std::string&, float, float, std::function<void()>)
{
    notInstalled("fullScreenAnimation");
}

void ModelViews::preloadArmatures() {}

bool ModelViews::isInHall() const
{
    return false;
}

void ModelViews::closeGame()
{
    notInstalled("closeGame");
}

vela::ui::Widget* ModelViews::makeGeneralCard(int)
{
    notInstalled("generalCard");
    return nullptr;
}
