#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

namespace pb {
class ImPlayerInfo;
}
namespace vela::ui {
class Button;
class ImageView;
class Label;
}  // namespace vela::ui
class CharacterAvatarCore;

// The friends panel's player card (layout "ui/friend_panel_avatar_view.json"):
// the player a tab selects (on "updateFriendAvatar") or the search found (on
// "PostFindFriendResult") as a full avatar with the signature and the elite
// rank badge, and the button the tab allows: delete on the friend list, add
// on the search, none on the applications and gifts. The signature shows as
// it is, mark-up and all. Main thread only.
class FriendAvatarView : public vela::ui::Widget {
public:
    static FriendAvatarView* create() { return vela::vlCreate<FriendAvatarView>(); }
    ~FriendAvatarView() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The friends panel's tab (FriendPanel2::Tab): blanks the card, then shows its list's first player.
    void setViewType(int type);
    // Null leaves the card blank.
    void updateInfo(const pb::ImPlayerInfo* player);
    void resetView();

    const std::string& shownCharId() const { return charId; }
    vela::ui::Button* addButton() const { return addFriend; }
    vela::ui::Button* deleteButton() const { return deleteFriend; }

private:
    void onAddFriendHandler();
    void onDeleteFriendHandler();

    ViewLayout layout;
    CharacterAvatarCore* avatar = nullptr;
    vela::ui::ImageView* avatarBg = nullptr;
    vela::ui::ImageView* rankImage = nullptr;
    vela::ui::Button* addFriend = nullptr;
    vela::ui::Button* deleteFriend = nullptr;
    vela::ui::Label* signature = nullptr;
    std::string charId;
    int viewType = 0;
    std::vector<vela::VLNotificationSubscription> observations;
};
