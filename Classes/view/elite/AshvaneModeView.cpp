/*
 * Runs the elite mode's screen, where a player fills four slots from the week's pool and searches
 * for a match. init binds the layout and createCells fills it with tagged cells, which poolCell,
 * slot and roleItem find again; onEnter clears the choice and subscribes to the notices that drive
 * the rest. A tap on the pool sends a copy flying to the slot of its quality, and the slot holds
 * the general only once the copy lands. A search puts up a mask, a cancel button and an animation;
 * a cancel or a failure takes them down, while the loading of the battle keeps the mask.
 */
#include "view/elite/AshvaneModeView.h"

#include "Studio/Armature/VLArmature.h"
#include "Studio/Armature/utils/VLArmatureDataManager.h"
#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "Studio/Reader/GUIReader.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/BaseTouchLayer.h"
#include "base/TouchRelay.h"
#include "battle/net/BattleLoadingNotices.h"
#include "cocoa/VLBoxedValues.h"
#include "cocoa/VLKeepAlive.h"
#include "manager/LanguageManager.h"
#include "manager/SceneManager.h"
#include "model/BattleModeNotices.h"
#include "model/PvpNotices.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/PVPProxy.h"
#include "pb/match.pb.h"
#include "platform/VLCommon.h"
#include "tips/TipsManager.h"
#include "view/avatar/CharacterAvatarCore.h"
#include "view/elite/AshvaneGeneralCell.h"
#include "view/elite/AshvaneRoleItem.h"
#include "view/elite/AshvaneRulePanel.h"
#include "view/elite/AshvaneShopPanel.h"
#include "view/elite/EliteNotices.h"

#include <cstdio>
#include <ctime>

using namespace vela;
using extension::VLArmature;

namespace {

constexpr float kDesignHeight = 720;
// The mode is open from 19:00 to 20:59, tested by the hour alone; the count-down runs to 21:00.
constexpr int kOpenHour = 19;
constexpr int kLastOpenHour = 20;
constexpr int kCloseHour = 21;
constexpr int kFirstQuality = 5;
constexpr int kCellsPerRow = 4;
constexpr float kPoolPitchX = 105;
constexpr const char* kTimerKey = "onTimer";
constexpr const char* kSlotBackground = "ui/ashvane_mode_view/head_cell_bg.png";
constexpr const char* kPoolBackground = "ui/common/grid/goods_cell.png";
constexpr const char* kSearchFile = "Animation/ZhengZaiWeiNin/ZhengZaiWeiNin.ExportJson";
constexpr const char* kLoadingFile = "Animation/JinRuzhandou_2015_6_15/JinRuzhandou_2015_6_15.ExportJson";
constexpr int kSearchZOrder = 6;
// The level-60 entry of a skill: a skill's levels have consecutive ids.
constexpr int kTopSkillLevelStep = 59;
const VLPoint kTipsOffset(-190, 20);

float verticalOffset()
{
    // Half the height the screen has beyond the design's 720: 40 on a screen 800 high, 0 on one of
    // 720.
    return (VLDirector::sharedDirector()->getVisibleSize().height - kDesignHeight) / 2;
}

const pb::CharDef& character()
{
    return PlayerInfoData::getInstance()->getCharDef();
}

CBattleModeProxy2* season()
{
    return CBattleModeProxy2::getInstance();
}

// The slot of a quality (5, 4, 3, 2 are slots 0 to 3), -1 for none.
int slotOfQuality(int quality)
{
    const int index = kFirstQuality - quality;
    return index >= 0 && index < AshvaneModeView::kSlots ? index : -1;
}

VLArmature* playedArmature(const char* file, const char* name)
{
    // The file is registered first, since an armature is created by a name looked up in the
    // registered data.
    extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(file);
    VLArmature* armature = VLArmature::create(name);
    if (armature) {
        armature->getAnimation()->playWithIndex(0);
    }
    return armature;
}

}  // namespace

AshvaneModeView::~AshvaneModeView()
{
    // The view holds its own reference to the animation and to the tips besides the parent's, so
    // each is detached first and then released.
    if (searchArmature) {
        searchArmature->removeFromParent();
    }
    vlReleaseNull(searchArmature);
    if (tips) {
        tips->removeFromParent();
    }
    vlReleaseNull(tips);
}

