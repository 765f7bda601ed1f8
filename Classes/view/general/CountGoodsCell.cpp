/*
 * Shows a cost as a picture, a border and a coloured count, and tells the caller whether the
 * player can meet it. init binds the fixed widgets, and updateGoodsInfo may then be called
 * repeatedly, replacing the picture and border on each call. The stored template id links that
 * update to showTips, which looks the goods up again when tapped.
 */
#include "view/general/CountGoodsCell.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "manager/ViewManager.h"
#include "model/data/GoodsData.h"
#include "tips/TipsManager.h"
#include "utils/TextFormat.h"

using namespace vela;

namespace {
constexpr const char* kLayout = "ui/count_goods_cell.json";
constexpr VLPoint kIconCentre(52, 52);
constexpr VLSize kIconBox(100, 100);
// The count's backing keeps its right edge at x = 104 as it stretches with the text.
constexpr float kCountRight = 104;
// The backing's and the text's widths at scale 1, which leaves 10 units of the backing around the
// text.
constexpr float kCountBgWidth = 74;
constexpr float kCountTextWidth = 64;
constexpr float kCountY = 19;
}  // namespace

bool CountGoodsCell::init()
{
    ui::Widget* root = Widget::init() ? layout.loadInto(this, "CountGoodsCell", kLayout) : nullptr;
    if (!root) {
        return false;
    }
    cellBg = layout.find<ui::ImageView>("cell_bg");
    countBg = layout.find<ui::ImageView>("count_bg");
    countText = layout.find<ui::Label>("count_text");
    if (!cellBg || !countBg || !countText) {
        return false;
    }
    // The background takes the tap, and touch is turned off on the layout's root.
    cellBg->setTouchEnabled(true);
    TouchRelay::onTap(cellBg, this, [this] { showTips(); });
    root->setTouchEnabled(false);
    return true;
}

void CountGoodsCell::onEnter()
{
    Widget::onEnter();
    setTouchEnabled(true);
}

void CountGoodsCell::onExit()
{
    setTouchEnabled(false);
    Widget::onExit();
}

bool CountGoodsCell::updateGoodsInfo(int id, int needed)
{
    // Stored before the lookup, so with an unknown template a tap finds nothing and shows no tips,
    // not those of the previous goods.
    templateId = id;
    // The old images go first, or each update would stack another pair on the background. The
    // pointers are cleared because removal can destroy the images.
    for (ui::ImageView** image : {&icon, &border}) {
        if (*image) {
            (*image)->removeFromParent();
            *image = nullptr;
        }
    }
    GoodsData* goods = GoodsData::getInstance();
    const pb::GoodsTemplateDef* goodsTemplate = goods->getGoodsTemplate(templateId);
    // The old pictures are gone by now, but the count's text, colour and backing stay as they
    // were.
    if (!goodsTemplate) {
        return true;
    }
    const int owned = goods->getCharacterGoodsCountByTemplateId(templateId, true);
    const bool enough = owned >= needed;
    countText->setColor(enough ? vlc3(0, 255, 0) : vlc3(255, 0, 0));
    // With 5 needed, owning 3 gives a red 3/5 and owning 12 gives a green 5/5.
    countText->setText(
        TextFormat::format("%d/%d", {TextFormat::Arg(enough ? needed : owned), TextFormat::Arg(needed)}));
    // Measured after setText, as the width depends on the new text. A text 96 wide gives scale 1.5
    // and a backing 111 wide; its centre at 104 - 55.5 = 48.5 keeps the right edge at 104.
    const float scale = countText->getContentSize().width / kCountTextWidth;
    countBg->setScaleX(scale);
    countBg->setPosition(VLPoint(kCountRight - kCountBgWidth * scale / 2, kCountY));
    countText->setPosition(countBg->getPosition());
    if ((icon = ui::ImageView::create())) {
        icon->loadTexture((goodsTemplate->resource() + ".png").c_str());
        icon->setPosition(kIconCentre);
        cellBg->addChild(icon);
        ViewManager::autoFit(icon, kIconBox);
    }
    // Added after the icon, so the border is drawn over the picture's edges.
    if ((border = ui::ImageView::create())) {
        border->loadTexture(TextFormat::format("ui/common/grid2/quality%d_grid_border_big.png",
                                               {TextFormat::Arg(goodsTemplate->quality())})
                                .c_str());
        border->setPosition(kIconCentre);
        cellBg->addChild(border);
    }
    return enough;
}

void CountGoodsCell::showTips() const
{
    if (const pb::GoodsTemplateDef* goods = GoodsData::getInstance()->getGoodsTemplate(templateId)) {
        TipsManager::showHandleableItemTips(goods);
    }
}
