/*
 * Shows one player in a row whose kind, fixed at init, decides the captions, the active buttons,
 * the request each button sends and the store list the record is looked up in. setFriendInfo
 * copies the id and name, and later steps find the record again by id instead of keeping a pointer
 * to it. Selecting a row posts its record to the player card. FriendRowTap, at the end, turns a
 * row's touch events into either a tapped row or null, which swapSelection ignores.
 */
#include "view/social/FriendInfoItem.h"

#include "Studio/GUI/UIWidgets/UIButton.h"
#include "Studio/GUI/UIWidgets/UIImageView.h"
#include "Studio/GUI/UIWidgets/UILabel.h"
#include "Studio/GUI/UIWidgets/UILabelAtlas.h"
#include "base/TouchRelay.h"
#include "cocoa/VLKeepAlive.h"
#include "cocoa/VLString.h"
#include "manager/EffectManager.h"
#include "manager/LanguageManager.h"
#include "model/SocialNotices.h"
#include "model/data/IMData.h"
#include "model/data/PlayerInfoData.h"
#include "model/data/TimeData.h"
#include "model/proxy/IMProxy.h"
#include "tips/TipsManager.h"
#include "view/social/SocialViewNotices.h"

#include <cmath>

using namespace vela;

namespace {

// The captions of button_0 and button_1 of each kind (none for a found player).
constexpr const char* kCaptions[][2] = {
    {"ui/friend_panel2/chat_font.png", "ui/friend_panel2/give_power_font.png"},
    {"", ""},
    {"ui/friend_panel2/refuse_font.png", "ui/friend_panel2/agree_font.png"},
    {"ui/friend_panel2/rebate_font.png", "ui/friend_panel2/gain_font.png"},
};

}  // namespace

// A kind must be one of 1 to 4, as setFriendInfo uses it to index the caption table. Any missing
// widget fails the whole init, so the other methods use the widgets without null checks.
bool FriendInfoItem::init(int rowKind)
{
    if (!Widget::init()) {
        return false;
    }
    kind = rowKind;
    ui::Widget* root = layout.loadInto(this, "FriendInfoItem", "ui/friend_info_item.json");
    if (!root) {
        return false;
    }
    // Placed by its lower left corner, where its layout starts: a touch on any part of it is its own.
    setAnchorPoint(VLPoint(0, 0));
    background = layout.find<ui::ImageView>("bg");
    buttons[0] = layout.find<ui::Button>("button_0");
    buttons[1] = layout.find<ui::Button>("button_1");
    addFriend = layout.find<ui::Widget>("add_friend_btn");
    nameLabel = layout.find<ui::Label>("name");
    info = layout.find<ui::Label>("info");
    level = layout.find<ui::LabelAtlas>("level");
    head = layout.find<ui::ImageView>("head");
    if (!background || !buttons[0] || !buttons[1] || !addFriend || !nameLabel || !info || !level || !head) {
        return false;
    }
    for (int at = 0; at < 2; ++at) {
        captions[at] = layout.findIn<ui::ImageView>(buttons[at], "Image");
        if (!captions[at]) {
            return false;
        }
        // Gives button_0 the tag 101 and button_1 the tag 102.
        buttons[at]->setTag(101 + at);
    }
    TouchRelay::onTap(buttons[0], this, [this] { onButton1Handler(); });
    TouchRelay::onTap(buttons[1], this, [this] { onButton2Handler(); });
    TouchRelay::onTap(addFriend, this, [this] { onButtonAddFriendHandler(); });
    return true;
}

void FriendInfoItem::onEnter()
{
    Widget::onEnter();
    // Every row on stage hears of every claimed gift; onGiftGained sorts out whether it concerns
    // this one.
    gained = SocialNotices::kGainGiftSuccess.observe([this](VLString* from) {
        if (from) {
            onGiftGained(from->getCString());
        }
    });
}

void FriendInfoItem::onExit()
{
    // Assigning an empty subscription drops the one made in onEnter, so a row off stage no longer
    // reacts to claims.
    gained = {};
    Widget::onExit();
}

