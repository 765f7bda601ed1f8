#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "pb/rank.pb.h"

#include <optional>

// One row of the ranking list: places 1 to 3 in their own layout
// ("ui/rank_item.json", their background and the signature), the others in
// "ui/rank_item_2.json" with the place written out; the figure by the
// list's kind (the level, the fighting power, the arena player's level, the
// elite badge and zone). The row keeps a copy of its player: a new list
// reply cannot leave it pointing at nothing. Main thread only.
class RankItem : public vela::ui::Widget {
public:
    static RankItem* create() { return vela::vlCreate<RankItem>(); }

    // Null does nothing.
    void updateRankInfo(const pb::RankPlayerDef* entry);
    // A selected row grows around its centre.
    void setSelectItem(bool selected);
    const pb::RankPlayerDef* getRankInfo() const { return entry ? &*entry : nullptr; }
    vela::ui::Widget* rowLayout() const { return layout.root(); }

private:
    void addFigure(const char* iconName, int value, const char* charMap, int height, float dropY);

    ViewLayout layout;
    std::optional<pb::RankPlayerDef> entry;
};
