/*
 * Shows the PVP mode buttons and sends each tap to a routed view, a child view or the hall scene.
 * init builds the widgets, onEnter brings the module greying and music up to date, and the first
 * tick after the transition announces the view and looks for a pending elite rank change. That
 * change is read from CBattleModeProxy2 and cleared there, so it is handled once. effectLayer
 * marks a playing emblem; it is attached to the running scene instead of this view, so both the
 * end of the movement and onExit have to remove it.
 */
#include "scene/PVP/PVPModeChooseView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "base/BaseButton.h"
#include "base/BaseDelayAutoRemoveTouchLayer.h"
#include "base/BaseTouchLayer.h"
#include "base/ViewDepths.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/AudioManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/SceneManager.h"
#include "mediator/ApplicationMediator.h"
#include "model/ModelViews.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/RookieGuideData.h"
#include "model/proxy/BattleModeProxy2.h"
#include "platform/VLCommon.h"
#include "utils/VLColorUtil.h"
#include "view/arena/ArenaRoutes.h"
#include "view/elite/EliteRoutes.h"
#include "view/pvp/PVPFindOpponentModeView.h"

#include <climits>

using namespace vela;
using extension::VLArmature;

namespace {

constexpr const char* kMusic = "sound/notbattle/music/space.mp3";
constexpr int kTweenEasing = 10000;
constexpr int kEffectZOrder = 100;
// The emblem of each elite rank type, 1 to 7.
const char* const kRankEmblems[] = {"paiweisaiqingtong", "paiweisaibaiyin", "paiweisaihuangjin", "paiweisaibaijin",
                                    "paiweisaizuanshi",  "paiweisaidashi",  "paiweisaiwangzhe"};

// The mode's view, unless the character is below its level.
bool levelAllows(int level)
{
    // The required level itself is enough: for the arena's 7, a level 7 character passes and a
    // level 6 one gets the alert, which is given the 7.
    if (PlayerInfoData::getInstance()->getCharDef().level() >= level) {
        return true;
    }
    ModelViews::current().showAlert(LanguageManager::translate("ACTIVATE_MODULE_LEVEL_ALERT", level));
    return false;
}

}  // namespace

VLScene* PVPModeChooseView::scene()
{
    VLScene* scene = VLScene::create();
    if (PVPModeChooseView* view = create()) {
        scene->addChild(view);
    }
    return scene;
}

bool PVPModeChooseView::init()
{
    postViewNotices(false, true);  // "ViewShowed" once its first tick is through (onTimer)
    // Any missing widget or button handler fails init, so later code uses these pointers
    // unchecked.
    if (!VLLayer::init() || !loadLayout(kLayout, ViewDepths::kHall.widgetPriority()) || !bind(label1, "label1") ||
        !bind(label2, "label2") || !bind(label3, "label3") || !bind(arenaButton, "button_rank_sports_mode") ||
        !bind(findOpponentButton, "button_find_opponent_mode") || !bind(ashvaneButton, "button_ashvane_btn") ||
        !onTap("button_rank_sports_mode", [this] { onTouchButtonRankSportsMode(); }) ||
        !onTap("button_find_opponent_mode", [this] { onTouchButtonFindOpponentMode(); }) ||
        !onTap("button_ashvane_btn", [this] { onTouchButtonAshvaneMode(); })) {
        return false;
    }
    // Unlike the widgets above, the background may be absent from the layout.
    ui::ImageView* background = nullptr;
    if (bind(background, "bg")) {
        background->loadTexture("ui_background/pvp_mode_choose_bg.jpg");
    }
    label1->setText(LanguageManager::translate("PVP_MODE_TIPS_1"));
    label2->setText(LanguageManager::translate("PVP_MODE_TIPS_2"));
    label3->setText(LanguageManager::translate("PVP_MODE_TIPS_3"));
    BaseButton* back = BaseButton::create(
        "ui/common/button/button_return_normal.png", "ui/common/button/button_return_press.png", this,
        [this](vela::VLObject* sender, VLTouchEventType type) { onReturnHall(sender, type); }, 0);
    // This is the view's only control that leads to the hall, so the view is not made without it.
    VL_RETURN_FALSE_IF(!back, "PVPModeChooseView: no return button");
    back->setPosition(VLPoint(1200, 80));
    addChild(back);
    return true;
}

void PVPModeChooseView::onEnter()
{
    BaseView::onEnter();
    // The notice covers modules opened while the view is shown, and the two calls below those
    // opened before it. The null check matters because activateModule takes a std::string, which
    // must not be built from a null pointer.
    observe(ManagerNotices::kActivateModule, [this](const char* module) {
        if (module) {
            activateModule(module, true);
        }
    });
    RookieGuideData* guide = RookieGuideData::getInstance();
    activateModule("PVPFindOpponentMode", guide->isModuleActived("PVPFindOpponentMode"));
    activateModule("RankSports", guide->isModuleActived("RankSports"));
    AudioManager::sharedAudioManager()->playBackgroundMusic(kMusic, true);
}

void PVPModeChooseView::onEnterTransitionDidFinish()
{
    BaseView::onEnterTransitionDidFinish();
    if (BaseDelayAutoRemoveTouchLayer* entryBlock = BaseDelayAutoRemoveTouchLayer::create()) {
        // The highest z order puts it over every other child of the view.
        addChild(entryBlock, INT_MAX);
    }
    // A delay of 0 means the next tick, so the work in onTimer runs outside the transition's own
    // callback.
    scheduleOnce([this](float dt) { onTimer(dt); }, 0, "onTimer");
}

