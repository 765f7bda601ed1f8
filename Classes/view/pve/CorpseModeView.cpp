/*
 * Lets the player step through the difficulties, buy more attempts and start the chosen battle.
 * The state is an index, current, into passes; the arrow handlers just move it and call
 * onUpdateInfo, which wraps it and redraws the goods, the texts and the start button from that
 * entry and the character record. A purchase goes through a confirm box and a request, and the
 * screen changes when the success notice arrives. initConfig must run before the first
 * onUpdateInfo, which reads an entry without checking for an empty list.
 */
#include "view/pve/CorpseModeView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "cocoa/VLArray.h"
#include "common/ConfigManager.h"
#include "common/GameFonts.h"
#include "label_nodes/VLLabelTTF.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "model/PveNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/PVEProxy.h"
#include "model/proxy/PlayerProxy.h"
#include "pb/login.pb.h"
#include "pb/pve.pb.h"
#include "pb/vip.pb.h"
#include "tips/TipsManager.h"
#include "view/formation/FormationBattleStart.h"
#include "view/settlement/PrizeItemCell.h"

#include <string>

using namespace vela;

namespace {

// Marks the level notice among the nodes of the right panel, so that levelLimitText can find it.
constexpr int kCorpseLevelTextTag = 201;

const pb::CharDef& corpsePlayer()
{
    return PlayerInfoData::getInstance()->getCharDef();
}

}  // namespace

// Looked up on each call and null when the tables have no such section, so callers must check it.
const pb::PveMap* Config_pass::map() const
{
    return PVEData::getInstance()->getPveMap(chapter, section);
}

bool CorpseModeView::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::ImageView* background = nullptr;
    if (!loadLayout("ui/corpse_mode_view.json") || !bind(right, "Image_right") ||
        !bindIn(difficultyText, right, "Label_difficult_chose") || !bindIn(remainCount, right, "Label_remain_count") ||
        !bindIn(goods, right, "ScrollView_goodslist") || !bindIn(gotoGame, right, "Button_goto_game") ||
        !bindIn(timeLimit, right, "Label_time_limit") || !bind(background, "background_pvp_image") ||
        !onTap("Button_add_count", [this] { onTouchAddCountHandler(); }) ||
        !onTap("Button_goto_game", [this] { onTouchGotoGameHandler(); }) ||
        !onTap("Button_go_left", [this] { onTouchLeftHandler(); }) ||
        !onTap("Button_go_right", [this] { onTouchRightHandler(); }) || !onTap("Button_94_0", [this] { onClose(); })) {
        return false;
    }
    timeLimit->setVisible(false);
    background->loadTexture("ui_background/pvp_find_opponent_bg.jpg");
    initConfig();
    // The highest difficulty the character's level opens; the first below level 10.
    const int level = corpsePlayer().level();
    // Taking the first match from the top relies on kLevels rising. With levels 10, 20 and 30, a
    // character of level 25 gets index 1.
    for (int i = static_cast<int>(passes.size()) - 1; i >= 0; --i) {
        if (level >= passes[i].level) {
            current = i;
            break;
        }
    }
    // Comes after the choice above, since it draws the entry that current points at.
    onUpdateInfo();
    // Parked one visible height up until onEnter slides it in; onClose sends it back to the same
    // place.
    layoutRoot()->setPosition(VLPoint(0, visible.height));
    setTouchPriority(viewDepth().touchPriority);
    return true;
}

// Sections count from 1, so entry 0 is section 1 of the chapter. The values are given by position
// and must keep the order of the fields in Config_pass.
void CorpseModeView::initConfig()
{
    passes.clear();
    for (int i = 0; i < static_cast<int>(std::size(kLevels)); ++i) {
        passes.push_back({i, kLevels[i], kChapter, i + 1});
    }
}