int AshvaneModeView::openVipOf(int poolIndex)
{
    // The locked cells are the last ones in their rows of four: from the top row down they ask for
    // VIP 7, 5, 3 and 1. A result of 0 means no lock.
    switch (poolIndex) {
    case 3:
        return 7;
    case 7:
        return 5;
    case 11:
        return 3;
    case 15:
        return 1;
    default:
        return 0;
    }
}

bool AshvaneModeView::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    addDimLayer(-1);
    ui::Widget* ruleButton = nullptr;
    ui::Widget* shopButton = nullptr;
    ui::Widget* honourView = nullptr;
    ui::Widget* avatarFrame = nullptr;
    ui::Widget* tipsButton = nullptr;
    ui::Widget* scoreBase = nullptr;
    if (!loadLayout("ui/ashvane_mode_view.json") || !bind(background, "bg") ||
        !bindIn(generalPanel, background, "general_bg") || !bindIn(rolePanel, background, "role_list_bg") ||
        !bindIn(selfRank, background, "self_rank_image") || !bindIn(ruleButton, background, "rule_btn") ||
        !bindIn(search, background, "search_btn") || !bindIn(shopButton, background, "shop_btn") ||
        !bindIn(activityTime, background, "activity_time_txt") || !bindIn(countDown, background, "count_down_txt") ||
        !bindIn(enterCounts[0], background, "enter_count_txt1") ||
        !bindIn(enterCounts[1], background, "enter_count_txt2") ||
        !bindIn(enterCounts[2], background, "enter_count_txt3") || !bindIn(enterFull, background, "enter_full_txt") ||
        !bindIn(scoreBase, background, "score_bg") || !bindIn(score, scoreBase, "score_txt") ||
        !bindIn(avatarFrame, background, "avatar_bg") || !bind(honourView, "komoney_view") ||
        !bindIn(honourLabels[0], honourView, "Label_komoney1") ||
        !bindIn(honourLabels[1], honourView, "Label_komoney2") || !bindIn(tipsButton, honourView, "Button_showtips") ||
        !bind(bar, "loading_bar") || !bind(barBase, "loading_bar_base") || !onTap("close_btn", [this] { close(); }) ||
        !onTap("rule_btn", [this] { onShowRuleView(); }) || !onTap("search_btn", [this] { onStartSearchHandler(); }) ||
        !onTap("shop_btn", [this] { onOpenShopHandler(); })) {
        return false;
    }
    const float offset = verticalOffset();
    layoutRoot()->setPosition(VLPoint(0, offset));
    // The layout was just raised by the offset, so taking it off here keeps the buttons at the
    // same height on the screen however tall that is; the honour view below is placed the same
    // way.
    ruleButton->setPosition(VLPoint(852, -54 - offset));
    shopButton->setPosition(VLPoint(1155, -54 - offset));
    enterFull->setVisible(false);
    avatar = CharacterAvatarCore::create(AVATAR_MODE_FIGURE);
    if (avatar) {
        avatar->setCharacterGender(character().gender());
        avatar->setCharacterAvatarInfo(&PlayerInfoData::getInstance()->getAvatarInfo());
        avatar->setScale(0.8f);
        avatarFrame->addNode(avatar);
    }
    honourView->setPosition(VLPoint(192, 55 - offset));
    TouchRelay::listen(tipsButton, this,
                       [this](VLObject* sender, ui::TouchEventType type) { onClickShowKOmoneyTips(sender, type); });
    bar->loadTexture("ui_background/loading_bar.png");
    bar->setPercent(0);
    bar->setVisible(false);
    barBase->loadTexture("ui_background/loading_bar_base.png");
    barBase->setVisible(false);
    // The tips start without a parent and are put up and taken down by their button, so the view's
    // own reference is what keeps them alive in between.
    vlSetRetained(tips, extension::GUIReader::shareReader()->widgetFromJsonFile("ui/ashvane_tips.json"));
    createCells();
    refreshActivityTime();
    setTouchPriority(ViewDepths::kPanel.touchPriority);
    return true;
}

