#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "view/arena/CRankItem.h"

// A drawn row of a ranking list, made for one kind of place (the first three or the others) and filled with
// one entry after another as the list scrolls: the list keeps about a screen of rows, whatever its length.
// Main thread only.
class RankRow : public vela::ui::Widget, public CRankItem {
public:
    // Shows the entry at that place (counted from 1), of the entry's own list kind; null does nothing.
    void updateRankInfo(const pb::RankPlayerDef* shown, int place);
    // A selected row grows around its centre.
    void setSelectItem(bool selected);
    vela::ui::Widget* rowLayout() const { return layout.root(); }

protected:
    ViewLayout layout;
};
