#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"
#include "view/social/FriendInfoItem.h"

#include <string>
#include <vector>

class BaseAutoExtendScrollView;
namespace vela::ui {
class Label;
class TextField;
}  // namespace vela::ui

// The friends panel's first page (layout "ui/friend_list_item_2.json"): the
// player's own signature with its save button, the friends online over all
// friends, the gifts of action power still allowed today, and the friends in
// two columns, made as the list scrolls. One entry is selected while there
// are friends; the selection goes to the player card. A friend given action
// power today, or every friend once the day's gifts are used, has a grey
// give button. The page refills on the social proxy's friend list and
// regreys on a gift sent. Main thread only.
class FriendListView : public vela::ui::Widget {
public:
    ~FriendListView() override;
    static FriendListView* create() { return vela::vlCreate<FriendListView>(); }
    using Widget::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updateInfos();
    void refreshSendPowerBtn();
    // Refreshes both labels; the friends given action power today, last friend first.
    std::vector<std::string> updateCount();
    void selectItem(FriendInfoItem* item);
    FriendInfoItem* selectedItem() const { return selected; }
    BaseAutoExtendScrollView* scrollList() const { return list; }

private:
    vela::VLNode* createScrollItem();
    void onTouchItemHandler(vela::VLObject* sender, vela::ui::TouchEventType event);
    // The gifts the player may still give today (20 less those given; may be below 0).
    static int giftsLeft();
    static void applySendRule(FriendInfoItem* item, int left, const std::vector<std::string>& sentToday);

    ViewLayout layout;
    BaseAutoExtendScrollView* list = nullptr;
    vela::ui::TextField* signature = nullptr;
    vela::ui::Label* friendCount = nullptr;
    vela::ui::Label* powerCount = nullptr;
    FriendInfoItem* selected = nullptr;
    FriendRowTap tap;
    std::vector<vela::VLNotificationSubscription> observations;
};