void AshvaneModeView::createCells()
{
    for (int i = 0; i < kRoles; ++i) {
        if (AshvaneRoleItem* item = AshvaneRoleItem::create()) {
            // roleItem finds the item by this tag. An item that could not be created leaves a gap,
            // which is why the users of the three lookups test for null.
            item->setTag(kRoleTag + i);
            item->setPosition(VLPoint(-185, 65 - 115 * i));
            rolePanel->addChild(item);
        }
    }
    const std::vector<int>& pool = season()->getEliteWeekGenerals();
    for (int i = 0; i < kPoolCells; ++i) {
        AshvaneGeneralListCell* cell = AshvaneGeneralListCell::create(kPoolBackground);
        if (!cell) {
            continue;
        }
        // A pool shorter than the grid leaves the last cells empty with template id 0, and
        // startEquipGeneral refuses those.
        if (i < static_cast<int>(pool.size())) {
            cell->updateCellInfo(pool[i]);
            if (openVipOf(i) > 0) {
                cell->setOpenVip(openVipOf(i));
            }
        }
        cell->setTag(kPoolTag + i);
        // The grid's columns are centred on the pool's picture, the cells' origin at their bottom left.
        const float gridWidth = kPoolPitchX * (kCellsPerRow - 1) + cell->getSize().width;
        // With a cell 95 wide the grid is 105 * 3 + 95 = 410, so the columns begin at -205, -100,
        // 5 and 110. Index 5 falls in column 1 of row 1, at x = -100 and y = 90 - 112 = -22.
        cell->setPosition(VLPoint(kPoolPitchX * (i % kCellsPerRow) - gridWidth / 2, 90 - 112 * (i / kCellsPerRow)));
        cell->setTouchEnabled(true);
        cell->setName(("general_cell_" + std::to_string(i)).c_str());
        TouchRelay::listen(cell, this,
                           [this](VLObject* sender, ui::TouchEventType type) { onEquipGeneral(sender, type); });
        generalPanel->addChild(cell);
    }
    for (int i = 0; i < kSlots; ++i) {
        BaseAshvaneGeneralCell* cell = BaseAshvaneGeneralCell::create(kSlotBackground);
        if (!cell) {
            continue;
        }
        // Slots 0 to 3 get the qualities 5, 4, 3 and 2, the inverse of slotOfQuality, and keep
        // them through resets.
        cell->setShowQuality(kFirstQuality - i);
        cell->setTag(kSlotTag + i);
        cell->setPosition(VLPoint(83 * i + 8, 20));
        cell->setTouchEnabled(true);
        cell->setName(("quality_cell_" + std::to_string(i)).c_str());
        TouchRelay::listen(cell, this,
                           [this](VLObject* sender, ui::TouchEventType type) { onUnEquipGeneral(sender, type); });
        background->addChild(cell);
    }
}

AshvaneGeneralListCell* AshvaneModeView::poolCell(int index) const
{
    return dynamic_cast<AshvaneGeneralListCell*>(generalPanel->getChildByTag(kPoolTag + index));
}

BaseAshvaneGeneralCell* AshvaneModeView::slot(int index) const
{
    return dynamic_cast<BaseAshvaneGeneralCell*>(background->getChildByTag(kSlotTag + index));
}

AshvaneRoleItem* AshvaneModeView::roleItem(int index) const
{
    return dynamic_cast<AshvaneRoleItem*>(rolePanel->getChildByTag(kRoleTag + index));
}

