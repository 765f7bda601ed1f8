/*
 * Runs a match search from the tap on the search button to the loading of the battle, mostly by
 * reacting to notices observed from onEnter on. The formation panel answers the tap with the
 * notice that sends the request and starts the timers for the guide and for giving up. A stop, a
 * give-up, a result or the guide's takeover ends the search and removes its animation. The
 * pointers searching and loadingAim are borrowed from the node tree and cleared on removal, while
 * waiting holds its own reference.
 */
#include "view/pvp/PVPFindOpponentModeView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/System/UITouchGroup.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "VLDirector.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "base/ViewDepths.h"
#include "battle/net/BattleLoadingNotices.h"
#include "battle/net/BattleNet.h"
#include "cocoa/VLKeepAlive.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/WealthSeams.h"
#include "mediator/ApplicationMediator.h"
#include "model/PvpNotices.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/ModelReactions.h"
#include "model/proxy/PVPProxy.h"
#include "pb/battle.pb.h"
#include "platform/VLCommon.h"
#include "sprite_nodes/VLSprite.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/formation/FormationNotices.h"
#include "view/pvp/MatchPlayerSelfIngView.h"
#include "view/pvp/PVPFirstGuide.h"
#include "view/pvp/PvpViewNotices.h"

using namespace vela;
using extension::VLArmature;

namespace {

constexpr const char* kMusic = "sound/notbattle/music/space.mp3";
constexpr const char* kGuideVoice = "sound/xuejie/103.mp3";
constexpr int kFindTweenEasing = 10000;
constexpr float kFindSlideSeconds = 0.2f;
// Both figures stand this far above their frame's centre, in the frame above the name plate.
constexpr float kFigureRaise = 40;
constexpr int kLoadingLayerZ = 100;

// Shown: visible and taking touches; hidden: neither.
void show(ui::Widget* widget, bool shown)
{
    widget->setVisible(shown);
    widget->setTouchEnabled(shown);
}

// The file's data is registered before create looks the armature up by name. Null comes back when
// that fails, and both callers go on without the animation.
VLArmature* playArmature(const char* file, const char* name)
{
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    VLArmature* armature = VLArmature::create(name);
    VL_RETURN_NULL_IF(!armature, "PVPFindOpponentModeView: no armature %s", name);
    armature->getAnimation()->playWithIndex(0, -1, -1, -1, kFindTweenEasing);
    return armature;
}

bool hasPlayedTheGuidedMatch()
{
    return PVEData::getInstance()->getPVEPassRecord(PVPFindOpponentModeView::kGuideChapter,
                                                    PVPFindOpponentModeView::kGuideSection) != nullptr;
}

// The find-opponent views on screen: across a fade the new scene's view
// enters before the old scene's leaves.
int viewsOnScreen = 0;

}  // namespace

// Follows the count of views in onEnter and onExit, so a view that leaves does not clear it for
// one that has already entered.
bool PVPFindOpponentModeView::isAtCurView_ = false;

PVPFindOpponentModeView::~PVPFindOpponentModeView()
{
    // Drops the reference onShowInvating took, for a view that goes while the panel is still up.
    vlReleaseNull(waiting);
}

bool PVPFindOpponentModeView::init()
{
    if (!BaseTouchLayer::init(ViewDepths::kPanel.touchPriority)) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1, 200);
    ui::ImageView* background = nullptr;
    // bindWidgets comes after the layout has loaded, since it looks the widgets up in it. A
    // missing widget fails init, so the later methods use the widget pointers unchecked.
    if (!loadLayout(kLayout, ViewDepths::kPanel.widgetPriority()) || !bind(background, "background_pvp_image") ||
        !bindWidgets()) {
        return false;
    }
    background->loadTexture("ui_background/pvp_find_opponent_bg.jpg");
    actionPowerTip->setVisible(false);
    actionPowerTip->setText(LanguageManager::translate("ROBOT_MODE_TIPS2").c_str());
    loadingBar->loadTexture("ui_background/loading_bar.png");
    loadingBar->setPercent(0);
    loadingBarBase->loadTexture("ui_background/loading_bar_base.png");
    loadingBar->setVisible(false);
    loadingBarBase->setVisible(false);
    showSearch(true);
    layoutGroup()->setPosition(VLPoint(0, visible.height));  // above the screen until it slides in
    return true;
}

