/*
 * Runs the star shop screen: a fixed set of goods grids, the player's gold and money, the progress
 * to the next level and a countdown that is redrawn every second. init loads the layout above the
 * screen and sizes the grid records; onEnter slides it in, starts the timer and observes the
 * model's notices. The proxy holds the offer, and every change to it takes one path,
 * onUpdateShopItem, which clears all grids and fills them again. goods and filled mirror what each
 * grid shows, and a tap reads them to open the buy panel. Purchases and refreshes are only
 * requested here; the grids change when the notices come back.
 */
#include "view/pve/StarShopPanel.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "Studio/GUI/UIWidgets/UILoadingBar.h"
#include "VLDirector.h"
#include "actions/VLActionCallFunc.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionTransform.h"
#include "base/TouchRelay.h"
#include "common/ConfigManager.h"
#include "manager/DataManager.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/ModelNotices.h"
#include "model/PveNotices.h"
#include "model/data/GoodsData.h"
#include "model/data/PVEData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/PVEProxy.h"
#include "pb/goods.pb.h"
#include "pb/login.pb.h"
#include "tips/TipsManager.h"
#include "view/pve/PveViewNotices.h"
#include "view/pve/StarShopBuyPanel.h"
#include "view/pve/StarShopOpenPanel.h"

#include <cstdio>
#include <ctime>

using namespace vela;

namespace {

// onEnter schedules and onExit unschedules by this same key.
constexpr const char* kShopTimerKey = "refurbish";
// Goods whose second type id equals this get an additional mark on their grid.
constexpr int kGoodValueType = 4011;
constexpr float kCellBorderSide = 104;
constexpr float kCellPictureSide = 85;

std::string shopNumber(long long value)
{
    return std::to_string(value);
}

// The name is what setGridInfo and clearGridInfo later find the image by. Images that go away
// together with their parent are given an empty one.
ui::ImageView* shopImage(const std::string& file, const char* name)
{
    ui::ImageView* image = ui::ImageView::create();
    image->loadTexture(file.c_str());
    image->setName(name);
    return image;
}

}  // namespace

bool CStarShopPanel::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    postViewNotices(false, true);
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::Widget* gold = nullptr;
    ui::Widget* money = nullptr;
    ui::Widget* back = nullptr;
    if (!loadLayout("ui/star_shop_panel.json") || !bind(gold, "gold_txt") || !bind(money, "money_txt") ||
        !bind(back, "return_btn") || !onTap("goods_preview_btn", [this] { onNextLevelGoodsPreview(); }) ||
        !onTap("refurbish_btn", [this] { onRefurbish(); }) || !onTap("return_btn", [this] { onReturn(); })) {
        return false;
    }
    PVEProxy* proxy = PVEProxy::getInstance();
    setRefurbishPrice(proxy->getShopReloadPrice());
    setLevel(proxy->getStarShopLevel());
    if (const pb::PveShopConfigDef* next = proxy->getNextLevelConfig()) {
        setUpgradeProgress(PVEData::getInstance()->getCurrentGainedStarCount(), next->needstarcount());
    } else {
        // Without a next level there is no star target, so the bar shows 0 of 100.
        setUpgradeProgress(0, 100);
    }
    ui::Widget* root = layoutRoot();
    // Kept where the layout puts them on the screen while the layout is centred.
    const float down = (visible.height - root->getSize().height) / 2;
    // With a screen 720 high and a root 640 high, down is 40. A widget at y 600 moves to 560 in
    // the root, and once the root is centred, 40 up, it is at 600 on the screen again.
    for (VLNode* kept : {static_cast<VLNode*>(back), gold->getParent(), money->getParent()}) {
        kept->setPositionY(kept->getPositionY() - down);
    }
    setLabel("refurbish_txt", LanguageManager::translate("REFURBISH_COOLDOWN_TXT"));
    // The layout waits just above the screen; onEnter slides it down and onReturn sends it back to
    // this same place.
    root->setPosition(VLPoint(0, visible.height));
    for (int i = 0; i < kGrids; ++i) {
        ui::ImageView* shown = nullptr;
        if (!bind(shown, ("goods_grid" + std::to_string(i + 1)).c_str())) {
            return false;
        }
        shown->setTouchEnabled(true);
        // The listener keeps the grid's index and not its good, so it stays right through every
        // refill and is attached only once.
        TouchRelay::listen(shown, this, [this, i](VLObject*, ui::TouchEventType type) { onClickGrid(i, type); });
        grids.push_back(shown);
    }
    // Sized once, before any grid is filled: setGridInfo and clearGridInfo write by index and do
    // not grow these vectors.
    goods.resize(kGrids);
    filled.assign(kGrids, false);
    // The shop's own widgets are asked after the screens below it.
    setTouchPriority(ViewDepths::kPopup.touchPriority);
    return true;
}