void AshvaneModeView::onEnter()
{
    BaseView::onEnter();
    // The view can be entered again after a search, so the mask, the disabled button and the
    // generals chosen on an earlier visit are cleared.
    setIsShowMask(false);
    search->setEnabled(true);
    refreshEnterCount();
    refreshActivityTime();
    clearInBattleGenerals();
    observe(BattleModeNotices::kUpdateAshvaneModeWeekGenerals, [this] { refreshGeneralList(); });
    observe(PvpNotices::kEliteMatchSuccess,
            [this](const std::vector<pb::MatchPlayerDef>* players) { onSearchSuccess(players); });
    observe(BattleLoadingNotices::kStartLoadBattle, [this] { loadStart(); });
    observe(BattleLoadingNotices::kUpdateFightingLoadingProgress,
            [this](VLInteger* percent) { updateProgressHandler(percent); });
    observe(BattleModeNotices::kUpdateHonour, [this] { onUpdateHonour(); });
    observe(PvpNotices::kMatchFailed, [this] { onSearchFailed(); });
    // The shop lives outside this view; forgetting it when it reports itself hidden lets
    // onOpenShopHandler make another.
    observe(EliteNotices::kAshvaneShopVisible, [this](bool shown) {
        if (!shown) {
            shop = nullptr;
        }
    });
    const int eliteScore = character().elitematchscore();
    score->setText(LanguageManager::translate("ELITE_SCORE", eliteScore));
    selfRank->loadTexture(("ui/ashvane_mode_view/middle_rank" +
                           std::to_string(CBattleModeProxy2::byScoreGetEliteRankType(eliteScore)) + ".png")
                              .c_str());
}

void AshvaneModeView::onExit()
{
    // Stops the count-down and takes down what a running search or load has put up; onEnter starts
    // the count-down again through refreshActivityTime.
    unschedule(kTimerKey);
    setIsShowMask(false);
    BaseView::onExit();
    removeLoadingAimLayer();
}

bool AshvaneModeView::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}

// ---- the open hours and the entries ----

void AshvaneModeView::refreshActivityTime()
{
    const struct tm* now = TimeData::getInstance()->getNowTime();
    if (!now) {
        return;
    }
    // At 20:59 the hour is 20 and the mode is open; from 21:00 on both labels show their fixed
    // opening texts instead of a count-down.
    if (now->tm_hour < kOpenHour || now->tm_hour > kLastOpenHour) {
        activityTime->setText(LanguageManager::translate("OPEN_TIME"));
        countDown->setText(LanguageManager::translate("ASHVANE_MODE_OPEN_TIME"));
        return;
    }
    activityTime->setText(LanguageManager::translate("ASHVANE_MODE_COUNT_DOWN_TIME"));
    // init and onEnter both come here, so a timer that is already running is dropped before a new
    // one is scheduled.
    unschedule(kTimerKey);
    onTimer();
    // The count-down may have reached its end at once and shown the open time instead.
    if (now = TimeData::getInstance()->getNowTime(); now && now->tm_hour >= kOpenHour && now->tm_hour < kCloseHour) {
        schedule([this](float) { onTimer(); }, 1.0f, kTimerKey);
    }
}

void AshvaneModeView::onTimer()
{
    const struct tm* now = TimeData::getInstance()->getNowTime();
    if (!now) {
        return;
    }
    // A copy, because the time of day is overwritten and mktime also normalises what it is given;
    // the date stays today's.
    struct tm end = *now;
    end.tm_hour = kCloseHour;
    end.tm_min = 0;
    end.tm_sec = 0;
    const int64_t left = static_cast<int64_t>(std::mktime(&end)) - TimeData::getInstance()->getNowTimeStamp();
    if (left <= 0) {
        // The timer goes first, then refreshActivityTime reads the hour again and shows the closed
        // texts. This can happen inside refreshActivityTime's own call of this method, hence the
        // second test of the hour there.
        unschedule(kTimerKey);
        refreshActivityTime();
        return;
    }
    char text[16];
    // At 19:30:15 there are 5385 seconds left: 5385 / 3600 = 1, 5385 / 60 % 60 = 89 % 60 = 29 and
    // 5385 % 60 = 45, shown as 01:29:45.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(left / 3600), static_cast<int>(left / 60 % 60),
                  static_cast<int>(left % 60));
    countDown->setText(text);
}

void AshvaneModeView::refreshEnterCount()
{
    const int left = season()->getEliteEnterCount();
    enterFull->setVisible(left == 0);
    for (ui::Label* label : enterCounts) {
        label->setVisible(left != 0);
    }
    if (left != 0) {
        enterCounts[1]->setText(std::to_string(left));
    }
    onUpdateHonour();
}