bool PVPFindOpponentModeView::bindWidgets()
{
    return bind(opponentNameBase, "opponent_name_base") && bind(opponentName, "opponent_name") &&
           bind(ownNameBase, "self_name_base") && bind(ownName, "self_name") &&
           bind(actionPowerTip, "xingdongli_text") && bind(avatarSelf, "avatar_self") &&
           bind(avatarOpponent, "avatar_opponent") && bind(searchButton, "button_search") &&
           bind(stopButton, "button_stop") && bind(closeButton, "button_close") && bind(loadingBar, "loading_bar") &&
           bind(loadingBarBase, "loading_bar_base") && onTap("button_close", [this] { onTouchButtonCloseHandler(); }) &&
           onTap("button_search", [this] { startSearchPlayer(); }) &&
           onTap("button_stop", [this] { onStopSearchHandler(); });
}

void PVPFindOpponentModeView::addOwnAvatar()
{
    // Made on the first entry: the avatar starts its expression's delay at
    // once, which would hold a view that is made and never shown.
    if (ownAvatar) {
        return;
    }
    // A failure leaves this null, so the next entry tries again; after a success the name and look
    // are not read again.
    ownAvatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE);
    VL_RETURN_IF(!ownAvatar, , "PVPFindOpponentModeView: no avatar");
    PlayerInfoData* player = PlayerInfoData::getInstance();
    ownName->setText(player->getCharDef().charname().c_str());
    ownNameBase->setVisible(!player->getCharDef().charname().empty());  // no empty plate before the record comes
    ownAvatar->setCharacterGender(player->getCharDef().gender());
    ownAvatar->setCharacterAvatarInfo(&player->getAvatarInfo());
    ownAvatar->setPositionY(kFigureRaise);
    avatarSelf->addNode(ownAvatar);
}

void PVPFindOpponentModeView::startSearchPlayer()
{
    // The formation panel in its matching set-up posts "StartMatchBattle" when the player starts
    // (in its default, story set-up its start button would look for a section).
    FormationSetUp matching;
    matching.battleMode = pb::MATCH_SPORTS;
    FormationNotices::kShowBattleFormationPanel.post(&matching);
}

void PVPFindOpponentModeView::onEnter()
{
    BaseTouchLayer::onEnter();
    observe(PvpNotices::kPostMatchPlayerInfo,
            [this](const std::vector<pb::MatchPlayerDef>* players) { onUpdateInfo(players); });
    observe(BattleLoadingNotices::kStartLoadBattle, [this] { startLoad(); });
    observe(BattleLoadingNotices::kUpdateFightingLoadingProgress, [this](VLInteger* percent) {
        if (percent) {
            updateProgressHandler(percent->getValue());
        }
    });
    observe(PvpViewNotices::kFindCompletedGo, [this] { onMatchPlayerGuide(); });
    observe(PvpNotices::kSelfShowInvitationView, [this] { onShowInvating(); });
    observe(PvpViewNotices::kRemoveMatchPlayerView, [this] { removeMatchPlayerView(); });
    observe(PvpNotices::kOnMatchFailed, [this] { onMatchFailed(); });
    // Also when the nobody-found box answers the failure instead of the reset.
    observe(PvpNotices::kMatchFailed, [this] { stopSearchTimers(); });
    observe(FormationNotices::kStartMatchBattle, [this] { onStartMatchBattle(); });
    loadingBar->setVisible(false);
    loadingBarBase->setVisible(false);
    closeButton->setVisible(true);
    showSearch(true);
    // Across a fade the count goes 1, 2, 1 as the new view enters and then the old one leaves, and
    // isAtCurView_ stays true throughout.
    ++viewsOnScreen;
    isAtCurView_ = true;
    addOwnAvatar();
    // Started on entering: an action of a node that never runs would hold it for ever.
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    // The end position centres the layout vertically: a visible height of 720 and a layout height
    // of 640 give y = 40.
    layoutGroup()->runAction(
        VLMoveTo::create(kFindSlideSeconds, VLPoint(0, (height - layoutRoot()->getContentSize().height) / 2)));
    AudioManager::sharedAudioManager()->playBackgroundMusic(kMusic, true);
}

