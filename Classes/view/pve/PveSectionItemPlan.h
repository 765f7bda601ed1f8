#pragma once

#include "Studio/GUI/Layouts/UILayout.h"

#include <vector>

namespace pb {
class PveMap;
}
namespace vela::ui {
class ImageView;
class Label;
}  // namespace vela::ui
class CPveSectionItemPrize;

// One difficulty panel of a section's plan: the difficulty's stars, its
// recommended fighting power, its action-power cost, a row of prize cells
// (the first-pass award of a boss not passed yet, else the section's award
// list) and an enter button, or instead the level or VIP level that opens
// it, plus a sweep button where the plan offers one. A difficulty not open
// yet shows a grey enter button that keeps its look when pressed. Main
// thread only.
class CPveSectionItemPlan : public vela::ui::Layout {
public:
    static constexpr float kPrizeX = 40;
    static constexpr float kPrizeStep = 75;
    static constexpr float kPrizeY = 20;
    static constexpr float kSweepX = 600;
    static constexpr float kSweepY = 50;
    // The levels at which difficulties 2 and 3 open, and the VIP levels of a mystery chapter's.
    static constexpr int kHardLevel = 5;
    static constexpr int kHardestLevel = 10;
    static constexpr int kHardVip = 3;
    static constexpr int kHardestVip = 6;

    using vela::ui::Layout::init;
    virtual bool init(int difficulty, bool passed, bool unlocked, bool showSweep, const pb::PveMap* map);

    float getPanelW() const { return panelWidth; }
    float getPanelH() const { return panelHeight; }
    const pb::PveMap* getPveMap() const { return map; }
    int difficulty() const { return shownDifficulty; }
    bool isLocked() const { return locked; }

    void showIcoAndNum(unsigned int slot, int amount, int type, bool first);
    void showGuideAnim();
    void showNormalEnterButton();
    void showPressEnterButton();
    void showNormalBattlefieldRaidsButton();
    void showPressBattlefieldRaidsButton();
    // The sweep button's rectangle in the parent's coordinates; zero without one.
    vela::VLRect getBattlefieldRaidsButtonRect() const;

    vela::ui::ImageView* enterButton() const { return enter; }
    vela::ui::ImageView* sweepButton() const { return sweep; }
    vela::ui::Label* limitText() const { return limit; }
    // The prize cells by slot, left to right.
    const std::vector<CPveSectionItemPrize*>& prizeCells() const { return cells; }

private:
    void showPrizes(bool first);
    void showLimit(const char* key, int value);
    void greyEnter();
    unsigned int nextSlot() const { return static_cast<unsigned int>(cells.size()); }

    bool enabled = true;
    bool locked = false;
    vela::ui::ImageView* enterText = nullptr;
    vela::ui::ImageView* enter = nullptr;
    vela::ui::ImageView* sweep = nullptr;
    vela::ui::Label* limit = nullptr;
    float panelWidth = 0;
    float panelHeight = 0;
    int shownDifficulty = 1;
    std::vector<CPveSectionItemPrize*> cells;  // held by the panel
    const pb::PveMap* map = nullptr;
};