void AshvaneModeView::onUpdateHonour()
{
    for (ui::Label* label : honourLabels) {
        label->setText(std::to_string(character().honourvalue()));
    }
}

// ---- the pool and the slots ----

void AshvaneModeView::refreshGeneralList()
{
    // The slots are emptied along with the pool, since a chosen general may not be in the new
    // list.
    clearAllQualityCells();
    const std::vector<int>& pool = season()->getEliteWeekGenerals();
    for (int i = 0; i < kPoolCells; ++i) {
        AshvaneGeneralListCell* cell = poolCell(i);
        if (!cell) {
            continue;
        }
        cell->resetCell();
        if (i < static_cast<int>(pool.size())) {
            cell->updateCellInfo(pool[i]);
        }
        // Done for cells past the pool's end too: the reset blanked the lock's caption, and this
        // sets the lock and its caption anew.
        if (openVipOf(i) > 0) {
            cell->setOpenVip(openVipOf(i));
        }
    }
}

void AshvaneModeView::clearAllQualityCells()
{
    for (int i = 0; i < kSlots; ++i) {
        if (BaseAshvaneGeneralCell* cell = slot(i)) {
            cell->resetCell();
        }
    }
}

void AshvaneModeView::clearInBattleGenerals()
{
    clearAllQualityCells();
    for (int i = 0; i < kPoolCells; ++i) {
        if (AshvaneGeneralListCell* cell = poolCell(i)) {
            cell->isInBattle(false);
        }
    }
    for (int i = 0; i < kRoles; ++i) {
        if (AshvaneRoleItem* item = roleItem(i)) {
            item->resetItem();
        }
    }
}

void AshvaneModeView::onEquipGeneral(VLObject* sender, ui::TouchEventType type)
{
    auto* cell = dynamic_cast<AshvaneGeneralListCell*>(sender);
    if (!cell) {
        return;
    }
    if (type == ui::TOUCH_EVENT_BEGAN) {
        // The tip comes before any test of the lock, so a general behind a VIP lock can still be
        // looked up.
        BaseAshvaneGeneralCell::showSkillTip(cell->getTemplateId(), kTopSkillLevelStep, cell->getTouchStartPos());
        return;
    }
    if (type == ui::TOUCH_EVENT_ENDED || type == ui::TOUCH_EVENT_CANCELED) {
        TipsManager::hideTips();
    }
    if (type == ui::TOUCH_EVENT_ENDED) {
        startEquipGeneral(cell);
    }
}

void AshvaneModeView::onUnEquipGeneral(VLObject* sender, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_ENDED) {
        startUnEquipGeneral(dynamic_cast<BaseAshvaneGeneralCell*>(sender));
    }
}

void AshvaneModeView::startEquipGeneral(AshvaneGeneralListCell* cell)
{
    // Refuses an empty cell, a VIP lock and a quality whose slot still has a copy in flight,
    // whether coming in or going out.
    if (!cell || cell->getTemplateId() <= 0 || !cell->isVipCanUse() || byQualityGetIsMove(cell->getQuality())) {
        return;
    }
    const int index = slotOfQuality(cell->getQuality());
    BaseAshvaneGeneralCell* target = index >= 0 ? slot(index) : nullptr;
    if (!target) {
        return;
    }
    if (target->getTemplateId() > 0) {
        // A tap on the general that already sits in the slot takes it out again.
        if (target->getTemplateId() == cell->getTemplateId()) {
            startUnEquipGeneral(target);
            return;
        }
        // Has to precede the reset, which sets the slot's id to 0; the old general's pool cell
        // could then no longer be found and would keep its mark.
        clearGeneralCellInBattle(target->getTemplateId());
        target->resetCell();
    }
    // The mark is set at take-off, whereas the slot gets its id on landing; a search started in
    // between counts the slot as empty.
    cell->isInBattle(true);
    playEquipMoveAim(cell, target);
}

