// The guide's actions and the overlays they put up: the dialog view, the
// arrow mask, the timed actions of an arrow and the screen shake.
#include "view/guide/RookieGuide.h"

#include "VLDirector.h"
#include "base/BaseDelayAutoRemoveTouchLayer.h"
#include "base/ViewNotices.h"
#include "battle/view/BattleEffectActions.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/ManagerNotices.h"
#include "manager/TimerManager.h"
#include "model/data/RookieGuideData.h"
#include "model/proxy/RookieGuideProxy.h"
#include "platform/VLCommon.h"
#include "view/guide/ArrowMaskView.h"
#include "view/guide/DialogView.h"
#include "view/guide/GuideNotices.h"
#include "view/hall/HallNotices.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <unordered_map>

using namespace vela;

namespace {

VLScene* runningScene()
{
    return VLDirector::sharedDirector()->getRunningScene();
}

}  // namespace

GuideModuleData* RookieGuide::actingModule() const
{
    if (currentMainLineGuide) {
        return currentMainLineGuide;
    }
    return currentIndependentGuide;
}

// "ShowModuleActivationView", "ShowArrowGroup" and "ShowArrowStep" are accepted and do nothing.
const std::unordered_map<std::string, RookieGuide::Action> RookieGuide::kActions = {
    {"ShowDialogGroup",
     [](RookieGuide& guide, const std::string& name) {
         GuideModuleData* module = guide.mainLineGuideActived
                                       ? static_cast<GuideModuleData*>(guide.currentMainLineGuide)
                                       : guide.currentIndependentGuide;
         if (!module) {
             return;
         }
         auto found = module->dialogGroups.find(name);
         if (found != module->dialogGroups.end()) {
             guide.currentDialogGroup = found->second.get();
         }
         if (guide.currentDialogGroup) {
             guide.showDialogView(guide.currentDialogGroup);
         }
     }},
    {"ShowArrowView",
     [](RookieGuide& guide, const std::string& name) {
         GuideModuleData* module = guide.actingModule();
         if (!module) {
             return;
         }
         auto found = module->arrows.find(name);
         if (found == module->arrows.end()) {
             VLMessageBox(("arrow guide <" + name + "> not found!").c_str(), "");
             return;
         }
         guide.showArrowMaskView(found->second.get());
     }},
    {"SaveProgress",
     [](RookieGuide& guide, const std::string&) {
         if (!guide.currentMainLineGuide) {
             vela::VLLog("RookieGuide: SaveProgress without a main-line step");
             return;
         }
         RookieGuideProxy::getInstance()->sendSaveGuideInfoReq(std::to_string(guide.currentMainLineGuide->step), true);
     }},
    {"SaveIndependentGuide",
     [](RookieGuide& guide, const std::string&) {
         if (!guide.currentIndependentGuide) {
             vela::VLLog("RookieGuide: SaveIndependentGuide without a running guide");
             return;
         }
         RookieGuideProxy::getInstance()->sendSaveGuideInfoReq(guide.currentIndependentGuide->module, false);
         guide.currentIndependentGuide = nullptr;
         guide.independentGuideActived = false;
         guide.hideOverlays();
         ManagerNotices::kEnableTouchMask.post(false);
     }},
    {"CompleteGuideStep", [](RookieGuide& guide, const std::string&) { guide.onCompleteGuideStep(); }},
    {"ActivateModule",
     [](RookieGuide& guide, const std::string& module) {
         if (RookieGuideData::getInstance()->isModuleActived(module)) {
             HallNotices::kUnfoldToolBar.post(true);
             guide.checkIndependentGuideCondition("ACTIVATE_MODULE", module);
         } else {
             RookieGuideProxy::getInstance()->sendAcivateModuleReq(module);
         }
     }},
    {"UnfoldToolbar", [](RookieGuide& guide, const std::string&) { guide.unfoldToolBar(); }},
    {"ExitArrowGroup", [](RookieGuide& guide, const std::string&) { guide.dropArrowMaskView(); }},
    {"HideArrowView", [](RookieGuide& guide, const std::string&) { guide.dropArrowMaskView(); }},
    {"HideDialogView",
     [](RookieGuide& guide, const std::string&) {
         if (onScene(guide.dialogView)) {
             guide.dialogView->removeFromParent();
             vlReleaseNull(guide.dialogView);
         }
     }},
    {"PauseGuide", [](RookieGuide& guide, const std::string&) { guide.pauseGuide(); }},
    {"RefreshGuide", [](RookieGuide& guide, const std::string&) { guide.refreshGuide(); }},
    {"ShowView", [](RookieGuide&, const std::string& view) { GuideNotices::kShowView.post(view.c_str()); }},
    {"AutoCloseView", [](RookieGuide&, const std::string&) { ViewNotices::kRookieGuideAutoRemoveView.post(); }},
    {"ShowPVESectionGradeView",
     [](RookieGuide&, const std::string& place) { GuideNotices::kShowPveSectionGradeView.post(place.c_str()); }},
    {"ShakeScreen", [](RookieGuide& guide, const std::string&) { guide.shakeScreen(0.8f, 8, nullptr); }},
    {"ShowNextDialogItem",
     [](RookieGuide& guide, const std::string&) {
         if (onScene(guide.dialogView)) {
             guide.dialogView->showDiaglogContent();
         }
     }},
    {"BlockCheckPoint",
     [](RookieGuide& guide, const std::string& id) { guide.blockCheckPoint(std::atoi(id.c_str())); }},
    {"RestoreCheckPoint", [](RookieGuide& guide, const std::string&) { guide.restoreBlockedCheckPoints(); }},
    {"PostNotification",
     [](RookieGuide&, const std::string& name) {
         // A name from the guide file: a notice without payload, whoever observes it.
         const Notice<> named{name.c_str()};
         named.post();
     }},
};

