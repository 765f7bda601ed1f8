#pragma once

#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTouchLayer.h"
#include "view/social/SocialRoutes.h"

#include <array>
#include <memory>

class FriendApplyItem;
class FriendAvatarView;
class FriendListView;
class FriendPhysicalStrengthItem;
class FriendSearchView;
namespace vela {
class VLInteger;
}
namespace vela::ui {
class Button;
}

// The friends panel: four tabs switch its left side between the friend
// list page (FriendListView), the search page (FriendSearchView), the
// friend applications (FriendApplyItem) and the action-power gifts received
// (FriendPhysicalStrengthItem, with a button that opens the gift and
// greeting messages). Each page is made on first use and kept; each refills
// on the social proxy's notices. Red dots on the applications and gifts
// tabs show what waits (hidden on the tab shown). The player card on the
// right shows the tab's selected player, a row tapped or the player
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
    FriendAvatarView* playerCard() const { return card; }
    // The tabs' pages; null before their tab was first shown.
    FriendListView* friendListView() const { return friendList; }
    FriendSearchView* searchView() const { return search; }
    FriendApplyItem* applyView() const { return apply; }
    FriendPhysicalStrengthItem* giftView() const { return gifts; }

private:
    bool bindTabs();
    // Shows the current tab's page in "left_bg", made on first use, and fills it.
    void showPage();
    // The page made by the maker on first use, kept and placed; null when it cannot be made.
    template <typename Page>
    Page* keptPage(Page*& page, Page* (*maker)());
    // The four pages, null where not made yet; taken off "left_bg" (they stay kept).
    std::array<vela::ui::Widget*, 4> pages() const;
    void detachPages();
    void updateRemindFlag();
    void observeProxy();
    // The social proxy's notices: a page's list refreshed (3: the applications), gifts or applications
    // changed, a new batch of recommended players.
    void updateItemList(vela::VLInteger* page);
    void onUpdateGiftRemind();
    void onUpdateApplyRemind();
    void onUpdateSearchRecommendFriends();

    vela::ui::Button* tabButtons[4] = {};
    vela::ui::Widget* leftBg = nullptr;
    vela::ui::Widget* giftMessages = nullptr;
    FriendAvatarView* card = nullptr;
    FriendListView* friendList = nullptr;
    FriendSearchView* search = nullptr;
    FriendApplyItem* apply = nullptr;
    FriendPhysicalStrengthItem* gifts = nullptr;
    std::unique_ptr<BaseRemindFlagDelegate> applyRemind;
    std::unique_ptr<BaseRemindFlagDelegate> giftRemind;
    int tab = kFriendList;
};