void AshvaneModeView::playEquipMoveAim(BaseAshvaneGeneralCell* from, BaseAshvaneGeneralCell* target)
{
    // Blocks this quality until the landing, so that a second tap cannot start another flight to
    // the same slot.
    setQualityIsMove(true, from->getQuality());
    BaseAshvaneGeneralCell* flying = BaseAshvaneGeneralCell::create(kPoolBackground);
    if (!flying) {
        setQualityIsMove(false, from->getQuality());
        return;
    }
    flying->updateInfo(from->getTemplateId());
    // The pool cell's position is in the panel's space while the copy becomes a child of the
    // background, so the panel's position is added.
    flying->setPosition(from->getPosition() + generalPanel->getPosition());
    background->addChild(flying);
    const VLPoint to(target->getPositionX() + background->getPositionX(),
                     target->getPositionY() + background->getPositionY() - flying->getSize().height);
    // The slot is held by the background, so it outlives the flight.
    flying->runAction(VLSequence::create(VLMoveTo::create(kFlightSeconds, to),
                                         VLCallFunc::create([this, flying, target] {
                                             // The id is read from the copy before its removal,
                                             // which may free it. The slot's quality equals the
                                             // pool cell's, since slotOfQuality chose the slot by
                                             // it, so the flag cleared here is the one set at
                                             // take-off.
                                             target->updateInfo(flying->getTemplateId());
                                             flying->removeFromParent();
                                             setQualityIsMove(false, target->getQuality());
                                         }),
                                         nullptr));
}

void AshvaneModeView::startUnEquipGeneral(BaseAshvaneGeneralCell* target)
{
    if (!target || target->getTemplateId() < 1 || byQualityGetIsMove(target->getQuality())) {
        return;
    }
    // The flight comes first, as both it and the clearing of the mark read the id that resetCell
    // sets to 0. The slot is empty at once, though its quality stays blocked until the copy
    // arrives.
    playUnEquipMoveAim(target);
    clearGeneralCellInBattle(target->getTemplateId());
    target->resetCell();
}

void AshvaneModeView::playUnEquipMoveAim(BaseAshvaneGeneralCell* from)
{
    const int quality = from->getQuality();
    setQualityIsMove(true, quality);
    BaseAshvaneGeneralCell* flying = BaseAshvaneGeneralCell::create(kSlotBackground);
    if (!flying) {
        setQualityIsMove(false, quality);
        return;
    }
    flying->updateInfo(from->getTemplateId());
    flying->setPosition(from->getPosition());
    background->addChild(flying);
    const AshvaneGeneralListCell* home = poolCellShowing(from->getTemplateId());
    // With no pool cell showing the general, the copy flies to a point whose distance depends on
    // the quality: for quality 5 it is 85 * 7 = 595 across and 230 up.
    const VLPoint to = home ? generalPanel->getPosition() + home->getPosition()
                            : from->getPosition() + VLPoint(85 * (quality + 2), 230);
    flying->runAction(VLSequence::create(VLMoveTo::create(kFlightSeconds, to), VLCallFunc::create([this, flying] {
                                             // Read before the removal, which may free the copy.
                                             // Its quality comes from the template and matches the
                                             // slot's, because a general is put only in the slot
                                             // of its own quality.
                                             setQualityIsMove(false, flying->getQuality());
                                             flying->removeFromParent();
                                         }),
                                         nullptr));
}

AshvaneGeneralListCell* AshvaneModeView::poolCellShowing(int templateId) const
{
    // Returns the first match. Empty cells have id 0, so the callers pass only ids above 0.
    for (int i = 0; i < kPoolCells; ++i) {
        AshvaneGeneralListCell* cell = poolCell(i);
        if (cell && cell->getTemplateId() == templateId) {
            return cell;
        }
    }
    return nullptr;
}

void AshvaneModeView::clearGeneralCellInBattle(int templateId)
{
    if (AshvaneGeneralListCell* cell = poolCellShowing(templateId)) {
        cell->isInBattle(false);
    }
}

void AshvaneModeView::setQualityIsMove(bool flag, int quality)
{
    if (quality >= 2 && quality <= 5) {
        // Qualities 2 to 5 map to entries 0 to 3, the opposite order to the slots.
        moving[quality - 2] = flag;
    }
}

bool AshvaneModeView::byQualityGetIsMove(int quality) const
{
    // False for a quality out of range, so in startEquipGeneral it is slotOfQuality that turns
    // such a cell away.
    return quality >= 2 && quality <= 5 && moving[quality - 2];
}

