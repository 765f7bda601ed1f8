#pragma once

#include "base/BaseTouchLayer.h"

#include <array>

namespace vela::ui {
class Button;
class ImageView;
}  // namespace vela::ui

// The pop-up of one chapter star box: its gold, money and goods in up to
// four cells, and a button that claims the box, or in preview (the
// chapter's stars still short of the box's) only closes it. Claiming asks
// the server; the chapter map hears of the success and refreshes its boxes.
// Main thread only.
//
//     map->addChild(PveReward::create(prizeId, !canClaim, ViewDepths::kPopup.touchPriority), 3);
class PveReward : public BaseTouchLayer {
public:
    static constexpr int kCells = 4;
    static constexpr int kSparkleTag = 101;
    static constexpr float kGoodsImageSize = 80;

    static PveReward* create(int prizeId, bool previewOnly, int touchPriority);
    const char* viewName() const override { return "PveReward"; }
    using BaseTouchLayer::init;
    bool init(int prizeId, bool previewOnly, int touchPriority);
    void onEnter() override;
    void onExit() override;

    // Fills the cells from the prize's configuration.
    void onShowPrize();

    bool isPreviewOnly() const { return previewOnly; }
    int shownCells() const { return shown; }
    vela::ui::Widget* cell(int index) const { return cells[index]; }
    vela::ui::Button* button() const { return claim; }

private:
    void onHidePrizeHandler();
    void onTouchShowPrizeGood(vela::ui::Widget* cell);
    // Sets a cell's picture and count; false when the cell lacks them.
    bool showInCell(vela::ui::Widget* cell, const char* image, int count);
    void placeCells();

    int prizeId = 0;
    bool previewOnly = true;
    int shown = 0;
    vela::ui::ImageView* panel = nullptr;
    vela::ui::Button* claim = nullptr;
    std::array<vela::ui::Widget*, kCells> cells{};
    std::array<float, kCells> layoutX{};
};
