/*
 * Builds and refills a list of player rows for the pages derived from it. A derived init() calls
 * initPage(), then refill() with its record count; the list calls back createScrollItem() for each
 * row, which gets its data through recordAt(). Selection runs through
 * FriendInfoItem::swapSelection() on one shared pointer, whether it comes from the first row, a
 * tap or selectRowOf().
 */
#include "view/social/FriendRowsPage.h"

#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "base/BaseAutoExtendScrollView.h"
#include "base/TouchRelay.h"
#include "cocoa/VLArray.h"
#include "manager/EffectManager.h"
#include "pb/im.pb.h"

using namespace vela;

namespace {

// Rows stand two to a line, so the first batch fills four lines and each extension adds two.
constexpr int kRowsFirstBatch = 8;
constexpr int kRowsExtensionBatch = 4;
constexpr int kRowsPerLine = 2;
constexpr float kRowsSpacing = 8;
const VLSize kRowsListSize(854, 340);
const VLPoint kRowsListPosition(-427, -170);  // centred on the plate under it
const VLSize kRowsPageSize(916, 540);

}  // namespace

bool FriendRowsPage::initPage(const char* view, int rowKind)
{
    // Stored before the list exists, since createScrollItem() reads it for each row.
    kind = rowKind;
    if (!Widget::init() || !layout.loadInto(this, view, "ui/friend_apply_item.json")) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setSize(kRowsPageSize);
    auto* playerBg = layout.find<ui::Widget>("player_bg");
    allAgreed = layout.find<ui::Widget>("button_all_agreed");
    allRefused = layout.find<ui::Widget>("button_all_refused");
    countBar = layout.find<ui::Widget>("friend_bg");
    if (!playerBg || !allAgreed || !allRefused || !countBar ||
        !(count = layout.findIn<ui::Label>(countBar, "friend_count"))) {
        return false;
    }
    list = BaseAutoExtendScrollView::create(
        ui::SCROLLVIEW_DIR_VERTICAL, this, [this] { return createScrollItem(); }, kRowsFirstBatch, kRowsExtensionBatch,
        kRowsPerLine, VLSize(FriendInfoItem::kWidth, FriendInfoItem::kHeight), kRowsSpacing, nullptr);
    if (!list) {
        return false;
    }
    list->setSize(kRowsListSize);
    list->setPosition(kRowsListPosition);
    playerBg->addChild(list);
    return true;
}

std::vector<FriendInfoItem*> FriendRowsPage::rows() const
{
    std::vector<FriendInfoItem*> made;
    VLArray* nodes = list->getAllNodes();
    for (unsigned int at = 0; nodes && at < nodes->count(); ++at) {
        // The cast holds because createScrollItem() hands the list nothing but FriendInfoItem
        // rows.
        made.push_back(static_cast<FriendInfoItem*>(nodes->objectAtIndex(at)));
    }
    return made;
}

void FriendRowsPage::refill(int total)
{
    // Both may point at rows about to be removed, so they are cleared before the list is emptied.
    selected = nullptr;
    tap.forget();
    list->removeAllChildren();
    list->updateNodeTotalCount(total);
}

bool FriendRowsPage::selectRowOf(const std::string& charId)
{
    FriendInfoItem* match = nullptr;
    for (FriendInfoItem* row : rows()) {
        // The first match wins when an id occurs twice. Rows not made yet are not searched, so a
        // player further down the list counts as not found.
        match = !match && row->charId() == charId ? row : match;
    }
    FriendInfoItem::swapSelection(selected, match);
    return match != nullptr;
}

void FriendRowsPage::enableAllButton(ui::Widget* button, bool enable)
{
    EffectManager::enableComponent(button, enable, true, true);
    if (enable) {
        // The caption lies on the button and would take its taps, so its touch is turned off after
        // the button is enabled.
        if (ui::Widget* caption = button->getChildByName("Image")) {
            caption->setTouchEnabled(false);
        }
    }
}

VLNode* FriendRowsPage::createScrollItem()
{
    FriendInfoItem* row = FriendInfoItem::create(kind);
    if (!row) {
        return nullptr;
    }
    const int index = list->getNodeTotalCount();
    row->setTag(index);
    row->setTouchEnabled(true);
    TouchRelay::listen(row, this,
                       [this](VLObject* sender, ui::TouchEventType event) { onTouchCellHandler(sender, event); });
    // An index past the records still yields a row, only without player data.
    if (const pb::ImPlayerInfo* record = recordAt(index)) {
        row->setFriendInfo(*record);
    }
    // refill() has left the selection null, so the first row takes it with no earlier row to
    // deselect.
    if (index == 0) {
        FriendInfoItem::swapSelection(selected, row);
    } else {
        row->onSelectState(false);
    }
    return row;
}

void FriendRowsPage::onTouchCellHandler(VLObject* sender, ui::TouchEventType event)
{
    // tapped() gives null for touches that are not a tap on a row. The derived page hears of the
    // tap only after the selection has changed.
    if (FriendInfoItem* row = tap.tapped(sender, event); row && selectRowOf(row->charId())) {
        onRowTapped(row);
    }
}
