#pragma once

#include "view/arena/RankRow.h"

namespace vela::ui {
class ImageView;
class Label;
class LabelAtlas;
class Layout;
}  // namespace vela::ui

// A row of the ranking form opened on "ShowRankingPanel": places 1 to 3 in
// the larger top form ("ui/rank_top_item.json": the place's background and
// badge, the signature under the name), the others in the common form
// ("ui/rank_common_item.json", the place written out). Both show the name
// coloured by sex, the signature (or a line saying there is none) and the
// figure of the entry's own kind: the level with its icon for the level and
// arena lists, the fighting power with its icon for that list. Main thread
// only.
class CRankScrollViewItem : public RankRow {
public:
    static constexpr vela::vlColor3B kMaleColour = vela::vlc3(0, 48, 255);
    static constexpr vela::vlColor3B kOtherColour = vela::vlc3(204, 0, 255);

    static CRankScrollViewItem* create(bool top) { return vela::vlCreate<CRankScrollViewItem>(top); }
    using RankRow::init;
    bool init(bool top);

    void updateInfo(const pb::RankPlayerDef* shown, int listType) override;
    void setRankID(int place) override;

private:
    bool topForm = false;
    vela::ui::Layout* nameLine = nullptr;
    vela::ui::Label* name = nullptr;
    vela::ui::Label* signature = nullptr;
    vela::ui::LabelAtlas* figure = nullptr;
    vela::ui::ImageView* figureIcon = nullptr;
    // The top form's place pictures, the common form's place number.
    vela::ui::ImageView* ground = nullptr;
    vela::ui::ImageView* badge = nullptr;
    vela::ui::LabelAtlas* placeNumber = nullptr;
};
