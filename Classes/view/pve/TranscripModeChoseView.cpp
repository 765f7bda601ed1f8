/*
 * Builds a sideways row of mode cards and keeps their counts, grey state and arrows in step with
 * the player's data. The widgets are made once in init, while onEnter registers the observers and
 * the scroll check and then refreshes the cards, so changes made while the view was off the stage
 * show up on return. The greying, the text on a card and the answer to a tap rest on the same
 * openingLevel, so they agree about which modes are open. Four of the modes open as siblings of
 * this view under its parent; the earn-gold mode is asked for by a notice instead.
 */
#include "view/pve/TranscripModeChoseView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "VLDirector.h"
#include "base/BaseDelayAutoRemoveTouchLayer.h"
#include "base/TouchRelay.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/SceneManager.h"
#include "model/ModelNotices.h"
#include "model/ModelViews.h"
#include "model/PveNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/StreetRushProxy.h"
#include "tips/TipsManager.h"
#include "view/battlemode/StreetOverlordModeView.h"
#include "view/pve/ClimbingTowerPanel.h"
#include "view/pve/CorpseModeView.h"
#include "view/pve/PveViewNotices.h"
#include "view/pve/SatanSealPanel.h"

#include <climits>
#include <cmath>

using namespace vela;

namespace {

constexpr float kListWidth = 1255;
constexpr float kListHeight = 536;
// Used only to centre the container: a visible height of 720 puts it at y = (720 - 500) / 2 = 110.
constexpr float kContainerHeight = 500;
constexpr const char* kScrollKey = "followScroll";
// The cards from left to right.
constexpr TranscripMode kShownOrder[] = {kEarnGoldMode, kCorpseMode, kLiveSealMode, kClimbingTowerMode,
                                         kStreetRushMode};

const pb::CharDef& character()
{
    return PlayerInfoData::getInstance()->getCharDef();
}

}  // namespace

// If the view cannot be made, the caller still gets a valid scene, only an empty one.
VLScene* TranscripModeChoseView::scene()
{
    VLScene* scene = VLScene::create();
    if (TranscripModeChoseView* view = create()) {
        scene->addChild(view);
    }
    return scene;
}

// The level given is the first that opens the mode, since callers test level < openingLevel: at
// level 11 the corpse mode is shut, at level 12 it is open. The default covers the earn-gold mode,
// whose 0 means no condition.
int TranscripModeChoseView::openingLevel(TranscripMode mode)
{
    switch (mode) {
    case kCorpseMode:
        return 12;
    case kLiveSealMode:
        return 15;
    case kStreetRushMode:
        return 25;
    case kClimbingTowerMode:
        return 24;
    default:
        return 0;
    }
}

// The order matters. The cards must all be in place before onUpdateInfo, which uses each of the
// five without a null check, and both arrows must exist before showBtn, which switches the pair
// together.
bool TranscripModeChoseView::init()
{
    if (!BaseFullScreenPanel::init(true, false, 0)) {
        return false;
    }
    // It says it is up under its own name once its transition is over.
    postViewNotices(false, true);
    // The modes' views return to it: a guide step that clears the views, or the mall opened from a mode,
    // must not leave an empty scene behind them.
    keepOnGuideAutoRemove();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::TouchGroup* group = ui::TouchGroup::create();
    addChild(group);
    container = ui::Widget::create();
    group->addWidget(container);
    listView = ui::ListView::create();
    listView->setSize(VLSize(kListWidth, kListHeight));
    listView->setPositionX(10);
    listView->setDirection(ui::SCROLLVIEW_DIR_HORIZONTAL);
    container->addChild(listView);
    // The row order differs from the enum order, so cards is indexed by the mode and not by the
    // place in the row: the climbing tower stands fourth but is kept in cards[4], and street rush
    // stands last but is kept in cards[3].
    for (TranscripMode mode : kShownOrder) {
        TranscripModeChoseViewItem* item = TranscripModeChoseViewItem::create(mode);
        if (!item) {
            return false;
        }
        item->setTouchEnabled(true);
        // The mode is captured by value because the loop variable is gone by the time a tap
        // arrives.
        TouchRelay::onTap(item, this, [this, mode] { onCard(mode); });
        listView->pushBackCustomItem(item);
        cards[mode] = item;
    }
    left = ui::Button::create();
    left->loadTextures("ui/trianscrip_mode_choose_view/left_btn.png", "", "");
    left->setPosition(VLPoint(70, 550));
    TouchRelay::onTap(left, this, [this] {
        listView->jumpToLeft();
        showBtn(0);
    });
    right = ui::Button::create();
    right->loadTextures("ui/trianscrip_mode_choose_view/right_btn.png", "", "");
    right->setPosition(VLPoint(1210, 550));
    TouchRelay::onTap(right, this, [this] { jumpToRight(); });
    container->addChild(left);
    container->addChild(right);
    // The list starts at its left end, so only the right arrow is offered.
    showBtn(0);
    onUpdateInfo();
    addReturnBtn();
    container->setPosition(VLPoint(0, (visible.height - kContainerHeight) / 2));
    return true;
}