void PVPFindOpponentModeView::onEnterTransitionDidFinish()
{
    BaseTouchLayer::onEnterTransitionDidFinish();
    // Touches stay masked until the first tick after the transition, when onTimer announces the
    // view and lowers the mask. maskRaised lets onExit lower it if that tick has not come.
    ManagerNotices::kEnableTouchMask.post(true);
    maskRaised = true;
    scheduleOnce([this](float dt) { onTimer(dt); }, 0, "onTimer");
}

void PVPFindOpponentModeView::onTimer(float)
{
    ViewNotices::kViewShowed.post(viewName());
    lowerTouchMask();
}

void PVPFindOpponentModeView::lowerTouchMask()
{
    // The flag is cleared along with the notice, so one raise gets one lowering even though both
    // onTimer and onExit call here.
    if (maskRaised) {
        maskRaised = false;
        ManagerNotices::kEnableTouchMask.post(false);
    }
}

void PVPFindOpponentModeView::onExit()
{
    unscheduleAllSelectors();
    // Gone before its first tick: the mask it raised must not lock the game.
    lowerTouchMask();
    BaseTouchLayer::onExit();
    // Whatever took the view away, no search of it goes on.
    PVPProxy::getInstance()->sendCancelMatchPlayerReq();
    isAtCurView_ = --viewsOnScreen > 0;
    // The guide may go on with what the view held back.
    ModelReactions::current().refreshGuide();
    removeLoadingAimLayer();
}

void PVPFindOpponentModeView::showSearch(bool shown)
{
    show(searchButton, shown);
    show(stopButton, !shown);
}

void PVPFindOpponentModeView::onStartMatchBattle()
{
    // From here match results count again; after a guided match onUpdateInfo would otherwise drop
    // them.
    guidedMatchBegun = false;
    showSearch(false);
    avatarOpponent->setVisible(false);
    PVPProxy::getInstance()->sendMatchPlayerReq(pb::ONLINE_MODE, 0, 0, 0, 0);
    // Two timers can run side by side: at 3 seconds the guide comes for a player without the pass
    // record, and at 90 the search is given up. stopSearchTimers ends them by name, so the keys
    // must match.
    scheduleOnce([this](float dt) { giveUpSearch(dt); }, kGiveUpSeconds, "giveUpSearch");
    if (!hasPlayedTheGuidedMatch()) {
        scheduleOnce([this](float dt) { delayTimeShowGuidePlayer(dt); }, kGuideDelaySeconds,
                     "delayTimeShowGuidePlayer");
    }
    if (searching) {
        return;  // one animation for one search
    }
    searching = playArmature("Animation/sousuowanjia/sousuowanjia.ExportJson", "sousuowanjia");
    if (searching) {
        searching->setPosition(VLPoint(1430, VLDirector::sharedDirector()->getVisibleSize().height / 2));
        addChild(searching);
    }
}

void PVPFindOpponentModeView::removeSearchingAnimation()
{
    if (searching && searching->getParent()) {
        searching->removeFromParent();
    }
    // The animation is not retained here, so the pointer must not outlive the removal. Null also
    // lets the next search make a new one.
    searching = nullptr;
}

void PVPFindOpponentModeView::onStopSearchHandler()
{
    PVPProxy::getInstance()->sendCancelMatchPlayerReq();
    endSearch();
}

void PVPFindOpponentModeView::onMatchFailed()
{
    endSearch();
}

void PVPFindOpponentModeView::endSearch()
{
    showSearch(true);
    avatarOpponent->setVisible(true);
    removeSearchingAnimation();
    stopSearchTimers();
}

void PVPFindOpponentModeView::stopSearchTimers()
{
    unschedule("delayTimeShowGuidePlayer");
    unschedule("giveUpSearch");
}

