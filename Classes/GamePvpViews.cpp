/*
 * Answers the PVP matching model with the game's own scenes and boxes. Questions about the current
 * state are read from the battle status, the find-opponent view and the hall at each call, so
 * nothing is cached here. Requests to show something build the view first and touch the running
 * scene only once that has worked; otherwise they log and leave the screen as it was. Invitations
 * arrive through a notice subscribed to in the constructor, not through the interface.
 */
#include "GamePvpViews.h"

#include "VLDirector.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/SceneManager.h"
#include "model/data/BattleStatus.h"
#include "platform/VLCommon.h"
#include "scene/Hall/HallScene.h"
#include "scene/PVP/PVPModeChooseView.h"
#include "tips/AlertBox.h"
#include "tips/TipsManager.h"
#include "view/pvp/MatchPlayerIngView.h"
#include "view/pvp/PVPFindOpponentModeView.h"
#include "view/pvp/PVPFirstGuide.h"

using namespace vela;

// The handler captures nothing and calls a static function, so it does not depend on this object's
// state.
GamePvpViews::GamePvpViews()
    : invitationBanners(PvpNotices::kShowInvitationBanner.observe(
          [](const PvpNotices::Invitation* invitation) { showInvitationBanner(*invitation); }))
{}

bool GamePvpViews::isBattleRunning() const
{
    return BattleStatus::current().isBattleRunning();
}

bool GamePvpViews::isFindOpponentViewShown() const
{
    return PVPFindOpponentModeView::isAtCurView_;
}

bool GamePvpViews::isInHall() const
{
    return HallScene::isInRunningScene();
}

// The view comes back through the pointer so that a caller can fill it; use it only when the
// returned scene is not null, since it may be set even when the hub failed.
VLScene* GamePvpViews::findOpponentScene(PVPFindOpponentModeView** view)
{
    PVPModeChooseView* hub = PVPModeChooseView::create();
    *view = PVPFindOpponentModeView::create();
    if (!hub || !*view) {
        return nullptr;
    }
    VLScene* scene = VLScene::create();
    scene->addChild(hub);
    hub->addChild(*view);
    return scene;
}

void GamePvpViews::showInvitationMatch(const std::vector<pb::MatchPlayerDef>& players)
{
    PVPFindOpponentModeView* view = nullptr;
    VLScene* scene = findOpponentScene(&view);
    VL_RETURN_IF(!scene, , "no PVP scene for the invitation match");
    // Filled before the switch, so the scene never appears without its players.
    view->onUpdateInfo(&players);
    SceneManager::getInstance()->replaceScene(scene, 0);
}

void GamePvpViews::endGuidedMatch()
{
    // Stopped first, so the guide ends even when the scene cannot be made.
    CPVPFirstGuide::stop();
    PVPFindOpponentModeView* view = nullptr;
    VLScene* scene = findOpponentScene(&view);
    VL_RETURN_IF(!scene, , "no PVP scene after the guided match");
    SceneManager::getInstance()->replaceScene(scene);
}

void GamePvpViews::showInvitationBanner(const PvpNotices::Invitation& invitation)
{
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    // No running scene leaves the banner null too, so the one check below covers both cases.
    MatchPlayerIngView* banner = running ? MatchPlayerIngView::create() : nullptr;
    VL_RETURN_IF(!banner, , "no banner for the invitation of %s", invitation.fromCharId.c_str());
    banner->setText(invitation.inviterText, invitation.promptText, invitation.powerText, invitation.fromCharId);
    // Later banners stack beneath the earlier ones, and take touches after them.
    banner->setTouchPriority(invitation.touchPriority);
    banner->setPosition(vela::VLPoint(170, 95));
    running->addChild(banner, invitation.zOrder);
}

void GamePvpViews::showNobodyFoundBox(const std::string& text, VLObject* owner, ConfirmBoxAnswer answer)
{
    AlertBox* box =
        TipsManager::showAlertBox(text, owner, std::move(answer), "ui/common/text_img/continue_find_txt.png", true,
                                  "ui/common/text_img/send_invate.png", nullptr);
    VL_RETURN_IF(!box, , "no nobody-found box");
    box->exchangeButtonPosition();  // searching again is the left-hand answer here
}
