#pragma once

#include "base/BaseTouchLayer.h"
#include "view/arena/ArenaRoutes.h"
#include "view/arena/GeneralGridCell.h"

#include <string>
#include <vector>

namespace pb {
class PlayerDetailInfo;
}
namespace vela::ui {
class ImageView;
class Label;
class LabelAtlas;
}  // namespace vela::ui

// A player's details as the server gives them (layout
// "ui/rank_item_content.json"): the name, level, VIP level and fighting
// power, and the line-up's generals in six GeneralGridCell, with a button that sends
// the player a friend request (grey and untouchable on one's own details).
// Opened over the screen whenever the details of one player arrive (a
// ranking row or a chat name asked for them); closed by a tap that begins
// and ends beside it. The name shows as it is, mark-up and all. Main thread
// only.
class RankItemContent : public BaseTouchLayer {
public:
    static constexpr int kGeneralCells = 6;

    static RankItemContent* create() { return vela::vlCreate<RankItemContent>(); }
    ~RankItemContent() override;
    const char* viewName() const override { return ArenaRoutes::kRankItemContent.name; }
    using BaseTouchLayer::init;
    bool init() override;

    // Copies what it shows: the record lives only while its notice is delivered.
    void setViewInfo(const pb::PlayerDetailInfo& info);
    const std::string& shownCharId() const { return charId; }
    const std::vector<GeneralGridCell*>& generalCells() const { return generals; }

private:
    void onAddFriend();

    std::string charId;
    // The cells of "Image_general_1" to "Image_general_6", retained.
    std::vector<GeneralGridCell*> generals;
    vela::ui::Widget* addFriend = nullptr;
    vela::ui::LabelAtlas* fight = nullptr;
    vela::ui::ImageView* vipImage = nullptr;
    vela::ui::LabelAtlas* vip = nullptr;
    vela::ui::LabelAtlas* level = nullptr;
    vela::ui::Label* names[2] = {};
};