// Exactly one arrow is visible and touchable at a time. Touch is switched along with visibility so
// that the hidden arrow's state matches what is seen. The position is in units of kArrowStep, so
// the change comes at 160 points of scrolling: 150 points give 0.47 and keep the right arrow, 200
// give 0.63 and bring the left one.
void TranscripModeChoseView::showBtn(float position)
{
    const bool atLeft = position < 0.5f;
    left->setVisible(!atLeft);
    left->setTouchEnabled(!atLeft);
    right->setVisible(atLeft);
    right->setTouchEnabled(atLeft);
}

void TranscripModeChoseView::jumpToRight()
{
    listView->jumpToRight();
    // Any value from 0.5 up would do; 1 stands for "away from the left end".
    showBtn(1);
}

void TranscripModeChoseView::followScroll()
{
    // The list tells its scrolling to member selectors only: the arrows follow its inner container instead.
    const float x = listView->getInnerContainer()->getPositionX();
    // An exact comparison is enough, as a list at rest reports the same value each time. It spares
    // the buttons needless updates on frames without scrolling.
    if (x != scrolledX) {
        scrolledX = x;
        // The inner container moves towards negative x as the list scrolls right, hence the
        // absolute value: x = -320 becomes position 1.
        showBtn(std::fabs(x) / kArrowStep);
    }
}

// Needs the cards that init made. The earn-gold card is left out because it has no opening level
// and so is never greyed.
void TranscripModeChoseView::onUpdateActivateInfo()
{
    const int level = character().level();
    for (TranscripMode mode : kShownOrder) {
        if (mode != kEarnGoldMode) {
            EffectManager::grayComponent(static_cast<ui::Widget*>(cards[mode]), level < openingLevel(mode));
        }
    }
}

void TranscripModeChoseView::updateCount(TranscripMode mode)
{
    const pb::CharDef& player = character();
    // A mode still shut shows the level it needs in place of a count, so the counts below are read
    // only for open modes.
    if (mode != kEarnGoldMode && player.level() < openingLevel(mode)) {
        cards[mode]->setCountStr(LanguageManager::translate("ACTIVATE_MODULE_LEVEL_ALERT", openingLevel(mode)));
        return;
    }
    // The remaining numbers come from different places: three from the character record, the live
    // seal's from PVEProxy and the street rush's from StreetRushProxy. The last two cases count
    // resets and so use another text.
    switch (mode) {
    case kEarnGoldMode:
        cards[mode]->setCountStr(
            LanguageManager::translate("CORPSE_REMAIN_CHALLENGE_COUNT", player.trainingmodetimes()));
        break;
    case kCorpseMode:
        cards[mode]->setCountStr(
            LanguageManager::translate("CORPSE_REMAIN_CHALLENGE_COUNT", player.remaincorpsebattletimes()));
        break;
    case kLiveSealMode:
        cards[mode]->setCountStr(LanguageManager::translate("CORPSE_REMAIN_CHALLENGE_COUNT",
                                                            PVEProxy::getInstance()->getSatanSealEnterCount()));
        break;
    case kStreetRushMode:
        cards[mode]->setCountStr(LanguageManager::translate("STREET_OVERLORD_REMAIN_RELOAD_COUNT",
                                                            StreetRushProxy::getInstance()->getRemainResetCount()));
        break;
    case kClimbingTowerMode:
        cards[mode]->setCountStr(
            LanguageManager::translate("STREET_OVERLORD_REMAIN_RELOAD_COUNT", player.towermoderemianresettimes()));
        break;
    }
}

