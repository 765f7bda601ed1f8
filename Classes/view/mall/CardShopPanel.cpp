/*
 * Runs the card shop with two draw boxes, one paid in gold and one in money, and holds the rules
 * that the boxes themselves do not know. Notices of changed records or goods lead to updateInfo(),
 * which turns the player's draw record into texts and countdowns. A tap goes the other way:
 * startDraw() asks the proxy and pauses both boxes, then the handler checks the free draw or the
 * currency before a request is sent. Countdown and free check use the same waits, so they agree.
 */
#include "view/mall/CardShopPanel.h"

#include "VLDirector.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "manager/ManagerNotices.h"
#include "manager/ReminderManager.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/login/LoginPlatform.h"
#include "model/proxy/DrawCardProxy.h"
#include "tips/TipsManager.h"
#include "view/mall/CardBoxView.h"
#include "view/mall/MallNotices.h"

#include <cstring>
#include <string>

using namespace vela;

namespace {

// The tags also end up in the guide keywords that the boxes and their covers post, so a changed
// value changes those keywords.
constexpr int kSoldierTag = 1;
constexpr int kGeneralTag = 2;
constexpr float kBoxOffset = 240;

int64_t now()
{
    return TimeData::getInstance()->getNowTimeStamp();
}

}  // namespace

// Both modes need the wait to have fully passed; at equality the countdown is 0 and the wait
// counts as over. The normal mode also needs free draws left today, while the advanced one has no
// daily limit.
bool CardShopPanel::isFreeDraw(bool advanced, const pb::DrawCardRecord& record, int64_t at)
{
    if (advanced) {
        return at - record.lastfreetimeadvancedmode() >= kAdvancedFreeWait;
    }
    return at - record.lastfreetimenormalmode() >= kNormalFreeWait &&
           record.todayfreetimesnormalmode() < kNormalFreeADay;
}

bool CardShopPanel::init()
{
    if (!BaseFullScreenPanel::init(false, true, viewDepth().touchPriority)) {
        return false;
    }
    soldier = makeBox(kSoldierTag, -kBoxOffset, kNormalOne, kNormalTen, "GOLD");
    general = makeBox(kGeneralTag, kBoxOffset, kAdvancedOne, kAdvancedTen, "MONEY");
    if (!soldier || !general) {
        return false;
    }
    soldier->setImages("ui/card_shop_panel/title_1.png", "ui/card_shop_panel/description_1.png",
                       "ui/card_shop_panel/card_image_1.png");
    general->setImages("ui/card_shop_panel/title_2.png", "ui/card_shop_panel/description_2.png",
                       "ui/card_shop_panel/card_image_2.png");
    soldier->setTipsTenText(LanguageManager::translate("CARD_SHOP_TIPS_TEXT_1"));
    general->setTipsTenText(LanguageManager::translate("CARD_SHOP_TIPS_TEXT_2"));
    showIconLabel(ICON_LABEL_GOLD, ICON_LABEL_MONEY, ICON_LABEL_NONE, ICON_LABEL_NONE);
    addReturnBtn();
    // Its return button answers before the background that takes what the panel leaves.
    returnGroup()->setTouchPriority(viewDepth().widgetPriority());
    return true;
}

CardBoxView* CardShopPanel::makeBox(int tag, float dx, int one, int ten, const char* unitKey)
{
    CardBoxView* box = CardBoxView::create();
    if (!box) {
        return nullptr;
    }
    box->setTag(tag);
    box->setTouchPriority(viewDepth().widgetPriority());
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    const VLSize size = box->getContentSize();
    // The position is the box's lower left corner. On a 960 by 640 view a 400 by 500 box with dx
    // -240 goes to (40, 70).
    box->setPosition(VLPoint(visible.width / 2 - size.width / 2 + dx, visible.height / 2 - size.height / 2));
    box->setPrice(one, ten);
    const std::string unit = LanguageManager::translate(unitKey);
    box->setPriceUnitText(unit, unit);
    box->addTouchEventListener([this](CardBoxView* touched) { onTouchOneHandler(touched); },
                               [this](CardBoxView* touched) { onTouchTenHandler(touched); });
    addChild(box);
    return box;
}

void CardShopPanel::onEnter()
{
    BaseFullScreenPanel::onEnter();
    LoginPlatform::current().reportRemain(kFunnelPoint);
    observe(ManagerNotices::kRefreshDrawCardRecordInfo, [this] { updateInfo(); });
    observe(ManagerNotices::kUpdatePlayerGoodsInfo, [this] { updateInfo(); });
    // Unlocks the general box while the panel is open; on entry the passed chapter decides
    // instead.
    observe(ManagerNotices::kActivateModule, [this](const char* module) {
        if (module && std::strcmp(module, "DrawGeneralCard") == 0) {
            general->activateCardBox(true);
        }
    });
    observe(ManagerNotices::kUpdateRemindFlagState, [this] { updateRemindFlag(); });
    observe(MallNotices::kHideDrawCardShopView, [this] { onHideView(); });
    observe(MallNotices::kPaymentLinkSoldier, [this] { openBox(soldier); });
    observe(MallNotices::kPaymentLinkGeneral, [this] { openBox(general); });
    // Observers hear later changes, so the present state has to be read once on entry.
    updateInfo();
    updateRemindFlag();
    general->activateCardBox(PVEData::getInstance()->getPassedMaxChapter() > 0);
}

