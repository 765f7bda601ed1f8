/*
 * Runs a panel around one chosen difficulty: the arrows change it, and onUpdateInfo redraws the
 * labels, the enter button and the award cells from it. init builds the layout and leaves it one
 * screen height up; onEnter picks the difficulty from the character's level and slides the layout
 * in, and onClose slides it back before removing the panel. Entries left come from PVEProxy, while
 * today's purchases are counted in the shared character record, which is brought up to date before
 * it is read.
 */
#include "view/pve/SatanSealPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/ViewNotices.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/SceneManager.h"
#include "model/PveNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "pb/vip.pb.h"
#include "platform/VLFileUtils.h"
#include "tips/TipsManager.h"
#include "view/formation/BattleFormationPanel.h"
#include "view/settlement/PrizeItemCell.h"

#include <string>

using namespace vela;

namespace {

// Seconds for the slide in, the slide out and the scaling of the award cells.
constexpr float kSealSlide = 0.2f;
constexpr int kAwards = 2;
constexpr const char* kSealBackground = "ui_background/pvp_find_opponent_bg.jpg";
constexpr const char* kSealConfirm = "ui/common/text_img/text_confirm.png";
constexpr const char* kSealCancel = "ui/common/text_img/text_cancel.png";

// A reference into the player's shared data, not a copy: a set_ call on it changes the character
// for other readers too. The character must already exist, as the pointer is not tested.
pb::CharDef& sealCharacter()
{
    return *PlayerInfoData::getInstance()->mutableCharDef();
}

// init names the cells with this and awardCell finds them by it, so both must keep using the same
// scheme.
std::string awardCellName(int index)
{
    return "cell" + std::to_string(index);
}

}  // namespace

// Difficulty 2 needs level 25; anything outside 1 to 3 gives 0.
int SatanSealPanel::levelNeeded(int difficulty)
{
    static constexpr int kLevels[] = {10, 25, 40};
    return difficulty >= 1 && difficulty <= kTopDifficulty ? kLevels[difficulty - 1] : 0;
}

// Levels up to 24 give 1, 25 to 39 give 2, and 40 to 60 give 3. A level below 10 also gives 1,
// although that difficulty needs 10; onUpdateInfo then hides the enter button.
int SatanSealPanel::difficultyOfLevel(int level)
{
    return level <= 24 ? 1 : level <= 39 ? 2 : level <= 60 ? 3 : 0;
}

// The index counts from 0. Difficulty 3 with index 1 gives 413101 + 4 + 1 = 413106.
int SatanSealPanel::awardOf(int difficulty, int index)
{
    // 413101, 413102 for the first difficulty, the next two for each later one.
    return difficulty >= 1 && difficulty <= kTopDifficulty && index >= 0 && index < kAwards
               ? 413101 + 2 * (difficulty - 1) + index
               : 0;
}

bool SatanSealPanel::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    // It says it is up under the live mode's name, and never that it went.
    postViewNotices(false, false);
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::ImageView* backdrop = nullptr;
    if (!loadLayout("ui/satan_seal_panel.json") || !bind(right, "Image_right") ||
        !bindIn(remainCount, right, "Label_remain_count") || !bindIn(difficultyLabel, right, "Label_difficult_chose") ||
        !bindIn(levelLabel, right, "enter_level_txt") || !bindIn(addCount, right, "Button_add_count") ||
        !bindIn(gotoGame, right, "Button_goto_game") || !bindIn(timeLimit, right, "Label_time_limit") ||
        !bind(backdrop, "background_pvp_image") || !onTap("Button_add_count", [this] { onTouchAddCountHandler(); }) ||
        !onTap("Button_goto_game", [this] { onTouchGotoGameHandler(); }) ||
        !onTap("pre_btn", [this] { onTouchLeftHandler(); }) || !onTap("next_btn", [this] { onTouchRightHandler(); }) ||
        !onTap("Button_94_0", [this] { onClose(); })) {
        return false;
    }
    timeLimit->setVisible(false);
    // If the picture is not found, the layout's own background stays.
    if (VLFileUtils::sharedFileUtils()->isFileExist(
            VLFileUtils::sharedFileUtils()->fullPathForFilename(kSealBackground))) {
        backdrop->loadTexture(kSealBackground);
    }
    for (int i = 0; i < kAwards; ++i) {
        PrizeItemCell* cell = PrizeItemCell::create();
        if (!cell) {
            return false;
        }
        const float width = cell->getSize().width;
        // The cells stand side by side with a gap of 10: at a width of 100 their x positions are
        // -197 and -87.
        cell->setPosition(VLPoint(width / 2 - 247 + i * (width + 10), -78));
        cell->setName(awardCellName(i).c_str());
        right->addChild(cell);
    }
    // The labels and cells must exist by now. No difficulty is chosen yet, so the needed level and
    // the award ids come out as 0 until onEnter refreshes them.
    onUpdateInfo();
    ui::Widget* root = layoutRoot();
    // Starts one visible height up, the place onClose also slides back to.
    root->setPosition(VLPoint(0, visible.height));
    setTouchPriority(ViewDepths::kPanel.touchPriority);
    return true;
}

