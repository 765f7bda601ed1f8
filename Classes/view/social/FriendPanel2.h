#pragma once

#include "base/BaseRemindFlagDelegate.h"
#include "base/BaseTouchLayer.h"
#include "pb/im.pb.h"
#include "view/social/SocialRoutes.h"

#include <memory>
#include <optional>
#include <vector>

class BaseUIScrollView;
class FriendAvatarView;
class FriendInfoItem;
namespace vela::ui {
class Button;
class Label;
class TextField;
}  // namespace vela::ui

// The friends panel: four tabs switch its left side between the friends,
// the search for new ones (recommended players and a search by player
// number), the friend applications and the action-power gifts received
// (whose bar also opens the gift and greeting messages).
// Each tab lists rows of the social store (IMData) and refills them on the
// social proxy's notices; red dots on the applications and gifts tabs show
// what waits (hidden on the tab shown). The player card on the right shows
// the tab's first player, a row tapped or the player searched for. Opening
// it asks the server for the friends, applications and gifts again. Main
// thread only.
class FriendPanel2 : public BaseTouchLayer {
public:
    enum Tab { kFriendList = 1, kFindFriend = 2, kApply = 3, kPhysicalStrength = 4 };

    static FriendPanel2* create() { return vela::vlCreate<FriendPanel2>(); }
    const char* viewName() const override { return SocialRoutes::kFriendPanel2.name; }
    ViewDepth viewDepth() const override { return ViewDepths::kPanel; }
    using BaseTouchLayer::init;
    bool init() override;
    void onEnter() override;

    void onTouchSwitchNum(int tab);
    int currentTab() const { return tab; }
    const std::vector<FriendInfoItem*>& rows() const { return shownRows; }
    FriendAvatarView* playerCard() const { return card; }

private:
    bool bindTabs();
    void fill();
    // The records the current tab lists, in order.
    std::vector<pb::ImPlayerInfo> records() const;
    void updateRemindFlag();
    void observeProxy();

    vela::ui::Button* tabButtons[4] = {};
    vela::ui::Widget* leftBg = nullptr;
    vela::ui::Widget* searchBar = nullptr;
    vela::ui::Widget* applyBar = nullptr;
    vela::ui::Widget* giftBar = nullptr;
    vela::ui::Widget* allAgree = nullptr;
    vela::ui::Widget* allRefuse = nullptr;
    vela::ui::Widget* allGain = nullptr;
    vela::ui::TextField* searchField = nullptr;
    vela::ui::Label* friendCount = nullptr;
    BaseUIScrollView* list = nullptr;
    FriendAvatarView* card = nullptr;
    std::vector<FriendInfoItem*> shownRows;
    std::unique_ptr<BaseRemindFlagDelegate> applyRemind;
    std::unique_ptr<BaseRemindFlagDelegate> giftRemind;
    std::optional<pb::ImPlayerInfo> found;
    int tab = kFriendList;
};
