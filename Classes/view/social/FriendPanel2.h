#pragma once

#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTouchLayer.h"
#include "pb/im.pb.h"
#include "view/social/SocialRoutes.h"

#include <array>
#include <memory>
#include <vector>

class BaseUIScrollView;
class FriendAvatarView;
class FriendInfoItem;
class FriendListView;
class FriendSearchView;
namespace vela::ui {
class Button;
class Label;
}  // namespace vela::ui

// The friends panel: four tabs switch its left side between the friend
// list page (FriendListView), the search page (FriendSearchView), the
// friend applications and the action-power gifts received (whose bar also
// opens the gift and greeting messages). The two pages are made on first use
// and kept; the other two tabs list rows of the social store (IMData). Each
// refills on the social proxy's notices; red dots on the applications and
// gifts tabs show what waits (hidden on the tab shown). The player card on
// the right shows the tab's selected player, a row tapped or the player
// searched for. Opening it asks the server for the friends, applications and
// gifts again; opening the search asks for a new batch of recommended
// players. Main thread only.
class FriendPanel2 : public BaseTouchLayer {
public:
    enum Tab { kFriendList = 1, kFindFriend = 2, kApply = 3, kPhysicalStrength = 4 };

    static FriendPanel2* create() { return vela::vlCreate<FriendPanel2>(); }
    const char* viewName() const override { return SocialRoutes::kFriendPanel2.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseTouchLayer::init;
    ~FriendPanel2() override;
    bool init() override;
    void onEnter() override;

    void onTouchSwitchNum(int tab);
    int currentTab() const { return tab; }
    const std::vector<FriendInfoItem*>& rows() const { return shownRows; }
    FriendAvatarView* playerCard() const { return card; }
    // The pages of the first two tabs; null before their tab was first shown.
    FriendListView* friendListView() const { return friendList; }
    FriendSearchView* searchView() const { return search; }

private:
    bool bindTabs();
    void fill();
    // Shows the tab's own page, made on first use, in "left_bg"; false for the tabs of rows.
    bool showPage();
    // The two pages, null where not made yet; taken off "left_bg" (they stay kept).
    std::array<vela::ui::Widget*, 2> pages() const;
    void detachPages();
    // The records the current tab lists, in order.
    std::vector<pb::ImPlayerInfo> records() const;
    void updateRemindFlag();
    void observeProxy();

    vela::ui::Button* tabButtons[4] = {};
    vela::ui::Widget* leftBg = nullptr;
    vela::ui::Widget* applyBar = nullptr;
    vela::ui::Widget* giftBar = nullptr;
    vela::ui::Widget* allAgree = nullptr;
    vela::ui::Widget* allRefuse = nullptr;
    vela::ui::Widget* allGain = nullptr;
    vela::ui::Label* friendCount = nullptr;
    BaseUIScrollView* list = nullptr;
    FriendAvatarView* card = nullptr;
    FriendListView* friendList = nullptr;
    FriendSearchView* search = nullptr;
    std::vector<FriendInfoItem*> shownRows;
    std::unique_ptr<BaseRemindFlagDelegate> applyRemind;
    std::unique_ptr<BaseRemindFlagDelegate> giftRemind;
    int tab = kFriendList;
};
