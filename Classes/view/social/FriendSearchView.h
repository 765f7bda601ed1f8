#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

class FriendInfoItem;
namespace vela::ui {
class TextField;
}

// The friends panel's search page (layout "ui/friend_find_item.json"): the
// player's own number to pass on, a field and a button that look a player up
// by number (the player card shows the result), and four slots of
// recommended players with a button that asks the server for another batch.
// With fewer than four recommended players no slot shows. The selected slot's
// player goes to the player card. Main thread only.
class FriendSearchView : public vela::ui::Widget {
public:
    static constexpr int kSlots = 4;

    static FriendSearchView* create() { return vela::vlCreate<FriendSearchView>(); }
    using Widget::init;
    bool init() override;

    void updateSearchFriends();
    void selectItem(FriendInfoItem* item);
    FriendInfoItem* selectedItem() const { return selected; }
    FriendInfoItem* slot(int at) const { return at >= 0 && at < kSlots ? slots[at] : nullptr; }

private:
    void onSearchHandler();

    ViewLayout layout;
    vela::ui::TextField* number = nullptr;
    FriendInfoItem* slots[kSlots] = {};
    FriendInfoItem* selected = nullptr;
};