void CardShopPanel::openBox(CardBoxView* box)
{
    // Opens the chosen lid and closes the other; a lid already in the wanted state does not move.
    soldier->openCover(box == soldier);
    general->openCover(box == general);
}

void CardShopPanel::updateRemindFlag()
{
    ReminderManager* reminders = ReminderManager::instance();
    soldier->showFreeReminder(reminders->isNormalDrawCardFree());
    general->showFreeReminder(reminders->isAdvanceDrawCardFree());
}

void CardShopPanel::updateInfo()
{
    const pb::DrawCardRecord& record = PlayerInfoData::getInstance()->getDrawCardRecord();
    const int64_t at = now();
    if (record.todayfreetimesnormalmode() >= kNormalFreeADay) {
        // Stopping keeps tip and price visible together, so the limit text stands beside the price
        // and no tick hides it.
        soldier->stopCountdown(true);
        soldier->setTipsOneText(LanguageManager::translate("DRAW_CARD_DAILY_LIMIT"));
        soldier->setRemainTimesInfo(LanguageManager::translate("TODAY_FREE_DRAW_CARD_OVER"));
    } else {
        // The order matters: stopCountdown(false) shows the countdown unconditionally, and
        // setCountdownTime() then switches to the free tip if nothing is left. With 100 seconds
        // passed, the box counts down from the wait less 100.
        soldier->stopCountdown(false);
        soldier->setCountdownTime(kNormalFreeWait - (at - record.lastfreetimenormalmode()));
        soldier->setRemainTimesInfo(LanguageManager::translate("TODAY_FREE_DRAW_CARD_REMAIN_TIMES",
                                                               kNormalFreeADay - record.todayfreetimesnormalmode()));
    }
    general->setCountdownTime(kAdvancedFreeWait - (at - record.lastfreetimeadvancedmode()));
    // With 3 advanced draws on record 7 is shown; at 10 the text replaces the number.
    const int left = 10 - record.drawcardtimesadvancedmode();
    if (left == 0) {
        general->setTipsOneAdvanceText(LanguageManager::translate("DRAW_ADVANCE_CARD_GAIN_ORANGE_GENERAL_TIPS"));
    } else {
        general->setTipsOneAdvanceRemainTimes(left);
    }
}

bool CardShopPanel::startDraw()
{
    if (!DrawCardProxy::getInstance()->canDraw) {
        return false;
    }
    // Both boxes pause, because they draw through the same proxy. This comes before any currency
    // check, so a touch that sends no request pauses them too.
    soldier->delayEnableButton();
    general->delayEnableButton();
    return true;
}

void CardShopPanel::onTouchOneHandler(CardBoxView* box)
{
    if (!startDraw() || (box != soldier && box != general)) {
        return;
    }
    const bool advanced = box == general;
    DataManager* wealth = DataManager::sharedDataManager();
    // The currency is checked (and its shortage told) only when the draw is not free.
    if (isFreeDraw(advanced, PlayerInfoData::getInstance()->getDrawCardRecord(), now()) ||
        (advanced ? wealth->validateWealthInfoByMoney(kAdvancedOne, false)
                  : wealth->validateWealthInfoByGold(kNormalOne, false))) {
        // The first flag selects the advanced mode, the second ten draws.
        DrawCardProxy::getInstance()->sendDrawCardReq(advanced, false);
    }
}

void CardShopPanel::onTouchTenHandler(CardBoxView* box)
{
    if (!startDraw()) {
        return;
    }
    DataManager* wealth = DataManager::sharedDataManager();
    // Ten draws have no free case. Gold draws go out at once, while money draws ask first and are
    // sent from onConfirmHandler().
    if (box == soldier && wealth->validateWealthInfoByGold(kNormalTen, false)) {
        DrawCardProxy::getInstance()->sendDrawCardReq(false, true);
    } else if (box == general && wealth->validateWealthInfoByMoney(kAdvancedTen, false)) {
        TipsManager::showAlertBox(
            LanguageManager::translate("CONFIRM_DRAW_TEN_TIMES_GENERAL_CARD", kAdvancedTen), this,
            [this](ConfirmBoxResultType result) { onConfirmHandler(result); }, TipsManager::kConfirmCaption, true,
            TipsManager::kCancelCaption, nullptr);
    }
}

void CardShopPanel::onConfirmHandler(ConfirmBoxResultType result)
{
    // Tested again because the question may stay open for a while and canDraw may have changed
    // since the tap.
    if (result == CONFIRM_BOX_CONFIRM && DrawCardProxy::getInstance()->canDraw) {
        DrawCardProxy::getInstance()->sendDrawCardReq(true, true);
    }
}
