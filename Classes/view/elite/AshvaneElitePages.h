#pragma once

#include "Studio/GUI/BaseClasses/UIWidget.h"
#include "base/ViewLayout.h"

#include <array>

namespace vela::ui {
class ImageView;
}

// The elite season view's rank page: the first ten players of the elite
// rank list, each with badge, name, rank name and score, and "------" rows
// below the last ranked one. Main thread only.
class AshvaneRankView : public vela::ui::Widget {
public:
    static constexpr int kRows = 10;

    static AshvaneRankView* create() { return vela::vlCreate<AshvaneRankView>(); }
    bool init() override;
    void updateInfos();
    vela::ui::Widget* row(int index) const;

private:
    ViewLayout layout;
};

// The elite season view's page of the week's sixteen generals (quality 5
// first); a tap on a general shows its skill. Cells beyond the week's list
// stay as laid out. Main thread only.
class AshvaneWeekGeneralsView : public vela::ui::Widget {
public:
    static constexpr int kCells = 16;

    static AshvaneWeekGeneralsView* create() { return vela::vlCreate<AshvaneWeekGeneralsView>(); }
    bool init() override;
    void updateInfos();
    void updateGeneralCell(int index, int templateId);
    vela::ui::Widget* cell(int index) const;

private:
    void showCellTips(vela::VLObject* sender, vela::ui::TouchEventType type);

    // Each cell's quality border, head icon and type icon (null where the layout lacks one).
    struct WeekCell {
        vela::ui::Widget* cell = nullptr;
        vela::ui::ImageView* border = nullptr;
        vela::ui::ImageView* icon = nullptr;
        vela::ui::ImageView* type = nullptr;
    };

    ViewLayout layout;
    std::array<WeekCell, kCells> cells{};
};
