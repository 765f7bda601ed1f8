/*
 * Looks up players by number and offers four recommended ones. Both requests go to IMProxy and
 * their answers do not return here: the panel calls updateSearchFriends() when a new batch is in,
 * and that reads the players from IMData. The four slots are made once in init() and refilled in
 * place, so only their contents and the selection change.
 */
#include "view/social/FriendSearchView.h"

#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UITextField.h"
#include "base/TouchRelay.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "model/proxy/IMProxy.h"
#include "view/social/FriendInfoItem.h"
#include "view/social/SocialViewNotices.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace vela;

namespace {

// The centre of the first slot; the others are laid out right of it and below it.
constexpr float kSlotsLeft = 260;
constexpr float kSlotsTop = 310;

}  // namespace

bool FriendSearchView::init()
{
    ui::Widget* root = Widget::init() ? layout.loadInto(this, "FriendSearchView", "ui/friend_find_item.json") : nullptr;
    if (!root) {
        return false;
    }
    ui::Widget* search = layout.find<ui::Widget>("button_search");
    ui::Widget* batch = layout.find<ui::Widget>("in_a_batch_btn");
    ui::Widget* own = layout.find<ui::Widget>("bg_0");
    // Looked up inside "bg_0", so a layout without that plate gives null here and fails the check
    // below.
    auto* self = own ? layout.findIn<ui::Label>(own, "self_id") : nullptr;
    if (!search || !batch || !self || !(number = layout.find<ui::TextField>("friend_id"))) {
        return false;
    }
    TouchRelay::onTap(search, this, [this] { onSearchHandler(); });
    TouchRelay::onTap(batch, this, [] { IMProxy::getInstance()->sendRandomFindPlayerReq(); });
    number->setText("");
    self->setText(std::to_string(PlayerInfoData::getInstance()->getCharDef().charnumber()));
    for (int at = 0; at < kSlots; ++at) {
        FriendInfoItem* item = FriendInfoItem::create(FriendInfoItem::kFound);
        if (!item) {
            return false;
        }
        root->addChild(item);
        item->setTouchEnabled(true);
        item->setName(("item" + std::to_string(at)).c_str());  // "item0" to "item3"
        const float column = static_cast<float>(at % 2);
        const float line = static_cast<float>(at / 2);
        // The slots' points are their centres (a row is placed by its lower left corner).
        item->setPosition(VLPoint(column * FriendInfoItem::kWidth + kSlotsLeft - FriendInfoItem::kWidth / 2,
                                  kSlotsTop - line * FriendInfoItem::kHeight - FriendInfoItem::kHeight / 2));
        // The slots are children of the layout root, so the captured pointer stays valid as long
        // as the view's tree does.
        TouchRelay::onTap(item, this, [this, item] { selectItem(item); });
        slots[at] = item;
    }
    return true;
}

void FriendSearchView::onSearchHandler()
{
    const std::string text = number->getStringValue();
    // An empty field sends nothing. Otherwise both the text and its number go out: "12ab" is sent
    // with 12.
    if (!text.empty()) {
        // The number is the text's leading digits, 0 without any.
        IMProxy::getInstance()->sendFindPlayerReq(text, std::atoi(text.c_str()));
    }
}

void FriendSearchView::updateSearchFriends()
{
    // Cleared before the refill, so that selecting the first slot below counts as a new selection
    // even if that slot was selected before; its player may have changed.
    if (selected) {
        selected->onSelectState(false);
        selected = nullptr;
    }
    const std::vector<pb::ImPlayerInfo> players = IMData::getInstance()->getRecommendFriendInfo();
    // All or nothing: with three players every slot is disabled and the card gets null, with five
    // the first four are shown.
    const bool full = players.size() >= kSlots;
    for (int at = 0; at < kSlots; ++at) {
        slots[at]->setEnabled(full);
        if (full) {
            slots[at]->setFriendInfo(players[at]);
        }
    }
    if (full) {
        selectItem(slots[0]);
    } else {
        SocialViewNotices::kUpdateFriendAvatar.post(nullptr);
    }
}

void FriendSearchView::selectItem(FriendInfoItem* item)
{
    FriendInfoItem::swapSelection(selected, item);
}