// Reached when no result, failure, stop or guided match has unscheduled it within 90 seconds. The
// request is withdrawn on the server as well, so the search does not go on behind the box.
void PVPFindOpponentModeView::giveUpSearch(float)
{
    PVPProxy::getInstance()->sendCancelMatchPlayerReq();
    endSearch();
    ConfirmBoxPresenter::current().showAlertBox(LanguageManager::translate("PVP_SEARCH_NO_ANSWER"), nullptr, nullptr);
}

void PVPFindOpponentModeView::onUpdateInfo(const std::vector<pb::MatchPlayerDef>* players)
{
    if (guidedMatchBegun) {
        return;  // a result already on its way when the guide took the search over
    }
    show(searchButton, false);
    show(stopButton, false);
    avatarOpponent->setVisible(true);
    closeButton->setTouchEnabled(false);
    removeSearchingAnimation();
    // The search is over, whoever was found: the guide does not come.
    stopSearchTimers();
    // front() below needs a list that is not empty; this also turns away null and lists of two or
    // more.
    if (!players || players->size() != 1) {
        return;
    }
    const pb::MatchPlayerDef& opponent = players->front();
    const pb::BattlePlayerDef& record = opponent.player();
    CBattleNet::sharedBattleNet()->saveEnemyAvatar(&record.avatarinfo(), record.sex());
    CharacterAvatarCore* figure = CharacterAvatarCore::create(AVATAR_MODE_FIGURE);
    if (figure) {
        figure->setCharacterGender(record.sex());
        figure->setCharacterAvatarInfo(&record.avatarinfo());
    }
    showOpponent(record.charname(), figure);
    loadingBar->setVisible(true);
    if (waiting) {
        VLKeepAlive alive(this, waiting);
        waiting->onReceiveAcceptInvatation(opponent);
    }
}

void PVPFindOpponentModeView::showOpponent(const std::string& name, VLNode* figure)
{
    opponentName->setText(name.c_str());
    opponentNameBase->setVisible(true);
    ui::TouchGroup* group = layoutGroup();
    if (figure) {
        // The figure is a child of the layout group, not of the frame, so it copies the frame's
        // position, raised by 40: a frame at (900, 300) puts it at (900, 340).
        figure->setPosition(avatarOpponent->getPosition() + VLPoint(0, kFigureRaise));
        group->addChild(figure);
    }
    // The plate, at the frame's foot as the player's own, goes above the figure.
    opponentNameBase->retain();
    // Removing the plate may drop its last reference, so it stays retained until the group holds
    // it again.
    opponentNameBase->removeFromParent();
    group->addWidget(opponentNameBase);
    opponentNameBase->release();
}

void PVPFindOpponentModeView::onMatchPlayerGuide()
{
    // Set first, so that a result arriving in spite of the cancel below is ignored by
    // onUpdateInfo; the next onStartMatchBattle clears it.
    guidedMatchBegun = true;
    // The give-up alone is left to stop: the guide timer has fired already, as it creates the
    // guide whose closed greeting leads here.
    unschedule("giveUpSearch");
    show(searchButton, false);
    show(stopButton, false);
    avatarOpponent->setVisible(true);
    removeSearchingAnimation();
    // The guide is the opponent: no real one may be matched into the guided battle.
    PVPProxy::getInstance()->sendCancelMatchPlayerReq();
    VLSprite* guide = VLSprite::create("Common/yindaoyuan.png");
    if (guide) {
        if (VLSprite* picture = VLSprite::create("ui/pvp/guide_pic.png")) {
            picture->setPosition(VLPoint(50, 400));
            guide->addChild(picture);
        }
        // The fade raises the opacity from zero, so the sprite starts transparent; otherwise it
        // could flash at full strength before the action begins. It reaches the screen when
        // showOpponent adds it to the group.
        guide->setOpacity(0);
        guide->runAction(VLFadeIn::create(0.5f));
    }
    showOpponent(LanguageManager::translate("PVP_FIND_GUIDER_NAME"), guide);
    AudioManager::sharedAudioManager()->playTalkSound(kGuideVoice);
    loadingBar->setVisible(true);
    // The guided match is the story battle of chapter 401, section 1 (a
    // missing section is logged by the start).
    CBattleNet::sharedBattleNet()->startStoryMode(PVEData::getInstance()->getPveMap(kGuideChapter, kGuideSection));
}

