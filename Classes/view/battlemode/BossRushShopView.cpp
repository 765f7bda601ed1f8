/*
 * Shows the boss-rush offers in a grid, with the player's tickets and the time left until the
 * goods are renewed. updateGoodsList rebuilds the cells at init, after a purchase and after a
 * renewal. A cell keeps its offer's id and asks the proxy for the current record before it reacts.
 * Touches reach the cells through the view, and a finished tap posts the id for the payment panel.
 * The mode view may show the same shop object several times, so the slide and the timer start anew
 * on each entry, and the return button closes the shop after sliding it out.
 */
#include "view/battlemode/BossRushShopView.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/TouchRelay.h"
#include "cocoa/VLKeepAlive.h"
#include "common/ConfigManager.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/BattleModeNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/BattleModeProxy.h"
#include "pb/battle_mode.pb.h"
#include "platform/VLCommon.h"
#include "view/battlemode/BattleModeViewNotices.h"

#include <cstdio>

using namespace vela;

namespace {

constexpr float kShopSlideSeconds = 0.2f;
constexpr int kSecondsADay = 24 * 3600;

ui::ImageView* image(const std::string& file, VLPoint at)
{
    ui::ImageView* made = ui::ImageView::create();
    made->loadTexture(file.c_str());
    made->setPosition(at);
    return made;
}

ui::Label* label(const std::string& text, vlColor3B colour, VLPoint at)
{
    ui::Label* made = ui::Label::create();
    made->setFontSize(27);
    made->setColor(colour);
    made->setPosition(at);
    made->setText(text);
    return made;
}

}  // namespace

// ---- a cell ----

CBossRushShopGoodsItem* CBossRushShopGoodsItem::create(const pb::BossRushShopGoodsDef* goods)
{
    // Null comes back for a null offer or an unknown goods template, and updateGoodsList passes
    // over it. Otherwise the cell is autoreleased and needs a parent to stay alive.
    auto* cell = new CBossRushShopGoodsItem();
    if (!cell->init(goods)) {
        delete cell;
        return nullptr;
    }
    cell->autorelease();
    return cell;
}

bool CBossRushShopGoodsItem::init(const pb::BossRushShopGoodsDef* offer)
{
    if (!Widget::init() || !offer) {
        return false;
    }
    const pb::GoodsTemplateDef* kind = GoodsData::getInstance()->getGoodsTemplate(offer->goodstemplateid());
    VL_RETURN_FALSE_IF(!kind, "offer %d: no goods template %d", offer->goodsid(), offer->goodstemplateid());
    id = offer->goodsid();
    const int quality = kind->quality();
    background = image("ui/star_shop/quality" + std::to_string(quality) + "_grid.png", VLPoint(0, 0));
    addChild(background);
    std::string name = kind->name();
    // A count of 5 adds " X5" to the name, and 0 adds nothing.
    if (offer->goodscount() > 0) {
        name += " X" + std::to_string(offer->goodscount());
    }
    background->addChild(label(name, vlc3(0, 0, 0), VLPoint(0, 80)));
    ui::Label* price = label(std::to_string(offer->needbossrushticket()), vlc3(255, 255, 255), VLPoint(0, -80));
    // Anchored at its left edge, the price grows to the right, so a longer number does not run
    // into the ticket icon on its left.
    price->setAnchorPoint(VLPoint(0, 0.5f));
    background->addChild(price);
    ui::ImageView* ticket = image("ui/common/ico/boss_rush_ticket_ico.png", VLPoint(-67, -81));
    ViewManager::autoFit(ticket, VLSize(30, 30));
    background->addChild(ticket);
    ui::ImageView* picture = image("ui/common/grid/goods_cell.png", VLPoint(0, 0));
    ui::ImageView* border =
        image("ui/common/grid/quality" + std::to_string(quality) + "_grid_border.png", VLPoint(0, 0));
    ViewManager::autoFit(border, VLSize(104, 104));
    picture->addChild(border);
    ui::ImageView* icon = image(kind->resource() + ".png", VLPoint(0, 0));
    ViewManager::autoFit(icon, VLSize(85, 85));
    picture->addChild(icon);
    background->addChild(picture);
    if (kind->secondtypeid() == kBargainSecondType) {
        background->addChild(image("ui/common/ico/chaozhi.png", VLPoint(80, -60)));
    }
    // The band shows the state at the time the cell was made. A later sale appears when the list
    // is rebuilt, while isSell asks the proxy each time.
    if (offer->issell()) {
        ui::ImageView* soldBand = image("ui/star_shop/sell_bg.png", VLPoint(-2, -24));
        soldBand->addChild(image("ui/common/ico/sell.png", VLPoint(50, -20)));
        background->addChild(soldBand);
    }
    // The cell has to stop following its own content before the size is set, so that it takes the
    // size of the background, which lies in it as a child.
    ignoreContentAdaptWithSize(false);
    setSize(background->getSize());
    setTouchEnabled(true);
    return true;
}

