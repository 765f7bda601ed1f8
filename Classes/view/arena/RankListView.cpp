#include "view/arena/RankListView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "model/proxy/RankProxy.h"
#include "view/arena/RankItem.h"
#include "view/arena/RankRoleView.h"

#include <algorithm>

using namespace vela;

namespace {

const char* const kStepKey = "delayCreateListItem";

}  // namespace

bool RankListView::init()
{
    if (!Widget::init()) {
        return false;
    }
    list = ui::ListView::create();
    list->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    list->ignoreContentAdaptWithSize(false);
    list->setSize(VLSize(565, 460));
    list->setPosition(VLPoint(23, 35));
    list->setItemsMargin(10);
    addChild(list);
    role = RankRoleView::create();
    if (!role) {
        return false;
    }
    role->setAnchorPoint(VLPoint(0, 0));
    role->setPosition(VLPoint(613, 30));
    addChild(role, 5);
    return true;
}

void RankListView::onExit()
{
    unschedule(kStepKey);
    Widget::onExit();
}

const std::vector<pb::RankPlayerDef>& RankListView::rankList(int rankType)
{
    static const std::vector<pb::RankPlayerDef> none;
    const RankProxy* proxy = RankProxy::getInstance();
    switch (rankType) {
    case pb::LEVEL:
        return proxy->getLevelRankList();
    case pb::FIGHT_POWER:
        return proxy->getFightingPowerRankList();
    case pb::ARENA:
        return proxy->getSportsRankList();
    case pb::ELITE:
        return proxy->getEliteRankList();
    default:
        return none;
    }
}

std::vector<RankItem*> RankListView::rows() const
{
    std::vector<RankItem*> shown;
    VLArray* items = list->getItems();
    for (unsigned int at = 0; items && at < items->count(); ++at) {
        if (auto* row = dynamic_cast<RankItem*>(items->objectAtIndex(at))) {
            shown.push_back(row);
        }
    }
    return shown;
}

void RankListView::updateRankInfos(int rankType)
{
    type = rankType;
    rowsToCreate = 0;
    if (selected) {
        selected->setSelectItem(false);
        selected = nullptr;
    }
    unschedule(kStepKey);
    list->removeAllItems();
    list->jumpToTop();
    role->resetView();
    const std::vector<pb::RankPlayerDef>& entries = rankList(type);
    rowsToCreate = static_cast<int>(entries.size());
    if (!entries.empty()) {
        schedule([this](float) { delayCreateListItem(); }, kStepSeconds, kStepKey);
        role->updateCharInfo(entries.front());
    }
}

void RankListView::delayCreateListItem()
{
    const std::vector<pb::RankPlayerDef>& entries = rankList(type);
    // The list may have been replaced without a rebuild yet: never past its end.
    const int wanted = std::min(rowsToCreate, static_cast<int>(entries.size()));
    int added = 0;
    while (static_cast<int>(list->getItems()->count()) < wanted && added < kRowsPerStep) {
        RankItem* row = RankItem::create();
        row->updateRankInfo(&entries[list->getItems()->count()]);
        row->setTouchEnabled(true);
        TouchRelay::onTap(row, this, [this, row] { select(row); });
        list->pushBackCustomItem(row);
        ++added;
    }
    if (added < 2) {
        rowsToCreate = 0;
        unschedule(kStepKey);
    }
    if (!selected && list->getItems()->count() > 0) {
        selected = dynamic_cast<RankItem*>(list->getItem(0));
        if (selected) {
            selected->setSelectItem(true);
        }
    }
}

void RankListView::select(RankItem* row)
{
    if (const pb::RankPlayerDef* entry = row->getRankInfo()) {
        role->updateCharInfo(*entry);
        if (asksDetails) {
            RankProxy::getInstance()->sendGetPlayerDetailInfo(entry->charid());
        }
    }
    if (selected) {
        selected->setSelectItem(false);
    }
    selected = row;
    row->setSelectItem(true);
}
