/*
 * Shows one good with its price and turns a confirmed choice into a purchase request. init looks
 * up the goods template, loads the layout and fills the widgets once; the ids and prices it stores
 * are what onConfirm later checks and sends. The panel does not wait for the answer: it closes
 * after sending, and the shop panel refills its grids when the purchase succeeds.
 */
#include "view/pve/StarShopBuyPanel.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "VLDirector.h"
#include "manager/DataManager.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"
#include "model/proxy/PVEProxy.h"
#include "pb/goods.pb.h"
#include "sprite_nodes/VLSprite.h"

#include <string>

using namespace vela;

CStarShopBuyPanel* CStarShopBuyPanel::create(int templateId, int count, int moneyPrice, int goldPrice)
{
    auto* panel = new CStarShopBuyPanel();
    if (panel->init(templateId, count, moneyPrice, goldPrice)) {
        panel->autorelease();
        return panel;
    }
    delete panel;
    return nullptr;
}

bool CStarShopBuyPanel::init(int goodsId, int goodsCount, int money, int gold)
{
    const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(goodsId);
    if (!TouchGroup::init() || !goods) {
        return false;
    }
    templateId = goodsId;
    count = goodsCount;
    moneyPrice = money;
    goldPrice = gold;
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    ui::Widget* bg = nullptr;
    ui::Widget* amount = nullptr;
    ui::Label* name = nullptr;
    ui::Label* desc = nullptr;
    ui::Label* price = nullptr;
    ui::ImageView* priceIcon = nullptr;
    ui::Widget* cell = nullptr;
    // The chain stops at the first widget missing, and the order matters: amount is looked up
    // inside bg, and the price and its icon inside amount. Past this check the pointers are all
    // set.
    if (!loadLayout("ui/star_shop_buy_panel.json") || !bind(bg, "BG") || !bindIn(amount, bg, "amount_bg") ||
        !bindIn(name, bg, "goods_name_txt") || !bindIn(desc, bg, "goods_desc_text") ||
        !bindIn(price, amount, "goods_price_txt") || !bindIn(priceIcon, amount, "price_ico_img") ||
        !bindIn(cell, bg, "goods_cell_img") || !onTap("cancel_btn", [this] { close(); }) ||
        !onTap("confirm_btn", [this] { onConfirm(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    root->setTouchEnabled(true);
    const VLSize size = root->getSize();
    root->setPosition(centredIn(visible, size));
    name->setText((goods->name() + " X" + std::to_string(count)).c_str());
    desc->setText(goods->desc().c_str());
    // Gold decides the currency: prices of 0 gold and 500 money show 500 with the money icon,
    // while 20 gold shows 20 with the gold icon whatever the money price is.
    const bool inMoney = goldPrice < 1;
    price->setText(std::to_string(inMoney ? moneyPrice : goldPrice).c_str());
    priceIcon->loadTexture(inMoney ? "ui/common/ico/money.png" : "ui/common/ico/gold.png");
    if (VLSprite* picture = VLSprite::create((goods->resource() + ".png").c_str())) {
        ViewManager::autoFit(picture, VLSize(kPictureSide, kPictureSide));
        cell->addNode(picture);
    }
    setTouchPriority(viewDepth().touchPriority);
    return true;
}

void CStarShopBuyPanel::onEnter()
{
    BaseView::onEnter();
    setTouchEnabled(true);
}

void CStarShopBuyPanel::onExit()
{
    setTouchEnabled(false);
    BaseView::onExit();
}

bool CStarShopBuyPanel::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    // The group's own answer is dropped and the touch claimed even where no widget was hit, which
    // keeps the panel modal.
    return true;
}

void CStarShopBuyPanel::onConfirm()
{
    DataManager* wealth = DataManager::sharedDataManager();
    // A price of zero skips its check. Each price above zero must pass before anything is sent.
    if (goldPrice > 0 && !wealth->validateWealthInfoByGold(goldPrice, true)) {
        return;
    }
    if (moneyPrice > 0 && !wealth->validateWealthInfoByMoney(moneyPrice, true)) {
        return;
    }
    PVEProxy::getInstance()->sendBuyPveShopGoods(templateId, count, moneyPrice, goldPrice);
    close();
}