const pb::BossRushShopGoodsDef* CBossRushShopGoodsItem::goods() const
{
    // The result points into the proxy's list. Use it at once, because a renewal replaces that
    // list.
    for (const pb::BossRushShopGoodsDef& offer : CBattleModeProxy::getInstance()->getBossRushShopGoods()) {
        if (offer.goodsid() == id) {
            return &offer;
        }
    }
    return nullptr;
}

bool CBossRushShopGoodsItem::isSell() const
{
    const pb::BossRushShopGoodsDef* offer = goods();
    // An offer that has left the list counts as sold, so an outdated cell can be neither pressed
    // nor bought.
    return !offer || offer->issell();
}

void CBossRushShopGoodsItem::normalState()
{
    if (!isSell()) {
        background->setScale(1.0f);
    }
}

void CBossRushShopGoodsItem::pressState()
{
    if (!isSell()) {
        // Only the background grows; the cell's own size and place stay as they are.
        background->setScale(1.1f);
    }
}

void CBossRushShopGoodsItem::onBuyGoods()
{
    if (!isSell()) {
        BattleModeViewNotices::kShowPaymentPanelWithBuyBossRushMode.post(id);
    }
}

// ---- the shop ----

bool CBossRushShopView::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::Widget* returnButton = nullptr;
    ui::Widget* tickets = nullptr;
    ui::Widget* background = nullptr;
    ui::Label* refurbish = nullptr;
    if (!loadLayout("ui/boss_rush_shop_view.json") || !bind(returnButton, "return_btn") ||
        !bind(tickets, "ticket_bg") || !bindIn(ticketLabels[0], tickets, "ticket_txt1") ||
        !bindIn(ticketLabels[1], tickets, "ticket_txt2") || !bind(background, "bg") ||
        !bindIn(refurbish, background, "refurbish_txt") || !bindIn(countdown, background, "time_txt") ||
        !bindIn(goodsArea, background, "goods_bg") || !onTap("return_btn", [this] { onReturnHandler(); })) {
        return false;
    }
    // Half the height the screen has beyond the layout. With 760 and 720 it is 20: the tickets sit
    // at 26 in the root and at 46 on the screen once the root has slid to 20.
    const float d = (visible.height - layoutRoot()->getSize().height) / 2;
    returnButton->setPosition(VLPoint(1200, 78 - d));
    tickets->setPosition(VLPoint(186, 46 - d));
    refurbish->setText(LanguageManager::translate("REFURBISH_COOLDOWN_TXT"));
    // Fills the countdown now, as the timer's first tick comes a second after entering.
    onTimer(0);
    updateGoodsList();
    setTouchPriority(ViewDepths::kPopup.touchPriority);
    return true;
}

void CBossRushShopView::onEnter()
{
    BaseView::onEnter();
    // A purchase changes both the offer's sold mark and the ticket count, and updateGoodsList
    // redraws both.
    observe(BattleModeNotices::kBuyBossRushGoodsSucceed, [this] { updateGoodsList(); });
    // A renewal replaces the list the cells were made from.
    observe(BattleModeNotices::kUpdateBossRushShop, [this] { updateGoodsList(); });
    BattleModeViewNotices::kShowBossRushShop.post(true);
    schedule([this](float dt) { onTimer(dt); }, 1.0f, "onTimer");
    slideIn();
}

void CBossRushShopView::onExit()
{
    BaseView::onExit();
    BattleModeViewNotices::kShowBossRushShop.post(false);
    // The mode view's retain can keep the shop alive after its exit, so the timer is stopped here
    // and scheduled again by the next onEnter.
    unschedule("onTimer");
}

