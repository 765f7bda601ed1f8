/*
 * Lets the player pick one of five difficulties, buy attempts and enter the battle. Most of what
 * is shown derives from `chosen`: the arrows change it, and onUpdateInfo redraws the labels and
 * the start button from it and the player's record. init binds the widgets and parks the layout
 * off screen; onEnter has to follow, as it slides the layout in, registers the notices and gives
 * `chosen` its first value. A purchase or a day change only sends a request, and the new numbers
 * appear when a notice leads back to onUpdateInfo.
 */
#include "view/activity/EarnGoldView.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "battle/BattleGlobalInfo.h"
#include "layers_scenes_transitions_nodes/VLScene.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/PvpNotices.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/PVPProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "pb/login.pb.h"
#include "pb/pve.pb.h"
#include "pb/vip.pb.h"
#include "tips/TipsManager.h"
#include "view/formation/BattleFormationPanel.h"

#include <string>

using namespace vela;

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr int kTrainingMode = 3;  // pb::ROBOT_SPORTS
constexpr int kFormation = 1;

// Fetched anew at each use, so a check sees the record PlayerInfoData holds at that moment.
const pb::CharDef& trainee()
{
    return PlayerInfoData::getInstance()->getCharDef();
}

}  // namespace

// The bounds are inclusive: level 20 gives 1, 21 gives 2, 50 gives 4 and 51 gives 5. Below level
// 10 the result is still 1, whose need of 10 is not met, so the view opens without its start
// button.
int EarnGoldView::difficultyFor(int level)
{
    return level <= 20 ? 1 : level <= 30 ? 2 : level <= 40 ? 3 : level <= 50 ? 4 : kHardest;
}

bool EarnGoldView::init()
{
    if (!BaseTouchLayer::init(viewDepth().touchPriority)) {
        return false;
    }
    addDimLayer(-1);
    ui::Widget* right = nullptr;
    ui::Label* timeLimit = nullptr;
    // One missing widget or failed tap hookup fails the whole init, so the later methods use the
    // bound pointers unchecked.
    if (!loadLayout("ui/earn_gold_view.json", viewDepth().widgetPriority()) || !bind(right, "Image_right") ||
        !bindIn(difficultyLabel, right, "Label_difficult_chose") || !bindIn(remainLabel, right, "Label_remain_count") ||
        !bindIn(levelText, right, "enter_level_txt") || !bindIn(mapText, right, "need_fighting_txt") ||
        !bindIn(goldText, right, "earn_gold_txt") || !bindIn(start, right, "Button_goto_game") ||
        !bindIn(timeLimit, right, "Label_time_limit") ||
        !onTap("Button_go_left", [this] { chosen > 1 ? (--chosen, onUpdateInfo()) : void(); }) ||
        !onTap("Button_go_right", [this] { chosen < kHardest ? (++chosen, onUpdateInfo()) : void(); }) ||
        !onTap("Button_add_count", [this] { onTouchAddCountHandler(); }) ||
        !onTap("Button_goto_game", [this] { startBattle(); }) || !onTap("Button_94_0", [this] { onClose(); })) {
        return false;
    }
    // Unlike the widgets above, the background may be absent; the view then opens without this
    // picture.
    ui::ImageView* background = nullptr;
    if (bind(background, "background_pvp_image")) {
        background->loadTexture("ui_background/pvp_find_opponent_bg.jpg");
    }
    timeLimit->setText("");
    mapText->setText("");
    goldText->setText("");
    // One visible height up, where onEnter's slide starts and onClose's ends.
    layoutRoot()->setPosition(VLPoint(0, VLDirector::sharedDirector()->getVisibleSize().height));
    return true;
}

void EarnGoldView::onEnter()
{
    BaseTouchLayer::onEnter();
    // Slides in on screen only: an action on a node that never enters would hold it for ever.
    ui::Widget* root = layoutRoot();
    const VLSize screen = VLDirector::sharedDirector()->getVisibleSize();
    // Ends a slide left from an earlier entry, so that two moves never pull the layout at once.
    root->stopAllActions();
    // Centres the layout vertically: on a screen 640 high, a layout of 600 stops at y = 20.
    root->runAction(VLMoveTo::create(kSlideSeconds, VLPoint(0, (screen.height - root->getSize().height) / 2)));
    observe(ManagerNotices::kDailyReset, [this] { dailyReset(); });
    observe(PvpNotices::kBuyTrainingModeTimesSuccess, [this] { onUpdateInfo(); });
    observe(ManagerNotices::kUpdatePlayerInfo, [this] { onUpdateInfo(); });
    // Above level 60 the hardest; a difficulty chosen there is kept while the view lives.
    const int level = trainee().level();
    // 0 marks a view not entered before, so a level above 60 still gets its first value, 5. Up to
    // level 60 each entry resets the pick: level 35 opens at 3 even if 1 was chosen earlier.
    if (level <= 60 || chosen == 0) {
        chosen = difficultyFor(level);
    }
    onUpdateInfo();
}