void SatanSealPanel::onEnter()
{
    BaseView::onEnter();
    // A purchase is answered later, and this refresh is what then shows the new number of entries.
    observe(PveNotices::kBuyLiveModeEnterCountSuccess, [this] { onUpdateInfo(); });
    ViewNotices::kViewShowed.post(kShownName);
    // Each entry starts on the level's difficulty; above the last band the one chosen stays.
    if (const int byLevel = difficultyOfLevel(sealCharacter().level())) {
        chosen = byLevel;
    }
    onUpdateInfo();
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    ui::Widget* root = layoutRoot();
    // Ends centred vertically: a visible height of 640 and a layout 600 high give y = 20.
    root->runAction(VLMoveTo::create(kSealSlide, VLPoint(0, (height - root->getSize().height) / 2)));
    // Run on entering: an action begun in init would hold a panel that is made and never shown.
    for (int i = 0; i < kAwards; ++i) {
        awardCell(i)->runAction(VLScaleTo::create(kSealSlide, 1.0f));
    }
}

// The widgets get the touch first, but their answer is ignored: the panel claims the touch even
// where it hits no button.
bool SatanSealPanel::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}

PrizeItemCell* SatanSealPanel::awardCell(int index) const
{
    return dynamic_cast<PrizeItemCell*>(right->getChildByName(awardCellName(index).c_str()));
}

// Redraws all that depends on the chosen difficulty, the character's level and the entries left,
// so call it after a change to one of them.
void SatanSealPanel::onUpdateInfo()
{
    const int needed = levelNeeded(chosen);
    const int left = PVEProxy::getInstance()->getSatanSealEnterCount();
    difficultyLabel->setText(LanguageManager::translate("CORPSE_LEVEL_DIFF_CHOSE", needed));
    remainCount->setText(LanguageManager::translate("CORPSE_REMAIN_CHALLENGE_COUNT", left));
    // Level 20 on difficulty 2 hides the button and names level 25 as the limit. At a sufficient
    // level the button stays visible even with no entries left, and is only disabled.
    if (sealCharacter().level() < needed) {
        gotoGame->setVisible(false);
        gotoGame->setTouchEnabled(false);
        levelLabel->setText(LanguageManager::translate("CORPSE_LEVEL_LIMIT_SHOW", needed));
    } else {
        gotoGame->setVisible(true);
        gotoGame->setTouchEnabled(true);
        levelLabel->setText("");
        timeLimit->setVisible(false);
        EffectManager::enableComponent(gotoGame, left > 0, false, true);
    }
    for (int i = 0; i < kAwards; ++i) {
        PrizeItemCell* cell = awardCell(i);
        pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(awardOf(chosen, i));
        if (!cell) {
            continue;
        }
        // With no goods template the cell is disabled and its contents are not set.
        cell->setEnabled(goods != nullptr);
        if (goods) {
            cell->setCellInfo(goods, 0, PRIZE_SHOW_GOODS, false, true);
        }
    }
}

// Stops at the first difficulty instead of wrapping round; the right arrow stops at the last in
// the same way.
void SatanSealPanel::onTouchLeftHandler()
{
    if (chosen > 1) {
        --chosen;
        onUpdateInfo();
    }
}

void SatanSealPanel::onTouchRightHandler()
{
    if (chosen < kTopDifficulty) {
        ++chosen;
        onUpdateInfo();
    }
}