// ---- the search ----

void AshvaneModeView::onStartSearchHandler()
{
    std::array<int, kSlots> generals{};
    int counted = 0;
    for (int i = 0; i < kSlots; ++i) {
        BaseAshvaneGeneralCell* cell = slot(i);
        if (cell && cell->getTemplateId() >= 1) {
            // Kept by slot index, so the request carries the generals in the order of the
            // qualities 5, 4, 3 and 2.
            generals[i] = cell->getTemplateId();
            ++counted;
        }
    }
    if (counted < kSlots) {
        TipsManager::showAlert(LanguageManager::translate("ELITE_PLEASE_GENERAL"));
        return;
    }
    const struct tm* now = TimeData::getInstance()->getNowTime();
    if (!now) {
        return;
    }
    // The remaining entries are tested only in the open hours: at 15:00 a search goes out even
    // with none left.
    if (now->tm_hour >= kOpenHour && now->tm_hour <= kLastOpenHour && season()->getEliteEnterCount() < 1) {
        TipsManager::showAlert(LanguageManager::translate("ELITE_ENTER_COUNT_FULL"));
        return;
    }
    setIsShowMask(true);
    setCancelBtnVisible(true);
    search->setEnabled(false);
    PVPProxy::getInstance()->sendMatchPlayerReq(pb::ELITE_MATCH_MODE, generals[0], generals[1], generals[2],
                                                generals[3]);
    setIsShowSearchAim(true);
}

void AshvaneModeView::onCancelSearchHandler()
{
    // The view returns to its idle state without waiting for an answer. onSearchFailed does the
    // same without sending a request, as the search is then already over.
    PVPProxy::getInstance()->sendCancelMatchPlayerReq();
    setIsShowMask(false);
    setIsShowSearchAim(false);
    search->setEnabled(true);
}

void AshvaneModeView::onSearchFailed()
{
    setIsShowMask(false);
    setIsShowSearchAim(false);
    search->setEnabled(true);
}

void AshvaneModeView::onSearchSuccess(const std::vector<pb::MatchPlayerDef>* players)
{
    if (!players) {
        return;
    }
    // The list belongs to the sender, so the items are filled from a copy whose entries stay valid
    // through the loop.
    const std::vector<pb::MatchPlayerDef> matched(*players);
    const std::string& own = character().charid();
    int next = 0;
    // next moves on only for other players, so the items fill without a gap: with the character at
    // index 1 of 4, entries 0, 2 and 3 go to items 0, 1 and 2.
    for (size_t at = 0; at < matched.size() && at < 4; ++at) {
        if (matched[at].player().charid() == own) {
            continue;
        }
        if (AshvaneRoleItem* item = roleItem(next++)) {
            item->updateInfo(&matched[at]);
        }
    }
}

void AshvaneModeView::loadStart()
{
    if (loadingGroup) {
        return;
    }
    loadingGroup = ui::TouchGroup::create();
    addChild(loadingGroup, kLoadingZOrder);
    if (VLArmature* armature = playedArmature(kLoadingFile, "JinRuzhandou_2015_6_15")) {
        const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
        armature->setPosition(VLPoint(visible.width / 2, visible.height / 2));
        loadingGroup->addChild(armature);
    }
}

void AshvaneModeView::updateProgressHandler(VLInteger* percent)
{
    // Once progress comes in, the search can no longer be cancelled from here: its animation and
    // the cancel button go, and the mask stays. A null or zero percent leaves the bar as it is.
    setIsShowSearchAim(false);
    setIsShowMask(true);
    setCancelBtnVisible(false);
    if (percent && percent->getValue() > 0) {
        if (!bar->isVisible() && !barBase->isVisible()) {
            bar->setVisible(true);
            barBase->setVisible(true);
        }
        bar->setPercent(percent->getValue());
    }
    if (percent && percent->getValue() == 100) {
        removeLoadingAimLayer();
    }
}

void AshvaneModeView::removeLoadingAimLayer()
{
    if (loadingGroup) {
        loadingGroup->removeFromParent();
        loadingGroup = nullptr;
    }
}