void CStarShopPanel::onEnter()
{
    // "StarShop" on entering, "StarShopPanel" once the goods are shown.
    ViewNotices::kViewShowed.post("StarShop");
    BaseView::onEnter();
    ui::Widget* root = layoutRoot();
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    const VLSize size = root->getSize();
    root->runAction(VLMoveTo::create(kSlideSeconds, centredIn(visible, size)));
    // Called directly as well, since the timer first fires a second later and the label would show
    // the layout's text until then.
    updateRefurbishLeftTime();
    schedule([this](float) { updateRefurbishLeftTime(); }, 1, kShopTimerKey);
    // Observed before the request for the first goods below, so the answer finds its observer in
    // place.
    observe(PveNotices::kUpdateShopItem, [this] { onUpdateShopItem(); });
    observe(PveNotices::kBuyStarShopGoodsSucceed, [this] { onBuyGoodsSucceed(); });
    observe(ModelNotices::kUpdatePlayerFortuneInfo, [this] { onUpdateFortuneInfo(); });
    PVEProxy* proxy = PVEProxy::getInstance();
    if (proxy->getStarShopLevel() == 1 && proxy->getShopItems().empty()) {
        // A shop just opened asks for its first goods.
        for (int i = 0; i < kGrids; ++i) {
            clearGridInfo(i);
            grids[i]->setVisible(false);
        }
        proxy->sendHourRefurbish();
    } else {
        onUpdateShopItem();
    }
    // onUpdateShopItem does this too, but the branch for a shop just opened does not go through
    // it.
    proxy->clearNewShopItems();
    onUpdateFortuneInfo();
    ViewNotices::kViewShowed.post(viewName());
}

void CStarShopPanel::onExit()
{
    unschedule(kShopTimerKey);
    for (int i = 0; i < kGrids; ++i) {
        clearGridInfo(i);
    }
    BaseView::onExit();
}

bool CStarShopPanel::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}

void CStarShopPanel::vlTouchEnded(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchEnded(touch, event);
    // Every grid is reset, not just the one under the finger, so a grid that grew on the press
    // shrinks wherever the finger is lifted.
    for (ui::ImageView* shown : grids) {
        shown->setScale(1.0f);
    }
}

void CStarShopPanel::setLabel(const char* name, const std::string& text)
{
    ui::Label* label = nullptr;
    // A label missing from the layout is passed over, so the callers need no check.
    if (bind(label, name)) {
        label->setText(text.c_str());
    }
}

void CStarShopPanel::setRefurbishPrice(int price)
{
    setLabel("refurbish_gold_txt", shopNumber(price));
}

void CStarShopPanel::setLevel(int level)
{
    ui::LabelAtlas* shown = nullptr;
    if (bind(shown, "level_txt")) {
        shown->setStringValue(shopNumber(level));
    }
}

void CStarShopPanel::setUpgradeProgress(int gained, int needed)
{
    setLabel("star_progress_txt", LanguageManager::translate("STAR_SHOP_UPGRADE_PROGRESS_TEXT", gained, needed));
    ui::LoadingBar* bar = nullptr;
    if (bind(bar, "star_progress")) {
        // The division is done in double, as whole numbers would give 0 until the target is
        // reached: 30 of 40 stars gives 75. A target of 0 gives an empty bar instead of a division
        // by zero.
        bar->setPercent(needed > 0 ? static_cast<int>(static_cast<double>(gained) / needed * 100) : 0);
    }
}

void CStarShopPanel::setGold(unsigned gold)
{
    setLabel("gold_txt", shopNumber(gold));
}

void CStarShopPanel::setMoney(unsigned money)
{
    setLabel("money_txt", shopNumber(money));
}

