/*
 * Turns awards or ready-made widgets into a row of cells inside a horizontal scroll view. Both
 * ways count the cells first, since the centring offset depends on the number, then append them
 * one by one and start the staggered appearance. A cell's slot comes from the scroll view's
 * current child count, so cells must be added in display order, and a second fill continues after
 * the first.
 */
#include "view/settlement/ScrollAwardCellView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "actions/VLActionAppearance.h"
#include "actions/VLActionComposite.h"
#include "actions/VLActionInterval.h"
#include "actions/VLActionTransform.h"
#include "model/data/GoodsData.h"
#include "pb/battle.pb.h"
#include "view/settlement/PrizeItemCell.h"
#include "view/settlement/SettlementNotices.h"

using namespace vela;

namespace {

constexpr float kAwardCellY = 52;
constexpr float kHalfCell = 64;
constexpr float kGrowSeconds = 0.2f;
constexpr float kEffectDelay = 0.2f;
constexpr float kEffectStep = 0.24f;

// The centring offset of a strip of one to three cells; `many` for more (or none).
float offsetFor(int cells, float many)
{
    // With 64 added for half a cell, one cell is centred at 248 and two at 184 and 312, around the
    // middle (246) of the 492 wide view.
    switch (cells) {
    case 1:
        return 184;
    case 2:
        return 120;
    case 3:
        return 52;
    default:
        return many;
    }
}

}  // namespace

bool ScrollAwardCellView::init()
{
    if (!ImageView::init()) {
        return false;
    }
    scroll = ui::ScrollView::create();
    scroll->setDirection(ui::SCROLLVIEW_DIR_HORIZONTAL);
    scroll->setSize(VLSize(492, 144));  // within the information plate under it
    scroll->setPosition(VLPoint(-246, -54));
    addChild(scroll);
    return true;
}

float ScrollAwardCellView::awardOffset(int cells)
{
    return offsetFor(cells, -8);
}

void ScrollAwardCellView::setAwardInfo(const std::vector<pb::PD_GameAwardInfo>& awards)
{
    struct Prize {
        pb::GoodsTemplateDef* goods;
        int count;
        PrizeShowType kind;
    };
    GoodsData* goods = GoodsData::getInstance();
    std::vector<Prize> prizes;
    for (const pb::PD_GameAwardInfo& award : awards) {
        // An award whose template is not found loses only its goods cell; its amounts are still
        // looked at below.
        if (pb::GoodsTemplateDef* pattern = goods->getGoodsTemplate(award.goodstemplateid())) {
            prizes.push_back({pattern, award.goodscount(), PRIZE_SHOW_GOODS});
        }
        const Prize amounts[] = {{nullptr, award.gold(), PRIZE_SHOW_GOLD},
                                 {nullptr, award.money(), PRIZE_SHOW_MONEY},
                                 {nullptr, award.voucher(), PRIZE_SHOW_VOUCHER}};
        for (const Prize& amount : amounts) {
            // A zero amount gets no cell, so an award of 500 gold alone adds one prize.
            if (amount.count != 0) {
                prizes.push_back(amount);
            }
        }
    }
    const float offset = awardOffset(static_cast<int>(prizes.size()));
    for (const Prize& prize : prizes) {
        createScrollItemCell(offset)->setCellInfo(prize.goods, prize.count, prize.kind, true, true);
    }
    // Posted when the cells are already in the scroll view, even if the awards held no prize.
    SettlementNotices::kOnPVETreasureBoxOpened.post();
    scroll->setInnerContainerSize(VLSize(static_cast<float>(scroll->getChildrenCount()) * kCellSpacing, 128));
    scroll->jumpToPercentHorizontal(50);
    playCellEffect();
}

PrizeItemCell* ScrollAwardCellView::createScrollItemCell(float offsetX)
{
    PrizeItemCell* cell = PrizeItemCell::create();
    cell->setScale(0);
    cell->runAction(VLScaleTo::create(kGrowSeconds, 1, 1));
    append(cell, offsetX);
    return cell;
}

void ScrollAwardCellView::setAwardCells(const std::vector<ui::Widget*>& cells)
{
    // More than three cells start at offset 0 here, so the first centre is at 64 rather than the
    // 56 of setAwardInfo.
    const float offset = offsetFor(static_cast<int>(cells.size()), 0);
    for (ui::Widget* cell : cells) {
        append(cell, offset);
    }
    playCellEffect();
}

void ScrollAwardCellView::append(ui::Widget* cell, float offsetX)
{
    const float x = static_cast<float>(scroll->getChildrenCount()) * kCellSpacing + kHalfCell + offsetX;
    cell->setPosition(VLPoint(x, kAwardCellY));
    scroll->addChild(cell);
}

void ScrollAwardCellView::playCellEffect()
{
    VLArray* cells = scroll->getChildren();
    for (unsigned int i = 0; cells && i < cells->count(); ++i) {
        auto* cell = dynamic_cast<VLNodeRGBA*>(cells->objectAtIndex(i));
        if (cell == nullptr) {
            continue;
        }
        cell->setOpacity(0);
        cell->setScale(1.2f);
        // Cell 0 starts after 0.2 s and cell 2 after 0.68 s; the step of 0.24 s outlasts the 0.2 s
        // animation, so one cell is finished before the next begins.
        cell->runAction(VLSequence::create(
            VLDelayTime::create(kEffectDelay + kEffectStep * static_cast<float>(i)),
            VLSpawn::create(VLScaleTo::create(kGrowSeconds, 1), VLFadeIn::create(kGrowSeconds), nullptr), nullptr));
    }
}