void AshvaneModeView::setIsShowMask(bool show)
{
    // The former mask is removed in both cases, so there is at most one however often this is
    // called; each progress notice calls it again.
    if (touchMask) {
        touchMask->removeFromParent();
        touchMask = nullptr;
    }
    if (!show) {
        setCancelBtnVisible(false);
        return;
    }
    touchMask = BaseTouchLayer::create(kMaskPriority);
    addChild(touchMask);
}

void AshvaneModeView::setCancelBtnVisible(bool show)
{
    if (cancelGroup) {
        cancelGroup->removeFromParent();
        cancelGroup = nullptr;
    }
    if (!show) {
        return;
    }
    cancelGroup = ui::TouchGroup::create();
    // A group of its own lets the button have a touch priority separate from the mask's.
    cancelGroup->setTouchPriority(kCancelPriority);
    ui::Button* cancel = ui::Button::create();
    cancel->loadTextures("ui/common/button/button_red_width_normal.png", "ui/common/button/button_red_width_press.png",
                         "");
    cancel->setTouchEnabled(true);
    cancel->setName("cancel_search_btn");
    // The place of the search button, worked out in the layout's space; the group is then raised
    // by the same offset as the layout, so the two buttons coincide.
    cancel->setPosition(background->getPosition() + search->getPosition());
    ui::ImageView* caption = ui::ImageView::create();
    caption->loadTexture("ui/ashvane_mode_view/cancel_search_font.png");
    cancel->addChild(caption, 2147483647);
    TouchRelay::onTap(cancel, this, [this] { onCancelSearchHandler(); });
    cancelGroup->addWidget(cancel);
    cancelGroup->setPosition(VLPoint(0, verticalOffset()));
    addChild(cancelGroup);
}

void AshvaneModeView::setIsShowSearchAim(bool show)
{
    if (!show) {
        if (searchArmature) {
            // Hidden but not removed: the next search shows the same armature and plays it from
            // the beginning.
            searchArmature->setVisible(false);
        }
        return;
    }
    if (!searchArmature) {
        extension::VLArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(kSearchFile);
        vlSetRetained(searchArmature, VLArmature::create("ZhengZaiWeiNin"));
        // The search goes on without its animation, and the next one tries to create it again.
        if (!searchArmature) {
            return;
        }
        const VLSize size = background->getSize();
        searchArmature->setPosition(VLPoint(size.width / 2, size.height / 2));
        background->addNode(searchArmature, kSearchZOrder);
    }
    searchArmature->getAnimation()->playWithIndex(0);
    searchArmature->setVisible(true);
}

// ---- the pop-ups ----

void AshvaneModeView::onClickShowKOmoneyTips(VLObject* sender, ui::TouchEventType type)
{
    if (type != ui::TOUCH_EVENT_BEGAN || !tips) {
        return;
    }
    // A second press takes the tips down; the view's own reference keeps them for the next time.
    if (tips->getParent()) {
        tips->removeFromParent();
        return;
    }
    tips->setPosition(static_cast<ui::Widget*>(sender)->getTouchStartPos() + kTipsOffset);
    // Beside the layout, in the touch's own space (the layout sits higher on a taller screen), above all of it.
    addWidget(tips);
}

void AshvaneModeView::onOpenShopHandler()
{
    // One shop at a time. It becomes a sibling of this view, so there has to be a parent to add it
    // to.
    if (shop || !getParent()) {
        return;
    }
    shop = AshvaneShopPanel::create();
    if (shop) {
        getParent()->addChild(shop, 100);
    }
}

void AshvaneModeView::onShowRuleView()
{
    // Above the view's own touches, which would otherwise take the touches meant to close the rules.
    AshvaneRulePanel* panel = AshvaneRulePanel::create(ViewDepths::kPopup.touchPriority);
    if (!panel) {
        return;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    const VLSize size = panel->getContentSize();
    panel->setPosition(centredIn(visible, size));
    // The scene holds the panel from here on; the view keeps no pointer to it.
    SceneManager::getInstance()->addToRunSceneCommon(panel, 100);
}
