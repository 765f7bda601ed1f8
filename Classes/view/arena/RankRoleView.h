#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <array>
#include <string>

namespace pb {
class BattlePlayerGeneralDef;
class RankPlayerDef;
}  // namespace pb
namespace google::protobuf {
template <typename T>
class RepeatedPtrField;
}
namespace vela::ui {
class Button;
class ImageView;
}  // namespace vela::ui
class CharacterAvatarCore;
class CharGeneralCell;

// The card beside the ranking list (layout "ui/rank_role_view.json"): the
// selected player's avatar, an elite-season badge, the character and up to
// four war generals as cells, and a button that asks the player to be a
// friend (grey for oneself and for a friend). An elite-season entry shows a
// placeholder in place of the avatar and no cells. Main thread only.
class RankRoleView : public vela::ui::Widget {
public:
    static RankRoleView* create() { return vela::vlCreate<RankRoleView>(); }
    ~RankRoleView() override;
    bool init() override;

    void updateCharInfo(const pb::RankPlayerDef& entry);
    void updateCharGeneral(const google::protobuf::RepeatedPtrField<pb::BattlePlayerGeneralDef>& generals);
    void resetView();

    const std::string& shownCharId() const { return charId; }
    CharGeneralCell* cell(int index) const { return cells[index]; }
    CharacterAvatarCore* avatarNode() const { return avatar; }
    vela::ui::Button* friendButton() const { return addFriend; }

private:
    void onAddFriendHandler();

    ViewLayout layout;
    CharacterAvatarCore* avatar = nullptr;
    std::array<CharGeneralCell*, 5> cells{};
    vela::ui::ImageView* bg = nullptr;
    vela::ui::ImageView* emptyAvatar = nullptr;
    vela::ui::ImageView* rankImage = nullptr;
    vela::ui::Button* addFriend = nullptr;
    std::string charId;
};