void FriendInfoItem::setFriendInfo(const pb::ImPlayerInfo& player)
{
    const bool found = kind == kFound;
    // The add-friend button and the numbered pair exclude each other: a found player has the
    // first, the other kinds have the pair.
    buttons[0]->setEnabled(!found);
    buttons[1]->setEnabled(!found);
    addFriend->setEnabled(found);
    info->setVisible(kind == kApplication || kind == kGift);
    level->setStringValue(std::to_string(player.level()));
    // Another player's name shows as it is, mark-up and all.
    nameLabel->setText(player.charname());
    head->loadTexture(player.gender() == pb::BOY ? "Common/boy_avatar.png" : "Common/girl_avatar.png");
    if (!found) {
        for (int at = 0; at < 2; ++at) {
            // Kinds start at 1 and table rows at 0, so kGift (4) reads the fourth pair, rebate and
            // gain. A found player has no captions and is skipped above.
            captions[at]->loadTexture(kCaptions[kind - 1][at]);
        }
    }
    if (kind == kApplication || kind == kGift) {
        info->setText(LanguageManager::translate(kind == kApplication ? "FRIEND_INFO_TEXT_0" : "FRIEND_INFO_TEXT_1"));
    }
    // The id must be stored before the buttons are set below, because mayGive looks the friend up
    // by it.
    id = player.charid();
    name = player.charname();
    // Giving sits on button_1 for a friend but on button_0 for a gift, where button_1 claims.
    // Claiming needs a log entry that is not yet marked as gained.
    if (kind == kFriend) {
        enableButton(mayGive(), 2);
    } else if (kind == kGift) {
        const pb::SendGiftLogDef* log = IMData::getInstance()->getSendGiftLogByCharId(id);
        enableButton(mayGive(), 1);
        enableButton(log && !log->isgained(), 2);
    }
}

bool FriendInfoItem::mayGive() const
{
    const pb::ImPlayerInfo* friendInfo = IMData::getInstance()->getFriendInfo(id);
    // Three conditions must hold: the player is still in the friend list, got nothing today, and
    // the count of gifts sent is below the daily limit. The friend test comes first because the
    // record may be null.
    return friendInfo && !givenToday(*friendInfo) &&
           PlayerInfoData::getInstance()->getCharDef().sendgifttimes() < IMProxy::kDailyGiftLimit;
}

bool FriendInfoItem::givenToday(const pb::ImPlayerInfo& friendInfo)
{
    const int64_t last = friendInfo.lastsendactionpowertime();
    // A time of 0 counts as no gift yet and is kept away from the day comparison.
    return last > 0 && TimeData::getInstance()->isSameDay(static_cast<int32_t>(last));
}

void FriendInfoItem::enableButton(bool enable, int index)
{
    // The index counts from 1, so 2 means buttons[1]; any other number is ignored.
    ui::Button* button = index == 1 || index == 2 ? buttons[index - 1] : nullptr;
    if (!button) {
        return;
    }
    EffectManager::enableComponent(button, enable, true, true);
    if (enable) {
        // The caption is a picture inside the button and must not take the touch meant for it.
        captions[index - 1]->setTouchEnabled(false);
    }
}

void FriendInfoItem::onSelectState(bool selected)
{
    background->loadTexture(selected ? "ui/friend_panel2/item_bg1.png" : "ui/friend_panel2/item_bg2.png");
    if (selected) {
        // When the record has gone, nothing is posted and the card keeps what it shows.
        if (const pb::ImPlayerInfo* player = record()) {
            SocialViewNotices::kUpdateFriendAvatar.post(player);
        }
    }
}

void FriendInfoItem::swapSelection(FriendInfoItem*& selected, FriendInfoItem* item)
{
    if (!item) {
        return;
    }
    // The old row is switched off before the new one is switched on. Tapping the selected row
    // again therefore leaves it selected, and its player is posted to the card once more.
    if (selected) {
        selected->onSelectState(false);
    }
    selected = item;
    selected->onSelectState(true);
}