// The entries are counted again at the tap. The level limit is kept by onUpdateInfo, which hides
// and disables the button below it. The chosen difficulty serves as the section number within
// kChapter.
void SatanSealPanel::onTouchGotoGameHandler()
{
    if (PVEProxy::getInstance()->getSatanSealEnterCount() <= 0) {
        return;
    }
    if (const pb::PveMap* map = PVEData::getInstance()->getPveMap(kChapter, chosen)) {
        if (BattleFormationPanel* panel = BattleFormationPanel::create(kBattleMode, 1, map)) {
            SceneManager::getInstance()->addToRunSceneCommon(panel, -1);
        }
    }
}

// The day's purchase limit for the character's VIP level, before taking off those already made; 0
// when the level has no configuration.
int SatanSealPanel::getBuyEnterCount() const
{
    const pb::VIPLevelConfigDef* config = CPlayerProxy::getInstance()->getVipConfig(sealCharacter().viplevel());
    return config ? config->buylivemodetimes() : 0;
}

// Sets the day's purchase count to 0 when the last purchase was not made today. Although const, it
// writes to the shared character record. Call it before reading dailybuylivemodetimes, or
// yesterday's purchases would count against today.
void SatanSealPanel::clearStaleDayPurchases() const
{
    if (!TimeData::getInstance()->isSameDay(static_cast<int32_t>(sealCharacter().lastbuylivemodetime()))) {
        sealCharacter().set_dailybuylivemodetimes(0);
    }
}

// The price of the next purchase follows from those already made today: 20 for the first, 40 for
// the second.
int SatanSealPanel::getBuyCountNeedMoney() const
{
    clearStaleDayPurchases();
    switch (sealCharacter().dailybuylivemodetimes()) {
    case 0:
        return 20;
    case 1:
        return 40;
    default:
        return 0;
    }
}

// Offers a purchase while some are left today, otherwise a higher VIP level, and at the last VIP
// level just a message. With a limit of 2 and one bought, the prompt shows price 40 and 1 left;
// with none left at VIP 3, it names level 4.
void SatanSealPanel::onTouchAddCountHandler()
{
    clearStaleDayPurchases();
    const int left = getBuyEnterCount() - sealCharacter().dailybuylivemodetimes();
    const int vip = sealCharacter().viplevel();
    if (left >= 1) {
        // The callbacks capture nothing and call static handlers, so they do not use the panel
        // when the answer comes.
        TipsManager::showAlertBox(
            LanguageManager::translate("BATTLE_LIVE_MODE_BUY_COUNT_PROMPT", getBuyCountNeedMoney(), left), this,
            [](ConfirmBoxResultType result) { onConfirmEnterCountHandler(result); }, kSealConfirm, true, kSealCancel,
            nullptr);
    } else if (vip < kLastVipLevel) {
        TipsManager::showAlertBox(
            LanguageManager::translate("BATTLE_LIVE_MODE_UPGRADE_VIP_LEVEL", vip + 1), this,
            [](ConfirmBoxResultType result) { onGotoVipViewHandler(result); }, kSealConfirm, true, kSealCancel,
            nullptr);
    } else {
        TipsManager::showAlert(LanguageManager::translate("BATTLE_LIVE_MODE_ENTER_FULL"));
    }
}

// Only sends the request; the count on the panel changes when the success notice observed in
// onEnter arrives.
void SatanSealPanel::onConfirmEnterCountHandler(ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        PVEProxy::getInstance()->sendBuyLiveModeCount();
    }
}

void SatanSealPanel::onGotoVipViewHandler(ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        ManagerNotices::kShowVipView.post();
    }
}

void SatanSealPanel::onClose()
{
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    ui::Widget* root = layoutRoot();
    // Ends a slide-in that is still running, which would otherwise move the layout at the same
    // time as the slide-out.
    root->stopAllActions();
    // close() may release the panel while this callback is still running, so the guard is made
    // before it and lasts to the end of the callback.
    root->runAction(VLSequence::create(VLMoveTo::create(kSealSlide, VLPoint(0, height)), VLCallFunc::create([this] {
                                           VLKeepAlive alive(this);
                                           close();
                                       }),
                                       nullptr));
}
