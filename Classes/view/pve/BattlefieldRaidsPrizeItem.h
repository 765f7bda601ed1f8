#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"
#include "view/pve/BattlefieldRaidsPrizePanel.h"

#include <vector>

namespace vela::ui {
class Label;
class ListView;
}  // namespace vela::ui
class CPveSectionItemPrize;

// One run's row of the sweep prize panel: its title (the run's number, or
// the tower's floor), experience, gold and a prize cell for each goods
// prize. The cells pop in one every kRevealFrames frames, the first on the
// first frame; up to five stand centred on the row, six or more go into a
// list that scrolls sideways. Main thread only.
class CBattlefieldRaidsPrizeItem : public vela::ui::Widget {
public:
    static constexpr float kWidth = 575;
    static constexpr float kHeight = 190;
    static constexpr int kListedCells = 6;
    static constexpr int kRevealFrames = 5;
    static constexpr int kCellTag = 2000;
    static constexpr float kCellStep = 75;
    static constexpr float kCellY = -55;

    // Null when the layout or one of its widgets is missing.
    static CBattlefieldRaidsPrizeItem* create(int label, int experience, int gold,
                                              const std::vector<BattlefieldRaidsAwardGoods>& goods, int mode);
    using Widget::init;
    bool init(int label, int experience, int gold, const std::vector<BattlefieldRaidsAwardGoods>& goods, int mode);

    void showAward(int experience, int gold, const std::vector<BattlefieldRaidsAwardGoods>& goods);
    void showExp(int experience);
    void showGold(int gold);
    // One frame of the cells' reveal.
    void updateAward(float dt);

    const std::vector<CPveSectionItemPrize*>& prizeCells() const { return cells; }
    vela::ui::ListView* cellList() const { return listView; }
    // The x of cell index of count cells standing on the row.
    static float cellX(int index, int count);

private:
    int mode = 0;
    int revealCounter = kRevealFrames;
    std::vector<CPveSectionItemPrize*> cells;  // held by the row's tree
    ViewLayout layout;
    vela::ui::Widget* panel = nullptr;
    vela::ui::ListView* listView = nullptr;
    vela::ui::Label* title = nullptr;
    vela::ui::Label* goldText = nullptr;
    vela::ui::Label* expText = nullptr;
};