void RookieGuide::executeAction(const std::string& key, const std::string& value)
{
    vela::VLLog("RookieGuide::executeAction key:<%s> value:<%s>", key.c_str(), value.c_str());
    const auto action = kActions.find(key);
    if (action != kActions.end()) {
        action->second(*this, value);
    }
}

void RookieGuide::blockCheckPoint(int id)
{
    GuideModuleData* module = actingModule();
    if (!module) {
        return;
    }
    auto& points = module->checkPoints;
    auto found = std::find_if(points.begin(), points.end(), [id](const auto& point) { return point->id == id; });
    if (found == points.end()) {
        return;
    }
    // Moved, not freed: its actions may be the ones running now.
    if (currentMainLineGuide) {
        currentMainLineGuide->blockedCheckPoints.push_back(std::move(*found));
    } else {
        retiredCheckPoints.push_back(std::move(*found));
    }
    points.erase(found);
}

void RookieGuide::showDialogView(GuideDialogGroupData* group)
{
    dropArrowMaskView();
    if (!dialogView) {
        dialogView = DialogView::create();
        if (!dialogView) {
            return;
        }
        dialogView->retain();
        dialogView->addDialogEventListener([this](GuideDialogGroupData* done) { onDialogCompleteHandler(done); });
    }
    dialogView->setDialogGroup(group);
    // The group may have finished at once (no lines): then it is not shown.
    if (!onScene(dialogView) && dialogView->isShowingGroup() && runningScene()) {
        runningScene()->addChild(dialogView, kOverlayZOrder);
        ManagerNotices::kEnableTouchMask.post(false);
    }
}

void RookieGuide::onDialogCompleteHandler(GuideDialogGroupData* group)
{
    ManagerNotices::kEnableTouchMask.post(true);
    if (group) {
        executeActions(group->onComplete);
    }
    ManagerNotices::kEnableTouchMask.post(false);
    // For a moment every touch is swallowed, so that the taps that closed the dialog reach nothing: added after
    // the actions, it comes before an arrow or dialog they put up (a later handler of one priority goes first),
    // whose spot would otherwise pass such a tap to nothing and take the arrow away.
    if (VLScene* scene = runningScene()) {
        scene->addChild(BaseDelayAutoRemoveTouchLayer::create(), kOverlayZOrder);
    }
    if (currentDialogGroup == group) {
        currentDialogGroup = nullptr;
    }
}

void RookieGuide::showArrowMaskView(GuideArrowData* arrow)
{
    dropArrowMaskView();
    arrowMaskView = ArrowMaskView::create();
    if (!arrowMaskView) {
        return;
    }
    // Kept until it leaves the scene or the guide drops it: one added to no scene, or to a scene that is
    // being torn down, never hears of leaving.
    arrowMaskView->retain();
    arrowMaskView->addViewHidEventListener([this](ArrowMaskView* view) { onArrowMaskViewHid(view); });
    arrowMaskView->setArrowData(arrow);
    if (VLScene* scene = runningScene()) {
        scene->addChild(arrowMaskView, kOverlayZOrder);
    }
    if (timerActionRunning) {
        removeTimerActionHandler();
    }
    if (arrow->timerAction) {
        timerActionRunning = true;
        vela::VLLog("RookieGuide::showArrowMaskView---->timer action countdown:%d", arrow->timerAction->timer);
        const GuideConditionActions* actions = &arrow->timerAction->actions;
        TimerManager::sharedTimerManager()->addTimer(
            kTimerActionCountdown, nullptr,
            [this, actions] {
                vela::VLLog("RookieGuide::onTimerAction---->timer over");
                if (timerActionRunning) {
                    TimerManager::sharedTimerManager()->removeTimer(kTimerActionCountdown);
                    executeActions(*actions);
                }
            },
            arrow->timerAction->timer, false);
    }
    ManagerNotices::kEnableTouchMask.post(false);
}

void RookieGuide::onArrowMaskViewHid(ArrowMaskView* view)
{
    if (arrowMaskView == view) {
        arrowMaskView = nullptr;
        view->autorelease();  // the scene lets it go after its onExit
    }
}

void RookieGuide::dropArrowMaskView()
{
    ArrowMaskView* view = arrowMaskView;
    arrowMaskView = nullptr;
    if (!view) {
        return;
    }
    view->addViewHidEventListener(nullptr);
    if (onScene(view)) {
        view->removeFromParent();
    }
    view->autorelease();  // at the frame's end: the overlay's own touch may be what dropped it
}

void RookieGuide::removeTimerActionHandler()
{
    vela::VLLog("RookieGuide::removeTimerActionHandler");
    TimerManager::sharedTimerManager()->removeTimer(kTimerActionCountdown);
    timerActionRunning = false;
}

void RookieGuide::shakeScreen(float duration, float strength, const GuideConditionActions* actions)
{
    if (VLScene* scene = runningScene()) {
        scene->runAction(VLShake::create(duration, strength));
    }
    // Two ticks a second of shaking, and at least one: a short shake still runs what follows it.
    const int ticks = std::max(1, static_cast<int>(duration * 2));
    shakePending = true;
    TimerManager::sharedTimerManager()->addTimer(
        kShakeCountdown, nullptr,
        [this, actions] {
            TimerManager::sharedTimerManager()->removeTimer(kShakeCountdown);
            shakePending = false;
            if (actions) {
                executeActions(*actions);
            }
        },
        ticks, false);
}