void CorpseModeView::onEnter()
{
    BaseView::onEnter();
    // The slide starts on entering: an action of a view never shown would hold its layout for ever.
    ui::Widget* root = layoutRoot();
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    root->runAction(VLMoveTo::create(kSlideSeconds, VLPoint(0, (height - root->getSize().height) / 2)));
    // The goods were filled in init, before the view was running, so showGoods did not grow them;
    // it is done here instead.
    growGoods();
    // The reply to a purchase: the remaining count and the grey state of the start button are read
    // again.
    observe(PveNotices::kBuyCorpseBattleTimeSuccess, [this] { onUpdateInfo(); });
    observe(ViewNotices::kRookieGuideAutoRemoveView, [this] { close(); });
}

bool CorpseModeView::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}

// Null while the chosen difficulty is open, because onUpdateInfo adds the notice only for a locked
// one.
VLNode* CorpseModeView::levelLimitText() const
{
    return right->getNodeByTag(kCorpseLevelTextTag);
}

void CorpseModeView::showGoods(const Config_pass& pass)
{
    std::vector<int> ids;
    if (const pb::PveMap* map = pass.map()) {
        PVEData::parseAwardsString(map->awardgoods().c_str(), ids);
    }
    // The list is rebuilt on every refresh, so the old cells must go first or they would pile up
    // under the new ones.
    goods->removeAllChildren();
    for (size_t i = 0; i < ids.size(); ++i) {
        PrizeItemCell* cell = PrizeItemCell::create();
        if (!cell) {
            // The position is worked out from i, so a cell that could not be made leaves its place
            // empty and the others do not move.
            continue;
        }
        cell->setCellInfo(GoodsData::getInstance()->getGoodsTemplate(ids[i]), 0, PRIZE_SHOW_GOODS, false, true);
        const float width = cell->getSize().width;
        // The x is the cell's centre: a cell 100 wide puts the first at 63, and each later one
        // stands its width plus kCellStep further on.
        cell->setPosition(VLPoint(width * 0.5f + 13 + i * (width + kCellStep), kCellY));
        goods->addChild(cell);
    }
    // The scroll width follows the number of goods, so the list can be scrolled to the last one
    // and shrinks again for a shorter list.
    goods->setInnerContainerSize(VLSize(ids.size() * kListCellWidth, kListHeight));
    // Before the view runs, growing is left to onEnter.
    if (isRunning()) {
        growGoods();
    }
}

void CorpseModeView::growGoods()
{
    VLArray* cells = goods->getChildren();
    // The child array can be null, which the loop condition tests before each count.
    for (unsigned int i = 0; cells && i < cells->count(); ++i) {
        auto* cell = static_cast<VLNode*>(cells->objectAtIndex(i));
        // Set to nothing first, because the action scales from the size the cell has when it
        // starts.
        cell->setScale(0);
        cell->runAction(VLScaleTo::create(kSlideSeconds, 1.0f));
    }
}

void CorpseModeView::onUpdateInfo()
{
    const int count = static_cast<int>(passes.size());
    // Wraps around at both ends: with five entries, -1 becomes 4 and 5 becomes 0. This must come
    // before current is used as an index.
    if (current < 0) {
        current = count - 1;
    } else if (current >= count) {
        current = 0;
    }
    const Config_pass& pass = passes[current];
    showGoods(pass);
    const pb::CharDef& player = corpsePlayer();
    difficultyText->setText(LanguageManager::translate("CORPSE_LEVEL_DIFF_CHOSE", pass.level).c_str());
    remainCount->setText(
        LanguageManager::translate("CORPSE_REMAIN_CHALLENGE_COUNT", player.remaincorpsebattletimes()).c_str());
    // With no attempts left the button is only greyed and still takes taps, so that
    // onTouchGotoGameHandler can tell the player to buy some.
    EffectManager::grayComponent(static_cast<ui::Widget*>(gotoGame), player.remaincorpsebattletimes() < 1);
    // Clears the level notice of the last refresh. It must come before the new one is added, or
    // notices would stack up while stepping through locked entries.
    right->removeAllNodes();
    const bool locked = player.level() < pass.level;
    gotoGame->setVisible(!locked);
    gotoGame->setTouchEnabled(!locked);
    timeLimit->setVisible(false);
    if (locked) {
        VLLabelTTF* limit =
            VLLabelTTF::create(LanguageManager::translate("CORPSE_LEVEL_LIMIT_SHOW", pass.level).c_str(),
                               GameFonts::kLayoutFontGbk, kLevelTextSize);
        // The notice stands where the hidden start button is.
        limit->setPosition(gotoGame->getPosition());
        right->addNode(limit, 0, kCorpseLevelTextTag);
    }
}