void PVPFindOpponentModeView::startLoad()
{
    if (loadingAim) {
        return;
    }
    VLArmature* entering =
        playArmature("Animation/JinRuzhandou_2015_6_15/JinRuzhandou_2015_6_15.ExportJson", "JinRuzhandou_2015_6_15");
    loadingAim = ui::TouchGroup::create();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    if (entering) {
        entering->setPosition(VLPoint(visible.width / 2, visible.height / 2));
        loadingAim->addChild(entering);
    }
    addChild(loadingAim, kLoadingLayerZ);
}

void PVPFindOpponentModeView::updateProgressHandler(int percent)
{
    if (percent > 0) {
        if (!loadingBar->isVisible() && !loadingBarBase->isVisible()) {
            loadingBar->setVisible(true);
            loadingBarBase->setVisible(true);
            searchButton->setVisible(false);
            stopButton->setVisible(false);
            closeButton->setVisible(false);
        }
        loadingBar->setPercent(percent);
    }
    // Exactly 100 takes the loading animation down; 99 leaves it up, and onExit removes it if 100
    // never comes.
    if (percent == 100) {
        removeLoadingAimLayer();
    }
}

void PVPFindOpponentModeView::removeLoadingAimLayer()
{
    if (loadingAim && loadingAim->getParent()) {
        loadingAim->removeFromParent();
    }
    loadingAim = nullptr;
}

void PVPFindOpponentModeView::onTouchButtonCloseHandler()
{
    // The panel slides back to where init put it, one visible height up. Closing is the second
    // step of the sequence, so the view stays until the slide is over; the null ends the argument
    // list.
    layoutGroup()->runAction(VLSequence::create(
        VLMoveTo::create(kFindSlideSeconds, VLPoint(0, VLDirector::sharedDirector()->getVisibleSize().height)),
        VLCallFunc::create([this] {
            VLKeepAlive alive(this);  // the call may take the last reference
            close();
        }),
        nullptr));
}

void PVPFindOpponentModeView::onShowInvating()
{
    VLScene* running = VLDirector::sharedDirector()->getRunningScene();
    VL_RETURN_IF(!running, , "PVPFindOpponentModeView: no scene for the invitation");
    // An earlier panel is released first, because overwriting waiting would lose its reference.
    removeMatchPlayerView();
    waiting = MatchPlayerSelfIngView::create();
    VL_RETURN_IF(!waiting, , "PVPFindOpponentModeView: no waiting panel");
    // The panel becomes a child of the running scene, not of this view, so without this reference
    // the pointer could dangle once that scene lets it go.
    waiting->retain();
    // The "10" is also the counter: the panel's updateTime reads it back and counts down from it.
    waiting->setText(LanguageManager::translate("PVP_SEND_FIGHT_INVATATION3"),
                     LanguageManager::translate("PVP_SEND_FIGHT_INVATATION4"), "10");
    waiting->setPosition(VLPoint(640, VLDirector::sharedDirector()->getVisibleSize().height / 2));
    running->addChild(waiting, 0);
}

void PVPFindOpponentModeView::removeMatchPlayerView()
{
    // The parent is checked because the scene may have dropped the panel already, and nothing may
    // be up at all when a new invitation calls this. The release comes last, since the removal
    // still uses the pointer.
    if (waiting && waiting->getParent()) {
        waiting->removeFromParent();
    }
    vlReleaseNull(waiting);
}

void PVPFindOpponentModeView::delayTimeShowGuidePlayer(float)
{
    // start comes before the notice because it registers the guide's observers; a notice posted
    // earlier would find no guide to open the greeting. It also replaces an earlier guide, so the
    // step begins again from 0.
    CPVPFirstGuide::start();
    PvpViewNotices::kShowFindAnimation.post();
}
