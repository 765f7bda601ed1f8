/*
 * Keeps the scrolling column of the leader and the owned generals, with one entry marked as
 * selected. updateGeneralList rebuilds it: the leader's entry comes at once, the generals follow
 * in timed batches, and the last batch brings the selected entry into sight. Taps, notices and
 * outside calls meet in show, which tells the host and then moves the mark. Throughout, the empty
 * id stands for the leader.
 */
#include "view/general/GeneralListItem.h"

#include "Studio/GUI/UIWidgets/ScrollWidget/UIListView.h"
#include "cocoa/VLArray.h"
#include "manager/ManagerNotices.h"
#include "model/ModelNotices.h"
#include "model/data/GeneralData2.h"
#include "view/general/GeneralNotices.h"
#include "view/general/RoleGridItem.h"
#include "view/general/RoleListPanel.h"

#include <algorithm>
#include <tuple>

using namespace vela;

namespace {

const char* const kBatchKey = "delayCreateListItem";

}  // namespace

bool GeneralListItem::init(int mode)
{
    if (!Widget::init()) {
        return false;
    }
    workshopMode = mode;
    setAnchorPoint(VLPoint(0, 0));
    ignoreContentAdaptWithSize(false);
    setSize(VLSize(kWidth, kHeight));
    listView = ui::ListView::create();
    listView->setDirection(ui::SCROLLVIEW_DIR_VERTICAL);
    listView->setTouchEnabled(true);
    listView->setClippingEnabled(true);
    listView->setSize(VLSize(kWidth, kHeight));
    listView->setItemsMargin(kEntryMargin);
    addChild(listView);
    return true;
}

// Orders generals for the list, greatest first. Tuples compare field by field, so a later field
// counts only when the earlier ones are equal: of two generals with the same formation value,
// quality 5 with 1 star stands before quality 4 with 6 stars. The strict > returns false for
// equals, as the sort requires. An unknown template counts as quality 0.
bool GeneralListItem::sortGeneralList(const pb::CharacterGeneralDef2* a, const pb::CharacterGeneralDef2* b)
{
    GeneralData2* generals = GeneralData2::getInstance();
    auto key = [generals](const pb::CharacterGeneralDef2* g) {
        const pb::GeneralTemplateDef2* t = generals->getGeneralTemplate(g->templateid());
        return std::make_tuple(RoleListPanel::specialInFormation(g), t ? t->quality() : 0, g->starlevel(), g->level(),
                               g->curexp());
    };
    return key(a) > key(b);
}

std::vector<std::string> GeneralListItem::columnIds()
{
    std::vector<const pb::CharacterGeneralDef2*> generals;
    for (const pb::CharacterGeneralDef2* general : GeneralData2::getInstance()->getCharacterGeneralList()) {
        generals.push_back(general);
    }
    // Stable, so generals with equal keys keep the order of the data and do not swap places
    // between rebuilds.
    std::stable_sort(generals.begin(), generals.end(), &sortGeneralList);
    // The leader's empty id is put in first, so the result is never empty and its front can be
    // read unchecked.
    std::vector<std::string> ids{""};
    for (const pb::CharacterGeneralDef2* general : generals) {
        ids.push_back(general->generalid());
    }
    return ids;
}

void GeneralListItem::onEnter()
{
    Widget::onEnter();
    observations.push_back(GeneralNotices::kCurrentGeneralId.observe(
        [this](VLString* id) { updateGeneralInfo(id ? id->getCString() : ""); }));
    // Both notices carry the id of the general raised and share this handler; a null id is read as
    // the leader.
    auto raised = [this](VLString* id) { onUpgradeStarSuccess(id ? id->getCString() : ""); };
    observations.push_back(ManagerNotices::kGeneralUpgradeStarLevel.observe(raised));
    observations.push_back(ModelNotices::kUpgradeGeneralLevelSucceed.observe(raised));
    observations.push_back(
        ModelNotices::kUpgradeCharacterStarLevelSucceed.observe([this] { onUpgradeStarSuccess(""); }));
}

// The owner raised is shown, and its entry (the leader's for the empty id) shows its level now.
void GeneralListItem::onUpgradeStarSuccess(const std::string& generalId)
{
    show(generalId);
    VLArray* items = listView->getItems();
    for (unsigned int i = 0; i < items->count(); ++i) {
        auto* entry = dynamic_cast<RoleGridItem*>(items->objectAtIndex(i));
        if (entry && entry->getGeneralId() == generalId) {
            entry->updateLevel();
        }
    }
}

