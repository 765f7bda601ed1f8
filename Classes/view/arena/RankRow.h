#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "pb/rank.pb.h"

#include <optional>

// A row of a ranking list, made for one kind of place (the first three or
// the others) and filled with one entry after another as the list scrolls:
// the list keeps about a screen of rows, whatever its length. The row keeps
// a copy of its entry, so a new list reply cannot leave it pointing at
// nothing. Main thread only.
class RankRow : public vela::ui::Widget {
public:
    // Shows the entry at that place (counted from 1); null does nothing.
    virtual void updateRankInfo(const pb::RankPlayerDef* shown, int place) = 0;
    const pb::RankPlayerDef* getRankInfo() const { return entry ? &*entry : nullptr; }
    // A selected row grows around its centre.
    void setSelectItem(bool selected);
    vela::ui::Widget* rowLayout() const { return layout.root(); }

protected:
    ViewLayout layout;
    std::optional<pb::RankPlayerDef> entry;
};
