#include "GameViews.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/SceneManager.h"
#include "manager/ViewManager.h"
#include "scene/CreateCharacter/CreateCharacterScene.h"
#include "scene/EnterGame/EnterGameScene.h"
#include "scene/Hall/HallScene.h"
#include "scene/Interlude/InterludeAnimationScene.h"
#include "scene/Login/LoginScene.h"
#include "scene/PVP/PVPModeChooseView.h"
#include "tips/TipsManager.h"
#include "view/common/CharacterLevelUpPopupPanel.h"
#include "view/common/FullScreenAnimationView.h"
#include "view/hall/PopTextManager.h"
#include "view/pve/PveLoadingView.h"

#include <climits>
#include <map>

using namespace vela;

namespace {

VLScene* runningScene()
{
    return VLDirector::sharedDirector()->getRunningScene();
}

}  // namespace

void GameViews::showPopAttributeText(const std::vector<int>& codes, const std::vector<int>& amounts)
{
    PopTextManager::sharedPopTextManager()->popAttributeText(codes, amounts);
}

void GameViews::showAlert(const std::string& text)
{
    TipsManager::showAlert(text);
}

void GameViews::showConfirmBox(const std::string& text, VLObject* target, SEL_ConfirmBoxHandler handler)
{
    ConfirmBoxPresenter::current().showAlertBox(text, target, handler);
}

void GameViews::setBlockingView(bool shown)
{
    ViewManager::showAsynchronousBlockView(shown);
}

void GameViews::replaceScene(const std::string& scene)
{
    static const std::map<std::string, VLScene* (*)()> kScenes = {
        {"createCharacter", &CreateCharacterScene::scene},
        {"enterGame", &EnterGameScene::scene},
        {"hall", &HallScene::scene},
        {"interlude", &InterludeAnimationScene::scene},
        {"login", &LoginScene::scene},
        {"pveLoading", &CPveLoadingView::scene},
        {"pvpModeChoose", &PVPModeChooseView::scene},
    };
    const auto found = kScenes.find(scene);
    if (found == kScenes.end()) {
        ModelViews::replaceScene(scene);
        return;
    }
    SceneManager::getInstance()->replaceScene(found->second());
}

void GameViews::playFullScreenAnimation(const std::string& path, float x, float y, std::function<void()> done)
{
    FullScreenAnimationView* view = FullScreenAnimationView::create(path, x, y);
    if (!view || !runningScene()) {
        VLLog("no full-screen animation %s", path.c_str());
        if (done) {
            done();  // what follows the animation still follows
        }
        return;
    }
    view->addOnCompleteEventListener(std::move(done));
    runningScene()->addChild(view, 0);
}

void GameViews::showLevelUpPopup()
{
    CharacterLevelUpPopupPanel* panel = CharacterLevelUpPopupPanel::create();
    VL_RETURN_IF(!panel || !runningScene(), , "no level-up pop-up");
    runningScene()->addChild(panel, INT_MAX);
}

void GameViews::closeGame()
{
    VLLog("the game closes");
    VLDirector::sharedDirector()->end();
}