void GeneralListItem::onExit()
{
    // The observers capture this and are dropped here; onEnter subscribes again.
    observations.clear();
    showingGeneral = false;
    Widget::onExit();
}

void GeneralListItem::addEntry(const std::string& generalId)
{
    if (RoleGridItem* entry = RoleGridItem::create(generalId)) {
        entry->setWorkshopMode(workshopMode);
        // The tag is the entry's index, taken before it is added: the leader gets 0, the first
        // general 1.
        entry->setTag(static_cast<int>(listView->getItems()->count()));
        entry->setOnSelect([this](const std::string& chosen) { onClickListItem(chosen); });
        // Entries made in a later batch pick up a selection that was made before they existed.
        entry->setSelected(generalId == selectedGeneralId);
        listView->pushBackCustomItem(entry);
    }
}

void GeneralListItem::onClickListItem(const std::string& generalId)
{
    if (generalId.empty()) {
        showCharacter();
    } else {
        showGeneral(generalId.c_str());
    }
}

void GeneralListItem::showCharacter()
{
    show("");
}

void GeneralListItem::showGeneral(const char* generalId)
{
    show(generalId ? generalId : "");
}

// The host shows him before his entry is marked: the guide hears the mark and may point into what is shown.
void GeneralListItem::show(const std::string& generalId)
{
    if (onSelect) {
        onSelect(generalId);
    }
    selectGrid(generalId);
}

void GeneralListItem::updateGeneralList()
{
    // A batch still running from an earlier call would go on adding entries to the new list.
    unschedule(kBatchKey);
    listView->removeAllItems();
    std::vector<std::string> ids = columnIds();
    addEntry(ids.front());  // the leader
    pendingGenerals.assign(ids.begin() + 1, ids.end());
    if (!pendingGenerals.empty()) {
        schedule([this](float) { delayCreateListItem(); }, kBatchSeconds, kBatchKey);
    }
}

void GeneralListItem::delayCreateListItem()
{
    // The last batch may be smaller: it takes what is left, so the loop and the erase stay within
    // the vector.
    const size_t taken = std::min<size_t>(kBatch, pendingGenerals.size());
    for (size_t i = 0; i < taken; ++i) {
        addEntry(pendingGenerals[i]);
    }
    pendingGenerals.erase(pendingGenerals.begin(), pendingGenerals.begin() + static_cast<long>(taken));
    if (pendingGenerals.empty()) {
        unschedule(kBatchKey);
        // Set before selectGrid, which scrolls only when this is true. selectGrid is called and
        // not show, because the selection has not changed and the host need not hear of it.
        scrollPending = true;
        selectGrid(selectedGeneralId);
    }
}

void GeneralListItem::selectGrid(const std::string& generalId)
{
    // Remembered even when no entry has this id yet; addEntry compares with it later.
    selectedGeneralId = generalId;
    VLArray* items = listView->getItems();
    for (unsigned int i = 0; i < items->count(); ++i) {
        if (auto* entry = dynamic_cast<RoleGridItem*>(items->objectAtIndex(i))) {
            entry->setSelected(entry->getGeneralId() == generalId);
        }
    }
    if (scrollPending) {
        scrollToSelected();
    }
}

// Once the list is complete, a general's entry is brought into sight; the leader's, first, always is. Each
// entry past the second moves the list by 114 / (entries - 1) percent; the jump stops at the end.
void GeneralListItem::scrollToSelected()
{
    VLArray* items = listView->getItems();
    const unsigned int count = items->count();
    // Starting at 1 skips the leader and also means count is at least 2 inside the loop, so count
    // - 1 is not 0. With 11 entries, index 6 gives 5 * 114 / 10 = 57 percent.
    for (unsigned int i = 1; i < count; ++i) {
        auto* entry = dynamic_cast<RoleGridItem*>(items->objectAtIndex(i));
        if (entry && entry->getGeneralId() == selectedGeneralId) {
            // The entries just added must be laid out first, as the percentage refers to the
            // list's full height.
            listView->refreshView();
            listView->jumpToPercentVertical(static_cast<float>((i - 1) * kScrollPercentPerEntry / (count - 1)));
            // Cleared only once a general's entry was found. While the leader is selected the
            // request stays open, and the next general selected is scrolled to.
            scrollPending = false;
            return;
        }
    }
}
