#pragma once

#include "view/arena/RankRow.h"

namespace vela::ui {
class ImageView;
class Label;
class LabelAtlas;
}  // namespace vela::ui

// A row of the ranking panel: places 1 to 3 in their own layout
// ("ui/rank_item.json", their background and the signature), the others in
// "ui/rank_item_2.json" with the place written out (the entry's own rank);
// the figure by the list's kind (the level, the fighting power, the arena
// player's level, the elite badge and zone). Main thread only.
class RankItem : public RankRow {
public:
    static RankItem* create(bool top) { return vela::vlCreate<RankItem>(top); }
    using RankRow::init;
    bool init(bool top);

    void updateInfo(const pb::RankPlayerDef* shown, int listType) override;
    // The place shown is the entry's own rank: the number is only kept.
    void setRankID(int place) override { rankId = place; }

private:
    void showFigure(vela::ui::Widget* icon, int value, const char* charMap, int height, float dropY);

    bool topForm = false;
    vela::ui::Label* name = nullptr;
    vela::ui::Label* zone = nullptr;
    vela::ui::Label* placeText = nullptr;
    vela::ui::ImageView* rankImage = nullptr;
    vela::ui::ImageView* ground = nullptr;
    vela::ui::Widget* powerIcon = nullptr;
    vela::ui::Widget* levelIcon = nullptr;
    vela::ui::LabelAtlas* figure = nullptr;
};
