#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "manager/WealthSeams.h"
#include "support/VLNotificationSubscription.h"

#include <string>

namespace vela {
class VLObject;
}

namespace pb {
class ImPlayerInfo;
}
namespace vela::ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace vela::ui

// One player's row of the friends panel (layout "ui/friend_info_item.json"):
// head, name, level, an info line and two buttons, or an add-friend button,
// by its kind. A friend (kFriend) is asked to a private chat or given 2
// action power; a found player (kFound) is asked to be a friend; an
// application (kApplication) is refused or agreed; a gift (kGift) is given
// back or claimed. A button whose gift is not allowed (given to that friend
// today, the day's gifts used up, a gift already claimed, a friend or a log
// that went) is grey and takes no taps. Every action is a request of the
// social proxy; the lists refill themselves on its notices. Main thread only.
class FriendInfoItem : public vela::ui::Widget {
public:
    enum Kind { kFriend = 1, kFound = 2, kApplication = 3, kGift = 4 };
    static constexpr int kGiftPower = 2;
    static constexpr float kWidth = 410;
    static constexpr float kHeight = 174;

    static FriendInfoItem* create(int kind) { return vela::vlCreate<FriendInfoItem>(kind); }
    using Widget::init;
    virtual bool init(int kind);
    void onEnter() override;
    void onExit() override;

    void setFriendInfo(const pb::ImPlayerInfo& info);
    // index 1: "button_0", 2: "button_1".
    void enableButton(bool enable, int index);
    const std::string& charId() const { return id; }
    // Shows the row selected or not; a selected row sends its player, looked up by its kind, to the player card.
    void onSelectState(bool selected);
    // Moves a list's selection from `selected` to the item (none when null), which `selected` then holds.
    static void swapSelection(FriendInfoItem*& selected, FriendInfoItem* item);
    // Whether the player gave the friend action power today.
    static bool givenToday(const pb::ImPlayerInfo& friendInfo);

private:
    // button_0 and button_1 of the row's kind, then the add-friend button of a found player.
    void onButton1Handler();
    // The answer of the box that asks before a private chat leaves the panel.
    void onContinuePrivateChat(ConfirmBoxResultType result);
    void onButton2Handler();
    void onButtonAddFriendHandler();
    void onGiftGained(const std::string& fromCharId);
    // Whether the player may give the friend a gift now.
    bool mayGive() const;
    // The stored record of the row's player by the row's kind; null when it went.
    const pb::ImPlayerInfo* record() const;

    ViewLayout layout;
    int kind = kFriend;
    std::string id;
    std::string name;
    vela::ui::Button* buttons[2] = {};
    vela::ui::ImageView* captions[2] = {};
    vela::ui::Widget* addFriend = nullptr;
    vela::ui::Label* nameLabel = nullptr;
    vela::ui::Label* info = nullptr;
    vela::ui::LabelAtlas* level = nullptr;
    vela::ui::ImageView* head = nullptr;
    vela::ui::ImageView* background = nullptr;
    vela::VLNotificationSubscription gained;
};

// Tells a tap on a row from a drag of the list under it: a touch that moves
// further than kTapSlop along an axis scrolls the list and selects nothing.
class FriendRowTap {
public:
    static constexpr float kTapSlop = 32;

    // Follows a row's touch; the row when the touch ended as a tap, else null.
    FriendInfoItem* tapped(vela::VLObject* sender, vela::ui::TouchEventType event);
    FriendInfoItem* pressedRow() const { return pressed; }
    void forget() { pressed = nullptr; }

private:
    FriendInfoItem* pressed = nullptr;
    bool moved = false;
};
