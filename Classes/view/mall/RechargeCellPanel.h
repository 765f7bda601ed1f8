#pragma once

#include "view/mall/BaseMallTabPanel.h"

#include "manager/WealthSeams.h"
#include "support/VLNotificationSubscription.h"

#include <string>
#include <vector>

namespace pb {
class RechargeConfig;
}
namespace vela::ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class ScrollView;
}  // namespace vela::ui

class RechargeCell;

// The mall's recharge tab: the server's recharge tiers by level, three to a
// row. A tap on a cell selects it (only its look). Made only once tiers are
// known: create gives null before. Main thread only.
class RechargeCellPanel : public BaseMallTabPanel {
public:
    static constexpr int kCellsPerRow = 3;

    static RechargeCellPanel* create() { return vela::vlCreate<RechargeCellPanel>(); }

    bool init() override;
    void select(RechargeCell* cell);
    const std::vector<RechargeCell*>& cells() const { return tierCells; }

private:
    vela::ui::ScrollView* scrollView = nullptr;
    RechargeCell* selected = nullptr;
    std::vector<RechargeCell*> tierCells;
};

// One recharge tier: the money it gives with its bonus (the whole amount
// again while the level's first recharge is open, else the tier's extra),
// the extra percentage, the price (a tenth of the money) and the
// first-recharge badge, following "UpdateFirstRechargeRecord". The buy
// button asks for confirmation and then hands the tier to the store through
// the platform (which records the order and grants nothing: the money comes
// when the server confirms the payment); with payments closed it only says
// so. A debug build with the fortune option sends the debug fortune request
// instead. The cell keeps the tier's level and looks the tier up in
// GoodsData each time: a fresh login replaces the tiers while the mall
// keeps its pages. Main thread only.
class RechargeCell : public vela::ui::Widget {
public:
    static RechargeCell* create() { return vela::vlCreate<RechargeCell>(); }
    // "money" or "money+bonus" of a tier.
    static std::string amountText(const pb::RechargeConfig& tier);

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void setRechargeInfo(const pb::RechargeConfig& tier);
    void setSelected(bool selected);
    void onUpdateFirstRechargeRecord();
    void onTouchButtonHandler();
    void onConfirmRechargeHandler(ConfirmBoxResultType result);

    // The tier of the cell's level, or null while the server has sent none of it.
    const pb::RechargeConfig* tier() const;
    bool isSelected() const { return chosen; }

private:
    void showTexts();

    ViewLayout layout;
    vela::ui::Label* title = nullptr;
    vela::ui::Label* extraText = nullptr;
    vela::ui::LabelAtlas* price = nullptr;
    vela::ui::ImageView* background = nullptr;
    vela::ui::ImageView* extraTag = nullptr;
    vela::ui::ImageView* icon = nullptr;
    vela::ui::ImageView* firstBadge = nullptr;
    int level = 0;
    bool chosen = false;
    std::vector<vela::VLNotificationSubscription> observations;
};