// May leave current at -1; onUpdateInfo puts it right before any use.
void CorpseModeView::onTouchLeftHandler()
{
    --current;
    onUpdateInfo();
}

void CorpseModeView::onTouchRightHandler()
{
    ++current;
    onUpdateInfo();
}

// The answer is a pointer to a member, called on this view with the button chosen, so one helper
// serves both the purchase and the VIP question.
void CorpseModeView::showBox(const std::string& text, void (CorpseModeView::*answer)(ConfirmBoxResultType))
{
    TipsManager::showAlertBox(
        text, this, [this, answer](ConfirmBoxResultType result) { (this->*answer)(result); },
        TipsManager::kConfirmCaption, true, TipsManager::kCancelCaption, nullptr);
}

// The checks run in order: VIP level, then money, then the purchase limit. A player short of money
// therefore hears about the money even when the limit is also reached.
void CorpseModeView::onTouchAddCountHandler()
{
    const pb::CharDef& player = corpsePlayer();
    const int vip = player.viplevel();
    const int bought = player.buycorpsebattletimes();
    if (vip < 1) {
        showBox(LanguageManager::translate("VIP_LIMIT_TIPS"), &CorpseModeView::onGotoVipViewHandler);
        TipsManager::showAlert(LanguageManager::translate("BUY_RANK_SPORTS_TIMES_VIP_LIMIT"));
        return;
    }
    // The price depends on the VIP level and on how many attempts were already bought, so it is
    // asked for anew at each tap.
    const int price = ConfigManager::getInstance()->getBuyCorpseTimesMoney(vip, bought);
    if (static_cast<int>(player.money()) < price) {
        TipsManager::showAlert(LanguageManager::translate("MONEY_IS_LACK"));
        return;
    }
    const pb::VIPLevelConfigDef* config = CPlayerProxy::getInstance()->getVipConfig(vip);
    // Without a configuration for this VIP level the limit is 0, which leads to the VIP question.
    // With a limit of 3 and 1 bought, the box names 2 purchases left.
    const int limit = config ? config->buycorpsetimes() : 0;
    if (bought < limit) {
        showBox(LanguageManager::translate("BUY_RANK_SPORTS_TIMES_CONFIRM", price, limit - bought),
                &CorpseModeView::onConfirmBuyTimesHandler);
    } else {
        showBox(LanguageManager::translate("ROBOT_BATTLE_LIMIT"), &CorpseModeView::onGotoVipViewHandler);
    }
}

void CorpseModeView::onGotoVipViewHandler(ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        ManagerNotices::kShowVipView.post();
    }
}

void CorpseModeView::onConfirmBuyTimesHandler(ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        // Nothing is changed locally here; the new count shows once the success notice calls
        // onUpdateInfo.
        PVEProxy::getInstance()->sendBuyCorpseCount();
    }
}

void CorpseModeView::onTouchGotoGameHandler()
{
    if (corpsePlayer().remaincorpsebattletimes() < 1) {
        TipsManager::showAlert(LanguageManager::translate("CORPSE_PLEASE_BUY_COUNT"));
        return;
    }
    // current is already within range, as each change to it is followed by onUpdateInfo. Without a
    // map the tap does nothing.
    if (const pb::PveMap* map = passes[current].map()) {
        FormationBattleStart::current().startStoryMode(*map);
    }
}

void CorpseModeView::onClose()
{
    // Further taps during the slide are ignored; each would otherwise start another sequence with
    // its own close.
    if (closing) {
        return;
    }
    closing = true;
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    // The view is closed from the end of the sequence, since closing it at once would cut the
    // slide off.
    layoutRoot()->runAction(VLSequence::create(VLMoveTo::create(kSlideSeconds, VLPoint(0, height)),
                                               VLCallFunc::create([this] { close(); }), nullptr));
}