void EarnGoldView::onUpdateInfo()
{
    // Difficulty 3 needs level 30 and reads its map from section 9.
    const int needed = 10 * chosen;
    difficultyLabel->setText(LanguageManager::translate("CORPSE_LEVEL_DIFF_CHOSE", needed));
    remainLabel->setText(LanguageManager::translate("CORPSE_REMAIN_CHALLENGE_COUNT", trainee().trainingmodetimes()));
    const bool reached = trainee().level() >= needed;
    // The level need is enforced here: startBattle does not compare levels and relies on the
    // button being gone.
    start->setVisible(reached);
    start->setTouchEnabled(reached);
    levelText->setText(reached ? "" : LanguageManager::translate("CORPSE_LEVEL_LIMIT_SHOW", needed));
    const pb::PveMap* map = PVEData::getInstance()->getPveMap(kChapter, 3 * chosen);
    // A map that PVEData does not have shows as "0" and no gold; startBattle then opens no panel.
    mapText->setText(map ? map->difficultydesc() : "0");
    goldText->setText(std::to_string(map ? map->gaingold() : 0));
}

// The checks run in order: a used-up allowance offers the VIP view, too little money gives a plain
// message, and otherwise a confirmation sends the purchase. Nothing is deducted locally.
void EarnGoldView::onTouchAddCountHandler()
{
    // Without the VIP level's configuration no purchase is offered.
    const pb::VIPLevelConfigDef* vip = CPlayerProxy::getInstance()->getVipConfig(trainee().viplevel());
    const int allowed = vip ? vip->buytrainingmodetimes() : 0;
    const int bought = trainee().buytrainingmodetimes();
    // An allowance of 3 lets a purchase through at 0, 1 and 2 bought, and at 3 this branch is
    // taken.
    if (bought >= allowed) {
        TipsManager::showAlertBox(
            LanguageManager::translate("ROBOT_BATTLE_LIMIT"), this,
            [](ConfirmBoxResultType result) {
                if (result == CONFIRM_BOX_CONFIRM) {
                    ManagerNotices::kShowVipView.post();
                }
            },
            TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
        return;
    }
    // Each purchase raises the price by 10: 20, then 30, then 40. Exactly 30 money is enough for
    // the second.
    const int price = attemptPrice(bought);
    if (trainee().money() < price) {
        TipsManager::showAlert(LanguageManager::translate("LACK_MONEY"));
        return;
    }
    // The remaining count shown includes the purchase on offer: 3 allowed and 1 bought shows 2.
    TipsManager::showAlertBox(
        LanguageManager::translate("ROBOT_BATTLE_ADD_COUNT", price, allowed - bought), this,
        [](ConfirmBoxResultType result) {
            if (result == CONFIRM_BOX_CONFIRM) {
                PVPProxy::getInstance()->sendBuyTrainingModeTime();
            }
        },
        TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}

void EarnGoldView::startBattle()
{
    ModelNotices::kCheckNoParameterGuideCondition.post();
    if (chosen < 1 || chosen > kHardest) {
        return;
    }
    if (trainee().trainingmodetimes() < 1) {
        TipsManager::showAlert(LanguageManager::translate("ROBOT_BATTLE_MODE_LIMIT_COUNT"));
        return;
    }
    // The rate travels through the shared BattleGlobalInfo and not through the panel's arguments,
    // so it is set before the panel is created.
    BattleGlobalInfo::getInstance()->setGoldAwardRate(kGoldAwardRate);
    const pb::PveMap* map = PVEData::getInstance()->getPveMap(kChapter, 3 * chosen);
    VLScene* scene = VLDirector::sharedDirector()->getRunningScene();
    // The panel becomes a child of the scene, not of this view, so it does not move with this
    // layout.
    BattleFormationPanel* panel = map && scene ? BattleFormationPanel::create(kTrainingMode, kFormation, map) : nullptr;
    if (panel) {
        scene->addChild(panel, 0);
    }
}

void EarnGoldView::onClose()
{
    // A second tap during the slide would queue a second close().
    if (closing) {
        return;
    }
    closing = true;
    const VLSize screen = VLDirector::sharedDirector()->getVisibleSize();
    // close() is the last step of the sequence; called directly, it would cut the slide short.
    layoutRoot()->runAction(VLSequence::create(VLMoveTo::create(kSlideSeconds, VLPoint(0, screen.height)),
                                               VLCallFunc::create([this] { close(); }), nullptr));
}

void EarnGoldView::dailyReset()
{
    // The attempts of the new day are the server's: its record refreshes the view.
    PVPProxy::getInstance()->sendGetTrainingModeTimes();
}
