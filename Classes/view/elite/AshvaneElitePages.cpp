/*
 * Fills two pages of the elite season view from data held by the proxies. Each page loads its
 * layout in init and is filled when updateInfos is called, which may be repeated as the data
 * changes. The rank page looks its widgets up by name at every update, while the generals page
 * looks them up once and keeps the pointers. Widgets missing from a layout are skipped rather than
 * failing the page.
 */
#include "view/elite/AshvaneElitePages.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/TouchRelay.h"
#include "manager/ViewManager.h"
#include "model/data/GeneralData2.h"
#include "model/proxy/BattleModeProxy2.h"
#include "model/proxy/RankProxy.h"
#include "pb/general.pb.h"
#include "pb/rank.pb.h"
#include "view/elite/AshvaneGeneralCell.h"

#include <string>

using namespace vela;

namespace {

constexpr const char* kNoRank = "------";

std::string rankBadge(int rankType)
{
    return "ui/ashvane_mode_view/small_rank" + std::to_string(rankType) + ".png";
}

}  // namespace

bool AshvaneRankView::init()
{
    if (!Widget::init() || !layout.loadInto(this, "AshvaneRankView", "ui/ashvane_rank_view.json")) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    return true;
}

ui::Widget* AshvaneRankView::row(int index) const
{
    // Rows are named from 1 in the layout, so index 0 is item_bg1 and index 9 is item_bg10.
    return layout.find<ui::Widget>(("item_bg" + std::to_string(index + 1)).c_str());
}

void AshvaneRankView::updateInfos()
{
    const std::vector<pb::RankPlayerDef>& ranked = RankProxy::getInstance()->getEliteRankList();
    for (int i = 0; i < kRows; ++i) {
        ui::Widget* line = row(i);
        auto* badge = line ? layout.findIn<ui::ImageView>(line, "rank_image") : nullptr;
        auto* name = line ? layout.findIn<ui::Label>(line, "name_txt") : nullptr;
        auto* rankName = line ? layout.findIn<ui::Label>(line, "rank_name_txt") : nullptr;
        auto* score = line ? layout.findIn<ui::Label>(line, "score_txt2") : nullptr;
        // A row lacking one of its four parts is left untouched, and the others are still filled.
        if (!badge || !name || !rankName || !score) {
            continue;
        }
        if (i < static_cast<int>(ranked.size())) {
            const int value = ranked[i].value();
            // Badge and rank name are both worked out from the score, not from the place in the
            // list.
            badge->loadTexture(rankBadge(CBattleModeProxy2::byScoreGetEliteRankType(value)).c_str());
            name->setText(ranked[i].charname());
            score->setText(std::to_string(value));
            rankName->setText(CBattleModeProxy2::byScoreGetEliteRankName(value));
        } else {
            // Rows past the end of the list are reset as well, so a list that got shorter leaves
            // no old names behind.
            badge->loadTexture(rankBadge(1).c_str());
            for (ui::Label* label : {name, score, rankName}) {
                label->setText(kNoRank);
            }
        }
    }
}

// ---- the week's generals ----

bool AshvaneWeekGeneralsView::init()
{
    if (!Widget::init() || !layout.loadInto(this, "AshvaneWeekGeneralsView", "ui/ashvane_week_generals_view.json")) {
        return false;
    }
    setAnchorPoint(VLPoint(0, 0));
    for (int i = 0; i < kCells; ++i) {
        WeekCell& found = cells[i];
        // Unlike the rank rows, these cells are named from 0: cell0 to cell15.
        found.cell = layout.find<ui::Widget>(("cell" + std::to_string(i)).c_str());
        if (found.cell) {
            found.border = layout.findIn<ui::ImageView>(found.cell, "quality_cell");
            found.icon = layout.findIn<ui::ImageView>(found.cell, "icon_bg");
            found.type = layout.findIn<ui::ImageView>(found.cell, "Image_7");
        }
    }
    return true;
}

ui::Widget* AshvaneWeekGeneralsView::cell(int index) const
{
    // Null for an index out of range as well as for a cell the layout lacks.
    return index >= 0 && index < kCells ? cells[index].cell : nullptr;
}

void AshvaneWeekGeneralsView::updateInfos()
{
    const std::vector<int>& week = CBattleModeProxy2::getInstance()->getEliteWeekGenerals();
    for (int i = 0; i < kCells && i < static_cast<int>(week.size()); ++i) {
        updateGeneralCell(i, week[i]);
    }
}

void AshvaneWeekGeneralsView::updateGeneralCell(int index, int templateId)
{
    // An id of 0 or less, or an index without a cell, gives no target and so no general.
    ui::Widget* target = templateId > 0 ? cell(index) : nullptr;
    const pb::GeneralTemplateDef2* general =
        target ? GeneralData2::getInstance()->getGeneralTemplate(templateId) : nullptr;
    // The general is tested first: it is found only for an index that cell() accepted, so the
    // array reads after it stay in range.
    if (!general || !cells[index].border || !cells[index].icon || !cells[index].type) {
        return;
    }
    ui::ImageView* border = cells[index].border;
    ui::ImageView* icon = cells[index].icon;
    ui::ImageView* type = cells[index].type;
    border->loadTexture(
        ("ui/common/grid2/quality" + std::to_string(general->quality()) + "_grid_border_big.png").c_str());
    icon->loadTexture(("Common/" + general->resource() + "ico.png").c_str());
    // Fitted after the texture is loaded, since the icon's size comes from its picture.
    ViewManager::autoFit(icon, border->getSize());
    // A type without an icon keeps the picture the cell already has.
    if (const char* file = BaseAshvaneGeneralCell::typeIcon(general->type())) {
        type->loadTexture(file);
    }
    // The tag carries the template id to showCellTips, so one handler serves every cell and a
    // refilled cell shows its new general.
    target->setTag(templateId);
    target->setTouchEnabled(true);
    TouchRelay::listen(target, this,
                       [this](VLObject* sender, ui::TouchEventType event) { showCellTips(sender, event); });
}

void AshvaneWeekGeneralsView::showCellTips(VLObject* sender, ui::TouchEventType type)
{
    auto* touched = dynamic_cast<ui::Widget*>(sender);
    // Only a finished tap opens the tip; the other touch events, and senders that are not widgets,
    // are ignored.
    if (type != ui::TOUCH_EVENT_ENDED || !touched) {
        return;
    }
    BaseAshvaneGeneralCell::showSkillTip(touched->getTag(), 0, touched->getTouchStartPos());
}
