/*
 * Shows a ranking of any length through two pools of rows, topRows for the first three places and
 * commonRows for the rest. updateRankInfos unbinds the slots and starts timed steps; each step
 * makes a few rows through the factory, then layoutRows gives the slots their entries and
 * positions. visit lays out again once the scroll container has moved. Entries are not copied:
 * they are read from the proxy's list of the current type, so a slot's index is good only until
 * that list changes and updateRankInfos is called.
 */
#include "view/arena/RankListView.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIScrollView.h"
#include "base/TouchRelay.h"
#include "model/proxy/RankProxy.h"
#include "view/arena/RankRoleView.h"
#include "view/arena/RankRow.h"

#include <algorithm>
#include <cmath>

using namespace vela;

namespace {

const char* const kStepKey = "delayCreateListItem";

}  // namespace

bool RankListView::init(RowFactory makeRowOfForm)
{
    rowFactory = std::move(makeRowOfForm);
    // An empty factory fails here, so makeRow can call it unchecked.
    if (!Widget::init() || !rowFactory) {
        return false;
    }
    scroll = ui::ScrollView::create();
    scroll->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    scroll->ignoreContentAdaptWithSize(false);
    scroll->setSize(VLSize(565, 460));
    scroll->setPosition(VLPoint(23, 35));
    addChild(scroll);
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

void RankListView::visit()
{
    if (layoutDirty || scroll->getInnerContainer()->getPositionY() != laidOutAt) {
        layoutRows();
    }
    Widget::visit();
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

std::vector<RankRow*> RankListView::rows() const
{
    std::vector<const Slot*> bound;
    for (const std::vector<Slot>* kind : {&topRows, &commonRows}) {
        for (const Slot& slot : *kind) {
            if (slot.index >= 0 && slot.row->isVisible()) {
                bound.push_back(&slot);
            }
        }
    }
    std::sort(bound.begin(), bound.end(), [](const Slot* a, const Slot* b) { return a->index < b->index; });
    std::vector<RankRow*> shown;
    for (const Slot* slot : bound) {
        shown.push_back(slot->row);
    }
    return shown;
}

// Null also when the selected entry is scrolled away and its row serves another. A top row out of
// sight is still returned, as it keeps its index.
RankRow* RankListView::selectedItem() const
{
    for (const std::vector<Slot>* kind : {&topRows, &commonRows}) {
        for (const Slot& slot : *kind) {
            if (slot.index >= 0 && slot.index == selectedIndex) {
                return slot.row;
            }
        }
    }
    return nullptr;
}

void RankListView::updateRankInfos(int rankType)
{
    type = rankType;
    unschedule(kStepKey);
    selectedIndex = -1;
    for (std::vector<Slot>* kind : {&topRows, &commonRows}) {
        for (Slot& slot : *kind) {
            // place refills a row only when its index changes, so without this a row at index 4
            // would keep the old list's entry 4.
            slot.index = -1;
        }
    }
    role->resetView();
    const std::vector<pb::RankPlayerDef>& entries = rankList(type);
    rowsToCreate = static_cast<int>(entries.size());
    // This pass gives the container the new list's height, so the jump lands at that list's top;
    // the second binds the rows for the position after the jump.
    layoutRows();
    scroll->jumpToTop();
    layoutRows();
    if (!entries.empty()) {
        // Scheduled even if earlier lists left enough rows: the step then makes none, selects the
        // first entry and stops itself.
        schedule([this](float) { delayCreateListItem(); }, kStepSeconds, kStepKey);
        role->updateCharInfo(entries.front());
    }
}

void RankListView::delayCreateListItem()
{
    int added = 0;
    // rowsWanted is asked again each turn because the first common row raises it: with 20 entries
    // it is 4 until that row's height is known, then 3 plus a screen of rows.
    while (rowsMade() < std::min(rowsToCreate, rowsWanted()) && added < kRowsPerStep && makeRow()) {
        ++added;
    }
    // So few new rows mean that enough exist or that the factory failed, not that the step reached
    // its limit.
    if (added < 2) {
        rowsToCreate = 0;
        unschedule(kStepKey);
    }
    if (selectedIndex < 0 && entriesShown() > 0) {
        selectedIndex = 0;
    }
    layoutRows();
}

int RankListView::rowsWanted() const
{
    const int entries = static_cast<int>(rankList(type).size());
    const int tops = std::min(entries, kTopPlaces);
    if (entries <= kTopPlaces) {
        return tops;
    }
    if (commonRows.empty()) {
        return tops + 1;
    }
    // One screen of rows and one more, which comes into sight as the first goes out.
    const float step = commonRows.front().row->getSize().height + kRowMargin;
    // With rows 90 high the step is 100: 460 / 100 rounds up to 5, and one more makes 6 common
    // rows.
    const int screen = static_cast<int>(std::ceil(scroll->getSize().height / step)) + 1;
    return tops + std::min(entries - kTopPlaces, screen);
}

bool RankListView::makeRow()
{
    const int entries = static_cast<int>(rankList(type).size());
    const bool top = static_cast<int>(topRows.size()) < std::min(entries, kTopPlaces);
    RankRow* row = rowFactory(top);
    if (!row) {
        return false;
    }
    row->setVisible(false);
    row->setTouchEnabled(true);
    TouchRelay::onTap(row, this, [this, row] { onRowTapped(row); });
    scroll->addChild(row);
    (top ? topRows : commonRows).push_back({row, -1});
    layoutDirty = true;
    return true;
}

int RankListView::entriesShown() const
{
    const int entries = static_cast<int>(rankList(type).size());
    // Until a row of the others' form is made, their height is not known: the list ends after the top rows.
    return commonRows.empty() ? std::min(entries, static_cast<int>(topRows.size())) : entries;
}

float RankListView::rowHeight(int index) const
{
    const std::vector<Slot>& kind = index < kTopPlaces ? topRows : commonRows;
    return kind.empty() ? 0 : kind.front().row->getSize().height;
}

// Distance from the list's top down to an entry's top edge. Index 5 lies 3 top steps and 2 common
// steps down.
float RankListView::offsetOf(int index) const
{
    const int tops = std::min(index, kTopPlaces);
    float offset = static_cast<float>(tops) * (rowHeight(0) + kRowMargin);
    if (index > kTopPlaces) {
        offset += static_cast<float>(index - kTopPlaces) * (rowHeight(kTopPlaces) + kRowMargin);
    }
    return offset;
}

void RankListView::layoutRows()
{
    layoutDirty = false;
    const int shown = entriesShown();
    const VLSize view = scroll->getSize();
    const float content = shown > 0 ? offsetOf(shown) - kRowMargin : 0;
    const float height = std::max(view.height, content);
    if (scroll->getInnerContainerSize().height != height) {
        scroll->setInnerContainerSize(VLSize(view.width, height));
    }
    // Read after the resize, so that any shift it causes counts. A container 1000 high in a view
    // of 460 gives a sightTop of 0 at -540 and of 100 at -440.
    laidOutAt = scroll->getInnerContainer()->getPositionY();
    // The top of what is in sight, from the top of the list.
    const float sightTop = height + laidOutAt - view.height;
    for (size_t at = 0; at < topRows.size(); ++at) {
        Slot& slot = topRows[at];
        const int index = static_cast<int>(at);
        if (index < shown) {
            place(slot, index, height);
            // Kept filled out of sight: only the others' rows are filled again.
            slot.row->setVisible(offsetOf(index) + rowHeight(index) > sightTop &&
                                 offsetOf(index) < sightTop + view.height);
        } else {
            slot.index = -1;
            slot.row->setVisible(false);
        }
    }
    // The others' rows take the entries in sight, each entry always the same row of the pool.
    const int pool = static_cast<int>(commonRows.size());
    int first = kTopPlaces;
    if (pool > 0) {
        const float step = rowHeight(kTopPlaces) + kRowMargin;
        first += std::max(0, static_cast<int>(std::floor((sightTop - offsetOf(kTopPlaces)) / step)));
        // Near the end the pool stays on the last entries: with 20 shown and 6 rows, first stops
        // at 14. With fewer entries than rows it stays at 3.
        first = std::max(kTopPlaces, std::min(first, shown - pool));
    }
    for (int at = 0; at < pool; ++at) {
        // Row number at takes the entry whose index less 3 leaves at when divided by pool. With 4
        // rows and first 5 the rows show 7, 8, 5, 6; with first 6 they show 7, 8, 9, 6, so one
        // step of scrolling refills one row.
        const int index = first + ((at - (first - kTopPlaces)) % pool + pool) % pool;
        Slot& slot = commonRows[static_cast<size_t>(at)];
        if (index < shown) {
            place(slot, index, height);
        } else {
            slot.index = -1;
            slot.row->setVisible(false);
        }
    }
}

void RankListView::place(Slot& slot, int index, float containerHeight)
{
    // Filling waits for a change of entry; position and selection are set on every pass, as the
    // container's height and selectedIndex can change without it.
    if (slot.index != index) {
        slot.row->updateRankInfo(&rankList(type)[static_cast<size_t>(index)], index + 1);
        slot.index = index;
    }
    // y grows upwards, so the offset is turned round: in a container 460 high, a first row 90 high
    // stands at 370.
    slot.row->setPosition(VLPoint(0, containerHeight - offsetOf(index) - rowHeight(index)));
    slot.row->setVisible(true);
    slot.row->setSelectItem(index == selectedIndex);
}

void RankListView::onRowTapped(RankRow* row)
{
    const pb::RankPlayerDef* entry = row->getRankInfo();
    for (const std::vector<Slot>* kind : {&topRows, &commonRows}) {
        for (const Slot& slot : *kind) {
            // The slot is looked up at the tap because a pooled row shows different entries over
            // time.
            if (slot.row == row && slot.index >= 0 && entry) {
                role->updateCharInfo(*entry);
                if (asksDetails) {
                    RankProxy::getInstance()->sendGetPlayerDetailInfo(entry->charid());
                }
                selectedIndex = slot.index;
                layoutRows();
                return;
            }
        }
    }
}