std::string CStarShopPanel::refurbishLeftText(int minute, int second)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", 59 - minute, second == 0 ? 0 : 59 - second);
    return text;
}

void CStarShopPanel::updateRefurbishLeftTime()
{
    // Without a current time the label keeps its last text.
    if (const struct tm* now = TimeData::getInstance()->getNowTime()) {
        setLabel("time_txt", refurbishLeftText(now->tm_min, now->tm_sec));
    }
}

const pb::PveShopItemDef* CStarShopPanel::gridGood(int index) const
{
    // The range is tested before filled is read. The pointer leads into goods, so a later refill
    // changes what it shows; use it at once and do not keep it.
    return index >= 0 && index < kGrids && filled[index] ? &goods[index] : nullptr;
}

// Fills one grid from an offered good, copying the good so that taps do not depend on the proxy's
// list. Grids are reused, so whatever an earlier good added is taken off before the new images go
// on. An index out of range is ignored.
void CStarShopPanel::setGridInfo(int index, const pb::PveShopItemDef& good)
{
    if (index < 0 || index >= kGrids) {
        return;
    }
    ui::ImageView* shown = grids[index];
    shown->setVisible(true);
    goods[index] = good;
    filled[index] = true;
    ui::Label* price = nullptr;
    ui::ImageView* priceIcon = nullptr;
    ui::Label* name = nullptr;
    if (!bindIn(price, shown, "goods_price_txt") || !bindIn(priceIcon, shown, "goods_price_ico") ||
        !bindIn(name, shown, "goods_name_txt")) {
        return;
    }
    if (good.goldprice() >= 1 || good.moneyprice() >= 1) {
        // Gold goes before money, the same choice the buy panel makes: 20 gold and 500 money shows
        // 20 with the gold icon.
        const bool gold = good.goldprice() >= 1;
        price->setText(shopNumber(gold ? good.goldprice() : good.moneyprice()).c_str());
        priceIcon->loadTexture(gold ? "ui/common/ico/gold.png" : "ui/common/ico/money.png");
    }
    const pb::GoodsTemplateDef* goodsTemplate = GoodsData::getInstance()->getGoodsTemplate(good.templateid());
    if (!goodsTemplate) {
        return;
    }
    name->setText((goodsTemplate->name() + " X" + shopNumber(good.count())).c_str());
    // These are the names given to the images added below. Without the removal each refill would
    // stack another set on the grid, and a sold mark would stay on a good that is for sale.
    for (const char* added : {"ico", "chaozhi_ico", "sell_ico"}) {
        if (ui::Widget* old = shown->getChildByName(added)) {
            old->removeFromParent();
        }
    }
    ui::ImageView* cell = shopImage("ui/common/grid/goods_cell.png", "ico");
    ui::ImageView* border =
        shopImage("ui/common/grid/quality" + shopNumber(goodsTemplate->quality()) + "_grid_border.png", "");
    ViewManager::autoFit(border, VLSize(kCellBorderSide, kCellBorderSide));
    ui::ImageView* picture = shopImage(goodsTemplate->resource() + ".png", "");
    ViewManager::autoFit(picture, VLSize(kCellPictureSide, kCellPictureSide));
    // The border goes in first so that the picture is drawn over it. Both belong to cell, and
    // removing "ico" takes them along.
    cell->addChild(border);
    cell->addChild(picture);
    shown->addChild(cell);
    shown->loadTexture(("ui/star_shop/quality" + shopNumber(goodsTemplate->quality()) + "_grid.png").c_str());
    if (goodsTemplate->secondtypeid() == kGoodValueType) {
        ui::ImageView* mark = shopImage("ui/common/ico/chaozhi.png", "chaozhi_ico");
        mark->setPosition(VLPoint(80, -60));
        shown->addChild(mark);
    }
    // The mark is only the visible half: onClickGrid tests the same flag and ignores taps on a
    // sold good.
    if (good.issell()) {
        ui::ImageView* sold = shopImage("ui/star_shop/sell_bg.png", "sell_ico");
        sold->setPosition(VLPoint(-2, -24));
        ui::ImageView* word = shopImage("ui/common/ico/sell.png", "");
        word->setPosition(VLPoint(50, -20));
        sold->addChild(word);
        shown->addChild(sold);
    }
}