void PVPModeChooseView::onTimer(float)
{
    // Observers run during the post, so they have reacted before an emblem covers the screen.
    ViewNotices::kViewShowed.post(viewName());
    playEliteRankEffect();
}

void PVPModeChooseView::onExit()
{
    // Drops an onTimer still pending, so a view left before that tick neither posts its notice nor
    // starts an emblem.
    unscheduleAllSelectors();
    // The emblem calls this view back at its end: it goes with the view.
    if (effectLayer && effectLayer->getParent()) {
        effectLayer->removeFromParent();
    }
    effectLayer = nullptr;
    BaseView::onExit();
}

void PVPModeChooseView::activateModule(const std::string& module, bool active)
{
    // Names other than these two are ignored, as the notice can carry any module. The Ashvane
    // button belongs to no module here and is never greyed by this method.
    ui::Widget* button = module == "PVPFindOpponentMode" ? findOpponentButton
                         : module == "RankSports"        ? arenaButton
                                                         : nullptr;
    if (!button) {
        return;
    }
    if (active) {
        VLColorUtil::removeGray(button, true);
    } else {
        VLColorUtil::addGray(button, true);
    }
}

void PVPModeChooseView::onTouchButtonRankSportsMode()
{
    if (levelAllows(kArenaLevel)) {
        ApplicationMediator::open(ArenaRoutes::kRankSportsView);
    }
}

void PVPModeChooseView::onTouchButtonFindOpponentMode()
{
    if (!levelAllows(kFindOpponentLevel)) {
        return;
    }
    // This view opens as a child of the hub, while the arena goes through the mediator's route.
    if (PVPFindOpponentModeView* view = PVPFindOpponentModeView::create()) {
        addChild(view);
    }
}

void PVPModeChooseView::onTouchButtonAshvaneMode()
{
    // There is no level check here. The state is asked at each tap, so a change while the hub is
    // open counts at once.
    ApplicationMediator::open(CBattleModeProxy2::getInstance()->eliteIsOpen() ? EliteRoutes::kAshvaneModeView
                                                                              : EliteRoutes::kAshvaneEliteView);
}

void PVPModeChooseView::onReturnHall(VLObject*, VLTouchEventType type)
{
    // Acts on the release only; the other events of the same touch are ignored.
    if (type == VL_TOUCH_EVENT_ENDED) {
        ModelViews::current().replaceScene(SceneNames::kHall);
    }
}

void PVPModeChooseView::playEliteRankEffect()
{
    CBattleModeProxy2* elite = CBattleModeProxy2::getInstance();
    const int change = elite->getEliteRankChange();
    if (change == 0) {
        return;
    }
    // Only the sign of the change counts: 1 and 2 both play "sheng", -1 plays "jiang".
    const char* movement = change > 0 ? "sheng" : "jiang";
    // The emblem follows the current score, not the size of the change. A score of rank type 3
    // with a change of -1 plays "jiang" on kRankEmblems[2], "paiweisaihuangjin".
    const int rank =
        CBattleModeProxy2::byScoreGetEliteRankType(PlayerInfoData::getInstance()->getCharDef().elitematchscore());
    // Cleared before the checks below, so a change that cannot be shown is used up too and does
    // not come back on the next entry.
    elite->clearEliteRankChange();
    // One emblem at a time: a change found while one plays is only consumed.
    if (effectLayer || rank < 1 || rank > 7) {
        return;
    }
    // Rank types start at 1 and the array at 0. Folder, file and armature share the name: type 1
    // loads "Animation/paiweisaiqingtong/paiweisaiqingtong.ExportJson".
    const std::string name = kRankEmblems[rank - 1];
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        ("Animation/" + name + "/" + name + ".ExportJson").c_str());
    VLArmature* emblem = VLArmature::create(name.c_str());
    // Checked before the layer is made: a touch-swallowing layer without an emblem would have no
    // movement end to remove it.
    VL_RETURN_IF(!emblem, , "PVPModeChooseView: no emblem %s", name.c_str());
    // Lower priority values are asked first, so INT_MIN puts this layer ahead of the buttons for
    // touches.
    effectLayer = BaseTouchLayer::create(INT_MIN);
    SceneManager::getInstance()->addToRunSceneCommon(effectLayer, kEffectZOrder);
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    emblem->setPosition(VLPoint(visible.width / 2, visible.height / 2));
    emblem->getAnimation()->playWithIndex(0, -1, -1, -1, kTweenEasing);
    emblem->getAnimation()->play(movement, -1, -1, -1, kTweenEasing);
    emblem->getAnimation()->setMovementEventListener(
        this, [this](vela::extension::VLArmature* armature, vela::extension::MovementEventType type, const char* id) {
            onEliteMovementEventHandler(armature, type, id);
        });
    // As a child of the layer, the emblem goes when the layer is removed.
    effectLayer->addChild(emblem);
}

void PVPModeChooseView::onEliteMovementEventHandler(VLArmature*, extension::MovementEventType type, const char*)
{
    // Other movement events leave the emblem playing. A null effectLayer means that it has been
    // taken down already.
    if (type != extension::MOVEMENT_COMPLETE || !effectLayer) {
        return;
    }
    if (effectLayer->getParent()) {
        effectLayer->removeFromParent();
    }
    // Allows a later call of playEliteRankEffect to show an emblem again.
    effectLayer = nullptr;
}
