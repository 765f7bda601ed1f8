/*
 * Builds a scrolling list with one row for each star shop level. The panel's init walks the
 * proxy's level records, creates a row from each and stacks the rows from the top down; onEnter
 * then scrolls to the current level. A row fills its labels and award grids from its record, and
 * each award grid keeps its goods template id as its tag, from which a touch finds the tips to
 * show.
 */
#include "view/pve/StarShopOpenPanel.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "VLDirector.h"
#include "base/TouchRelay.h"
#include "manager/LanguageManager.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"
#include "model/proxy/PVEProxy.h"
#include "pb/goods.pb.h"
#include "pb/pve.pb.h"
#include "sprite_nodes/VLSprite.h"
#include "tips/TipsManager.h"

#include <algorithm>
#include <string>

using namespace vela;

CStarShopOpenItem* CStarShopOpenItem::create(const pb::PveShopConfigDef* record)
{
    auto* item = new CStarShopOpenItem();
    // The record is tested before init, which reads it without a check of its own.
    if (record && item->init(record)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CStarShopOpenItem::init(const pb::PveShopConfigDef* record)
{
    if (!Widget::init()) {
        return false;
    }
    ui::Widget* root = layout.loadInto(this, "CStarShopOpenItem", "ui/star_shop_open_item.json");
    if (!root || !(bg = layout.find<ui::ImageView>("BG"))) {
        return false;
    }
    const VLSize size = root->getSize();
    setSize(VLSize(size.width, size.height + 10));
    setAnchorPoint(VLPoint(0, 0));
    // With the shop at level 3, the rows for level 4 and above get the closed background, and
    // those for levels 1 to 3 keep the layout's own.
    if (PVEProxy::getInstance()->getStarShopLevel() < record->level()) {
        static_cast<ui::ImageView*>(bg)->loadTexture("ui/star_shop/close_level_bg.png");
    }
    const std::pair<const char*, std::string> texts[] = {
        {"level_txt", std::to_string(record->level())},
        {"star_count_txt", std::to_string(record->needstarcount())},
        {"title_txt1", LanguageManager::translate("STAR_SHOP_OPEN_ITEM_TIP1")},
        {"title_txt2", LanguageManager::translate("STAR_SHOP_OPEN_ITEM_TIP2")},
        {"title_txt3", LanguageManager::translate("STAR_SHOP_OPEN_ITEM_TIP3")},
    };
    for (const auto& [name, text] : texts) {
        ui::Label* label = layout.findIn<ui::Label>(bg, name);
        // One missing label fails the whole row, and the panel then leaves that row out.
        if (!label) {
            return false;
        }
        label->setText(text.c_str());
    }
    const int templates[kAwards] = {record->templateid1(), record->templateid2(), record->templateid3(),
                                    record->templateid4(), record->templateid5(), record->templateid6()};
    for (int i = 0; i < kAwards; ++i) {
        showAwardGoods(i + 1, templates[i]);
    }
    return true;
}

void CStarShopOpenItem::showAwardGoods(int index, int templateId)
{
    auto* grid = layout.findIn<ui::ImageView>(bg, ("award_grid" + std::to_string(index)).c_str());
    if (!grid) {
        return;
    }
    auto* border = layout.findIn<ui::ImageView>(grid, "quality_border_img");
    const pb::GoodsTemplateDef* goods =
        templateId != 0 ? GoodsData::getInstance()->getGoodsTemplate(templateId) : nullptr;
    // An id of 0, an unknown template and a missing border end alike: the grid is hidden and gets
    // no touch listener.
    if (!goods || !border) {
        grid->setVisible(false);
        return;
    }
    // clickShowTips reads the template id back from this tag, so the tag must not be used for
    // anything else.
    grid->setTag(templateId);
    grid->setTouchEnabled(true);
    TouchRelay::listen(grid, this, [this, grid](VLObject*, ui::TouchEventType type) { clickShowTips(grid, type); });
    if (VLSprite* picture = VLSprite::create((goods->resource() + ".png").c_str())) {
        ViewManager::autoFit(picture, VLSize(kAwardSide, kAwardSide));
        grid->addNode(picture);
    }
    border->loadTexture(("ui/common/grid/quality" + std::to_string(goods->quality()) + "_grid_border.png").c_str());
}

void CStarShopOpenItem::clickShowTips(ui::Widget* grid, ui::TouchEventType type)
{
    if (type == ui::TOUCH_EVENT_BEGAN) {
        TipsManager::showTips(GoodsData::getInstance()->getGoodsTemplate(grid->getTag()), grid->getTouchStartPos());
    } else if (type == ui::TOUCH_EVENT_ENDED || type == ui::TOUCH_EVENT_CANCELED) {
        // A cancelled touch hides the tips too; otherwise they would stay up when a scroll or
        // another layer takes the touch over.
        TipsManager::hideTips();
    }
}

bool CStarShopOpenPanel::init()
{
    if (!TouchGroup::init()) {
        return false;
    }
    const VLSize visible = VLDirector::sharedDirector()->getVisibleSize();
    addDimLayer(-1);
    if (!loadLayout("ui/star_shop_open_panel.json") || !bind(content, "content_list") ||
        !onTap("close_btn", [this] { close(); })) {
        return false;
    }
    ui::Widget* root = layoutRoot();
    const VLSize size = root->getSize();
    root->setPosition(centredIn(visible, size));
    // The rows are collected first because the list's height, and so each row's place, depends on
    // how many were created. The vector owns nothing: the rows are autoreleased and must get their
    // parent within this call.
    std::vector<CStarShopOpenItem*> items;
    // The tiers are kept by level, so they come in ascending order.
    for (const auto& [level, record] : PVEProxy::getInstance()->getShopConfigs()) {
        if (CStarShopOpenItem* item = CStarShopOpenItem::create(&record)) {
            items.push_back(item);
        }
    }
    // Never lower than the visible list, so that a short list still starts at its top. Six rows
    // need 6 * 155 = 930.
    const float height = std::max(content->getSize().height, kItemHeight * items.size());
    content->setInnerContainerSize(VLSize(kListWidth, height));
    for (size_t i = 0; i < items.size(); ++i) {
        // y grows upwards, so the first row gets the highest place: with a height of 930 row 0
        // sits at 775 and row 5 at 0.
        items[i]->setPosition(VLPoint(0, height - kItemHeight * (i + 1)));
        content->addChild(items[i]);
    }
    setTouchPriority(viewDepth().touchPriority);
    return true;
}

float CStarShopOpenPanel::percentFor(int shopLevel, float listHeight)
{
    if (listHeight <= 0) {
        return 0;
    }
    // Levels 1 and 2 stay at the top. For a list 410 high, level 5 gives 123 * 3 / 410 = 0.9, so
    // 90 percent, and level 6 gives 1.2, which is cut to 100.
    return std::max(0.0f, std::min(kLevelStep * (shopLevel - 2) / listHeight, 1.0f)) * 100;
}

void CStarShopOpenPanel::onEnter()
{
    BaseView::onEnter();
    // The height passed is that of the visible list, not of the inner container.
    content->jumpToPercentVertical(percentFor(PVEProxy::getInstance()->getStarShopLevel(), content->getSize().height));
}

bool CStarShopOpenPanel::vlTouchBegan(VLTouch* touch, VLEvent* event)
{
    TouchGroup::vlTouchBegan(touch, event);
    return true;
}