const pb::ImPlayerInfo* FriendInfoItem::record() const
{
    IMData* data = IMData::getInstance();
    switch (kind) {
    case kFound:
        return data->getRecommendFriendInfo(id);
    case kApplication:
        return data->getRequestFriendInfo(id);
    // Friends and gift rows share this lookup, since gifts come from friends.
    default:
        return data->getFriendInfo(id);
    }
}

void FriendInfoItem::onButton1Handler()
{
    IMProxy* proxy = IMProxy::getInstance();
    switch (kind) {
    case kFriend:
        TipsManager::showAlertBox(
            LanguageManager::translate("FRIEND_PRIVATE_TO_CHAT"), this,
            [this](ConfirmBoxResultType result) { onContinuePrivateChat(result); }, TipsManager::kConfirmCaption, true,
            TipsManager::kCancelCaption, nullptr);
        break;
    case kApplication:
        // The second argument is the answer: false refuses here, true agrees in onButton2Handler.
        proxy->sendProcessAddFriendRequestReq(id, false, true);
        break;
    case kGift:
        proxy->sendGiftReq(id, kGiftPower);
        break;
    default:
        break;
    }
}

void FriendInfoItem::onContinuePrivateChat(ConfirmBoxResultType result)
{
    if (result != CONFIRM_BOX_CONFIRM) {
        return;
    }
    // The target is built before the panel is told to hide. It is a local, so the pointer posted
    // below is good only while that notice is being delivered.
    const PrivateChatTarget target{id, name};
    SocialViewNotices::kHideFriendPanel.post();
    SocialViewNotices::kShowPrivateChat.post(&target);
}

void FriendInfoItem::onButton2Handler()
{
    IMProxy* proxy = IMProxy::getInstance();
    switch (kind) {
    case kFriend:
        proxy->sendGiftReq(id, kGiftPower);
        break;
    case kApplication:
        proxy->sendProcessAddFriendRequestReq(id, true, true);
        break;
    case kGift:
        proxy->sendGetLiftReq(id);
        break;
    default:
        break;
    }
}

void FriendInfoItem::onButtonAddFriendHandler()
{
    IMProxy::getInstance()->sendAddFriendReq(id);
    TipsManager::showAlert(LanguageManager::translate("FRIEND_REQUEST_IS_SEND"));
}

void FriendInfoItem::onGiftGained(const std::string& fromCharId)
{
    if (kind != kGift || fromCharId != id) {
        return;
    }
    // The gifts page refills on the notice posted below, taking this row off.
    VLKeepAlive alive(this);
    enableButton(false, 2);
    // Once the gift is claimed, the row stays useful only if a gift can still be given back.
    // Otherwise, for example when the day's gifts are used up, the page is asked to refresh.
    const bool give = mayGive();
    enableButton(give, 1);
    if (!give) {
        SocialNotices::kRefreshGainGift.post();
    }
}

// Follows one touch over several calls: a press notes the row, moves may mark it as a drag, and
// any later event ends it and clears both fields.
FriendInfoItem* FriendRowTap::tapped(VLObject* sender, ui::TouchEventType event)
{
    auto* item = dynamic_cast<FriendInfoItem*>(sender);
    switch (event) {
    case ui::TOUCH_EVENT_BEGAN:
        moved = false;
        pressed = item;
        return nullptr;
    case ui::TOUCH_EVENT_MOVED:
        if (item) {
            const VLPoint shift = item->getTouchStartPos() - item->getTouchMovePos();
            // Once set, moved stays set for the touch. Pressing at x 100 and sliding to 140 gives
            // 40, above 32, so returning to 100 no longer makes a tap.
            moved = moved || std::fabs(shift.x) > kTapSlop || std::fabs(shift.y) > kTapSlop;
        }
        return nullptr;
    default: {
        // Null after a drag, and also when forget cleared the pressed row during the touch.
        FriendInfoItem* tap = moved ? nullptr : pressed;
        moved = false;
        pressed = nullptr;
        return tap;
    }
    }
}