void TranscripModeChoseView::onUpdateInfo()
{
    onUpdateActivateInfo();
    for (TranscripMode mode : {kEarnGoldMode, kCorpseMode, kLiveSealMode, kStreetRushMode, kClimbingTowerMode}) {
        updateCount(mode);
    }
}

// A shut mode answers the tap with the level it needs and opens nothing.
void TranscripModeChoseView::onCard(TranscripMode mode)
{
    if (mode != kEarnGoldMode && character().level() < openingLevel(mode)) {
        TipsManager::showAlert(LanguageManager::translate("ACTIVATE_MODULE_LEVEL_ALERT", openingLevel(mode)));
        return;
    }
    VLNode* view = nullptr;
    if (mode == kStreetRushMode) {
        view = StreetOverlordModeView::create();
    } else if (mode == kClimbingTowerMode) {
        view = ClimbingTowerPanel::create();
    } else if (mode == kCorpseMode) {
        view = CorpseModeView::create();
    } else if (mode == kLiveSealMode) {
        view = SatanSealPanel::create();
    } else {
        // The activity views' own, opened over this scene by its notice.
        PveNotices::kShowEarnGoldView.post();
    }
    // The view is null for the earn-gold mode and also when a create fails; in both cases nothing
    // is added. Being a sibling added later, the new view is drawn over the chooser, which stays
    // alive beneath it.
    if (view && getParent()) {
        getParent()->addChild(view);
    }
}

void TranscripModeChoseView::onEnter()
{
    BaseFullScreenPanel::onEnter();
    observe(ManagerNotices::kUpdatePlayerInfo, [this] {
        updateInfo();
        onUpdateInfo();
    });
    observe(ModelNotices::kCharacterLevelUp, [this] { onUpdateActivateInfo(); });
    // The purchase and reset notices each concern a single mode, so only that card's text is
    // rewritten.
    observe(PveNotices::kBuyCorpseBattleTimeSuccess, [this] { updateCount(kCorpseMode); });
    observe(PveNotices::kBuyLiveModeEnterCountSuccess, [this] { updateCount(kLiveSealMode); });
    observe(ModelNotices::kResetStreetRushCount, [this] { updateCount(kStreetRushMode); });
    observe(ModelNotices::kUpdateClimbTowerCount, [this] { updateCount(kClimbingTowerMode); });
    // Despite the word "left" in the notice's name, the list goes to its right end.
    observe(PveViewNotices::kScrollWharfViewToLeft, [this] { jumpToRight(); });
    // An interval of 0 runs the check on every frame.
    schedule([this](float) { followScroll(); }, 0, kScrollKey);
    onUpdateInfo();
}

void TranscripModeChoseView::onEnterTransitionDidFinish()
{
    BaseFullScreenPanel::onEnterTransitionDidFinish();
    addChild(BaseDelayAutoRemoveTouchLayer::create(), INT_MAX);
    // Touches stay masked until the next scheduler tick. There the shown notice goes out before
    // the mask is lifted, so its listeners can react before the player touches anything.
    ManagerNotices::kEnableTouchMask.post(true);
    scheduleOnce(
        [](float) {
            ViewNotices::kViewShowed.post(kShownName);
            ManagerNotices::kEnableTouchMask.post(false);
        },
        0, "shown");
}

void TranscripModeChoseView::onReturn(VLObject* sender, ui::TouchEventType type)
{
    BaseFullScreenPanel::onReturn(sender, type);
    // The handler is called for each phase of a touch; only a finished tap leaves for the hall.
    if (type == ui::TOUCH_EVENT_ENDED) {
        ModelViews::current().replaceScene(SceneNames::kHall);
    }
}
