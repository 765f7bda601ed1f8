#include "model/ModelViews.h"

#include "platform/VLCommon.h"

namespace {

void notInstalled(const char* name)
{
    vela::VLLog("no view shows %s", name);
}

}  // namespace

void ModelViews::showPopAttributeText(const std::vector<int>&, const std::vector<int>&)
{
    notInstalled("popAttributeText");
}

void ModelViews::showDropItems(const std::vector<DropItem>&, vela::VLPoint, int, int)
{
    notInstalled("dropItems");
}

void ModelViews::showAlert(const std::string&)
{
    notInstalled("alert");
}

void ModelViews::showConfirmBox(const std::string&, vela::VLObject*, SEL_ConfirmBoxHandler)
{
    notInstalled("confirmBox");
}

void ModelViews::setBlockingView(bool)
{
    notInstalled("blockingView");
}

void ModelViews::showVipLevelUp(int)
{
    notInstalled("vipLevelUp");
}

void ModelViews::replaceScene(const std::string&)
{
    notInstalled("switchScene");
}

void ModelViews::showGeneralActivated(int)
{
    notInstalled("generalActivated");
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

ModelViews::OverlayId ModelViews::showSceneOverlay(const std::string&)
{
    notInstalled("sceneOverlay");
    return 0;
}

void ModelViews::removeOverlay(OverlayId)
{
    notInstalled("removeOverlay");
}

void ModelViews::showDrawCardEffect(bool, const std::vector<CardInfoStruct>&)
{
    notInstalled("drawCardEffect");
}

void ModelViews::playFullScreenAnimation(const std::string&, float, float, std::function<void()>)
{
    notInstalled("fullScreenAnimation");
}

void ModelViews::showLevelUpPopup()
{
    notInstalled("levelUpPopup");
}

bool ModelViews::isInHall() const
{
    return false;
}

void ModelViews::closeGame()
{
    notInstalled("closeGame");
}

void ModelViews::showAnnouncement(const std::string&)
{
    notInstalled("announcement");
}

void ModelViews::showBattleAchievement(const std::string&, const std::string&)
{
    notInstalled("battleAchievement");
}