// Empties the grid's record and removes the goods picture, but does not hide the grid; callers
// that want it gone do that themselves. The index is not checked, so it must lie between 0 and
// kGrids - 1.
void CStarShopPanel::clearGridInfo(int index)
{
    filled[index] = false;
    if (ui::Widget* cell = grids[index]->getChildByName("ico")) {
        cell->removeFromParent();
    }
}

void CStarShopPanel::onClickGrid(int index, ui::TouchEventType type)
{
    const pb::PveShopItemDef* good = gridGood(index);
    if (!good || good->issell()) {
        return;
    }
    if (type == ui::TOUCH_EVENT_BEGAN) {
        // The grid shrinks back in vlTouchEnded, not here.
        grids[index]->setScale(kPressedScale);
    } else if (type == ui::TOUCH_EVENT_ENDED) {
        // Null when the good's template is unknown, and then the tap opens nothing.
        if (CStarShopBuyPanel* buy =
                CStarShopBuyPanel::create(good->templateid(), good->count(), good->moneyprice(), good->goldprice())) {
            addChild(buy);
        }
    }
}

void CStarShopPanel::onRefurbish()
{
    const int price = ConfigManager::getInstance()->starShopRefurbishNeedMoney;
    // The money is checked before the question is put, and the request goes out only from
    // onRefurbishClick after a confirm.
    if (!DataManager::sharedDataManager()->validateWealthInfoByMoney(price, false)) {
        return;
    }
    TipsManager::showAlertBox(
        LanguageManager::translate("STAR_SHOP_REFURBISH_TIP"), this,
        [this](ConfirmBoxResultType result) { onRefurbishClick(result); }, TipsManager::kConfirmCaption, true,
        TipsManager::kCancelCaption, nullptr);
}

void CStarShopPanel::onRefurbishClick(ConfirmBoxResultType result)
{
    if (result == CONFIRM_BOX_CONFIRM) {
        PVEProxy::getInstance()->sendMoneyRefurbish();
    }
}

void CStarShopPanel::onNextLevelGoodsPreview()
{
    if (CStarShopOpenPanel* preview = CStarShopOpenPanel::create()) {
        addChild(preview);
    }
}

void CStarShopPanel::onReturn()
{
    // The button can still be tapped during the slide, and a second tap would start a second slide
    // and close. The flag is not set back, since the panel closes at the end.
    if (returning) {
        return;
    }
    returning = true;
    // Posted as the slide starts, so its observers act while the shop is still moving out.
    PveViewNotices::kHidePveStarShopView.post();
    const float height = VLDirector::sharedDirector()->getVisibleSize().height;
    // The close comes as the second step of the sequence; called directly, it would take the panel
    // away before the slide is seen.
    layoutRoot()->runAction(VLSequence::create(VLMoveTo::create(kSlideSeconds, VLPoint(0, height)),
                                               VLCallFunc::create([this] { onReturnComplete(); }), nullptr));
}

void CStarShopPanel::onReturnComplete()
{
    close();
}

void CStarShopPanel::onBuyGoodsSucceed()
{
    // The proxy has marked the good bought as sold: the same refill shows it.
    onUpdateShopItem();
}

void CStarShopPanel::onUpdateShopItem()
{
    // All grids are hidden first and setGridInfo shows those it fills, so an offer with fewer
    // goods than grids leaves the rest hidden.
    for (int i = 0; i < kGrids; ++i) {
        clearGridInfo(i);
        grids[i]->setVisible(false);
    }
    const std::vector<pb::PveShopItemDef>& offer = PVEProxy::getInstance()->getShopItems();
    // Bounded by both sizes: goods beyond the last grid are not shown.
    for (size_t i = 0; i < offer.size() && i < grids.size(); ++i) {
        setGridInfo(static_cast<int>(i), offer[i]);
    }
    PVEProxy::getInstance()->clearNewShopItems();
}

void CStarShopPanel::onUpdateFortuneInfo()
{
    // The amounts are read afresh from the player's record, so onEnter can call this without any
    // notice.
    const pb::CharDef& player = PlayerInfoData::getInstance()->getCharDef();
    setGold(player.gold());
    setMoney(player.money());
}