void CBossRushShopView::slideIn()
{
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    ui::Widget* root = layoutRoot();
    // Stops any slide-out left from before, whose last step would close the shop just shown.
    // Setting the position then gives every showing the same starting point.
    root->stopAllActions();
    root->setPosition(VLPoint(0, height));
    root->runAction(VLMoveTo::create(kShopSlideSeconds, VLPoint(0, (height - root->getSize().height) / 2)));
}

void CBossRushShopView::onReturnHandler()
{
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    ui::Widget* root = layoutRoot();
    // A second tap during the slide replaces the running sequence, so the closing step of the
    // first one does not run as well.
    root->stopAllActions();
    root->runAction(VLSequence::create(VLMoveTo::create(kShopSlideSeconds, VLPoint(0, height)),
                                       VLCallFunc::create([this] {
                                           VLKeepAlive alive(this);  // the call may take the last reference
                                           onSlidOut();
                                       }),
                                       nullptr));
}

void CBossRushShopView::onSlidOut()
{
    close();
}

std::string CBossRushShopView::countdownText(const struct tm& now, int renewalHour)
{
    // An hour outside the day in the settings counts on the clock's face (48 is 0, -1 is 23).
    const int hour = (renewalHour % 24 + 24) % 24;
    // For a renewal at 5 and a clock of 22:30:15 this is 18000 - 81015 = -63015. The hour has
    // passed today, so a day is added: 23385 seconds, shown as 06:29:45.
    int left = hour * 3600 - (now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec);
    // Zero is included: at the very second of the renewal the text is 24:00:00 and counts down to
    // the next day's.
    if (left <= 0) {
        left += kSecondsADay;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left / 3600, (left / 60) % 60, left % 60);
    return text;
}

void CBossRushShopView::onTimer(float)
{
    const struct tm* now = TimeData::getInstance()->getNowTime();
    // The time left is worked out from the clock on each tick, so late or missed ticks add no
    // error. Without a time the label keeps its last text.
    if (countdown && now) {
        countdown->setText(countdownText(*now, ConfigManager::getInstance()->bossRushShopRefurbishTime));
    }
}

VLPoint CBossRushShopView::getGoodsPos(unsigned int index)
{
    static constexpr VLPoint kPlaces[] = {{-300, 110}, {0, 110}, {300, 110}, {-300, -110}, {0, -110}, {300, -110}};
    // Two rows of three, the upper one first, each from left to right: index 4 is the middle of
    // the lower row. An index beyond the table gives the centre.
    return index < 6 ? kPlaces[index] : VLPoint(0, 0);
}

void CBossRushShopView::updateGoodsList()
{
    // All former cells are dropped here, so no pointer to a cell may be kept across this call.
    goodsArea->removeAllChildren();
    unsigned int index = 0;
    for (const pb::BossRushShopGoodsDef& offer : CBattleModeProxy::getInstance()->getBossRushShopGoods()) {
        CBossRushShopGoodsItem* cell = CBossRushShopGoodsItem::create(&offer);
        // The place is used up even if the cell fails, so the others do not move: with a bad
        // second offer, (0, 110) stays empty and the third still goes to (300, 110).
        const VLPoint place = getGoodsPos(index++);
        if (!cell) {
            continue;
        }
        // From the centre of the goods area, as every child of an image.
        cell->setPosition(place);
        cell->setTouchEnabled(true);
        TouchRelay::listen(cell, this, [this](vela::VLObject* sender, vela::ui::TouchEventType type) {
            onClickGoodsHandler(sender, type);
        });
        goodsArea->addChild(cell);
    }
    const std::string tickets = std::to_string(PlayerInfoData::getInstance()->getCharDef().bossrushticket());
    for (ui::Label* label : ticketLabels) {
        label->setText(tickets);
    }
}

void CBossRushShopView::onClickGoodsHandler(VLObject* sender, ui::TouchEventType type)
{
    auto* cell = dynamic_cast<CBossRushShopGoodsItem*>(sender);
    // A sold cell ignores every kind of touch, so it neither grows nor opens the payment.
    if (!cell || cell->isSell()) {
        return;
    }
    switch (type) {
    case ui::TOUCH_EVENT_BEGAN:
        cell->pressState();
        break;
    case ui::TOUCH_EVENT_ENDED:
        // The cell goes back to its normal size before the purchase notice is posted. A cancelled
        // touch restores the size too, but buys nothing.
        cell->normalState();
        cell->onBuyGoods();
        break;
    case ui::TOUCH_EVENT_CANCELED:
        cell->normalState();
        break;
    default:
        break;
    }
}
