/*
 * Builds one run's row and brings its cells in. create runs init, which binds the layout's
 * widgets, writes the title and passes experience, gold and goods to showAward; that makes the
 * cells hidden and schedules updateAward, which turns them visible one after another and then
 * unschedules itself. Both work on the cells vector: showAward fills it and updateAward indexes
 * it, while the widget tree keeps the cells alive.
 */
#include "view/pve/BattlefieldRaidsPrizeItem.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "manager/LanguageManager.h"
#include "model/data/GoodsData.h"
#include "view/pve/PveSectionItemPrize.h"

#include <string>

using namespace vela;

namespace {

constexpr const char* kRevealKey = "reveal";
constexpr float kCellMargin = 10;

}  // namespace

CBattlefieldRaidsPrizeItem* CBattlefieldRaidsPrizeItem::create(int label, int experience, int gold,
                                                               const std::vector<BattlefieldRaidsAwardGoods>& goods,
                                                               int mode)
{
    auto* item = new CBattlefieldRaidsPrizeItem();
    if (item->init(label, experience, gold, goods, mode)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool CBattlefieldRaidsPrizeItem::init(int label, int experience, int gold,
                                      const std::vector<BattlefieldRaidsAwardGoods>& goods, int shownMode)
{
    if (!Widget::init()) {
        return false;
    }
    mode = shownMode;
    ui::Widget* root = layout.loadInto(this, "CBattlefieldRaidsPrizeItem", "ui/sweeping_item.json");
    ui::Widget* titleBg = nullptr;
    ui::Widget* goldBox = nullptr;
    ui::Widget* expBox = nullptr;
    // Each lookup may feed the next: panel and titleBg must be found before their children are
    // looked for, so the order of the chain matters. The first miss ends it and create deletes the
    // row.
    if (!root || !(panel = layout.find<ui::Widget>("bg_0")) ||
        !(titleBg = layout.findIn<ui::Widget>(panel, "title_bg")) ||
        !(title = layout.findIn<ui::Label>(titleBg, "title")) ||
        !(listView = layout.findIn<ui::ListView>(panel, "listview")) || !(goldBox = layout.find<ui::Widget>("gold")) ||
        !(goldText = layout.findIn<ui::Label>(goldBox, "count")) || !(expBox = layout.find<ui::Widget>("exp")) ||
        !(expText = layout.findIn<ui::Label>(expBox, "count"))) {
        return false;
    }
    // The row's origin is the layout's centre.
    root->setPosition(VLPoint(-293, -95));
    root->setTouchEnabled(false);
    title->setText(LanguageManager::translate(mode == CBattlefieldRaidsPrizePanel::kTower
                                                  ? "BATTLEFIELD_RAIDS_COUNT_TXT_1"
                                                  : "BATTLEFIELD_RAIDS_COUNT_TXT",
                                              label)
                       .c_str());
    // The row must keep the fixed size set next, not one taken from its content: the prize panel
    // multiplies this height by its row count to size the scrolled area.
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(kWidth, kHeight));
    showAward(experience, gold, goods);
    return true;
}

void CBattlefieldRaidsPrizeItem::showExp(int experience)
{
    expText->setText(std::to_string(experience).c_str());
}

void CBattlefieldRaidsPrizeItem::showGold(int gold)
{
    goldText->setText(std::to_string(gold).c_str());
}

float CBattlefieldRaidsPrizeItem::cellX(int index, int count)
{
    const int half = count / 2;
    // Two cells stand at -75 and 0, three at -110, -35 and 40.
    return count % 2 == 0 ? kCellStep * index - kCellStep - kCellStep * (half - 1)
                          : kCellStep * index - 35 - kCellStep * half;
}

void CBattlefieldRaidsPrizeItem::showAward(int experience, int gold,
                                           const std::vector<BattlefieldRaidsAwardGoods>& goods)
{
    showExp(experience);
    showGold(gold);
    for (const BattlefieldRaidsAwardGoods& prize : goods) {
        // Goods without a positive id and count, or with no template, get no cell, so cells can be
        // shorter than goods.
        const pb::GoodsTemplateDef* kind = prize.templateId > 0 && prize.count > 0
                                               ? GoodsData::getInstance()->getGoodsTemplate(prize.templateId)
                                               : nullptr;
        if (!kind) {
            continue;
        }
        if (CPveSectionItemPrize* cell = CPveSectionItemPrize::create()) {
            cell->setInfo(kind, "", PRIZE_GOODS, 1);
            cell->setNumber(prize.count);
            cells.push_back(cell);
        }
    }
    // Counted from the cells made, not from goods, so a skipped prize leaves no gap in the
    // centring.
    const int count = static_cast<int>(cells.size());
    const bool listed = count >= kListedCells;
    listView->setEnabled(listed);
    if (listed) {
        listView->setItemsMargin(kCellMargin);
    }
    for (int i = 0; i < count; ++i) {
        CPveSectionItemPrize* cell = cells[i];
        cell->setVisible(false);
        if (listed) {
            listView->pushBackCustomItem(cell);
        } else {
            cell->setTag(kCellTag + i);
            cell->setPosition(VLPoint(cellX(i, count), kCellY));
            panel->addChild(cell);
        }
    }
    // Goods may all have been skipped; the first tick then reveals nothing and unschedules.
    if (!goods.empty()) {
        schedule([this](float dt) { updateAward(dt); }, 0, kRevealKey);
    }
}

void CBattlefieldRaidsPrizeItem::updateAward(float)
{
    // The counter starts at 5, so the first call gives shown 1 and reveals cells[0]; 6 to 9 reveal
    // nothing, and 10 reveals cells[1]. Starting at 0 would index cells[-1].
    const int shown = revealCounter / kRevealFrames;
    if (revealCounter % kRevealFrames == 0 && shown <= static_cast<int>(cells.size())) {
        cells[shown - 1]->setVisible(true);
    }
    ++revealCounter;
    if (shown >= static_cast<int>(cells.size())) {
        unschedule(kRevealKey);
        revealCounter = kRevealFrames;
    }
}
